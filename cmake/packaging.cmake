# Packages of the installation, made by CPack in the build folder: a Debian
# package on Linux (`cpack -G DEB`), a zip of the one program folder from the
# Windows cross build (`cpack -G ZIP`). Both land in BUILD/packages/.
set(GEOID_PACKAGE_MAINTAINER "Geoid toolset developers <geoid-toolset@example.org>"
  CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME ${GEOID_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${GEOID_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "geoid separations for surveying office programs")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Undix computes the geoid separation N at a list of points from a binary geoid"
  "model file (*.UDM), for a surveying office program that turns ellipsoidal"
  "heights into heights above the geoid. Brivane (a Qt window wizard) and"
  "brivane-import (its command-line twin) turn geoid models given as text tables"
  "or in seven national layouts into such model files through Cardelle, the"
  "model-file writer library, and write the calculator's configuration.")
set(CPACK_OUTPUT_FILE_PREFIX packages)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  # The run-time dependencies come from the libraries the binaries link
  # (Qt 6 Widgets for Brivane, GDAL when built with it), by dpkg-shlibdeps.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

  # The copyright file in Debian's machine-readable form and the change log of
  # a package without a Debian revision (a native one), where Debian's tools
  # look for them.
  set(debian_folder ${CMAKE_BINARY_DIR}/debian-doc)
  configure_file(cmake/debian/copyright.in ${debian_folder}/copyright @ONLY)
  configure_file(cmake/debian/changelog.in ${debian_folder}/changelog @ONLY)
  execute_process(COMMAND ${GZIP_PROGRAM} -9nf -k changelog WORKING_DIRECTORY ${debian_folder}
    COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${debian_folder}/copyright ${debian_folder}/changelog.gz
    DESTINATION ${GEOID_DOC_FOLDER})
endif()
include(CPack)
