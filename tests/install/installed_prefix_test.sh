#!/usr/bin/env bash
# Installs the build into a fresh prefix and uses what was installed as a user
# would, from a working folder elsewhere: the installed brivane-import writes a
# model of a small table through the installed writer library, then the
# installed Undix serves it; an integrator's programs are built against the
# installed library and write a model through it. Also checks the layout, the
# version, and that no installed binary searches the build or source folder
# for libraries.
# Arguments: CMAKE BUILD_FOLDER VERSION LIBRARY_FOLDER PROGRAM... (LIBRARY_FOLDER
# relative to the prefix: CMAKE_INSTALL_LIBDIR)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cmake=$1 build=$2 version=$3 libdir=$4
shift 4
programs=("$@")

scratch=$(mktemp -d "${TMPDIR:-/tmp}/geoid-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
folder=$prefix/lib/geoid-toolset
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

for program in "${programs[@]}"; do
  [[ -f $folder/$program && -x $folder/$program ]] || fail "$folder/$program was not installed"
  [[ $(readlink "$prefix/bin/$program") == "../lib/geoid-toolset/$program" ]] ||
    fail "bin/$program is not a link to lib/geoid-toolset/$program"
  [[ -f $prefix/share/man/man1/$program.1.gz ]] || fail "share/man/man1/$program.1.gz was not installed"
done
for file in "$libdir/libCardelle.so.$version" include/cardelle.h include/cardelle_version.h \
  "$libdir/cmake/Cardelle/CardelleConfig.cmake" "$libdir/cmake/Cardelle/CardelleConfigVersion.cmake" \
  "$libdir/pkgconfig/cardelle.pc" share/doc/geoid-toolset/README.md \
  share/doc/geoid-toolset/NLGEO2018_LICENCE.txt; do
  [[ -f $prefix/$file ]] || fail "$file was not installed"
done
# The library's links: its SONAME and the link programs build against, beside
# it; the programs' own, relative, in their folder.
library=$prefix/$libdir/libCardelle.so.1
[[ $(readlink "$library") == "libCardelle.so.$version" ]] || fail "$library is not a link to the library"
[[ $(readlink "$prefix/$libdir/libCardelle.so") == libCardelle.so.1 ]] ||
  fail "$libdir/libCardelle.so is not a link to libCardelle.so.1"
[[ $(readlink "$folder/libCardelle.so.1") == "$(realpath -ms --relative-to="$folder" "$library")" ]] ||
  fail "lib/geoid-toolset/libCardelle.so.1 is not a relative link to the library"
grep -qx "prefix=$prefix" "$prefix/$libdir/pkgconfig/cardelle.pc" ||
  fail "cardelle.pc does not name the prefix $prefix"
"$here/library_interface_test.sh" "$library" "$prefix/include"
# Qt and GDAL come from the system's folders; a search path could only lead
# back into the build.
for binary in "$folder"/* "$library"; do
  if readelf -d "$binary" | grep -E 'R(UN)?PATH'; then fail "$binary has a library search path"; fi
done

for program in brivane-import udm; do
  [[ ! -e $prefix/bin/$program ]] || [[ $("$prefix/bin/$program" --version | head -n 1) == "$program $version" ]] ||
    fail "$program --version does not print $version"
done

# A table of 5 x 4 nodes in decimal degrees, last node first, on a plane that
# bilinear interpolation gives back exactly between the nodes.
work=$scratch/work
mkdir "$work"
cd "$work"
awk 'BEGIN { for (node = 19; node >= 0; --node) { column = node % 5; row = int(node / 5)
  printf "P%d;%.2f;%.2f;%.3f\n", node + 1, 4.9 + 0.1 * column, 52.4 + 0.05 * row,
    42 + 0.5 * column + 0.25 * row } }' >geoid.txt
import=(--file geoid.txt --delimiter Semi-colon --angular-units "Decimal degrees"
  --spacing-x 0.1 --spacing-y 0.05 --role Code=1 --role Longitude=2 --role Latitude=3
  --role Separation=4)
"$prefix/bin/brivane-import" "${import[@]}" >import.out 2>import.err ||
  fail "the import failed: $(cat import.err)"
grep -qx 'Number of points: 20' import.out || fail "unexpected import results: $(cat import.out)"
[[ -s geoid.UDM && -f Undix.INI ]] || fail "the import left no model or no Undix.INI"

# Latitude, longitude in radians: every node, a point between nodes (column
# 1.5, row 2.5) and one outside the model.
awk 'BEGIN { r = atan2(0, -1) / 180
  for (node = 0; node < 20; ++node)
    printf "%.12f %.12f\n", (52.4 + 0.05 * int(node / 5)) * r, (4.9 + 0.1 * (node % 5)) * r
  printf "%.12f %.12f\n%.12f %.12f\n", 52.525 * r, 5.05 * r, 50 * r, 5 * r }' >INPUT.USR
awk 'BEGIN { for (node = 0; node < 20; ++node)
    printf "%.3f\n", 42 + 0.5 * (node % 5) + 0.25 * int(node / 5)
  printf "%.3f\n32767.000\n", 42 + 0.5 * 1.5 + 0.25 * 2.5 }' >expected.USR
"$prefix/bin/Undix"
[[ ! -f ERROR.TXT ]] || fail "Undix reported: $(cat ERROR.TXT)"
cmp -s OUTPUT.USR expected.USR || fail "unexpected separations: $(diff OUTPUT.USR expected.USR)"

# An integrator's programs, built against the installed library through its
# CMake package and through pkg-config.
CMAKE_PREFIX_PATH=$prefix PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig \
  "$here/integrator_test.sh" "$cmake" "$prefix/bin/Undix" "$version" "$prefix/$libdir"

# The writer library is looked for in the program's own folder, the folder of
# the real file behind the link, and nowhere else.
rm "$folder/libCardelle.so.1" Undix.INI
if "$prefix/bin/brivane-import" "${import[@]}" --overwrite >/dev/null 2>import.err; then
  fail "the import succeeded without the installed writer library"
fi
grep -qF "The model writer library $folder/libCardelle.so.1 cannot be loaded" import.err ||
  fail "unexpected message without the writer library: $(cat import.err)"
[[ ! -f Undix.INI ]] || fail "Undix.INI was written without the writer library"
echo "installed into $prefix: ${programs[*]}, the library found beside them"
