#!/bin/sh
# Runs a Windows executable under Wine in the test run's private prefix.
# The prefix is made once (by copying the template prefix when there is one,
# else by wineboot); a persistent wineserver keeps later starts fast.
# VE_WINEPREFIX chooses the prefix; by default it lives in the build tree.
#
# Wine's own background processes (wineserver, services, explorer) are started
# here with their standard handles on /dev/null: started from a test they would
# inherit ctest's output pipe and keep ctest waiting for it to close.
set -e
prefix=${VE_WINEPREFIX:-${VE_BUILD_DIR:-$(pwd)}/wineprefix}
export WINEPREFIX="$prefix" WINEDEBUG=${WINEDEBUG:--all} WINEARCH=win32
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
quiet() { "$@" </dev/null >/dev/null 2>&1 9>&- || true; }

if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$prefix/system.reg" ]; then
      if [ -n "$VE_WINE_TEMPLATE" ] && [ -f "$VE_WINE_TEMPLATE/system.reg" ]; then
        rm -rf "$prefix"; cp -a "$VE_WINE_TEMPLATE" "$prefix"
      else
        quiet wineboot -i
        # let the first boot finish; a test started while its services still
        # come up can meet a second service manager
        quiet wineserver -w
      fi
    fi
  ) 9>"$prefix.lock"
fi
quiet wineserver -p
quiet wineboot
exec wine "$@"
