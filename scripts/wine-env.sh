# Sourced by test.sh and demo.sh: a display for the GUI tests and the run's
# own Wine prefix template, made once per run.
ve_root=$(cd "$(dirname "$0")" && pwd)
export WINEDEBUG=-all WINEARCH=win32
export VE_WINE_TEMPLATE="$ve_root/build/wine-template"

ve_start_display() {
  if [ -z "$DISPLAY" ] || ! xdpyinfo >/dev/null 2>&1; then
    for n in 91 92 93 94 95 96 97 98; do
      if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then
        Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        ve_xvfb_pid=$!
        export DISPLAY=:$n
        sleep 1
        break
      fi
    done
  fi
}

ve_make_wine_template() {
  rm -rf "$VE_WINE_TEMPLATE" "$ve_root/build/win/wineprefix"
  mkdir -p "$VE_WINE_TEMPLATE"
  WINEPREFIX="$VE_WINE_TEMPLATE" wineboot -i </dev/null >/dev/null 2>&1 || true
  WINEPREFIX="$VE_WINE_TEMPLATE" wineboot -s </dev/null >/dev/null 2>&1 || true
  WINEPREFIX="$VE_WINE_TEMPLATE" wineserver -w
}

ve_stop() {
  for p in "$VE_WINE_TEMPLATE" "$ve_root"/build/win/wineprefix*; do
    [ -d "$p" ] && WINEPREFIX="$p" wineserver -k >/dev/null 2>&1 || true
  done
  [ -n "$ve_xvfb_pid" ] && kill "$ve_xvfb_pid" 2>/dev/null || true
}
