# Packages of the installation, made by CPack in the build folder: on Linux
# (`cpack -G DEB`) three Debian packages, as Debian's policy splits a library
# from its programs and its development files (geoid-toolset, libcardelle1,
# libcardelle-dev); from the Windows cross build (`cpack -G ZIP`) a zip of the
# one program folder. Both land in BUILD/packages/.
set(GEOID_PACKAGE_MAINTAINER "Geoid toolset developers <geoid-toolset@example.org>"
  CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME ${GEOID_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${GEOID_PACKAGE_MAINTAINER})
set(CPACK_OUTPUT_FILE_PREFIX packages)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SOURCE ${GEOID_PACKAGE_NAME})
  # The run-time dependencies come from the libraries the binaries link
  # (Qt 6 Widgets for Brivane, GDAL when built with it), by dpkg-shlibdeps;
  # those on the library's package from the components' dependencies, at this
  # very version (the programs load the library, they do not link it).
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
  set(CPACK_COMPONENTS_ALL programs library development)
  set(CPACK_COMPONENT_PROGRAMS_DEPENDS library)
  set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS library)
  # The shlibs file, through which dpkg-shlibdeps gives a program linked with
  # the library a dependency on libcardelle1 of this version or later (the
  # same major number keeps the calls).
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

  set(library_package libcardelle${PROJECT_VERSION_MAJOR})
  set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME ${GEOID_PACKAGE_NAME})
  set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION science)
  # Each package's description: its first line the summary.
  string(JOIN "\n" CPACK_DEBIAN_PROGRAMS_DESCRIPTION
    "geoid separations for surveying office programs"
    "Undix computes the geoid separation N at a list of points from a binary geoid"
    "model file (*.UDM), for a surveying office program that turns ellipsoidal"
    "heights into heights above the geoid. Brivane (a Qt window wizard) and"
    "brivane-import (its command-line twin) turn geoid models given as text tables,"
    "in eight national layouts or as raster grids (through GDAL) into such model"
    "files through Cardelle, the model-file writer library, and write the"
    "calculator's configuration. udm describes a model file, exports it as a raster"
    "and gives the separation at a point.")
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${library_package})
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
  # The system's library cache learns of the library through dpkg's trigger.
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/cmake/debian/triggers)
  string(JOIN "\n" CPACK_DEBIAN_LIBRARY_DESCRIPTION
    "geoid model-file writer library Cardelle"
    "Cardelle writes binary geoid model files (*.UDM) for the separation calculator"
    "Undix of the geoid toolset: C calls turn a sorted grid of geoid separations,"
    "whole or one row at a time, into a model file, put in place only when"
    "complete.")
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libcardelle-dev)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
  string(JOIN "\n" CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
    "geoid model-file writer library Cardelle (development files)"
    "The header cardelle.h, the link libCardelle.so, the CMake package"
    "(find_package(Cardelle), target Cardelle::Cardelle) and the pkg-config file"
    "(cardelle) for programs that write geoid model files through Cardelle.")

  # Each package's copyright file in Debian's machine-readable form and the
  # change log of a package without a Debian revision (a native one), where
  # Debian's tools look for them.
  set(debian_folder ${CMAKE_BINARY_DIR}/debian-doc)
  configure_file(cmake/debian/copyright.in ${debian_folder}/copyright @ONLY)
  configure_file(cmake/debian/changelog.in ${debian_folder}/changelog @ONLY)
  execute_process(COMMAND ${GZIP_PROGRAM} -9nf -k changelog WORKING_DIRECTORY ${debian_folder}
    COMMAND_ERROR_IS_FATAL ANY)
  set(packages ${GEOID_PACKAGE_NAME} ${library_package} libcardelle-dev)
  foreach(component package IN ZIP_LISTS CPACK_COMPONENTS_ALL packages)
    install(FILES ${debian_folder}/copyright ${debian_folder}/changelog.gz
      DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
  endforeach()
endif()
include(CPack)
