#!/bin/sh
# Builds only what a vendor needs and installs it: the package writer vepack
# (native) and the installer stub it packs onto (cross-compiled for 32-bit
# Windows). No test program is built.
#
#   scripts/build-tools.sh [--prefix DIR] [--with-demo]
#
#   --prefix DIR  install to DIR/bin/vepack and DIR/share/vepack/setupstub.exe
#                 (default: build/vepack in this repository); vepack finds
#                 the stub there by itself, so `vepack pack` needs no --stub
#   --with-demo   also build what ./demo.sh runs besides: the stand-in
#                 companion programs it packs and the driver that installs
#                 through the dialog when there is no display
#
# Uses the trees build/host and build/win, which ./test.sh then completes.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
prefix="$root/build/vepack"
demo_targets=""
while [ $# -gt 0 ]; do
  case "$1" in
    --prefix) prefix="$2"; shift 2 ;;
    --prefix=*) prefix="${1#--prefix=}"; shift ;;
    --with-demo) demo_targets="companions demo_driver"; shift ;;
    -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "build-tools.sh: unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
done
[ -n "$prefix" ] || { echo "build-tools.sh: --prefix needs a folder" >&2; exit 2; }
jobs=$(nproc)

cmake -S "$root" -B "$root/build/host" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/host" --target vepack -j "$jobs"
# The Windows tree is configured after vepack exists: its tests pack with it.
cmake -S "$root" -B "$root/build/win" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$root/build/win" --target setupstub $demo_targets -j "$jobs"

cmake --install "$root/build/host" --prefix "$prefix" --component vepack >/dev/null
cmake --install "$root/build/win" --prefix "$prefix" --component vepack >/dev/null
echo "installed: $prefix/bin/vepack, $prefix/share/vepack/setupstub.exe"
"$prefix/bin/vepack" --version
