# A study from a parameter table (study.sh --table): the columns name what
# varies (mesh, concrete, the scale of the path, members of the BIM, EVENT
# and EDP documents by JSON path), each job gets the study's documents with
# its row's values in its own folder, and the summary carries every column
# of the table, with a picture of each position against the columns that
# vary. Tables with faults are refused before any job runs: status 255, the
# row and column named, no study folder made.
. "$(dirname "$0")/lib.sh"
need parallel
need jq
programs_dir "$work/bin"
export BIN_DIR=$work/bin OPENSEES=$standin
fpc="BIM:StructuralInformation.properties.materials[0].fpc"
cline="BIM:StructuralInformation.layout.clines[0].location"

# Three jobs: the concrete strength, the scale of the path, a concrete
# parameter and a text member; the folder names from the job column.
cat >"$work/table.csv" <<EOF
job,nL,beta,scale,$fpc,EVENT:Events[0].name,EDP:EngineeringDemandParameters[0].name
weak,1,0.5,1,3.5,cyclic,cyclic
strong,1,0.6,2,8,cyclic,cyclic
"fine.mesh",3,,0.5,,"cyclic","cyclic"
EOF
expect_status 0 "$work/run.log" bash "$study" --table "$work/table.csv" "$work/run"
grep -qx "3 of 3 jobs finished in $work/run" "$work/run.log" || { cat "$work/run.log"; fail "last line"; }
cmp -s "$work/table.csv" "$work/run/table.csv" || fail "the study folder has not the table"
# The documents of each job: the row's values in, the rest as the study's.
[ "$(jq '.StructuralInformation.properties.materials[0].fpc' "$work/run/weak/bim.json")" = 3.5 ] || fail "weak: fpc"
[ "$(jq '.StructuralInformation.properties.materials[0].fpc' "$work/run/strong/bim.json")" = 8 ] || fail "strong: fpc"
# A new fpc moves E, to 57000 sqrt(fpc in psi) psi.
[ "$(jq '.StructuralInformation.properties.materials[0].E' "$work/run/strong/bim.json")" = 5098.2349887 ] || fail "strong: E"
[ "$(jq -c 'del(.StructuralInformation.properties.materials[0].fpc, .StructuralInformation.properties.materials[0].E)' \
  "$work/run/strong/bim.json")" = "$(jq -c 'del(.StructuralInformation.properties.materials[0].fpc,
  .StructuralInformation.properties.materials[0].E)' "$ex/bim.json")" ] || fail "strong: the rest of the BIM"
[ "$(jq -cS . "$work/run/fine.mesh/bim.json")" = "$(jq -cS . "$ex/bim.json")" ] || fail "an empty cell changed the document"
path() { jq -c '[.Events[0].timeSeries[] | select(.type == "PathValue") | .values[][0]]' "$1"; }
[ "$(path "$work/run/strong/event.json")" = "$(jq -c 'map(. * 2)' <<<"$(path "$ex/event.json")")" ] ||
  fail "scale 2: the path"
[ "$(path "$work/run/fine.mesh/event.json")" = "$(jq -c 'map(. * 0.5)' <<<"$(path "$ex/event.json")")" ] ||
  fail "scale 0.5: the path"
# The concrete parameter and the mesh reach wallmesh; the scale the results.
grep -q 'nL=3' "$work/run/fine.mesh/job.txt" && grep -qx 'beta=0.5' "$work/run/weak/job.txt" ||
  fail "the mesh or concrete arguments"
csv=$work/run/summary.csv
[ "$(column "$csv" strong beta),$(column "$csv" "fine.mesh" beta),$(column "$csv" strong scale),$(column "$csv" weak "$fpc")" = \
  "0.6,0.6,2,3.5" ] || { cat "$csv"; fail "the summary's table columns"; }
[ "$(column "$csv" weak "EVENT:Events[0].name")" = cyclic ] || fail "a text column"
# The table's columns first, after the job, then the E that fpc moved,
# then the verdict, then the results.
E="BIM:StructuralInformation.properties.materials[0].E"
head -n 1 "$csv" | grep -qF "job,nL,nH,beta,An,Ap,Bn,scale,$fpc,EVENT:Events[0].name,\
EDP:EngineeringDemandParameters[0].name,$E,completed,failed,failing step,cyclic FloorDisplacement floor 1 dof 1 peak [in]," ||
  fail "the first columns: $(head -n 1 "$csv")"
