# Test helpers shared by every room.
#
# ve_add_wine_test(NAME SOURCES ... LIBS ... [LABELS ...] [ENV ...] [TIMEOUT s] [WIN64])
#   A GoogleTest executable for Windows, registered as one ctest test that
#   runs under Wine (through the cross-compiling emulator) on a 32-bit prefix.
#   WIN64 registers the same executable once more as NAME_win64 (label
#   win64), run on a 64-bit prefix: the 32-bit program under WoW64, as on
#   64-bit Windows. A VE_WINEPREFIX in ENV gets "-win64" appended there.
# ve_add_win64_variant(NAME [ARGS ...] [ENV ...] [TIMEOUT s])
#   The same for a test registered with add_test, under the name NAME_win64.
# ve_add_host_test(NAME SOURCES ... LIBS ...)
#   A native GoogleTest executable for the host tree.
function(ve_add_wine_test name)
  cmake_parse_arguments(T "WIN64" "TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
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
  if(T_WIN64)
    ve_add_win64_variant(${name} TIMEOUT ${T_TIMEOUT} ENV ${T_ENV} LABELS ${T_LABELS})
  endif()
endfunction()

function(ve_add_win64_variant name)
  cmake_parse_arguments(T "" "TIMEOUT;TARGET" "ARGS;ENV;LABELS" ${ARGN})
  if(NOT T_TARGET)
    set(T_TARGET ${name})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(env "")
  foreach(item ${T_ENV})
    if(item MATCHES "^VE_WINEPREFIX=(.*)$")
      set(item "VE_WINEPREFIX=${CMAKE_MATCH_1}-win64")
    endif()
    list(APPEND env "${item}")
  endforeach()
  add_test(NAME ${name}_win64 COMMAND ${T_TARGET} ${T_ARGS})
  set_tests_properties(${name}_win64 PROPERTIES TIMEOUT ${T_TIMEOUT}
    LABELS "win64;${T_LABELS}"
    ENVIRONMENT "VE_BUILD_DIR=${CMAKE_BINARY_DIR};VE_WINEARCH=win64;${env}")
endfunction()

function(ve_add_host_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest gtest_main)
  add_test(NAME ${name} COMMAND ${name})
endfunction()
