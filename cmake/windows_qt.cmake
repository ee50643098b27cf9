# The Qt of the Windows cross build: the one scripts/build-qt-mingw puts into
# its cache folder (GEOID_QT_MINGW_PREFIX), with the Linux host tools (moc,
# uic, rcc) of the installed Qt of the same version.
set(GEOID_QT_MINGW_PREFIX "" CACHE PATH
  "Qt for mingw-w64, as scripts/build-qt-mingw installs it (scripts/build-qt-mingw --print)")
if(NOT EXISTS "${GEOID_QT_MINGW_PREFIX}/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake")
  message(FATAL_ERROR "The windows of Brivane for Windows need Qt for mingw-w64: run "
    "scripts/build-qt-mingw, then configure with "
    "-DGEOID_QT_MINGW_PREFIX=$(scripts/build-qt-mingw --print), or with -DGEOID_BUILD_UI=OFF")
endif()
set(QT_HOST_PATH /usr CACHE PATH "The Qt whose moc, uic and rcc the cross build runs")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH
  "Where the host Qt's CMake packages lie")
# The toolchain finds packages below its root only: the cache is a root too.
list(APPEND CMAKE_FIND_ROOT_PATH ${GEOID_QT_MINGW_PREFIX})

# What Brivane.exe loads besides Windows' own DLLs, laid out as windeployqt
# lays it out: the Qt DLLs beside the program, each plugin in a folder named
# after its kind. The window tests load the same files, so the build folder
# gets them too.
set(GEOID_QT_RUNTIME_DLLS Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll)
set(GEOID_QT_TEST_DLLS Qt6Test.dll)
set(GEOID_QT_PLUGINS platforms/qwindows.dll platforms/qoffscreen.dll
  styles/qwindowsvistastyle.dll)

set(qt_runtime_files)
foreach(dll IN LISTS GEOID_QT_RUNTIME_DLLS GEOID_QT_TEST_DLLS)
  list(APPEND qt_runtime_files ${GEOID_QT_MINGW_PREFIX}/bin/${dll})
endforeach()
set(qt_runtime_copies)
foreach(plugin IN LISTS GEOID_QT_PLUGINS)
  list(APPEND qt_runtime_copies COMMAND ${CMAKE_COMMAND} -E copy_if_different
    ${GEOID_QT_MINGW_PREFIX}/plugins/${plugin} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${plugin})
endforeach()
add_custom_target(qt_runtime
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/platforms
    ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/styles
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${qt_runtime_files} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
  ${qt_runtime_copies}
  COMMENT "Qt's DLLs and plugins beside the programs")

# The zip: the program's Qt DLLs and plugins, not the tests' Qt6Test.dll. The
# offscreen platform goes along, so that Brivane.exe also starts where no
# screen is (QT_QPA_PLATFORM=offscreen), as its tests run it.
foreach(dll IN LISTS GEOID_QT_RUNTIME_DLLS)
  install(FILES ${GEOID_QT_MINGW_PREFIX}/bin/${dll} DESTINATION .)
endforeach()
foreach(plugin IN LISTS GEOID_QT_PLUGINS)
  get_filename_component(plugin_kind ${plugin} DIRECTORY)
  install(FILES ${GEOID_QT_MINGW_PREFIX}/plugins/${plugin} DESTINATION ${plugin_kind})
endforeach()
