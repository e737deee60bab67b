#!/bin/sh
# Installs what is missing, builds, packs the bundled example product into an
# installer and runs it under Wine.
set -e
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
. ./scripts/wine-env.sh
trap ve_stop EXIT

demo=build/demo
rm -rf "$demo"
mkdir -p "$demo/tree"
cp -r examples/demo-product/files/. "$demo/tree/"
if [ -d build/win/companions ]; then
  cp build/win/companions/*.exe build/win/companions/*.dll "$demo/tree/" 2>/dev/null || true
fi
build/host/tools/vepack pack --quiet --stub build/win/app/setupstub.exe \
  --product examples/demo-product/product.ini --out "$demo/setup.exe" "$demo/tree"
build/host/tools/vepack list "$demo/setup.exe"

ve_start_display
export WINEPREFIX="$PWD/$demo/wineprefix"
echo "== running the installer under Wine (LANG=${LANG:-C})"
wine "$demo/setup.exe"
