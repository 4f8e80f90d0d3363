# Sourced by the scripts that play sound in tests: starts a private PulseAudio server whose only sink is a null
# sink, exports PULSE_SERVER for its clients, and stops it when the calling shell exits. As a desktop's server
# does, it keeps each program's volume from one start to the next (module-stream-restore); its database, like
# everything else the server writes, stays in the server's own folder, never in the user's home.
start_sound_server() {
  sound_dir=$(mktemp -d /tmp/recitation-sound.XXXXXX)
  chmod 700 "$sound_dir"
  export XDG_RUNTIME_DIR="$sound_dir"
  HOME="$sound_dir/home" XDG_CONFIG_HOME="$sound_dir/config" XDG_STATE_HOME="$sound_dir/state" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --log-target=file:"$sound_dir/server.log" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$sound_dir/native" \
    -L "module-null-sink sink_name=recitation_null" -L module-always-sink \
    -L module-stream-restore >/dev/null 2>&1 &
  sound_pid=$!
  export PULSE_SERVER="unix:$sound_dir/native"
  trap 'stop_sound_server' EXIT
  for _ in $(seq 100); do
    if pactl info >/dev/null 2>&1; then
      echo "sound server: null sink at $PULSE_SERVER"
      return 0
    fi
    sleep 0.1
  done
  echo "sound server: did not start; its log:" >&2
  cat "$sound_dir/server.log" >&2 || true
  return 1
}

stop_sound_server() {
  if [ -n "${sound_pid:-}" ]; then
    kill "$sound_pid" 2>/dev/null || true
    wait "$sound_pid" 2>/dev/null || true
  fi
  rm -rf "${sound_dir:-/nonexistent}"
}
