# Sourced by the benchmarks that time the example host, after `set -uo
# pipefail` and `default_files=(...)`: runs from the source tree's root and
# takes [BUILD-FOLDER] [BEFORE-HOST] [FILE...] from the command line into
# build (default build), before (default none) and files (default
# default_files); work is a scratch folder removed on exit.
cd "$(dirname "$0")/.."
build=${1:-build}
before=${2:-}
shift $(($# > 2 ? 2 : $#))
files=("$@")
[ ${#files[@]} -eq 0 ] && files=("${default_files[@]}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
