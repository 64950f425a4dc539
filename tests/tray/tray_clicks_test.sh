#!/bin/bash
# Clicks the tray of lwk_tray_probe through the X server, as a user would: the icon is
# found in Wine's stand-alone tray window, a left click opens the window, a right click
# opens the menu, which keeps its items in both languages and takes the "update" entry in
# and out at its place; a choice in the submenu pauses, "quit" ends the probe and takes
# the icon away. Runs inside the Windows test environment (WINEPREFIX, DISPLAY).
set -u
probe="$1"
work=$(mktemp -d)
trap 'exec 3>&- 2>/dev/null; kill "$probe_pid" 2>/dev/null; rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Waits up to 10 s for a line of the probe's output.
wait_for() {
  local i
  for i in $(seq 1 100); do
    grep -qxF -- "$1" "$work/out" && return 0
    sleep 0.1
  done
  fail "no line '$1' in the probe's output: $(tail -3 "$work/err")"
  return 1
}

tray_window() {
  xdotool search --name '^Wine System Tray$' 2>/dev/null | head -1
}

visible_windows() {
  xdotool search --onlyvisible --class '.' 2>/dev/null | wc -l
}

# The menu that the probe read back just before the given line, as "id=label" lines.
menu_before() {
  awk -v marker="$1" '/^menu /{sub(/^menu /, ""); menu = menu $0 "\n"; next} $0 == marker{printf "%s", menu; exit} {menu = ""}' "$work/out"
}

start_probe() {
  : >"$work/out"
  rm -f "$work/in"
  mkfifo "$work/in"
  wine "$probe" "$@" --seconds 120 <"$work/in" >"$work/out" 2>>"$work/err" &
  probe_pid=$!
  exec 3>"$work/in"
  wait_for ready || return 1
  local i
  for i in $(seq 1 50); do
    tray=$(tray_window)
    [ -n "$tray" ] && break
    sleep 0.2
  done
  [ -n "$tray" ] || { fail "no tray window"; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$tray")"
  icon_x=$((X + 10))
  icon_y=$((Y + 10))
}

stop_probe() {
  exec 3>&-
  local i
  for i in $(seq 1 100); do
    kill -0 "$probe_pid" 2>/dev/null || break
    sleep 0.1
  done
  wait "$probe_pid"
}

# English: clicks, the menu, a pause from the submenu, quit.
start_probe || exit 1
xdotool mousemove "$icon_x" "$icon_y" click 1
wait_for "command open"
before=$(visible_windows)
xdotool mousemove "$icon_x" "$icon_y" click 3
sleep 1
[ "$(visible_windows)" -gt "$before" ] || fail "a right click opened no menu"
grep -c '^command open$' "$work/out" | grep -qx 1 || fail "the right click gave more than the menu"
# A click elsewhere closes the menu (the owner was made the foreground window).
xdotool mousemove 900 700 click 1
sleep 1
[ "$(visible_windows)" -eq "$before" ] || fail "the menu stayed open after a click elsewhere"
# Status, then toggle, then "Pause for...": the first choice of the submenu.
xdotool mousemove "$icon_x" "$icon_y" click 3
sleep 1
xdotool key Down Down Down Right
sleep 0.5
xdotool key Return
wait_for "command engine PauseFor(1800s)"
expected_en='status=Running (disabled)
---
toggle=Pause
pause=Pause for…
  pause:30=30 minutes
  pause:60=1 hour
  pause:120=2 hours
---
open=Open Lullwick
---
quit=Quit'
[ "$(menu_before ready)" = "$expected_en" ] || fail "English menu: $(menu_before ready)"
echo "update 2.1.0" >&3
wait_for updated
[ "$(menu_before updated | sed -n 10p)" = "update=Update to 2.1.0…" ] || fail "no update at position 6: $(menu_before updated)"
xdotool mousemove "$icon_x" "$icon_y" click 3
sleep 1
xdotool key Up Return
wait_for "command quit"
wait_for bye
stop_probe || fail "the probe ended with $?"
sleep 3
[ -z "$(tray_window)" ] || fail "the icon stayed after quit"

# French, with a version announced from the start and taken back.
start_probe --french --off --version 2.1.0 || exit 1
expected_fr='status=Désactivé (disabled)
---
toggle=Reprendre
pause=Pause pendant…
  pause:30=30 minutes
  pause:60=1 heure
  pause:120=2 heures
---
open=Ouvrir Lullwick
update=Mettre à jour vers la 2.1.0…
---
quit=Quitter'
[ "$(menu_before ready)" = "$expected_fr" ] || fail "French menu: $(menu_before ready)"
echo "no-update" >&3
wait_for updated
[ "$(menu_before updated | grep -c '^update=')" = 0 ] || fail "update stayed: $(menu_before updated)"
xdotool mousemove "$icon_x" "$icon_y" click 3
sleep 1
xdotool key Down Down Return
wait_for "command toggle"
xdotool mousemove "$icon_x" "$icon_y" click 3
sleep 1
xdotool key Up Return
wait_for "command quit"
stop_probe || fail "the probe ended with $?"

if [ "$failures" -ne 0 ]; then
  echo "--- probe output"
  cat "$work/out"
  exit 1
fi
echo "tray clicks: all passed"
