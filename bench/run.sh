#!/bin/sh
# All benchmarks in one run, then one table of their ratios:
#   pack      vepack against makensis (SetCompressor zlib) on a 64 MiB payload
#   extract   extraction under Wine against the pacing floor (chunks x 2 ms + zlib)
#   stub      the installer stub's size against NSIS's fixed overhead (an
#             empty installer), and the default-level installer's against
#             makensis's
#   startup   start to dialog (5 ms steps), against a program that shows a
#             message box, both in one run (goal: at most 1.5 times)
set -e
cd "$(dirname "$0")/.."
out=build/bench
mkdir -p "$out"
[ -x build/host/tools/vepack ] && [ -f build/win/app/setupstub.exe ] || ./scripts/build.sh
[ -f build/demo/setup.exe ] || VE_DEMO_HEADLESS=1 ./demo.sh >/dev/null

echo "== pack";    python3 bench/pack | tee "$out/pack.txt"
echo "== extract"; python3 bench/extract | tee "$out/extract.txt"
echo "== startup"; bench/startup 9 | tee "$out/startup.txt"

stub=$(stat -c %s build/win/app/setupstub.exe)
nsis_empty=$(stat -c %s /tmp/vepack-bench/empty.exe 2>/dev/null || echo 0)
echo
echo "== summary"
sed -n '/^tool /,/^$/p' "$out/pack.txt" | sed '/^$/d'
grep -E '^(ok|MISS) ' "$out/pack.txt" | sed 's/^/pack target: /'
grep -E 'ratio [0-9.]+' "$out/extract.txt" | grep -v target
grep -E 'target' "$out/extract.txt" | sed 's/^/extract /'
echo "stub: $stub bytes (goal: at most 409600, 400 KiB); empty NSIS installer: $nsis_empty bytes" \
  "(ratio $(echo "$stub $nsis_empty" | awk '$2 > 0 {printf "%.1f", $1 / $2}'))"
# the installer column of the two rows
ours=$(awk '/^vepack default /{print $4}' "$out/pack.txt")
theirs=$(awk '/^makensis zlib /{print $4}' "$out/pack.txt")
echo "default-level installer: $ours bytes; makensis: $theirs bytes" \
  "(ratio $(echo "$ours $theirs" | awk '$2 > 0 {printf "%.4f", $1 / $2}'); goal: at most 1.01)"
cat "$out/startup.txt"
