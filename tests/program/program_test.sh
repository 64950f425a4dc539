#!/usr/bin/env bash
# Black-box tests of the real lullwick.exe under Wine, driven only from outside: the
# process, its files, the registry, xdotool and screenshots. Each case starts from an
# empty data folder; CTest runs them one at a time, since the instance lock and the
# wake event are per user and the prefix is shared.
#
#   program_test.sh <case> <path of lullwick.exe> <folder for screenshots> [UI Automation client]
set -uo pipefail
case_name="$1"
exe="$2"
shots="$3"
uia_tree="${4:-}"
mkdir -p "$shots"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The roaming folder as the prefix's registry says, not the APPDATA variable.
roaming_folder() {
  local value
  value=$(wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' /v AppData \
    2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p')
  [ -n "$value" ] || fail "no AppData folder in the registry"
  winepath -u "$value" 2>/dev/null
}

data="$(roaming_folder)/Lullwick"
log="$data/logs/Lullwick.log"
prefs="$data/preferences.json"
rm -rf "$data"

pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
}
trap cleanup EXIT

# Starts the program in the background; its process id goes to $started.
start_program() {
  wine "$exe" "$@" >/dev/null 2>>"$shots/$case_name.wine.log" &
  started=$!
  pids+=("$started")
}

# Whether window $1 shows a drawn frame: its rectangle on screen is not one plain colour.
drawn() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)"
  [ -n "${WIDTH:-}" ] || return 1
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$shots/drawn-now.png" 2>/dev/null
  [ "$(convert "$shots/drawn-now.png" -format '%[fx:standard_deviation>0]' info: 2>/dev/null)" = 1 ]
}

# The visible main window's id, waiting up to $1 seconds, once its first frame is drawn
# (on a loaded machine that takes seconds, and a click before it is lost).
wait_window() {
  local until=$((SECONDS + $1)) w
  while [ $SECONDS -lt "$until" ]; do
    w=$(xdotool search --onlyvisible --name '^Lullwick v2\.0\.2$' 2>/dev/null | head -n 1)
    if [ -n "$w" ]; then
      while [ $SECONDS -lt "$until" ] && ! drawn "$w"; do sleep 0.2; done
      sleep 0.5  # the first frames
      echo "$w"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# A screenshot of the whole display once something is drawn on it (the first frame of a
# window is drawn a moment after the window appears); fails when nothing is.
shot() {
  local file="$shots/$1.png" until=$((SECONDS + 15))
  while [ $SECONDS -lt "$until" ]; do
    import -window root "$file" 2>/dev/null
    [ "$(convert "$file" -format '%[fx:standard_deviation>0]' info: 2>/dev/null)" = 1 ] && return 0
    sleep 0.3
  done
  return 1
}

visible_windows() { xdotool search --onlyvisible --name '^Lullwick v2\.0\.2$' 2>/dev/null | wc -l; }

# Waits up to $2 seconds for process $1 to end; its exit code goes to $exit_code and
# the time it took, in milliseconds, to $took_ms.
wait_exit() {
  local pid="$1" from
  from=$(date +%s%N)
  local until=$((SECONDS + $2))
  while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt "$until" ]; do sleep 0.05; done
  took_ms=$((($(date +%s%N) - from) / 1000000))
  kill -0 "$pid" 2>/dev/null && return 1
  wait "$pid"
  exit_code=$?
  return 0
}

# Runs the command given after the number of seconds until it succeeds or time is up.
wait_for() {
  local until=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt "$until" ] || return 1
    sleep 0.1
  done
}

# Window-relative points of the controls (the window is 880 points wide and its
# layout is fixed; the footer sits at the bottom).
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1 2>/dev/null
  sleep 0.4
}
window_height() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p'; }
click_quit() { click "$1" 736 $(($(window_height "$1") - 42)); }
click_active() { click "$1" 817 136; }
click_every_1() { click "$1" 671 205; }
click_footer() { click "$1" "$2" $(($(window_height "$1") - 42)); }
click_french() { click_footer "$1" 256; }
click_pearl() { click_footer "$1" 412; }
click_graphite() { click_footer "$1" 495; }

json_value() { python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1]))[sys.argv[2]]))' "$1" "$2"; }

# Removing the tray icon alone takes about 2 s under Wine.
quit_limit_ms=5000

quit_and_expect_exit() {
  local w="$1" pid="$2" limit_ms="$3"
  click_quit "$w"
  wait_exit "$pid" 10 || fail "still running 10 s after Quit"
  [ "$exit_code" -eq 0 ] || fail "exit code $exit_code after Quit"
  [ "$took_ms" -le "$limit_ms" ] || fail "ended ${took_ms} ms after Quit"
}

