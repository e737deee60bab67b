#!/bin/sh
# Removes the given Wine prefixes, ending their wineservers first, so that the
# next start makes each one anew (from the template prefix when there is one).
for prefix in "$@"; do
  if [ -d "$prefix" ]; then
    WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
    rm -rf "$prefix"
  fi
  rm -f "$prefix.lock"
done
