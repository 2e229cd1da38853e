#!/bin/sh
# The batch script that study-slurm.sh submits: sbatch copies the script it
# is given and runs the copy on the node, where a study script would not
# find the scripts it sources beside it; so the study script is named here
# by its path, with its arguments, and sbatch passes them on as they are,
# with no shell quoting on the way (any path, in any locale).
#   sbatch [OPTIONS] study-sbatch.sh SCRIPT [ARGUMENTS...]
usage="usage: study-sbatch.sh SCRIPT [ARGUMENTS...]"
case ${1:-} in -h|--help) echo "$usage"; exit 0 ;; esac
[ $# -ge 1 ] || { echo "$usage" >&2; exit 2; }
exec bash "$@"
