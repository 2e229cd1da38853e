# wall-documents(5) against the readers: every member name that wallmesh or
# wallscript looks up in a BIM, EVENT or EDP document is listed in the page,
# and every member the page lists is looked up by one of them. Environment
# from CTest: SOURCE_DIR.
#
# The page's members are its tagged paragraphs of the form
#     .TP
#     .BR "name" " (kind)"
# and no other tag of the page is written with .BR.
#
# The readers' members: lookups.pl (beside this script) finds every lookup of
# a member name in the sources of one program, SAMBuilder/ (wallmesh) and
# TclBuilder/ (wallscript), each with its file and function. A lookup is a
# call of json_object_get or of a helper that passes its key on to one
# (jsonMember, member, requireText, ...), with a literal key or a key bound to
# a list of literals. The same sources read and build the SAM document; those
# lookups are left out by the table below, by function, and by name within a
# function that reads the SAM document and another. An entry of the table that
# leaves out nothing is stale and fails the test, and so does a lookup outside
# the table whose key lookups.pl cannot tell.
. "$SOURCE_DIR/tests/tools/lib.sh" formats
need perl
here=$(dirname "$0")
page=$SOURCE_DIR/docs/man/wall-documents.5

# The extractor itself, on a fixture of every form of lookup it tells.
perl "$here/lookups.pl" "$here/data/lookups.cpp" >"$work/fixture.txt"
diff "$here/data/lookups.expected" "$work/fixture.txt" >&2 ||
  fail "lookups.pl does not find the lookups of data/lookups.cpp as data/lookups.expected lists them"

# program|file|function|names: the readers of the SAM document. "*" for every
# function of the file, or every name of the function.
cat >"$work/sam-readers.txt" <<'EOF'
TclBuilder|ReadModel.cpp|*|*
TclBuilder|ModelChecks.cpp|ContinuumReader::checkBackbone|*
TclBuilder|Documents.cpp|*|*
TclBuilder|Locations.cpp|Locations::Locations|*
TclBuilder|Locations.cpp|Locations::getNode|*
TclBuilder|Locations.cpp|Locations::mapping|*
TclBuilder|Locations.cpp|Locations::floorEnds|*
TclBuilder|BeamColumnRead.cpp|isType|*
TclBuilder|BeamColumnRead.cpp|readNodes|*
TclBuilder|BeamColumnRead.cpp|readSections|*
TclBuilder|BeamColumnRead.cpp|readElements|*
TclBuilder|BeamColumnRead.cpp|readMaterials|*
TclBuilder|BeamColumnRead.cpp|readModel|*
TclBuilder|BeamColumnChecks.cpp|run|*
TclBuilder|BeamColumnChecks.cpp|checkSection|*
TclBuilder|BeamColumnChecks.cpp|checkElement|*
TclBuilder|BeamColumnChecks.cpp|checkMaterial|*
TclBuilder|BeamColumnChecks.cpp|checkFibers|material,coord,area
EOF

for program in SAMBuilder TclBuilder; do
  perl "$here/lookups.pl" "$SOURCE_DIR/$program"/*.cpp "$SOURCE_DIR/$program"/*.h | sed "s/^/$program\t/"
done >"$work/lookups.txt"
[ -s "$work/lookups.txt" ] || fail "lookups.pl found no lookup in SAMBuilder/ and TclBuilder/"

# Lookups of the BIM, EVENT and EDP documents: program, file, line, function,
# name (or "?" and the key). The table entries that left out nothing go to
# stale.txt.
awk -F'\t' -v table="$work/sam-readers.txt" -v stale="$work/stale.txt" '
  BEGIN {
    while ((getline row < table) > 0) {
      split(row, f, "|")
      key = f[1] SUBSEP f[2] SUBSEP f[3]
      entries[++n] = row
      entryKey[n] = key
      names[n] = "," f[4] ","
    }
  }
  {
    left = 0
    for (i = 1; i <= n; ++i) {
      split(entryKey[i], k, SUBSEP)
      if (k[1] != $1 || k[2] != $2 || (k[3] != "*" && k[3] != $4)) continue
      if (names[i] != ",*," && index(names[i], "," $5 ",") == 0) continue
      left = 1
      used[i] = 1
    }
    if (!left) print
  }
  END { for (i = 1; i <= n; ++i) if (!used[i]) print entries[i] > stale }
' "$work/lookups.txt" >"$work/documents.txt"
[ ! -s "$work/stale.txt" ] ||
  fail "entries of the SAM-reader table in $0 that leave out no lookup (renamed or gone?): $(cat "$work/stale.txt")"
unknown=$(awk -F'\t' '$5 == "?" { print $1 "/" $2 ":" $3 " (" $4 "): key " $6 }' "$work/documents.txt")
[ -z "$unknown" ] || fail "lookups whose member name cannot be told (a literal key, or a list of literals, is what the test reads):
$unknown"

cut -f5 "$work/documents.txt" | sort -u >"$work/read.txt"
awk '
  previous == ".TP" && $1 == ".BR" {
    name = $0
    sub(/^\.BR[ \t]+/, "", name)
    if (name ~ /^"/) { sub(/^"/, "", name); sub(/".*/, "", name) } else sub(/[ \t].*/, "", name)
    print name
  }
  { previous = $0 }
' "$page" | sort -u >"$work/listed.txt"
[ -s "$work/listed.txt" ] || fail "wall-documents.5 lists no member (.TP, then .BR \"name\" \" (kind)\")"

missing=$(comm -23 "$work/read.txt" "$work/listed.txt")
if [ -n "$missing" ]; then
  for name in $missing; do
    grep -P "\t\Q$name\E\$" "$work/documents.txt" | awk -F'\t' '{ print "  " $5 ": " $1 "/" $2 ":" $3 " (" $4 ")" }'
  done >&2
  fail "members the readers look up that wall-documents.5 does not list: $(echo $missing)"
fi
extra=$(comm -13 "$work/read.txt" "$work/listed.txt")
[ -z "$extra" ] || fail "members wall-documents.5 lists that no reader looks up: $(echo $extra)"

# The page itself: a section 5 page without groff warnings, linked from the
# README.
grep -q '^\.TH WALL-DOCUMENTS 5 ' "$page" || fail "wall-documents.5 has no .TH line of section 5"
if command -v groff >/dev/null; then
  warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "groff warns about wall-documents.5: $warnings"
fi
grep -q '(docs/man/wall-documents\.5)' "$SOURCE_DIR/README.md" || fail "README.md does not link docs/man/wall-documents.5"
echo "wall-documents.5 lists the $(wc -l <"$work/read.txt") member names the readers look up"