# Wine's stand-alone tray window, and the point of the first icon in it.
tray_window() { xdotool search --onlyvisible --name '^Wine System Tray$' 2>/dev/null | head -n 1; }
tray_shown() { [ -n "$(tray_window)" ]; }
tray_gone() { [ -z "$(tray_window)" ]; }
find_tray_icon() {
  local t
  wait_for 30 tray_shown || return 1
  t=$(tray_window)
  eval "$(xdotool getwindowgeometry --shell "$t")"
  tray_x=$X tray_y=$Y tray_w=$WIDTH tray_h=$HEIGHT
  icon_x=$((X + 10)) icon_y=$((Y + 10))
}
click_icon() {
  xdotool mousemove "$icon_x" "$icon_y" click "$1" 2>/dev/null
  sleep 1
}
# "blue" for the normal image, "grey" for the faded one, from the icon's mean colour.
icon_look() {
  import -window root "$shots/tray-now.png" 2>/dev/null
  convert "$shots/tray-now.png" -crop "12x12+$((tray_x + 4))+$((tray_y + 4))" -resize '1x1!' \
    -format '%[fx:(b-r)*255>40 ? 1 : 0]' info: 2>/dev/null | sed 's/1/blue/; s/0/grey/'
}
look_is() { [ "$(icon_look)" = "$1" ]; }
wait_look() { wait_for 10 look_is "$1"; }
# The X windows on screen besides the main window: the tray and any open menu.
popups() { xdotool search --onlyvisible --class '.' 2>/dev/null | wc -l; }
# Right click, then keys in the open menu.
menu_keys() {
  click_icon 3
  xdotool key "$@" 2>/dev/null
  sleep 1
}
# Status, separator, toggle, "Pause for...": the first key lands on the status line.
menu_pause_30() { menu_keys Down Down Down Right Return; }
menu_toggle() { menu_keys Down Down Return; }
menu_quit() { menu_keys Up Return; }
hidden_window() { [ "$(visible_windows)" -eq 0 ]; }
shown_window() { [ "$(visible_windows)" -eq 1 ]; }

case "$case_name" in
first_start)
  start_program
  w=$(wait_window 30) || fail "no window within 30 s"
  [ "$(xdotool getwindowname "$w")" = "Lullwick v2.0.2" ] || fail "title $(xdotool getwindowname "$w")"
  shot first-start || fail "nothing drawn"
  quit_and_expect_exit "$w" "$started" "$quit_limit_ms"
  ;;

second_start)
  LWK_NO_TRAY_RESCUE=1 start_program --hidden
  first=$started
  wait_for 30 test -e "$data/instance.lock" || fail "the first copy took no lock"
  wait_for 30 test -s "$log" || fail "no log"
  sleep 3
  [ "$(visible_windows)" -eq 0 ] || fail "a hidden start shows a window"
  find_tray_icon || fail "no tray icon after a hidden start"
  import -window root "$shots/hidden-start.png"
  # Nothing but the tray icon is drawn.
  convert "$shots/hidden-start.png" -fill black -draw "rectangle $tray_x,$tray_y $((tray_x + tray_w)),$((tray_y + tray_h))" \
    "$shots/hidden-start-masked.png"
  [ "$(convert "$shots/hidden-start-masked.png" -format '%[fx:standard_deviation]' info:)" = 0 ] || fail "something is drawn"
  # A log at its limit: the second copy must leave it alone for the first one.
  head -c 1048576 /dev/zero | tr '\0' 'x' >>"$log"
  start_program
  wait_exit "$started" 10 || fail "the second copy still runs after 10 s"
  [ "$exit_code" -eq 0 ] || fail "second copy ended with $exit_code"
  [ "$took_ms" -le 4000 ] || fail "second copy took ${took_ms} ms"
  w=$(wait_window 10) || fail "the first copy's window did not come up"
  [ "$(xdotool getwindowpid "$w")" = "$first" ] || fail "the window is not the first copy's"
  shot woken || fail "nothing drawn"
  read -r x y < <(xdotool getwindowgeometry "$w" | sed -n 's/.*Position: \([-0-9]*\),\([-0-9]*\).*/\1 \2/p')
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ "$x" -lt 1280 ] && [ "$y" -lt 1024 ] || fail "the window is off-screen at $x,$y"
  [ ! -e "$data/logs/Lullwick.old.log" ] || fail "the log was rotated"
  [ "$(grep -ac '==== Lullwick 2.0.2 started' "$log")" -eq 2 ] || fail "not one header per start: $(grep -a '====' "$log")"
  grep -aq 'args \["--hidden"\]' "$log" || fail "no header of the hidden start"
  quit_and_expect_exit "$w" "$first" "$quit_limit_ms"
  ;;

