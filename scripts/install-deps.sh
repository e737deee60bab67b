#!/bin/sh
# Installs, as root on Debian 12, whatever the build and the tests need and
# the machine lacks. Idempotent and quiet: a machine that has everything is
# left alone without touching the network.
set -e
packages="cmake make g++ pkg-config g++-mingw-w64-i686 libz-mingw-w64-dev googletest
  zlib1g-dev libdeflate-dev wine wine32:i386 wine64 xvfb xauth x11-apps x11-utils imagemagick
  fonts-wqy-microhei locales osslsigncode openssl nsis time python3"

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
if [ -n "$missing" ]; then
  echo "installing:$missing"
  if ! dpkg --print-foreign-architectures | grep -q i386; then
    dpkg --add-architecture i386
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi

# The tests switch the system language through LANG: the locales must exist.
need_gen=0
for l in zh_CN zh_TW en_US de_DE en_GB; do
  if ! locale -a 2>/dev/null | grep -qi "^$l.utf-\?8$"; then
    grep -q "^$l.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null || echo "$l.UTF-8 UTF-8" >> /etc/locale.gen
    need_gen=1
  fi
done
if [ $need_gen = 1 ]; then locale-gen >/dev/null; fi
