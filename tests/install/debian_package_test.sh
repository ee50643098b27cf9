#!/usr/bin/env bash
# Checks a Debian package made by `cpack -G DEB`: its fields, the run-time
# dependencies dpkg-shlibdeps computed from the binaries, the files it holds,
# and that the programs it holds run (unpacked, not installed).
# Argument: the .deb file.
set -euo pipefail
deb=$1
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
field() { dpkg-deb -f "$deb" "$1"; }

[[ $(field Package) == geoid-toolset ]] || fail "package name $(field Package)"
version=$(field Version)
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "version \"$version\""
[[ $(field Maintainer) =~ ^.+\ \<.+@.+\>$ ]] || fail "maintainer \"$(field Maintainer)\""
[[ -n $(field Description) ]] || fail "no description"
depends=$(field Depends)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/geoid-deb-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch"
folder=$scratch/usr/lib/geoid-toolset
for file in usr/lib/geoid-toolset/Undix usr/lib/geoid-toolset/brivane-import \
  usr/lib/geoid-toolset/libCardelle.so usr/include/cardelle.h \
  usr/share/doc/geoid-toolset/README.md usr/share/doc/geoid-toolset/NLGEO2018_LICENCE.txt \
  usr/share/doc/geoid-toolset/copyright usr/share/doc/geoid-toolset/changelog.gz; do
  [[ -f $scratch/$file ]] || fail "$file is missing"
done
for program in "$folder"/*; do
  name=${program##*/}
  [[ $name == *.so ]] && continue
  [[ $(readlink "$scratch/usr/bin/$name") == "../lib/geoid-toolset/$name" ]] ||
    fail "usr/bin/$name is not a link to the program"
  [[ -f $scratch/usr/share/man/man1/$name.1.gz ]] || fail "no manual page for $name"
done

# Each library a binary needs must come with a dependency on its package.
# (grep reads to the end: with -q, readelf could die of a closed pipe and,
# under pipefail, turn a match into a miss.)
needs() { readelf -d "$folder"/* 2>/dev/null | grep "NEEDED.*\[$1" >/dev/null; }
for library in libc.so.6:libc6 libstdc++.so.6:libstdc++6 libQt6Widgets.so.6:libqt6widgets6 \
  libgdal.so:libgdal; do
  if needs "${library%%:*}" && [[ ", $depends" != *", ${library#*:}"* ]]; then
    fail "the binaries need ${library%%:*} but Depends lacks ${library#*:}: $depends"
  fi
done
[[ -f $folder/Brivane ]] && ! needs libQt6Widgets.so.6 && fail "Brivane without Qt 6 Widgets?"

# The version, then whether the package reads rasters: through GDAL exactly
# when its binaries need GDAL's library.
mapfile -t said < <("$folder/brivane-import" --version)
[[ ${said[0]} == "brivane-import $version" ]] ||
  fail "the packaged brivane-import does not print version $version"
if needs libgdal.so; then
  [[ ${said[1]} == "raster grids: read "*" through GDAL "* ]] || fail "${said[1]}, with GDAL"
else
  [[ ${said[1]} == "raster grids: none (built without GDAL)" ]] || fail "${said[1]}, no GDAL"
fi
echo "$deb: version $version, Depends: $depends"
