#!/usr/bin/env bash
# Checks the writer library as a program that links it sees it: its SONAME,
# that it exports exactly its calls (the ones its header declares, nothing of
# its inside), and that its header compiles as C89 to C++20 with -pedantic and
# every warning an error.
# Arguments: LIBRARY INCLUDE_FOLDER... (the folders of cardelle.h and
# cardelle_version.h)
set -euo pipefail
library=$1
shift
includes=()
for folder in "$@"; do includes+=(-I "$folder"); done
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
calls=(CardelleErrorText CardelleVersion WriteBodyFileUDM WriteCoordTypeFileUDM
  WriteHeaderFileUDM WritePtsFileUDM WriteRowsFileUDM)
expected=$(printf '%s\n' "${calls[@]}" | sort)

soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[[ $soname == libCardelle.so.1 ]] || fail "$library has SONAME \"$soname\", not libCardelle.so.1"

# Every defined symbol of the dynamic symbol table (objdump -T), by name.
exported=$(objdump -T "$library" | awk '$1 ~ /^[0-9a-f]+$/ && !/\*UND\*/ { print $NF }' | sort)
[[ $exported == "$expected" ]] ||
  fail "$library exports $(echo $exported), not $(echo $expected)"

header=
for folder in "$@"; do [[ -f $folder/cardelle.h ]] && header=$folder/cardelle.h; done
[[ -n $header ]] || fail "no cardelle.h in $*"
declared=$(sed -n 's/.*CARDELLE_CALL \([A-Za-z]*\)(.*/\1/p' "$header" | sort)
[[ $declared == "$expected" ]] || fail "$header declares $(echo $declared), not $(echo $expected)"

# A translation unit that uses every call's declaration.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/cardelle-header-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
{
  echo '#include <cardelle.h>'
  echo 'typedef void (*AnyCall)(void);'
  echo 'int main(void) {'
  echo '    AnyCall calls[] = {'
  for call in "${calls[@]}"; do echo "        (AnyCall)$call,"; done
  echo '    };'
  echo '    return calls[0] != 0 && CARDELLE_VERSION_NUMBER >= CARDELLE_COMPUTE_VERSION(1, 0, 0);'
  echo '}'
} >"$scratch/use.c"
cp "$scratch/use.c" "$scratch/use.cpp"
flags=(-fsyntax-only -Wall -Wextra -Wpedantic -pedantic-errors -Werror "${includes[@]}")
for standard in c89 c99 c11 c17; do
  cc -std=$standard "${flags[@]}" "$scratch/use.c" || fail "cardelle.h is not clean $standard"
done
for standard in c++98 c++11 c++17 c++20; do
  c++ -std=$standard "${flags[@]}" "$scratch/use.cpp" || fail "cardelle.h is not clean $standard"
done
echo "$library: SONAME $soname; exports ${calls[*]}; its header clean C89 to C++20"
