# What the study scripts share, sourced by each (from the folder they are
# in, installed with them in share/wallsystem/). Before sourcing, a script
# sets study_script (its name, for messages) and study_error_status (the
# exit status of an error).
#   error MESSAGE...    "<script>: error: MESSAGE" on standard error, then exit
#   find_program NAME SUBDIR  the absolute path of a program: BIN_DIR/NAME,
#                       else BUILD_DIR (default build/ beside the scripts'
#                       folder)/SUBDIR/NAME, else NAME on PATH
#   read_study_env OUT  the key=value lines of OUT/study.env into the array
#                       study_env (never sourced)
#   study_program NAME SUBDIR  a program as OUT/study.env (read_study_env)
#                       names it, else find_program
#   stop_watcher        ends the progress watcher whose pid is in $watcher
#   opensees_error LOG  the line of an OpenSees log that says why it stopped
#   now                 seconds since the epoch, with a fraction
# shellcheck shell=bash

error() {
  echo "${study_script:-study}: error: $*" >&2
  exit "${study_error_status:-255}"
}

study_lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
find_program() {  # find_program NAME SUBDIR
  local p build=${BUILD_DIR:-$study_lib_dir/../build}
  case $build in /*) ;; *) build=$PWD/$build ;; esac
  if [ -n "${BIN_DIR:-}" ]; then
    p=$BIN_DIR/$1
    case $p in /*) ;; *) p=$PWD/$p ;; esac
  elif [ -x "$build/$2/$1" ]; then p=$build/$2/$1
  else p=$(command -v "$1") || error "$1 not found (set BIN_DIR or BUILD_DIR, or install the package)"
  fi
  [ -x "$p" ] && [ -f "$p" ] || error "$p: no such program"
  realpath -- "$p"
}

declare -A study_env=()
read_study_env() {  # read_study_env OUT
  local key value
  study_env=()
  [ -r "$1/study.env" ] || return 0
  while IFS='=' read -r key value; do
    [ -n "$key" ] && [ "${key:0:1}" != "#" ] && study_env[$key]=$value
  done <"$1/study.env"
}

study_program() {  # study_program NAME SUBDIR
  if [ -n "${study_env[$1]:-}" ] && [ -x "${study_env[$1]}" ]; then printf '%s\n' "${study_env[$1]}"
  else find_program "$1" "$2"
  fi
}

# Ends the progress watcher: TERM, sent again until it has ended, since a
# TERM that comes while the watcher starts up can go unseen. (The resender
# is ended with KILL: in a stopped study TERM is ignored, and so by it.)
stop_watcher() {
  [ -n "${watcher:-}" ] || return 0
  kill -TERM "$watcher" 2>/dev/null || true
  (while sleep 0.3; do kill -TERM "$watcher" 2>/dev/null || exit 0; done) &
  local nag=$!
  wait "$watcher" 2>/dev/null || true
  kill -KILL "$nag" 2>/dev/null || true
  wait "$nag" 2>/dev/null || true
  watcher=""
}

# The line of an OpenSees log that says why the run stopped: the message of
# a Tcl error (the line before its "while executing" trace), else a FATAL
# line, else the script's own line of a step that failed, else the last
# line; control characters shown as "?".
opensees_error() {
  awk '/^    while executing$/ && tcl == "" { tcl = prev }
    /FATAL/ && fatal == "" { fatal = $0 }
    /analysis failed to converge at step/ && step == "" { step = $0 }
    NF { prev = $0; last = $0 }
    END {
      s = tcl != "" ? tcl : fatal != "" ? fatal : step != "" ? step : last
      gsub(/[[:cntrl:]]/, "?", s); print s
    }' "$1" 2>/dev/null
}

now() { if [ -n "${EPOCHREALTIME:-}" ]; then echo "${EPOCHREALTIME/,/.}"; else date +%s.%N; fi; }
