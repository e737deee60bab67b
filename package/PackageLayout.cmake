# The package layout and the entry-name rule: one dependency-free unit that
# the installer stub, vepack and the tests' package writer all build from.
include_guard(GLOBAL)
add_library(vepackagelayout STATIC
  ${CMAKE_CURRENT_LIST_DIR}/PackageLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntryNameRule.cpp)
target_include_directories(vepackagelayout PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
