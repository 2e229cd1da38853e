# Paths that are both what a study reads and what it writes, refused before
# anything is made or removed: a table, document or program that is a file
# of the study folder, lies in a job folder or is one, a study folder that
# is one of them, two jobs of one folder, a job folder that is or holds the
# study folder. The paths are compared as they resolve (symbolic links, ..,
# a hard link, a bind mount), not as written. Each is status 255 with one
# line naming the row and both paths, from study.sh and from
# study-slurm.sh, and the table, the documents and an existing study folder
# are as they were, to the byte, inode and time. What worked before still
# does: the study's own table.csv as the table, a table or document at the
# top of the study folder, a study folder beside its documents, a document
# in the folder of a job the table no longer has.
. "$(dirname "$0")/lib.sh"
need parallel
need jq
programs_dir "$work/bin"
unset BIM EVENT EDP CONCRETE JOBS SSHLOGINFILE
export BIN_DIR=$work/bin OPENSEES=none TMPDIR=$work/tmp
mkdir -p "$TMPDIR" "$work/caller/docs"
W=$work/caller
cd "$W"
cp "$ex/bim.json" "$ex/event.json" "$ex/edp.json" docs/
export BIM=$W/docs/bim.json EVENT=$W/docs/event.json EDP=$W/docs/edp.json
printf 'job,nL\na,1\nb,2\n' >t.csv

# An existing study, old/ (job folders a and b, each with its own copies of
# the documents), and the paths into it.
expect_status 0 "$work/old.log" bash "$study" --table t.csv old
[ -s old/a/bim.json ] && [ -s old/b/event.json ] || fail "the study old/ has no documents in its job folders"
cp t.csv old/a/t.csv                    # a table kept in a job folder
cp "$standin" old/b/OpenSees            # an interpreter in a job folder
ln -s old link                          # the study folder by another path
ln old/study.env hard.json              # a study file by another name
ln -s a old/alias                       # job folder a by another name
ln -s .. old/up                         # the folder that holds the study
ln -s . old/self                        # the study folder itself
printf 'job,nL\na,1\nalias,2\n' >alias.csv
printf 'job,nL\nup,1\n' >up.csv
printf 'job,nL\nb,2\nself,1\n' >self.csv
printf 'job,nL\nbim.json,1\n' >bimjob.csv
# A grid study whose second job's folder is a link to the first's.
expect_status 0 "$work/grid.log" bash "$study" --prepare grid 1 "0 2"
mkdir grid/nL1_nH0 && ln -s nL1_nH0 grid/nL1_nH2

# Everything under the caller's folder: type, path, link target, inode,
# size, time and, for files, the bytes.
snapshot() {
  find "$W" -printf '%y %p %l %i %s %T@\n' | sort
  find "$W" -type f -exec sha256sum {} + | sort
}
snapshot >"$work/before.txt"
unchanged() {
  snapshot >"$work/after.txt"
  diff "$work/before.txt" "$work/after.txt" >&2 || fail "$1: the files changed"
}

# The cases: variables, the arguments (separated by ;), the one line of
# standard error after "study.sh: error: ".
cases=(
  "|--table;old/a/t.csv;old|$W/old/a/t.csv: row 1, column 'job': job folder $W/old/a holds the table $W/old/a/t.csv"
  "|--table;link/a/t.csv;old|$W/link/a/t.csv: row 1, column 'job': job folder $W/old/a holds the table $W/link/a/t.csv"
  "|--table;old/summary.csv;old|$W/old/summary.csv: the table is $W/old/summary.csv, a file of the study folder that the study writes"
  "|--table;t.csv;link/../t.csv|$W/link/../t.csv: the study folder is the table $W/t.csv"
  "|--table;t.csv;docs/bim.json|$W/docs/bim.json: the study folder is BIM $W/docs/bim.json"
  "BIM=old/a/bim.json|--table;t.csv;old|$W/t.csv: row 1, column 'job': job folder $W/old/a holds BIM $W/old/a/bim.json"
  "EVENT=link/b/event.json|--table;t.csv;link|$W/t.csv: row 2, column 'job': job folder $W/link/b holds EVENT $W/old/b/event.json"
  "EDP=old/run.txt|--table;t.csv;old|$W/old/run.txt: EDP is $W/old/run.txt, a file of the study folder that the study writes"
  "EDP=hard.json|--table;t.csv;link|$W/hard.json: EDP is $W/link/study.env, a file of the study folder that the study writes"
  "|--table;bimjob.csv;docs|$W/bimjob.csv: row 1, column 'job': job folder $W/docs/bim.json is BIM $W/docs/bim.json"
  "|--table;alias.csv;old|$W/alias.csv: row 2, column 'job': job folder $W/old/alias is also that of row 1, $W/old/a"
  "|grid;1;0 2|job nL1_nH2: job folder $W/grid/nL1_nH2 is also that of job nL1_nH0, $W/grid/nL1_nH0"
  "|--table;up.csv;old|$W/up.csv: row 1, column 'job': job folder $W/old/up is $W, which holds the study folder $W/old"
  "|--table;self.csv;old|$W/self.csv: row 2, column 'job': job folder $W/old/self is the study folder $W/old"
  "OPENSEES=old/b/OpenSees|--table;t.csv;old|$W/t.csv: row 2, column 'job': job folder $W/old/b holds OPENSEES $W/old/b/OpenSees"
  "SSHLOGINFILE=old/joblog.txt|--table;t.csv;old|$W/old/joblog.txt: SSHLOGINFILE is $W/old/joblog.txt, a file of the study folder that the study writes"
)
for c in "${cases[@]}"; do
  IFS='|' read -r vars args message <<<"$c"
  IFS=';' read -r -a argv <<<"$args"
  # shellcheck disable=SC2086
  expect_status 255 "$work/bad.log" env $vars bash "$study" "${argv[@]}"
  [ "$(cat "$work/bad.log")" = "study.sh: error: $message" ] || { cat "$work/bad.log"; fail "$c: message"; }
  unchanged "$c"