quit_saves)
  start_program
  w=$(wait_window 30) || fail "no window within 30 s"
  click_active "$w"
  click_every_1 "$w"
  shot settings-clicked || fail "nothing drawn"
  quit_and_expect_exit "$w" "$started" "$quit_limit_ms"
  [ "$(json_value "$prefs" IsActive)" = false ] || fail "IsActive not saved: $(cat "$prefs")"
  [ "$(json_value "$prefs" EachMinutesMoving)" = 1 ] || fail "EachMinutesMoving not saved: $(cat "$prefs")"
  # The lock is free: a new start opens its own window.
  start_program
  w=$(wait_window 30) || fail "no window after the restart"
  quit_and_expect_exit "$w" "$started" "$quit_limit_ms"
  ;;

damaged_preferences)
  mkdir -p "$data"
  printf '{ "IsActive": fals' >"$prefs"
  start_program
  w=$(wait_window 30) || fail "no window within 30 s"
  backups=("$data"/preferences.json.bak-*)
  [ ${#backups[@]} -eq 1 ] && [ -f "${backups[0]}" ] || fail "no single backup: $(ls "$data")"
  [ "$(cat "${backups[0]}")" = '{ "IsActive": fals' ] || fail "the backup differs"
  click_every_1 "$w"
  quit_and_expect_exit "$w" "$started" "$quit_limit_ms"
  [ "$(cat "${backups[0]}")" = '{ "IsActive": fals' ] || fail "the backup was written over"
  [ "$(json_value "$prefs" IsActive)" = true ] || fail "not the defaults: $(cat "$prefs")"
  [ "$(json_value "$prefs" EachMinutesMoving)" = 1 ] || fail "the click was not saved: $(cat "$prefs")"
  ;;

end_session)
  # A click whose save fails (a folder stands where the file goes) leaves the setting
  # unsaved; the end of the session must save it, as a quit does, and free the lock.
  start_program
  w=$(wait_window 30) || fail "no window within 30 s"
  mkdir -p "$prefs"
  click_active "$w"
  wait_for 10 grep -aq 'preferences not saved' "$log" || fail "the save did not fail: $(cat "$log")"
  rmdir "$prefs"
  # Wine sends the window WM_QUERYENDSESSION and WM_ENDSESSION, then ends the process
  # itself (as Windows may): no exit code of the program's own is left to look at.
  timeout 60 wineboot -e >>"$shots/$case_name.wine.log" 2>&1 || fail "wineboot -e failed"
  wait_exit "$started" 20 || fail "still running 20 s after the end of the session"
  [ -f "$prefs" ] || fail "nothing saved at the end of the session: $(ls "$data")"
  [ "$(json_value "$prefs" IsActive)" = false ] || fail "IsActive not saved: $(cat "$prefs")"
  # The lock is free: a new start opens its own window.
  start_program
  w=$(wait_window 30) || fail "no window after the restart"
  quit_and_expect_exit "$w" "$started" "$quit_limit_ms"
  ;;

looks)
  # Both themes in both languages, for a person to look at; the choices are kept.
  start_program
  w=$(wait_window 30) || fail "no window within 30 s"
  shot graphite-english || fail "nothing drawn"
  click_pearl "$w"
  shot pearl-english || fail "nothing drawn"
  click_french "$w"
  shot pearl-french || fail "nothing drawn"
  click_graphite "$w"
  shot graphite-french || fail "nothing drawn"
  quit_and_expect_exit "$w" "$started" "$quit_limit_ms"
  [ "$(json_value "$prefs" Language)" = '"fr"' ] || fail "the language was not saved: $(cat "$prefs")"
  [ "$(json_value "$prefs" Theme)" = '"graphite"' ] || fail "the theme was not saved: $(cat "$prefs")"
  ;;

close_hides)
  start_program
  w=$(wait_window 30) || fail "no window within 30 s"
  find_tray_icon || fail "no tray icon"
  xdotool key --window "$w" alt+F4 2>/dev/null
  wait_for 10 hidden_window || fail "the close button did not hide the window"
  sleep 2
  kill -0 "$started" 2>/dev/null || fail "the program ended at the close button"
  [ -n "$(tray_window)" ] || fail "the tray icon went away"
  click_icon 1
  w=$(wait_window 10) || fail "a left click on the icon did not show the window"
  quit_and_expect_exit "$w" "$started" "$quit_limit_ms"
  wait_for 5 tray_gone || fail "the tray icon stayed after Quit"
  ;;

