#!/usr/bin/env bash
# Installs what is missing, builds, and runs one whole job on the example
# building of examples/building: wallmesh writes the SAM document, then
# wallscript writes the continuum OpenSees script and its recorder manifest,
# and wallview draws the picture of the mesh with its loading. When an
# OpenSees interpreter is found ($OPENSEES, else OpenSees on PATH) the
# script is run in out/example/ and wallresults turns its recorder files into
# the results document and the picture of the response. Outputs go to
# out/example/. Then the same for the earthquake example, examples/earthquake
# (the example building under a synthetic ground motion, made by
# scripts/ground-motion.tcl: a time-history event), into out/earthquake/.
# While OpenSees runs, the step logs of the script (one per event, named in
# the manifest, steps.<event>.log) show its progress: per event the steps
# done of its steps and the time since OpenSees started, as a bar redrawn in
# place when standard output is a terminal, else as a line at each tenth of
# the event's steps and one when the event ends.
# The earthquake example is analysed after the cyclic one has succeeded.
# The build's output goes to BUILD_DIR/build.log (default build/build.log),
# one line saying so; the programs' lines to wallmesh.log and wallscript.log
# in each job's folder. At the end it prints, from results.json, the key
# results of each event (the first period of a time history, the peak base
# shear, the peak drift, the peak floor acceleration of a time history) and
# where the files are.
# Exits 1 when an analysis failed: OpenSees ended with a non-zero status (a
# step that nothing made converge), the script stopped before its end (a
# step log without its closing "end" line: a Tcl error, after which OpenSees
# still ends with status 0), or results.json calls an event incomplete (rows
# missing, steps accepted on the loose test only); the line of the OpenSees
# log that says why goes to standard error with the reason.
set -euo pipefail
# An interpreter given by a relative path is taken from where the command was started.
if [[ ${OPENSEES:-} == */* ]]; then OPENSEES=$(realpath -m -- "$OPENSEES"); fi
cd "$(dirname "$0")/.."
# opensees_error, shared with the study scripts.
study_script=example.sh study_error_status=1
. scripts/study-lib.sh
bash scripts/deps.sh jq
bin=${BUILD_DIR:-build}
# The build's output goes to its log; on a failure its end is shown.
mkdir -p "$bin"
buildLog=$bin/build.log
echo "building the programs in $bin/ (log: $buildLog) ..."
bash scripts/build.sh -DBUILD_TESTING=OFF >"$buildLog" 2>&1 ||
  { tail -n 30 "$buildLog" >&2; echo "example: the build failed, see $buildLog" >&2; exit 1; }
# prepare EX OUT: the SAM document, the script with its manifest and the
# picture of the mesh of the job in EX, into OUT.
prepare() {
  local ex=$1 out=$2
  mkdir -p "$out"
  # Mesh: 4 web columns per wall, rows chosen by the mesher (about square
  # elements); plastic-damage concrete parameters beta An Ap Bn.
  # Their lines on standard output go to their logs, their messages to
  # standard error.
  "$bin/SAMBuilder/wallmesh" --strict "$ex/bim.json" "$out/sam.json" 4 0 0.6 2.0 0.5 0.75 >"$out/wallmesh.log"
  echo "SAM document written to $out/sam.json"
  "$bin/TclBuilder/wallscript" --strict "$ex/bim.json" "$out/sam.json" "$ex/event.json" "$ex/edp.json" "$out/model.tcl" \
    >"$out/wallscript.log"
  echo "OpenSees script written to $out/model.tcl, its recorder manifest to $out/model.tcl.recorders.json"
  "$bin/WallView/wallview" --bim "$ex/bim.json" "$out/sam.json" "$out/building.svg" "$ex/event.json" "$ex/edp.json" \
    >/dev/null 2>"$out/wallview.log" || { cat "$out/wallview.log" >&2; return 1; }
  echo "Picture of the mesh written to $out/building.svg"
  [ ! -s "$out/wallview.log" ] || echo "Warnings of wallview in $out/wallview.log"
}
prepare examples/building out/example
quake=0
jobs=(out/example)
if [ -d examples/earthquake ]; then
  prepare examples/earthquake out/earthquake
  quake=1
  jobs+=(out/earthquake)
fi
# where_files: the closing line that says where the files of the jobs are.
where_files() {
  local what="sam.json (the mesh), model.tcl (the OpenSees script), building.svg (its picture)"
  [ "${1:-}" != analysed ] || what="$what, opensees.log, results.json (the results), response.svg (their picture)"
  local dirs
  dirs=$(printf '%s/ and ' "${jobs[@]}")
  echo "Files in ${dirs% and }: $what"
}

opensees=${OPENSEES:-$(command -v OpenSees || true)}
if [ -z "$opensees" ]; then
  echo "No OpenSees interpreter found (set OPENSEES or put OpenSees on PATH): the analysis was not run"
  where_files
  exit 0
fi

# key_results OUT: per event of OUT/results.json the figures an engineer
# looks at first: the first period (an event with a time history), the
# peak base shear V = -(sum of the base reactions in dof 1), the peak drift
# (interstory, of a time history; else the roof's displacement over the
# height of the model, from OUT/sam.json) and the peak floor acceleration
# (floors above the ground), each with its step or time.
key_results() {
  local out=$1 height
  height=$(jq '[."Structural Analysis Model".geometry.nodes[]?.crd[1]? | numbers] | if length > 1 then max - min else null end' \
    "$out/sam.json" 2>/dev/null) || height=null
  jq -r --arg out "$out" --argjson height "${height:-null}" '
    def r(n): . as $v | pow(10; n) as $p | ($v * $p | round) / $p;
    def fixed(n): r(n) | (if . == 0 then 0 else . end) | tostring | if n > 0 and (test("\\.") | not) then . + "." else . end
      | if n > 0 then (split(".") as $s | $s[0] + "." + ($s[1] + "0000000")[0:n]) else . end;
    def when: if .time != null then "at \(.time | fixed(2)) s" else "at step \(.step)" end;
    def positions($quantity): [.responses[]? | select(.quantity == $quantity and .dof == 1) | .positions[]?
      | select(.peak != null and (.position.floor? | type) == "string")];
    .events[]? | (.name | tostring | gsub("[[:cntrl:]]"; "?")) as $name
    | .timeHistory as $th
    | "\($name) (\($out)):",
      (if $th.periods[0]? != null then "  first period T1         \($th.periods[0] | fixed(3)) s" else empty end),
      ( (if $th != null then $th.peakBaseShear
         else [positions("reaction")[] | select(.position.floor == "0")][0].peak
              | if . != null then .value = -.value else . end end) as $v
        | if $v != null then "  peak base shear V       \($v.value | fixed(1)) kip \($v | when)" else empty end),
      ( if ($th.stories // []) != [] then
          ($th.stories | max_by(.peakDrift.value | fabs)) as $s
          | "  peak story drift        \($s.peakDrift.value * 100 | fabs | fixed(3)) % (story \($s.story)) \($s.peakDrift | when)"
        else
          (positions("disp") | max_by(.position.floor | tonumber? // -1)) as $roof
          | if $roof != null and $height != null and $height > 0 then
              "  peak roof drift         \($roof.peak.value / $height * 100 | fabs | fixed(2)) % (\($roof.peak.value | fabs | fixed(2)) in of \($height | fixed(0)) in, floor \($roof.position.floor)) \($roof.peak | when)"
            else empty end
        end),
      ( [$th.floors[]? | select(.floor > 0 and .peakAcceleration != null)] | max_by(.peakAcceleration.g | fabs)
        | if . != null then "  peak floor acceleration \(.peakAcceleration.g | fabs | fixed(3)) g (floor \(.floor)) \(.peakAcceleration | when)"
          else empty end)
  ' "$out/results.json"
}

# analyse OUT [LOG]: runs the script in OUT with its progress, then
# wallresults (its messages into the file LOG when given, a line saying so
# when there are any, and on standard error as well when it fails); status
# 1 when the analysis failed, else wallresults' status.
analyse() {
out=$1 resultsLog=${2:-}
# The events of the manifest, in the order the script runs them: name (its
# control characters shown as "?"), steps and step log ("" when the manifest
# names none, as an older one does). Names and file names are only printed
# and read, never run.
names=() steps=() logs=()
while IFS=$'\t' read -r name count log; do
  names+=("$name") steps+=("$count") logs+=("$log")
done < <(jq -r '.events[]? | [(.name | tostring | gsub("[[:cntrl:]]"; "?") | if . == "" then "?" else . end),
    (.steps | tonumber? // 0 | floor), (.stepLog // "" | tostring)] | @tsv' "$out/model.tcl.recorders.json")

# log_state FILE: "steps loose failed ended" of a step log: the step lines
# that converged, those on the loose test, the step that failed (0: none,
# "gravity": the gravity stage), and 1 when it has its closing line.
log_state() {
  awk '$1 ~ /^[0-9]+$/ { if ($3 == "failed") failed = $1; else { n++; if ($3 == "loose") loose++ } }
    $1 == "gravity" && $3 == "failed" { failed = "gravity" }
    $1 == "end" { ended = 1 }
    END { print n + 0, loose + 0, (failed == "" ? 0 : failed), ended + 0 }' 2>/dev/null <"$1" || echo "0 0 0 0"
}
clock() { local s=$((SECONDS - start)); printf '%d:%02d' $((s / 60)) $((s % 60)); }
tty=0
[ -t 1 ] && tty=1
reported=() tenths=()
for i in "${!names[@]}"; do reported[i]=0 tenths[i]=0; done
# progress RUNNING: shows the events up to the one running. An event that
# has ended (or, once OpenSees has, stopped) gets its closing line, once.
progress() {
  local running=$1 i file conv loose failed ended n line tenth bar w=30
  for i in "${!names[@]}"; do
    [ -n "${logs[i]}" ] && [ "${reported[i]}" = 0 ] || continue
    file=$out/${logs[i]}
    [ -f "$file" ] || break
    read -r conv loose failed ended < <(log_state "$file")
    n=${steps[i]}
    if [ "$ended" = 1 ] || [ "$failed" != 0 ] || [ "$running" = 0 ]; then
      if [ "$failed" = gravity ]; then line="${names[i]}: the gravity stage failed, no step done"
      elif [ "$failed" != 0 ]; then line="${names[i]}: step $failed of $n failed, $conv done"
      elif [ "$ended" = 1 ]; then line="${names[i]}: $conv of $n steps done"
      else line="${names[i]}: stopped after $conv of $n steps"
      fi
      [ "$loose" = 0 ] || line="$line, $loose on the loose test"
      line="$line, $(clock)"
      if [ "$tty" = 1 ]; then printf '\r%s\033[K\n' "$line"; else printf '%s\n' "$line"; fi
      reported[i]=1
      continue
    fi
    if [ "$tty" = 1 ]; then
      bar=$((n > 0 ? conv * w / n : 0))
      [ "$bar" -le "$w" ] || bar=$w
      line=""
      [ "$loose" = 0 ] || line=", $loose loose"
      printf '\r%s [%s%s] %d/%d steps%s, %s\033[K' "${names[i]}" "$(printf "%${bar}s" "" | tr ' ' '#')" \
        "$(printf "%$((w - bar))s" "" | tr ' ' '-')" "$conv" "$n" "$line" "$(clock)"
    else
      tenth=$((n > 0 ? conv * 10 / n : 0))
      if [ "$tenth" -gt "${tenths[i]}" ] && [ "$tenth" -lt 10 ]; then
        printf '%s: %d of %d steps (%d %%), %s\n' "${names[i]}" "$conv" "$n" $((tenth * 10)) "$(clock)"
        tenths[i]=$tenth
      fi
    fi
    break
  done
}
echo "Running $out/model.tcl in $opensees (log in $out/opensees.log) ..."
rm -f "$out"/steps.*.log
start=$SECONDS
(cd "$out" && exec "$opensees" model.tcl </dev/null >opensees.log 2>&1) &
pid=$!
# Interrupted, the run goes too.
trap 'kill "$pid" 2>/dev/null || true' EXIT
while kill -0 "$pid" 2>/dev/null; do
  progress 1
  sleep 0.2
done
status=0
wait "$pid" || status=$?
trap - EXIT
progress 0

# The step logs named in the manifest that have no closing line.
stopped=()
for i in "${!names[@]}"; do
  [ -n "${logs[i]}" ] || continue
  ended=0
  [ ! -f "$out/${logs[i]}" ] || read -r _ _ _ ended < <(log_state "$out/${logs[i]}")
  [ "$ended" = 1 ] || stopped+=("$out/${logs[i]}")
done
# A failed analysis is what the run reports, even when it left too little
# for wallresults to read.
results=0
wallresults() {
  "$bin/WallResults/wallresults" "$out/model.tcl.recorders.json" "$out" "$out/results.json" "$out/response.svg" \
    "$out/sam.json" >/dev/null
}
if [ -z "$resultsLog" ]; then
  wallresults || results=$?
else
  wallresults 2>"$resultsLog" || results=$?
fi
if [ -n "$resultsLog" ] && [ -s "$resultsLog" ]; then
  echo "Messages of wallresults in $resultsLog"
  [ "$results" = 0 ] || cat "$resultsLog" >&2
fi
[ "$results" -ne 0 ] || echo "Results written to $out/results.json, picture of the response to $out/response.svg"
failed=0
if [ "$status" -ne 0 ] || [ ${#stopped[@]} -gt 0 ]; then
  why=$(opensees_error "$out/opensees.log")
  [ -z "$why" ] || echo "OpenSees: $why" >&2
  if [ "$status" -ne 0 ]; then
    echo "OpenSees ended with exit status $status: an analysis failed, see $out/opensees.log" >&2
  else
    echo "OpenSees stopped before the end of the script (no \"end\" line in ${stopped[*]}), see $out/opensees.log" >&2
  fi
  failed=1
fi
# Events that results.json calls incomplete: rows missing, a step that
# failed, steps accepted on the loose test only (out of balance).
if [ "$results" -eq 0 ]; then
  incomplete=$(jq -r --arg out "$out" '.events[]? | select(.complete == false)
    | (.name | tostring | gsub("[[:cntrl:]]"; "?")) + ": incomplete, \(.steps) of \(.expectedSteps) steps"
      + (.convergence // {} | (if (.loose // 0) > 0
           then ", \(.loose) on the loose test (out of balance: steps \(.looseSteps // [] | map(tostring) | join(" ")))"
           else "" end)
         + (if (.failed // 0) > 0 then ", step \(.failedSteps // [] | map(tostring) | join(" ")) failed" else "" end))
      + ", see \($out)/results.json"' "$out/results.json") || incomplete="the results cannot be read"
  if [ -n "$incomplete" ]; then
    printf '%s\n' "$incomplete" >&2
    failed=1
  fi
fi
# The verdict is wallstudy's, from what the run left in the folder (its
# record, the results and the step logs), as for every job of a study; the
# lines above say why. A run whose only fault is wallresults' ends with
# wallresults' status.
printf 'state=done\nanalysis=run\nopensees=%s\nwallresults=%s\n' "$status" "$results" >"$out/job.txt"
verdict=0
"$bin/WallStudy/wallstudy" --job "$out" || verdict=$?
if [ "$verdict" -ne 0 ]; then
  [ "$failed" = 0 ] && [ "$results" -ne 0 ] && return "$results"
  return 1
fi
[ "$results" -ne 0 ] || summaries+=("$(key_results "$out")") || true
return "$results"
}

summaries=()
analyse out/example || exit $?
[ "$quake" = 0 ] || analyse out/earthquake out/earthquake/wallresults.log || exit $?
echo "Key results (from results.json):"
printf '%s\n' "${summaries[@]}"
where_files analysed
exit 0
