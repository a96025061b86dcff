# Shared set-up of the installer's tests: a temporary directory, drive D: with a
# MUSIC directory, the making of a distribution there, and a scripted run.
set -euo pipefail
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$work/d/MUSIC"
export QL_DRIVE_D=$work/d QL_DISKFREE=6000000 QL_MACHINE=

# make_dist [BUILD]: the distribution of BUILD (the build by default) in dist.
make_dist() { bash "$QL_SOURCE/tools/mkdist.sh" "${1:-$QL_BUILD}" "$work/dist" >/dev/null; }

# install NAME [DIR]: runs the installer in DIR (the distribution by default) with
# the script NAME.txt, tracing to NAME.log; leaves the exit code in rc and the
# last screen in NAME.end.
install() {
  set +e
  (cd "${2:-$work/dist}" && QL_SCRIPT=$work/$1.txt QL_TRACE=$work/$1.log QL_MACHINE=$work/$1.machine \
    ./INSTALL.EXE </dev/null >"$work/$1.out" 2>&1)
  rc=$?
  set -e
  QL_MACHINE=$work/$1.machine "$QL_BUILD/tools/screendump/screendump" > "$work/$1.end"
}