tray_menu)
  # A hidden start: the icon only. The menu pauses, resumes and quits.
  start_program --hidden
  find_tray_icon || fail "no tray icon after a hidden start"
  sleep 2
  hidden_window || fail "a hidden start shows a window"
  [ "$(icon_look)" = blue ] || fail "the running engine's icon is $(icon_look)"
  before=$(popups)
  click_icon 3
  [ "$(popups)" -gt "$before" ] || fail "a right click opened no menu"
  shot tray-menu-english || fail "nothing drawn"
  xdotool key Escape 2>/dev/null
  sleep 0.5
  hidden_window || fail "the right click showed the window"
  menu_pause_30
  wait_look grey || fail "the icon is $(icon_look) after \"30 minutes\""
  click_icon 1
  w=$(wait_window 10) || fail "a left click on the icon did not show the window"
  shot tray-paused || fail "nothing drawn"
  xdotool key --window "$w" alt+F4 2>/dev/null
  wait_for 10 hidden_window || fail "the close button did not hide the window"
  menu_toggle
  wait_look blue || fail "the icon is $(icon_look) after \"Resume\""
  menu_quit
  wait_exit "$started" 10 || fail "still running 10 s after the tray's Quit"
  [ "$exit_code" -eq 0 ] || fail "exit code $exit_code after the tray's Quit"
  wait_for 5 tray_gone || fail "the tray icon stayed after Quit"
  ;;

tray_french)
  mkdir -p "$data"
  echo '{"Language": "fr", "IsActive": false}' >"$prefs"
  start_program --hidden
  find_tray_icon || fail "no tray icon after a hidden start"
  wait_look grey || fail "the icon of moves switched off is $(icon_look)"
  click_icon 3
  shot tray-menu-french || fail "nothing drawn"
  xdotool key Escape 2>/dev/null
  sleep 0.5
  menu_quit
  wait_exit "$started" 10 || fail "still running 10 s after the tray's Quit"
  [ "$exit_code" -eq 0 ] || fail "exit code $exit_code after the tray's Quit"
  ;;

pointer_moves)
  # Samples the pointer for up to 65 s, pressing a key in the window every 5 s when a
  # window is given. Prints how many samples were away from the start and whether the
  # pointer came back to it; without keys it stops once it came back.
  watch_pointer() {
    local here now away=0 back=0 end=$((SECONDS + 65)) last_key=""
    here=$(xdotool getmouselocation --shell 2>/dev/null | head -n 2 | tr '\n' ' ')
    while [ $SECONDS -lt "$end" ]; do
      if [ -n "${1:-}" ] && [ $((SECONDS % 5)) -eq 0 ] && [ "$SECONDS" != "$last_key" ]; then
        last_key=$SECONDS
        xdotool key --window "$1" shift 2>/dev/null
      fi
      now=$(xdotool getmouselocation --shell 2>/dev/null | head -n 2 | tr '\n' ' ')
      if [ "$now" != "$here" ]; then
        away=$((away + 1))
      elif [ "$away" -gt 0 ]; then
        back=1
        [ -z "${1:-}" ] && break
      fi
      sleep 0.03
    done
    echo "$away $back"
  }
  run_once() {
    rm -rf "$data"
    mkdir -p "$data"
    echo '{"IsActive": true, "EachMinutesMoving": 1}' >"$prefs"
    start_program
    w=$(wait_window 30) || fail "no window within 30 s"
    # Over a bare part of the window, so that the program knows where the pointer is.
    xdotool mousemove --window "$w" 440 8 2>/dev/null
    sleep 0.3
    result=$(watch_pointer ${1:+"$w"})
    quit_and_expect_exit "$w" "$started" "$quit_limit_ms"
  }
  run_once
  read -r away back <<<"$result"
  [ "$away" -gt 0 ] || fail "the pointer did not move within 65 s"
  [ "$back" -eq 1 ] || fail "the pointer did not come back to its place"
  echo "moved: $away samples away from the start, then back"
  run_once with_keys
  read -r away back <<<"$result"
  [ "$away" -eq 0 ] || fail "the pointer moved although a key was pressed every 5 s"
  ;;

accessibility)
  # A UI Automation client in another process finds the window by its title and reads
  # every control's name and type (texts aside, whose countdown changes) in both
  # languages. Wine's client side cannot invoke or toggle, nor read a toggle state.
  for language in en fr; do
    rm -rf "$data"
    mkdir -p "$data"
    echo "{\"Language\": \"$language\"}" >"$prefs"
    start_program
    w=$(wait_window 30) || fail "no window within 30 s"
    wine "$uia_tree" 'Lullwick v2.0.2' 2>>"$shots/$case_name.wine.log" | tr -d '\r' >"$shots/uia-tree-$language.txt" ||
      fail "no UI Automation tree"
    grep -v $'\ttext\t' "$shots/uia-tree-$language.txt" >"$shots/uia-controls-$language.txt"
    diff -u "$(dirname "${BASH_SOURCE[0]}")/uia-controls-$language.txt" "$shots/uia-controls-$language.txt" ||
      fail "the controls differ in $language"
    quit_and_expect_exit "$w" "$started" "$quit_limit_ms"
  done
  ;;

*)
  fail "unknown case $case_name"
  ;;
esac
echo "ok: $case_name"
