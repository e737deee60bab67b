# Delay-loaded system libraries for the installer stub.
#
# ve_delay_import(<name> <dll> [<plain declarations macro>])
#   Makes the imported library ve_delay_<name>: the functions of the
#   toolchain's import library lib<name>.a, but bound on first call through
#   the delay-load helper instead of at process start. The stub links these
#   for every library that Windows does not always load from its own
#   directory, so that none of them is looked up beside the installer before
#   the stub has restricted the library search (app/DllSearchSafety.cpp) and
#   routed the delay loads to the system directory (app/DelayLoadFromSystem.cpp).
#
# Callers must reach a delay-loaded function through its thunk (the plain
# symbol), never through its __imp_ slot directly: ld keeps a delay-import
# member's thunk only when the plain symbol is referenced, and a slot whose
# thunk was dropped holds null. The system headers declare these functions
# dllimport unless the library's own build macro is defined, so linking
# ve_delay_<name> defines that macro (`_COMCTL32_`, `_WINMM_`) for its users;
# GDI+'s headers never declare dllimport.
#
# The export list is taken from the toolchain's own import library with nm
# (its "__imp__Name@N" symbols), written as a .def and turned into a delay
# import library with dlltool at configure time; -k binds the undecorated
# names the DLL exports.
include_guard(GLOBAL)

function(ve_delay_import name dll)
  set(plain_declarations ${ARGN})
  if(TARGET ve_delay_${name})
    return()
  endif()
  find_library(VE_IMPORT_LIBRARY_${name} NAMES lib${name}.a ${name} REQUIRED)
  set(import_library ${VE_IMPORT_LIBRARY_${name}})
  set(out_dir ${CMAKE_BINARY_DIR}/delayimports)
  set(def ${out_dir}/${name}.def)
  set(delay_library ${out_dir}/lib${name}_delay.a)
  file(MAKE_DIRECTORY ${out_dir})

  execute_process(COMMAND ${CMAKE_NM} ${import_library}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CMAKE_NM} failed on ${import_library}")
  endif()
  string(REGEX MATCHALL " I __imp__[^\n]+" imports "${symbols}")
  set(exports "")
  foreach(import ${imports})
    string(REGEX REPLACE "^ I __imp__" "" export "${import}")
    list(APPEND exports "${export}")
  endforeach()
  list(REMOVE_DUPLICATES exports)
  list(SORT exports)
  if(NOT exports)
    message(FATAL_ERROR "no exports found in ${import_library}")
  endif()
  list(JOIN exports "\n" export_lines)
  file(WRITE ${def}.new "LIBRARY ${dll}\nEXPORTS\n${export_lines}\n")
  file(COPY_FILE ${def}.new ${def} ONLY_IF_DIFFERENT)
  file(REMOVE ${def}.new)

  if(NOT EXISTS ${delay_library} OR ${def} IS_NEWER_THAN ${delay_library})
    execute_process(
      COMMAND ${CMAKE_DLLTOOL} -k --input-def ${def} --dllname ${dll} --output-delaylib ${delay_library}
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${CMAKE_DLLTOOL} could not make the delay import library of ${dll}")
    endif()
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${import_library})

  add_library(ve_delay_${name} STATIC IMPORTED GLOBAL)
  set_target_properties(ve_delay_${name} PROPERTIES IMPORTED_LOCATION ${delay_library})
  if(plain_declarations)
    set_target_properties(ve_delay_${name} PROPERTIES INTERFACE_COMPILE_DEFINITIONS ${plain_declarations})
  endif()
endfunction()

# The system libraries the stub needs beyond those Windows always loads from
# its own directory (kernel32, user32, gdi32, advapi32, shell32, ole32, ...).
function(ve_delay_import_stub_libraries)
  ve_delay_import(comctl32 comctl32.dll _COMCTL32_)
  ve_delay_import(gdiplus gdiplus.dll)
  ve_delay_import(winmm winmm.dll _WINMM_)
endfunction()
