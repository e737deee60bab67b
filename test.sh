#!/bin/sh
# Installs what is missing, builds both trees and runs every test:
# host tests natively, Windows tests under Wine (GUI ones under Xvfb).
set -e
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
. ./scripts/wine-env.sh
trap ve_stop EXIT
ve_start_display
ve_make_wine_template

status=0
echo "== host tests"
(cd build/host && ctest --output-on-failure --timeout 600) || status=1
echo "== Windows tests under Wine"
# Two at a time: tests that share the display or the prefix's system state
# hold a lock (cmake/VeTesting.cmake) and never run together.
(cd build/win && ctest -j2 --output-on-failure --timeout 900) || status=1
exit $status
