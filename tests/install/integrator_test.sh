#!/usr/bin/env bash
# An integrator's two programs (integrator/: C through the four calls, C++
# through the rows call) built against a Cardelle that the caller makes
# findable, once through its CMake package (CMAKE_PREFIX_PATH or Cardelle_DIR)
# and once through pkg-config (PKG_CONFIG_PATH), then run: each must say the
# library's version and write the same model, byte for byte, which Undix must
# serve with the separations of the plane it lies on: at nodes, between nodes
# and outside (integrator/INPUT.USR, expected_OUTPUT.USR).
# Arguments: CMAKE UNDIX VERSION LIBRARY_FOLDER (where the programs built
# through pkg-config find libCardelle.so.1 when they run). INTEGRATOR_FLAGS,
# if set, are given to every compile and link (the sanitizers a library of a
# sanitizer build needs).
set -euo pipefail
cmake=$1 undix=$2 version=$3 library_folder=$4
read -ra extra <<<"${INTEGRATOR_FLAGS-}"
export CFLAGS="${INTEGRATOR_FLAGS-}" CXXFLAGS="${INTEGRATOR_FLAGS-}" LDFLAGS="${INTEGRATOR_FLAGS-}"
sources=$(cd "$(dirname "$0")/integrator" && pwd)
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/cardelle-integrator-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

"$cmake" -S "$sources" -B "$scratch/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release >"$scratch/cmake.log" 2>&1 &&
  "$cmake" --build "$scratch/cmake" >>"$scratch/cmake.log" 2>&1 ||
  fail "the build through find_package(Cardelle) failed: $(cat "$scratch/cmake.log")"

mkdir "$scratch/pkg-config"
read -ra cflags < <(pkg-config --cflags cardelle) || fail "pkg-config knows no cardelle"
read -ra libs < <(pkg-config --libs cardelle)
options=(-Wall -Wextra -Wpedantic -Werror "${extra[@]}")
cc -std=c89 "${options[@]}" "${cflags[@]}" "$sources/writer.c" -o "$scratch/pkg-config/writer_c" \
  "${libs[@]}" || fail "the C program does not build through pkg-config"
c++ -std=c++20 "${options[@]}" "${cflags[@]}" "$sources/writer.cpp" \
  -o "$scratch/pkg-config/writer_cpp" "${libs[@]}" ||
  fail "the C++ program does not build through pkg-config"

first=
for program in cmake/writer_c cmake/writer_cpp pkg-config/writer_c pkg-config/writer_cpp; do
  work=$scratch/run-${program/\//-}
  mkdir "$work"
  cp "$sources/Undix.INI" "$sources/INPUT.USR" "$work"
  said=$(cd "$work" && LD_LIBRARY_PATH=$library_folder "$scratch/$program" model.UDM) ||
    fail "$program failed"
  [[ $said == "Cardelle $version" ]] || fail "$program says \"$said\", not Cardelle $version"
  first=${first:-$work/model.UDM}
  cmp -s "$first" "$work/model.UDM" || fail "$program wrote another model than the first"
  (cd "$work" && "$undix")
  [[ ! -f $work/ERROR.TXT ]] || fail "Undix reported on the model of $program: $(cat "$work/ERROR.TXT")"
  cmp -s "$sources/expected_OUTPUT.USR" "$work/OUTPUT.USR" ||
    fail "unexpected separations from the model of $program: $(diff "$work/OUTPUT.USR" "$sources/expected_OUTPUT.USR")"
done
echo "the C and C++ programs built through find_package(Cardelle) and pkg-config wrote the model Undix served"
