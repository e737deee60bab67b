#!/bin/sh
# Runs a Windows executable under Wine in the test run's private prefix.
# The prefix is made once (by copying the template prefix when there is one,
# else by wineboot); a persistent wineserver keeps later starts fast.
# VE_WINEPREFIX chooses the prefix; by default it lives in the build tree.
# VE_WINEARCH=win64 runs in a 64-bit prefix (a 32-bit program there meets
# WoW64, as on 64-bit Windows), copied from VE_WINE_TEMPLATE64.
#
# Wine's own background processes (wineserver, services, explorer) are started
# here with their standard handles on /dev/null: started from a test they would
# inherit ctest's output pipe and keep ctest waiting for it to close.
#
# Wine's menu builder is off: a test must leave no menu entries or desktop
# files in the user's home.
set -e
if [ "$VE_WINEARCH" = win64 ]; then
  prefix=${VE_WINEPREFIX:-${VE_BUILD_DIR:-$(pwd)}/wineprefix-win64}
  template=$VE_WINE_TEMPLATE64
  export WINEARCH=win64
else
  prefix=${VE_WINEPREFIX:-${VE_BUILD_DIR:-$(pwd)}/wineprefix}
  template=$VE_WINE_TEMPLATE
  export WINEARCH=win32
fi
export WINEPREFIX="$prefix" WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=};winemenubuilder.exe=d"
. "$(dirname "$0")/../scripts/wine-locale.sh"
quiet() { "$@" </dev/null >/dev/null 2>&1 9>&- || true; }

if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$prefix/system.reg" ]; then
      if [ -n "$template" ] && [ -f "$template/system.reg" ]; then
        rm -rf "$prefix"; cp -a "$template" "$prefix"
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
