#!/usr/bin/env bash
# Checks the manual pages the build made for installation: each is compressed
# as Debian's policy asks (gzip -9n), renders through `man -l` without a
# warning with every section a user looks for, and, for the programs with
# --help, names the same options, commands and exit statuses as --help does.
# Arguments: MAN_FOLDER PROGRAM_FOLDER PROGRAM...
set -euo pipefail
man_folder=$1 program_folder=$2
shift 2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
command -v man >/dev/null || fail "man (man-db) is not installed"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/geoid-man-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The options a text names: --word, in order of first appearance.
options() { grep -o -- '--[a-z][a-z-]*' | sort -u; }
# The exit statuses a page's EXIT STATUS section lists, one a line.
page_statuses() { sed -n '/^EXIT STATUS/,/^[A-Z]/p' | grep -oE '^ +[0-9]( |$)' | tr -d ' ' | sort -u; }
# The exit statuses the "Exit status:" paragraph of --help gives.
help_statuses() { sed -n '/^Exit status:/,$p' | grep -oE '(^|[:;] )[0-9] ' | grep -oE '[0-9]' | sort -u; }

for program in "$@"; do
  page=$man_folder/$program.1.gz
  [[ -f $page ]] || fail "no manual page $page"
  # gzip's header: no file name (flags 0), no time stamp, best compression.
  header=$(od -An -tx1 -N9 "$page" | tr -d ' \n')
  [[ $header == 1f8b08000000000002 ]] || fail "$page is not gzip -9n: header $header"
  gzip -dc "$page" | cmp -s - "$man_folder/$program.1" || fail "$page is not $program.1"

  MANWIDTH=100 LC_ALL=C.UTF-8 man --warnings=w -E ascii -l "$page" >"$scratch/page" \
    2>"$scratch/warnings" || fail "man -l $page failed: $(cat "$scratch/warnings")"
  [[ ! -s $scratch/warnings ]] || fail "man -l $page warns: $(cat "$scratch/warnings")"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES EXAMPLES "SEE ALSO"; do
    grep -qx "$section" "$scratch/page" || fail "$program.1 has no section $section"
  done

  [[ $program == brivane-import || $program == udm ]] || continue
  "$program_folder/$program" --help >"$scratch/help"
  diff <(options <"$scratch/help") <(options <"$scratch/page") >"$scratch/diff" ||
    fail "$program: options of --help (<) and of the page (>) differ: $(cat "$scratch/diff")"
  diff <(help_statuses <"$scratch/help") <(page_statuses <"$scratch/page") >"$scratch/diff" ||
    fail "$program: exit statuses of --help (<) and of the page (>) differ: $(cat "$scratch/diff")"
  if [[ $program == udm ]]; then
    for command in $(grep -oE '^ *(Usage: )?udm [a-z]+' "$scratch/help" | awk '{print $NF}'); do
      grep -qE "^ +udm $command " "$scratch/page" || fail "udm.1 has no synopsis of udm $command"
    done
  fi
done
echo "manual pages of $*: compressed, rendered, as --help says"
