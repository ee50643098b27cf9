#!/usr/bin/env bash
# Checks the Debian packages made by `cpack -G DEB`: the programs
# (geoid-toolset), the writer library (libcardelle1) and what a program built
# against it needs (libcardelle-dev). Their fields and dependencies (computed
# by dpkg-shlibdeps from the binaries, and between the three), the files each
# holds, and, with the three unpacked into one root as installing them would
# lay them out, that the programs run and an integrator's programs build
# against the library and write a model that the packaged Undix serves.
# Arguments: the three .deb files, in any order.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
declare -A debs
for deb in "$@"; do debs[$(dpkg-deb -f "$deb" Package)]=$deb; done
[[ -n ${debs[geoid-toolset]-} ]] || fail "no package geoid-toolset among $*"
field() { dpkg-deb -f "${debs[$1]}" "$2"; }
version=$(field geoid-toolset Version)
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "version \"$version\""
# The library's package is named after its SONAME, libCardelle.so.MAJOR.
major=${version%%.*}
library_package=libcardelle$major
for package in "$library_package" libcardelle-dev; do
  [[ -n ${debs[$package]-} ]] || fail "no package $package among $*"
done
[[ ${#debs[@]} -eq 3 ]] || fail "packages ${!debs[*]}, not geoid-toolset, $library_package and libcardelle-dev"
for package in "${!debs[@]}"; do
  [[ $(field "$package" Version) == "$version" ]] || fail "$package has version $(field "$package" Version)"
  [[ $(field "$package" Maintainer) =~ ^.+\ \<.+@.+\>$ ]] || fail "$package maintainer \"$(field "$package" Maintainer)\""
  [[ -n $(field "$package" Description) ]] || fail "$package has no description"
done
# The programs load the library of their own version; so is the link of the
# development package tied to it.
for package in geoid-toolset libcardelle-dev; do
  [[ ", $(field "$package" Depends)," == *", $library_package (= $version),"* ]] ||
    fail "$package does not depend on $library_package (= $version): $(field "$package" Depends)"
done
# Programs linked with the library get their dependency on its package.
dpkg-deb --ctrl-tarfile "${debs[$library_package]}" | tar -xO ./shlibs 2>/dev/null |
  grep -qx "libCardelle $major $library_package (>= $version)" ||
  fail "$library_package has no shlibs file naming libCardelle $major"
depends=$(field geoid-toolset Depends)

root=$(mktemp -d "${TMPDIR:-/tmp}/geoid-deb-XXXXXX")
trap 'rm -rf "$root"' EXIT
# Each file in the package it belongs to.
holds() {
  local package=$1
  shift
  local listed
  listed=$(dpkg-deb -c "${debs[$package]}" | awk '{ print $6 }')
  for file in "$@"; do
    grep -qx "\./$file" <<<"$listed" || fail "$package lacks $file"
  done
}
holds geoid-toolset usr/lib/geoid-toolset/Undix usr/lib/geoid-toolset/brivane-import \
  usr/lib/geoid-toolset/libCardelle.so.$major usr/share/doc/geoid-toolset/README.md \
  usr/share/doc/geoid-toolset/NLGEO2018_LICENCE.txt usr/share/doc/geoid-toolset/copyright \
  usr/share/doc/geoid-toolset/changelog.gz
holds "$library_package" "usr/lib/libCardelle.so.$version" usr/lib/libCardelle.so.$major \
  "usr/share/doc/$library_package/copyright" "usr/share/doc/$library_package/changelog.gz"
holds libcardelle-dev usr/include/cardelle.h usr/include/cardelle_version.h usr/lib/libCardelle.so \
  usr/lib/cmake/Cardelle/CardelleConfig.cmake usr/lib/cmake/Cardelle/CardelleConfigVersion.cmake \
  usr/lib/cmake/Cardelle/CardelleTargets.cmake usr/lib/pkgconfig/cardelle.pc \
  usr/share/doc/libcardelle-dev/copyright usr/share/doc/libcardelle-dev/changelog.gz
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$root"; done

folder=$root/usr/lib/geoid-toolset
[[ $(readlink "$folder/libCardelle.so.$major") == "../libCardelle.so.$major" ]] ||
  fail "usr/lib/geoid-toolset/libCardelle.so.$major is not a relative link to the library"
for program in "$folder"/*; do
  name=${program##*/}
  [[ $name == libCardelle.so.* ]] && continue
  [[ $(readlink "$root/usr/bin/$name") == "../lib/geoid-toolset/$name" ]] ||
    fail "usr/bin/$name is not a link to the program"
  [[ -f $root/usr/share/man/man1/$name.1.gz ]] || fail "no manual page for $name"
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

# The library as programs that link it see it, and an integrator's programs
# built against the packages: the CMake package finds its files relative to
# its own place, pkg-config's /usr paths are taken inside the root.
"$here/library_interface_test.sh" "$root/usr/lib/libCardelle.so.$major" "$root/usr/include"
CMAKE_PREFIX_PATH=$root/usr PKG_CONFIG_PATH=$root/usr/lib/pkgconfig PKG_CONFIG_SYSROOT_DIR=$root \
  PKG_CONFIG_ALLOW_SYSTEM_CFLAGS=1 PKG_CONFIG_ALLOW_SYSTEM_LIBS=1 \
  "$here/integrator_test.sh" cmake "$folder/Undix" "$version" "$root/usr/lib"
for package in "${!debs[@]}"; do echo "$package $version: Depends: $(field "$package" Depends)"; done