# The picture: a row of panels per position (its max and min), a panel per varied number
# column (nL, beta, scale, fpc, E; not the text columns, not nH), a max and
# a min point per job that has the column's value.
svg=$work/run/summary.svg
[ "$(grep -o 'data-column="[^"]*"' "$svg" | sort -u | tr '\n' ' ')" = \
  "data-column=\"$E\" data-column=\"$fpc\" data-column=\"beta\" data-column=\"nL\" data-column=\"scale\" " ] ||
  fail "the varied columns of the picture: $(grep -o 'data-column="[^"]*"' "$svg" | sort -u)"
[ "$(grep -c '<g class="panel"' "$svg")" = $((5 * 5)) ] || fail "not 5 positions x 5 columns of panels"
[ "$(grep -c 'class="max"' "$svg"),$(grep -c 'class="min"' "$svg")" = "$((5 * 5 * 3 - 5 * 2)),$((5 * 5 * 3 - 5 * 2))" ] ||
  fail "points of the picture: $(grep -c 'class="max"' "$svg")"
xmllint --noout "$svg" 2>/dev/null || ! command -v xmllint >/dev/null || fail "summary.svg is no XML"

# Tables with faults, each refused as a whole: the table, then the message
# (the first line of standard error).
cases=(
  "nL,bogus|1,2|column 'bogus' is not known"
  "nL,nL|1,2|header: column 'nL' is named twice"
  "BIM:StructuralInformation.properties.materials[9].fpc|4|header: column 'BIM:StructuralInformation.properties.materials[9].fpc': $ex/bim.json has no member StructuralInformation.properties.materials[9].fpc"
  "EVENT:Events[0].nosuch|1|has no member Events[0].nosuch"
  "BIM:a..b|1|header: column 'BIM:a..b': 'a..b' is no JSON path"
  "nL,nH|1,0|1,0|row 2: the same values as row 1"
  "nL,scale,$fpc|1,1,4|1,1.0,4e0|row 2: the same values as row 1"
  "nL,scale|01,0|1,-0.0|row 2: the same values as row 1"
  "job,nL|a,1|a,2|row 2: job folder 'a' is also that of row 1"
  "nL,$fpc|1,4|2,four|row 2, column '$fpc': 'four' is no number, as the member is"
  "nL,$cline|1,5|row 1, column '$cline': '5' is no array, as the member is"
  "nL|1.5|row 1, column 'nL': '1.5' is no decimal integer"
  "scale|x|row 1, column 'scale': 'x' is no number"
  "job|../up|row 1, column 'job': '../up' is no folder name"
  "job|slurm|row 1, column 'job': 'slurm' is no folder name"
  "job|summary.csv|row 1, column 'job': 'summary.csv' is the name of a file of the study folder (table.csv, jobs.txt,"
  "job|jobs.txt.tmp|row 1, column 'job': 'jobs.txt.tmp' is the name of a file of the study folder"
  "nL,nH|1|row 1 (line 2): 1 fields, the header has 2"
  "nL|no job: the table has a header only"
)
for c in "${cases[@]}"; do
  IFS='|' read -r -a parts <<<"$c"
  message=${parts[-1]}
  unset 'parts[-1]'
  printf '%s\n' "${parts[@]}" >"$work/bad.csv"
  expect_status 255 "$work/bad.log" bash "$study" --table "$work/bad.csv" "$work/bad"
  head -n 1 "$work/bad.log" | grep -qF "study.sh: error: $work/bad.csv: " || { cat "$work/bad.log"; fail "$c: no table error"; }
  head -n 1 "$work/bad.log" | grep -qF "$message" || { cat "$work/bad.log"; fail "$c: message"; }
  [ ! -e "$work/bad" ] || fail "$c: made the study folder"
done
# A table saved with a byte-order mark (as spreadsheets save UTF-8 CSV)
# names its first column without it.
printf '\xef\xbb\xbfnL,nH\n1,0\n' >"$work/bom.csv"
expect_status 0 "$work/bom.log" env OPENSEES=none bash "$study" --prepare --table "$work/bom.csv" "$work/bom"
grep -q "^nL1_nH0	1	0	" "$work/bom/jobs.txt" || { cat "$work/bom/jobs.txt"; fail "the table with a byte-order mark"; }
# A string member takes any text; every fault of a table is told, not the
# first only.
printf 'nL,nH,scale\n1,a,1\n2,0,b\n' >"$work/bad.csv"
expect_status 255 "$work/bad.log" bash "$study" --table "$work/bad.csv" "$work/bad"
[ "$(cat "$work/bad.log")" = "study.sh: error: $work/bad.csv: row 1, column 'nH': 'a' is no decimal integer
study.sh: error: $work/bad.csv: row 2, column 'scale': 'b' is no number" ] || { cat "$work/bad.log"; fail "two faults"; }

# What a row's BIM members move with them: a thickness or a story height
# the walls' concrete volume (GeneralInformation.volume, which wallscript
# holds to the mesh) by what it adds, an fpc the concrete's E
# (57 sqrt(1000 fpc) ksi); not what the row gives itself, in that member's
# column or one that holds it. Each case: the table's lines, the members
# looked at, then per row the cells of jobs.txt for them ("-": empty, the
# document's value stays).
t="BIM:StructuralInformation.properties.wallsections[0].thickness"
volume="BIM:GeneralInformation.volume"
E="BIM:StructuralInformation.properties.materials[0].E"
top="BIM:StructuralInformation.layout.floors[3].elevation"
concrete='"{""name"":""Concrete"",""type"":""concrete"",""E"":3000,""fpc"":4,""nu"":0.2}"'
derived_cases=(
  "nL,$fpc,$t|1,3.5,8|1,8,10|1,,|$volume $E|691200 3372.16547637|864000 5098.2349887|- -"
  "$t,$volume|8,700000|10,|$volume|700000|864000"
  "$fpc,$E|3.5,3000|8,|$E|3000|5098.2349887"
  "$top|400|360|$volume|1152000|-"
  "$fpc,BIM:StructuralInformation.properties.materials[0]|8,$concrete|9,|$E|-|5407.49479889"
)
for c in "${derived_cases[@]}"; do
  IFS='|' read -r -a parts <<<"$c"
  rows=$(( ${#parts[@]} / 2 ))
  printf '%s\n' "${parts[@]:0:rows}" >"$work/derived.csv"
  rm -rf "$work/derived"
  expect_status 0 "$work/derived.log" env OPENSEES=none bash "$study" --prepare --table "$work/derived.csv" "$work/derived"
  got=$(awk -F '\t' -v want="${parts[rows]}" 'NR == 1 { n = split(want, w, " "); for (i = 1; i <= NF; i++) at[$i] = i; next }
    { line = ""; for (k = 1; k <= n; k++) { v = w[k] in at ? $(at[w[k]]) : "?"; line = line (k > 1 ? " " : "") (v == "" ? "-" : v) }
      print line }' "$work/derived/jobs.txt")
  [ "$got" = "$(printf '%s\n' "${parts[@]:rows+1}")" ] || { cat "$work/derived/jobs.txt"; fail "$c: got $got"; }
done
# The job's documents get them.
mkdir -p "$work/derived-run"
printf '%s\n' "job,$t,$fpc" "thin,8,3.5" >"$work/derived.csv"
expect_status 0 "$work/derived.log" env OPENSEES=none bash "$study" --table "$work/derived.csv" "$work/derived-run"
[ "$(jq -c '[.GeneralInformation.volume, .StructuralInformation.properties.materials[0].E]' "$work/derived-run/thin/bim.json")" = \
  "[691200,3372.16547637]" ] || fail "the volume and E of the job's BIM document"
! grep -q 'warning' "$work/derived-run/thin/log.txt" || { cat "$work/derived-run/thin/log.txt"; fail "the job's programs warn"; }
# What cannot follow is refused, the row named.
for c in "$fpc|0|row 1: the concrete materials[0] has no positive fpc to work out its E from" \
  "BIM:StructuralInformation.geometry.walls[0].segment[0].section|S9|row 1: the walls' concrete volume cannot be worked out (wall 'W1A': section 'S9' has no number for its thickness)"; do
  IFS='|' read -r -a parts <<<"$c"
  printf '%s\n' "${parts[0]}" "${parts[1]}" >"$work/bad.csv"
  expect_status 255 "$work/bad.log" bash "$study" --table "$work/bad.csv" "$work/bad"
  grep -qF "study.sh: error: $work/bad.csv: ${parts[2]}" "$work/bad.log" || { cat "$work/bad.log"; fail "$c: message"; }
  [ ! -e "$work/bad" ] || fail "$c: made the study folder"
done

# The grid shorthand writes its table: columns nL,nH, folders nL<nL>_nH<nH>.
expect_status 0 "$work/grid.log" env OPENSEES=none bash "$study" --prepare "$work/grid" "1 2" "0 3"
[ "$(cat "$work/grid/table.csv")" = "nL,nH
1,0
1,3
2,0
2,3" ] || fail "the grid's table"
[ "$(awk -F '\t' '!/^#/ {print $1}' "$work/grid/jobs.txt" | tr '\n' ' ')" = "nL1_nH0 nL1_nH3 nL2_nH0 nL2_nH3 " ] ||
  fail "the grid's folders"
echo "params: a table of documents, scale and concrete; faulty tables refused"
