# What `cmake --install` puts where. The programs load the writer library from
# the folder of their own file, so programs and library meet in one folder:
# PREFIX/lib/geoid-toolset/ here, with the programs and a relative link to the
# library, and links to the programs in PREFIX/bin/ (a program started through
# a link still sees the folder of the real file). The library itself lies in
# the system's library folder, where C and C++ programs link it, beside its
# header, CMake package and pkg-config file. On Windows the programs and
# Cardelle.dll lie in one folder, to be unpacked beside the office program;
# what integrators link lies in its include/ and lib/.
#
# Three components, one a Debian package: the programs, the library, and what
# a program built against the library needs (development).
include(GNUInstallDirs)
set(GEOID_PACKAGE_NAME geoid-toolset)

# Every program of the toolset; an installation holds those this build makes.
set(GEOID_INSTALLED_PROGRAMS)
foreach(program Undix Brivane brivane-import udm)
  if(TARGET ${program})
    list(APPEND GEOID_INSTALLED_PROGRAMS ${program})
  endif()
endforeach()

if(WIN32)
  set(GEOID_PROGRAM_FOLDER .)
  set(GEOID_DOC_FOLDER .)
else()
  set(GEOID_PROGRAM_FOLDER lib/${GEOID_PACKAGE_NAME})
  set(GEOID_DOC_FOLDER ${CMAKE_INSTALL_DATAROOTDIR}/doc/${GEOID_PACKAGE_NAME})
endif()

install(TARGETS ${GEOID_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${GEOID_PROGRAM_FOLDER}
  COMPONENT programs)
install(FILES README.md DESTINATION ${GEOID_DOC_FOLDER} COMPONENT programs)
include(cmake/library_install.cmake)

if(NOT WIN32)
  # Relative links, so that the installed tree can be moved (DESTDIR, the
  # Debian package): one to each program, and the programs' own to the
  # library, under the name they load it by.
  set(link_folder ${CMAKE_BINARY_DIR}/program-links)
  file(MAKE_DIRECTORY ${link_folder})
  file(RELATIVE_PATH link_target /${CMAKE_INSTALL_BINDIR} /${GEOID_PROGRAM_FOLDER})
  foreach(program IN LISTS GEOID_INSTALLED_PROGRAMS)
    file(CREATE_LINK ${link_target}/${program} ${link_folder}/${program} SYMBOLIC)
    install(FILES ${link_folder}/${program} DESTINATION ${CMAKE_INSTALL_BINDIR}
      COMPONENT programs)
  endforeach()
  set(library_name libCardelle.so.${PROJECT_VERSION_MAJOR})
  file(RELATIVE_PATH link_target /${GEOID_PROGRAM_FOLDER} /${CMAKE_INSTALL_LIBDIR}/${library_name})
  file(CREATE_LINK ${link_target} ${link_folder}/${library_name} SYMBOLIC)
  install(FILES ${link_folder}/${library_name} DESTINATION ${GEOID_PROGRAM_FOLDER}
    COMPONENT programs)

  # A manual page for each program, compressed as Debian's policy asks: gzip
  # -9n, without name and time stamp, so that the same page gives the same
  # bytes. Made when CMake runs, which it does again when a page changes.
  find_program(GZIP_PROGRAM gzip REQUIRED)
  set(man_folder ${CMAKE_BINARY_DIR}/man)
  foreach(program IN LISTS GEOID_INSTALLED_PROGRAMS)
    configure_file(docs/man/${program}.1 ${man_folder}/${program}.1 @ONLY)
    execute_process(COMMAND ${GZIP_PROGRAM} -9nf -k ${program}.1 WORKING_DIRECTORY ${man_folder}
      COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${man_folder}/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
      COMPONENT programs)
  endforeach()
  install(FILES sample/NLGEO2018_LICENCE.txt DESTINATION ${GEOID_DOC_FOLDER} COMPONENT programs)
endif()
