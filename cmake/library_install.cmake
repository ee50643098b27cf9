# The writer library as C and C++ programs find it: the shared object in the
# system's library folder (SONAME libCardelle.so.1, Cardelle.dll beside the
# programs on Windows, with its import library), its headers, a CMake package
# (find_package(Cardelle) gives Cardelle::Cardelle) and a pkg-config file
# (pkg-config cardelle). Both are also written for the build tree:
# -DCardelle_DIR=BUILD/cardelle-package, or PKG_CONFIG_PATH=BUILD/cardelle-package.
include(CMakePackageConfigHelpers)

install(TARGETS Cardelle EXPORT CardelleTargets
  RUNTIME DESTINATION ${GEOID_PROGRAM_FOLDER} COMPONENT library
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(FILES ${CARDELLE_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)

# The CMake package. Its files find the library relative to their own place,
# so an installed tree may move.
set(package_folder ${CMAKE_BINARY_DIR}/cardelle-package)
set(package_destination ${CMAKE_INSTALL_LIBDIR}/cmake/Cardelle)
configure_file(cmake/CardelleConfig.cmake ${package_folder}/CardelleConfig.cmake COPYONLY)
# A program built against 1.x runs with any later 1.y: the major number is the
# interface's, as in the SONAME.
write_basic_package_version_file(${package_folder}/CardelleConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(EXPORT CardelleTargets NAMESPACE Cardelle:: DESTINATION ${package_destination}
  COMPONENT development)
install(FILES ${package_folder}/CardelleConfig.cmake ${package_folder}/CardelleConfigVersion.cmake
  DESTINATION ${package_destination} COMPONENT development)
export(EXPORT CardelleTargets NAMESPACE Cardelle:: FILE ${package_folder}/CardelleTargets.cmake)

# The pkg-config file names its prefix, which is known only when installing
# (cmake --install --prefix, the Debian package's /usr): CMake fills in the
# folders now and the prefix then. The Windows zip is unpacked anywhere: its
# file finds the prefix from its own folder.
if(WIN32)
  file(RELATIVE_PATH pc_to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
  string(REGEX REPLACE "/$" "" pc_to_prefix ${pc_to_prefix})
  set(CARDELLE_PC_PREFIX "\${pcfiledir}/${pc_to_prefix}")
else()
  set(CARDELLE_PC_PREFIX "@CMAKE_INSTALL_PREFIX@")
endif()
configure_file(cmake/cardelle.pc.in ${package_folder}/installed/cardelle.pc.in @ONLY)
install(CODE "configure_file([[${package_folder}/installed/cardelle.pc.in]]
  [[${package_folder}/installed/cardelle.pc]] @ONLY)" COMPONENT development)
install(FILES ${package_folder}/installed/cardelle.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
# The build tree's, which pkg-config prefers to the installed one when its
# folder is on PKG_CONFIG_PATH.
configure_file(cmake/cardelle-uninstalled.pc.in ${package_folder}/cardelle-uninstalled.pc @ONLY)
