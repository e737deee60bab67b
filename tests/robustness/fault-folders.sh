#!/bin/sh
# fault-folders.sh setup|cleanup <dir>
# Folders that refuse writes for the install fault tests, made as root:
#   <dir>/smalldisk                      a 1 MiB tmpfs (a disk that fills up)
#   <dir>/readonly/inst/conf/settings.ini  an immutable file holding "old settings"
#   <dir>/readonly/inst/locked/           an immutable, empty folder
# Wine run as root writes files whatever their read-only attribute; the
# immutable flag binds root too. Never fails: without root (or where the
# file system lacks the flag) the folders are ordinary, and the tests that
# need them say why they skip. cleanup undoes all of it, so that the build
# tree can be removed.
set -u
action=$1
dir=$2
small=$dir/smalldisk
readonly=$dir/readonly/inst

is_mounted() {
  awk -v d="$1" '$2 == d { found = 1 } END { exit !found }' /proc/mounts 2>/dev/null
}

undo() {
  chattr -i "$readonly/conf/settings.ini" "$readonly/locked" 2>/dev/null
  if is_mounted "$small"; then
    umount "$small" 2>/dev/null || umount -l "$small" 2>/dev/null
  fi
  rm -rf "$small" "$dir/readonly" 2>/dev/null
  return 0
}

undo
[ "$action" = setup ] || exit 0
mkdir -p "$small" "$readonly/conf" "$readonly/locked"
printf 'old settings' > "$readonly/conf/settings.ini"
if [ "$(id -u)" != 0 ]; then
  echo "fault folders: not root, ordinary folders only"
  exit 0
fi
if mount -t tmpfs -o size=1m,mode=0777 tmpfs "$small" 2>/dev/null; then
  echo "fault folders: 1 MiB tmpfs at $small"
else
  echo "fault folders: mounting a tmpfs at $small failed"
fi
if chattr +i "$readonly/conf/settings.ini" "$readonly/locked" 2>/dev/null; then
  echo "fault folders: immutable file and folder under $readonly"
else
  echo "fault folders: the file system under $readonly has no immutable flag"
fi
exit 0