done
# Every case again through study-slurm.sh, which prepares the study with
# study.sh before it submits anything (here to an sbatch that must not be
# called).
mkdir -p "$work/slurm-bin"
printf '#!/bin/sh\ntouch %q\nexit 1\n' "$work/sbatch-called" >"$work/slurm-bin/sbatch"
chmod +x "$work/slurm-bin/sbatch"
for c in "${cases[@]}"; do
  IFS='|' read -r vars args message <<<"$c"
  IFS=';' read -r -a argv <<<"$args"
  # shellcheck disable=SC2086
  expect_status 255 "$work/bad.log" env PATH="$work/slurm-bin:$PATH" $vars bash "$SOURCE_DIR/scripts/study-slurm.sh" "${argv[@]}"
  [ "$(cat "$work/bad.log")" = "study.sh: error: $message" ] || { cat "$work/bad.log"; fail "study-slurm.sh $c: message"; }
  unchanged "study-slurm.sh $c"
done
[ ! -e "$work/sbatch-called" ] || fail "study-slurm.sh submitted a study it should have refused"

# One folder through a bind mount (device and inode, where the paths differ
# in every way): in a mount namespace of its own, where one can be made.
if unshare -rm true 2>/dev/null; then
  mkdir -p "$work/mount"
  expect_status 255 "$work/bad.log" unshare -rm bash -c 'mount --bind "$1/old" "$2" && BIM=$2/a/bim.json bash "$3" --table t.csv old' \
    - "$W" "$work/mount" "$study"
  [ "$(cat "$work/bad.log")" = "study.sh: error: $W/t.csv: row 1, column 'job': job folder $W/old/a holds BIM $work/mount/a/bim.json" ] ||
    { cat "$work/bad.log"; fail "a document through a bind mount"; }
  unchanged "bind mount"
else
  echo "no mount namespace here: the bind mount case is not run"
fi

# What worked before works still, each in a study folder of its own: the
# study's own table.csv as its table, written again with the same bytes; a
# table and a document at the top of the study folder; a study folder in
# the folder of its documents; a document in the folder of a job that the
# table no longer has.
cp -a old ok
cp t.csv ok/mine.csv && cp docs/bim.json ok/bim.json
expect_status 0 "$work/ok.log" bash "$study" --all --table ok/table.csv ok
cmp t.csv ok/table.csv || fail "the study's table.csv as its table: not the same bytes"
expect_status 0 "$work/ok.log" env BIM=ok/bim.json bash "$study" --all --table ok/mine.csv ok
cmp docs/bim.json ok/bim.json && cmp t.csv ok/mine.csv || fail "a table or document at the top of the study folder changed"
expect_status 0 "$work/ok.log" bash "$study" --table t.csv docs/study
printf 'job,nL\na,1\n' >a.csv
expect_status 0 "$work/ok.log" env BIM=ok/b/bim.json bash "$study" --table a.csv ok
cmp docs/bim.json ok/b/bim.json || fail "a document in the folder of a job no longer in the table changed"
grep -qx "1 of 1 jobs finished in ok" "$work/ok.log" || { cat "$work/ok.log"; fail "the study of one job of two"; }
echo "overlap: paths both read and written refused, nothing changed; what worked before still does"
