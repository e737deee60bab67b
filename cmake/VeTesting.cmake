# Test helpers shared by every folder.
#
# ve_add_wine_test(NAME SOURCES ... LIBS ... [LABELS ...] [ENV ...] [TIMEOUT s]
#                  [SHOWS_WINDOWS] [CHANGES_SYSTEM])
#   A GoogleTest executable for Windows, registered as one ctest test that
#   runs under Wine (through the cross-compiling emulator).
# ve_add_host_test(NAME SOURCES ... LIBS ...)
#   A native GoogleTest executable for the host tree.
#
# Every test of a folder that uses these helpers gets a label, so that a
# kind runs alone (`ctest -L unit` for the quick ones): its own LABELS, else
# the kind its folder holds (tests/e2e: e2e, tests/gui: gui, tests/release:
# release, tests/robustness: fuzz), else unit. Tests added with a plain
# add_test in such a folder are labelled the same way.
function(ve_folder_test_label out)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(folder MATCHES "^(e2e|gui|release)$")
    set(${out} ${folder} PARENT_SCOPE)
  elseif(folder STREQUAL "robustness")
    set(${out} fuzz PARENT_SCOPE)
  else()
    set(${out} unit PARENT_SCOPE)
  endif()
endfunction()

# Runs once per folder, after the folder's CMakeLists.txt has been read.
# Tests run two at a time (ctest -j2); what they share is locked:
#   ve_display  every test that shows windows: one X display, one pointer
#               and one foreground window for all of them (label gui, or
#               the SHOWS_WINDOWS option)
#   ve_system   tests that change the default prefix's system (services,
#               HKLM, shortcuts, printers): the folders actions and
#               companions, or the CHANGES_SYSTEM option
function(ve_label_folder_tests)
  ve_folder_test_label(label)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test ${tests})
    get_test_property(${test} LABELS labels)
    if(NOT labels)
      set(labels ${label})
      set_tests_properties(${test} PROPERTIES LABELS ${labels})
    endif()
    get_test_property(${test} RESOURCE_LOCK locks)
    if(NOT locks)
      set(locks "")
    endif()
    if("gui" IN_LIST labels)
      list(APPEND locks ve_display)
    endif()
    if(folder MATCHES "^(actions|companions)$")
      list(APPEND locks ve_system)
    endif()
    if(locks)
      list(REMOVE_DUPLICATES locks)
      set_tests_properties(${test} PROPERTIES RESOURCE_LOCK "${locks}")
    endif()
  endforeach()
endfunction()

function(ve_label_tests_at_folder_end)
  get_property(deferred DIRECTORY PROPERTY VE_LABELS_DEFERRED)
  if(NOT deferred)
    set_property(DIRECTORY PROPERTY VE_LABELS_DEFERRED 1)
    cmake_language(DEFER CALL ve_label_folder_tests)
  endif()
endfunction()

function(ve_add_wine_test name)
  ve_label_tests_at_folder_end()
  cmake_parse_arguments(T "SHOWS_WINDOWS;CHANGES_SYSTEM" "TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "VE_BUILD_DIR=${CMAKE_BINARY_DIR};${T_ENV}")
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
  set(locks "")
  if(T_SHOWS_WINDOWS)
    list(APPEND locks ve_display)
  endif()
  if(T_CHANGES_SYSTEM)
    list(APPEND locks ve_system)
  endif()
  if(locks)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${locks}")
  endif()
endfunction()

function(ve_add_host_test name)
  ve_label_tests_at_folder_end()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest gtest_main)
  add_test(NAME ${name} COMMAND ${name})
endfunction()
