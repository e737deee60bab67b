# Sourced before every start of Wine (cmake/wine-run.sh, scripts/wine-env.sh).
#
# Wine converts between Windows' UTF-16 and Unix paths and texts with the
# character set of the Unix locale its processes start in, and its own
# background processes (wineserver, the service manager, the services it
# starts) keep the locale of whoever started them first. Under a locale that
# is not UTF-8 (LANG=C, or a locale that is not generated on the machine)
# a path such as C:\w64\目标\ loses its Chinese characters on the way: the
# companion service was registered as "C:\w64\??\meetctrl.exe" and never
# started. So every Wine start gets the UTF-8 form of the language asked for
# (LC_ALL, else LANG): zh_CN.UTF-8 stays, zh_CN or zh_CN.GB18030 become
# zh_CN.UTF-8, and C, POSIX or a language without a UTF-8 locale become
# C.UTF-8 (English). The result goes into LANG alone (LC_ALL, LC_CTYPE and
# LC_MESSAGES are cleared), so a test that sets LANG later still chooses
# its own language.
ve_utf8_locale() {
  ve_wanted=${LC_ALL:-${LANG:-C}}
  ve_base=${ve_wanted%%.*}
  ve_base=${ve_base%%@*}
  case "$ve_base" in
    C|POSIX|"") echo C.UTF-8; return ;;
  esac
  if locale -a 2>/dev/null | grep -qix "$ve_base\.utf-\?8"; then
    echo "$ve_base.UTF-8"
  else
    echo C.UTF-8
  fi
}
ve_locale=$(ve_utf8_locale)
unset LC_ALL LC_CTYPE LC_MESSAGES
export LANG="$ve_locale"
unset ve_locale ve_wanted ve_base
