# Sourced by the real-window checks: a private X display, and the wait for the program's
# window on it.

# Starts Xvfb on a free display: Xvfb picks one itself and writes its number once it
# accepts clients. Sets `xvfb` (its process) and `display`; Xvfb's output goes to $1.
start_xvfb() {
  local log=$1 number
  exec {displayfd}<> <(:)
  Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >"$log" 2>&1 &
  xvfb=$!
  read -r -t 60 number <&"$displayfd" || { echo "Xvfb did not start"; cat "$log"; exit 1; }
  display=:$number
}

# Waits up to 60 s for the program's window, as long as process $1 lives. Sets `window`,
# empty when none appeared.
wait_for_window() {
  local process=$1
  window=""
  for _ in $(seq 600); do
    window=$(DISPLAY=$display xdotool search --name "화일에서" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    kill -0 "$process" 2>/dev/null || break
    sleep 0.1
  done
}
