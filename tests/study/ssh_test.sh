# A study across hosts with GNU parallel's --sshloginfile (SSHLOGINFILE): an
# ssh stand-in first on PATH runs each remote command here, in a folder of
# its host and with a bare environment, as a login on another machine of a
# shared file system would. The jobs spread over both hosts and the summary
# is the one a run on this machine gives.
. "$(dirname "$0")/lib.sh"
need parallel
need jq
need perl
programs_dir "$work/bin"
mkdir -p "$work/ssh" "$work/caller"
cat >"$work/ssh/ssh" <<EOF
#!/usr/bin/env bash
# ssh [options] host command...: the command in $work/hosts/<host>/, logged there,
# with what a login sets (GNU parallel runs its worker in \$SHELL).
while [[ \$1 == -* ]]; do case \$1 in -l|-p|-o|-i|-F) shift 2 ;; *) shift ;; esac; done
host=\$1; shift
[ "\${1:-}" != -- ] || shift
mkdir -p "$work/hosts/\$host" && cd "$work/hosts/\$host" || exit 255
printf '%s\n' "\$*" >>commands.log
exec env -i HOME="\$PWD" SHELL=/bin/bash USER="\$(id -un)" PATH=/usr/local/bin:/usr/bin:/bin bash -c "\$*"
EOF
chmod +x "$work/ssh/ssh"
printf '1/hostA\n1/hostB\n' >"$work/caller/hosts.txt"
cd "$work/caller"
expect_status 0 "$work/remote.log" env PATH="$work/ssh:$PATH" SSHLOGINFILE=hosts.txt BIN_DIR="$work/bin" \
  OPENSEES="$standin" bash "$study" remote "1 2" "0 3"
grep -qx "4 of 4 jobs finished in remote" "$work/remote.log" || { cat "$work/remote.log"; fail "last line"; }
# Every job ran through ssh, on both hosts.
[ "$(awk 'NR > 1 {print $2}' remote/joblog.txt | sort -u | tr '\n' ' ')" = "hostA hostB " ] ||
  { cat remote/joblog.txt; fail "the jobs did not run on hostA and hostB"; }
[ "$(cat "$work"/hosts/host?/commands.log | grep -c 'GNU_Parallel_worker')" -ge 4 ] ||
  fail "fewer than 4 commands went through ssh"
# The same jobs on this machine give the same summary (but for the seconds
# OpenSees ran).
expect_status 0 "$work/local.log" env BIN_DIR="$work/bin" OPENSEES="$standin" bash "$study" local "1 2" "0 3"
same_summary remote/summary.csv local/summary.csv
[ "$(tail -n +2 remote/summary.csv | cut -d, -f8 | sort -u)" = yes ] || fail "not every remote analysis completed"
echo "ssh: 4 jobs on 2 hosts through --sshloginfile"
