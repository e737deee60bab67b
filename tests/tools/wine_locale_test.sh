#!/bin/sh
# The locale every Wine start gets (scripts/wine-locale.sh): the UTF-8 form
# of the language asked for, so that Wine's processes never convert a path
# such as C:\w64\目标\ through a character set that cannot hold it.
# usage: wine_locale_test.sh PROJECT_ROOT
root=$1
available=$(locale -a 2>/dev/null)
has() { echo "$available" | grep -qix "$1\.utf-\?8"; }
failures=0
check() {  # LC_ALL LANG expected
  got=$(env -u LC_ALL -u LANG ${1:+LC_ALL=$1} ${2:+LANG=$2} sh -c ". '$root/scripts/wine-locale.sh'; echo \"\$LANG/\$LC_ALL\"")
  if [ "$got" != "$3/" ]; then
    echo "FAIL: LC_ALL='$1' LANG='$2': got '$got', want '$3/'"
    failures=$((failures + 1))
  else
    echo "ok:   LC_ALL='$1' LANG='$2' -> $3"
  fi
}
check "" "" C.UTF-8
check "" C C.UTF-8
check C "" C.UTF-8
check "" POSIX C.UTF-8
check "" C.UTF-8 C.UTF-8
check "" xx_YY.UTF-8 C.UTF-8
if has zh_CN && has zh_TW && has en_US; then
  check "" zh_CN.UTF-8 zh_CN.UTF-8
  check "" zh_CN.utf8 zh_CN.UTF-8
  check "" zh_CN zh_CN.UTF-8
  check "" zh_CN.GB18030 zh_CN.UTF-8
  check "" zh_TW.Big5 zh_TW.UTF-8
  check "" en_US.ISO-8859-1@euro en_US.UTF-8
  check zh_TW.UTF-8 en_US.UTF-8 zh_TW.UTF-8
else
  echo "skipped the language cases: zh_CN, zh_TW and en_US UTF-8 locales are not generated"
fi
exit $failures
