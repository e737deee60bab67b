#!/bin/sh
# Prepares the release tests' installers on the host, and records what the
# host tools say of them for the tests to check:
#   setup.exe     packed by vepack from a tree of the stand-in companions, the
#                 client's prod.ini and data files (tree/ beside it)
#   signed.exe    setup.exe signed with Authenticode by osslsigncode, with a
#                 self-signed code-signing certificate made here
#   tampered.exe  signed.exe with one byte of its package changed after
#                 signing: the last byte of the first chunk of the first
#                 file record (its zlib check value)
#   results.txt   one line per check, "<name> <exit status>": osslsigncode
#                 verify and vepack verify of signed.exe and tampered.exe,
#                 vepack list and extract of signed.exe, objdump's listing
#                 of the stub's headers and imports (stub-imports)
# Every tool's output is kept in <name>.log.
#
# usage: prepare-installers.sh VEPACK OBJDUMP STUB COMPANIONS_DIR PRODUCT_INI PROD_INI OUT
set -eu
vepack=$1 objdump=$2 stub=$3 companions=$4 product=$5 prod_ini=$6 out=$7

rm -rf "$out"
mkdir -p "$out/tree/data/docs"
cp "$companions"/*.exe "$companions"/*.dll "$prod_ini" "$out/tree/"
i=0
while [ $i -lt 2000 ]; do
  echo "release line $i: audio video server client"
  i=$((i + 1))
done > "$out/tree/data/frames.txt"
head -c 100000 /dev/urandom > "$out/tree/data/noise.bin"
echo "read me" > "$out/tree/data/docs/readme.txt"
: > "$out/tree/data/empty.dat"

"$vepack" pack --quiet --stub "$stub" --product "$product" --out "$out/setup.exe" "$out/tree"

cd "$out"
openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 \
  -subj /CN=VETest -addext extendedKeyUsage=codeSigning >openssl.log 2>&1
osslsigncode sign -certs cert.pem -key key.pem -h sha256 -n "VE Test Installer" \
  -in setup.exe -out signed.exe >sign.log 2>&1

# u16/u32 little-endian at an offset of a file
u16() { od -An -tu2 -j "$2" -N2 "$1" | tr -d ' '; }
u32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }
byte() { od -An -tu1 -j "$2" -N1 "$1" | tr -d ' '; }

# The first file record follows the stub: chunk count, then the first
# chunk's source length, payload length and payload.
record=$(wc -c < "$stub")
if [ "$(u32 signed.exe "$record")" -lt 1 ]; then
  echo "the first file record has no chunk" >&2
  exit 1
fi
payload=$(u16 signed.exe $((record + 6)))
at=$((record + 8 + payload - 1))
cp signed.exe tampered.exe
flipped=$(( $(byte tampered.exe $at) ^ 255 ))
printf "\\$(printf %03o $flipped)" | dd of=tampered.exe bs=1 seek=$at conv=notrunc status=none
echo "$at" > tampered-offset.txt

: > results.txt
record_status() {
  name=$1
  shift
  status=0
  "$@" >"$name.log" 2>&1 || status=$?
  echo "$name $status" >> results.txt
}
record_status osslsigncode-verify-signed osslsigncode verify -CAfile cert.pem -in signed.exe
record_status osslsigncode-verify-tampered osslsigncode verify -CAfile cert.pem -in tampered.exe
record_status vepack-verify-signed "$vepack" verify signed.exe
record_status vepack-verify-tampered "$vepack" verify tampered.exe
record_status vepack-list-signed "$vepack" list signed.exe
record_status vepack-extract-signed "$vepack" extract signed.exe extracted
record_status stub-imports "$objdump" -p "$stub"
