#!/bin/sh
# Runs a Windows executable under Wine in the test run's private prefix.
# The prefix is made once (by copying the template prefix when there is one,
# else by wineboot) and a persistent wineserver keeps later starts fast.
# VE_WINEPREFIX chooses the prefix; by default it lives beside this build.
set -e
prefix=${VE_WINEPREFIX:-${VE_BUILD_DIR:-$(pwd)}/wineprefix}
export WINEPREFIX="$prefix" WINEDEBUG=${WINEDEBUG:--all} WINEARCH=win32
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$prefix/system.reg" ]; then
      if [ -n "$VE_WINE_TEMPLATE" ] && [ -f "$VE_WINE_TEMPLATE/system.reg" ]; then
        rm -rf "$prefix"; cp -a "$VE_WINE_TEMPLATE" "$prefix"
      else
        wineboot -i >/dev/null 2>&1 || true
        wineserver -w
      fi
    fi
  ) 9>"$prefix.lock"
fi
wineserver -p >/dev/null 2>&1 || true
exec wine "$@"
