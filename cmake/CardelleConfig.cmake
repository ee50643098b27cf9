# Cardelle's CMake package: find_package(Cardelle) gives the imported target
# Cardelle::Cardelle, the model-file writer library with its include folder.
include("${CMAKE_CURRENT_LIST_DIR}/CardelleTargets.cmake")
