#!/bin/sh
# Installs what is missing, builds vepack and the installer stub (only them
# and the demo's stand-ins, no tests), packs the bundled example product into
# an installer and runs it under Wine. With a display, the dialog opens for a
# person; without one, a driver installs through the dialog under Xvfb and the
# script shows where everything ended up.
set -e
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build-tools.sh --prefix build/vepack --with-demo
vepack=build/vepack/bin/vepack
. ./scripts/wine-env.sh
trap ve_stop EXIT

demo=build/demo
rm -rf "$demo"
mkdir -p "$demo/tree"
cp -r examples/demo-product/files/. "$demo/tree/"
for f in vemeet.exe Uninstall.exe zqplayer.exe vozararoza.exe meetctrl.exe PrnHelper.exe \
         SetupPrnX64.exe scrcap.dll vazuzavez.dll libEasyRTMPClient.dll libEasyRTSPClient.dll; do
  cp "build/win/companions/$f" "$demo/tree/"
done
# The installed vepack packs onto the stub installed beside it.
"$vepack" pack --quiet --product examples/demo-product/product.ini --out "$demo/setup.exe" "$demo/tree"
echo "== the installer: $demo/setup.exe"
"$vepack" list "$demo/setup.exe"

export WINEPREFIX="$PWD/$demo/wineprefix"
winpath() { echo "Z:$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" | sed 's|/|\\|g'; }

if [ -n "$DISPLAY" ] && xdpyinfo >/dev/null 2>&1 && [ -z "$VE_DEMO_HEADLESS" ]; then
  echo "== opening the installer on $DISPLAY: install with one click, then close it"
  wine "$demo/setup.exe"
  exit 0
fi

unset DISPLAY
ve_start_display
echo "== no display: installing through the dialog under Xvfb ($DISPLAY)"
# A new prefix, booted and shut down once so that its service manager is
# settled; a persistent wineserver keeps the installed service running until
# the report below has looked at it.
wineboot -i </dev/null >/dev/null 2>&1 || true
wineboot -s </dev/null >/dev/null 2>&1 || true
wineserver -w
wineserver -p </dev/null >/dev/null 2>&1
wineboot </dev/null >/dev/null 2>&1 || true
wine build/win/tests/demo_driver/demo_driver.exe "$(winpath "$demo/setup.exe")" - \
  "$(winpath "$demo")\\finished.png"

c="$WINEPREFIX/drive_c"
dir=$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\vemeet.exe' /v Path 2>/dev/null |
      sed -n 's/.*REG_SZ *//p' | tr -d '\r')
unixdir=$(WINEPREFIX="$WINEPREFIX" winepath -u "$dir" 2>/dev/null || true)
echo "== install log ($dir""installlog.txt)"
iconv -f GBK -t UTF-8 "$unixdir/installlog.txt" 2>/dev/null || cat "$unixdir/installlog.txt"
echo "== files in $dir"
(cd "$unixdir" && find . -type f | sort)
echo "== registry"
for key in 'HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\vemeet.exe' 'HKCR\ZQMeet' \
           'HKCR\ZQMeet\DefaultIcon' 'HKCR\ZQMeet\shell\open\command'; do
  wine reg query "$key" 2>/dev/null | tr -d '\r' | sed '/^$/d'
done
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null | tr -d '\r' |
  grep -v '^$' | while read -r k; do
    case "$k" in *Uninstall\\*) wine reg query "$k" /v DisplayName 2>/dev/null | tr -d '\r' |
                                grep -q REG_SZ && wine reg query "$k" 2>/dev/null | tr -d '\r' | sed '/^$/d';; esac
  done | grep -v 'Wine\|wine' || true
echo "== shortcuts"
find "$c/ProgramData/Microsoft/Windows/Start Menu/Programs" "$c/users/Public/Desktop" -name '*.lnk' 2>/dev/null |
  sed "s|$c|C:|"
echo "== service"
wine sc query meetctrl 2>/dev/null | tr -d '\r' | sed '/^$/d'
echo "== streaming libraries in the system directory"
ls "$c/windows/system32" | grep -i easy || true
echo "== screenshot of the finished dialog: $demo/finished.png"
wineserver -k >/dev/null 2>&1 || true
