# Shared helpers for the tmux end-to-end tests. Source it, then:
#   e2e_start NAME COLS ROWS DIR COMMAND...   start a detached session
#   e2e_keys NAME KEY...                       tmux send-keys
#   e2e_type NAME TEXT                         send literal text
#   e2e_wait NAME TEXT [SECONDS]               poll the screen for TEXT
#   e2e_screen NAME                            print the screen
#   e2e_stop                                   kill the private tmux server
#   e2e_need VAR...                            skip (77) unless every named
#                                              program variable is set and runnable
#   e2e_workdir                                make $work, a temporary folder
#                                              removed (with the server) at exit
#   e2e_wait_gone NAME TEXT [SECONDS]          poll until TEXT has left the screen
#   e2e_wait_file FILE TEXT [SECONDS]          poll until FILE holds exactly TEXT
#                                              (a save may finish after the screen
#                                              already shows what it saves)
# A script exits 77 (skipped) when tmux is missing.
set -u
if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed; skipping" >&2
  exit 77
fi
E2E_SOCKET="e2e-$$"
tmx() { tmux -L "$E2E_SOCKET" -f /dev/null "$@"; }
e2e_start() {
  local name=$1 cols=$2 rows=$3 dir=$4
  shift 4
  tmx new-session -d -s "$name" -x "$cols" -y "$rows" -c "$dir" \
    "env TERM=xterm-256color $(printf '%q ' "$@"); echo '[exited]' \$?; sleep 600"
  tmx set -g escape-time 10
  tmx set -g extended-keys on 2>/dev/null || true
}
e2e_keys() { local name=$1; shift; tmx send-keys -t "$name" "$@"; }
e2e_type() { tmx send-keys -t "$1" -l "$2"; }
e2e_screen() { tmx capture-pane -p -t "$1"; }
e2e_wait() {
  local name=$1 text=$2 limit=${3:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    if tmx capture-pane -p -t "$name" | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  echo "FAIL: did not see '$text' within ${limit}s; screen:" >&2
  tmx capture-pane -p -t "$name" >&2
  return 1
}
e2e_wait_gone() {
  local name=$1 text=$2 limit=${3:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    tmx capture-pane -p -t "$name" | grep -qF -- "$text" || return 0
    sleep 0.05
  done
  echo "FAIL: '$text' is still on the screen after ${limit}s; screen:" >&2
  tmx capture-pane -p -t "$name" >&2
  return 1
}
e2e_wait_file() {
  local file=$1 text=$2 limit=${3:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    [[ -f "$file" && "$(cat "$file")" == "$text" ]] && return 0
    sleep 0.05
  done
  return 1
}
e2e_stop() { tmx kill-server 2>/dev/null || true; }
e2e_need() {
  local var
  for var in "$@"; do
    if [[ -z "${!var:-}" || ! -x "${!var}" ]]; then
      echo "${var,,} is not built; skipping" >&2
      exit 77
    fi
  done
}
work=""
e2e_cleanup() {
  e2e_stop
  if [[ -n "$work" ]]; then rm -rf "$work"; fi
}
e2e_workdir() { work=$(mktemp -d); }
trap e2e_cleanup EXIT
