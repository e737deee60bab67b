# Sourced by test.sh and demo.sh: a display for the GUI tests and the run's
# own Wine prefix template, made once per run. Sourced from the project's
# root folder (every caller changes there first).
ve_root=$(pwd)
export WINEDEBUG=-all WINEARCH=win32
# No menu entries or desktop files from Wine in the user's home.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
. "$ve_root/scripts/wine-locale.sh"
export VE_WINE_TEMPLATE="$ve_root/build/wine-template"
# The same for the tests that also run on 64-bit Windows (WoW64).
export VE_WINE_TEMPLATE64="$ve_root/build/wine-template64"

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

# Boots a new prefix and shuts it down again: a copy of it starts settled.
ve_boot_template() {
  rm -rf "$1"
  mkdir -p "$1"
  WINEPREFIX="$1" WINEARCH="$2" wineboot -i </dev/null >/dev/null 2>&1 || true
  WINEPREFIX="$1" WINEARCH="$2" wineboot -s </dev/null >/dev/null 2>&1 || true
  WINEPREFIX="$1" WINEARCH="$2" wineserver -w
}

ve_make_wine_template() {
  rm -rf "$ve_root"/build/win/wineprefix*
  ve_boot_template "$VE_WINE_TEMPLATE" win32
  ve_boot_template "$VE_WINE_TEMPLATE64" win64
}

# What a run may never leave behind: menu entries, menu folders and desktop
# files in the user's home (Wine's menu builder is off; this proves it).
# Without a ~/Desktop the menu builder puts desktop files in $HOME itself.
ve_home_listing() {
  {
    for d in .local/share/applications .local/share/desktop-directories .config/menus Desktop; do
      [ -d "$HOME/$d" ] && find "$HOME/$d" -mindepth 1 2>/dev/null
    done
    find "$HOME" -maxdepth 1 -name '*.desktop' 2>/dev/null
  } | sort
}

ve_note_home() {
  ve_home_before=$(mktemp)
  ve_home_listing >"$ve_home_before"
}

# Fails, naming every new entry, when the run left anything there.
ve_check_home() {
  [ -n "$ve_home_before" ] || return 0
  ve_new=$(ve_home_listing | comm -13 "$ve_home_before" -)
  rm -f "$ve_home_before"
  ve_home_before=
  if [ -n "$ve_new" ]; then
    echo "FAILED: this run left menu or desktop entries in $HOME:" >&2
    echo "$ve_new" | sed 's/^/  /' >&2
    return 1
  fi
  echo "== nothing new in the home folder's menu and desktop folders"
}

ve_stop() {
  for p in "$VE_WINE_TEMPLATE" "$VE_WINE_TEMPLATE64" "$ve_root"/build/win/wineprefix*; do
    [ -d "$p" ] && WINEPREFIX="$p" wineserver -k >/dev/null 2>&1 || true
  done
  [ -n "$ve_xvfb_pid" ] && kill "$ve_xvfb_pid" 2>/dev/null || true
}
