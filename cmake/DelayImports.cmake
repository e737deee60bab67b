# System libraries of the installer stub, bound at start-up or on first call.
#
# The loader binds a program's static imports before any of its code runs,
# so before the stub can restrict the library search
# (app/DllSearchSafety.cpp), and it binds the imports of those libraries in
# turn, looking for each beside the program first. So the stub imports
# statically only kernel32 and msvcrt, whose whole import closure is known
# DLLs (always mapped from the system's own copies); every other system
# library is delay-loaded: bound on first call, after the search is
# restricted, through the delay-load hook that loads it from the system
# directory (app/DelayLoadFromSystem.cpp).
#
# ve_system_library(<name> <dll>)
#   Makes ve_system_<name>, what a library of ours links instead of <name>:
#   the toolchain's import library lib<name>.a in ordinary programs, and the
#   delay-import library ve_delay_<name> in programs that set the target
#   property VE_SEALED_IMPORTS (the stub, and tests of a program linked like
#   it).
#
# ve_delay_import(<name> <dll>)
#   Makes the imported library ve_delay_<name>: the functions of the
#   toolchain's import library lib<name>.a, but bound on first call through
#   the delay-load helper instead of at process start.
#
# Callers must reach a delay-loaded function through its thunk (the plain
# symbol), never through its __imp_ slot directly: dlltool writes a delay
# import's slot without the relocation to its thunk, so a call through the
# slot jumps to a small number. The whole Windows tree therefore compiles
# with DECLSPEC_IMPORT defined empty (CMakeLists.txt): the system headers
# then declare plain functions, which an ordinary import library serves
# through a thunk as well. The release tests check every delay-import slot
# of the stub. GDI+'s headers never declare dllimport.
#
# The export list is taken from the toolchain's own import library with nm
# (its "__imp__Name@N" symbols), written as a .def and turned into a delay
# import library with dlltool at configure time; -k binds the undecorated
# names the DLL exports.
include_guard(GLOBAL)

function(ve_delay_import name dll)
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
endfunction()

function(ve_system_library name dll)
  if(TARGET ve_system_${name})
    return()
  endif()
  ve_delay_import(${name} ${dll})
  add_library(ve_system_${name} INTERFACE IMPORTED GLOBAL)
  set_property(TARGET ve_system_${name} PROPERTY INTERFACE_LINK_LIBRARIES
    "$<IF:$<BOOL:$<TARGET_PROPERTY:VE_SEALED_IMPORTS>>,ve_delay_${name},${name}>")
endfunction()

# Every system library our libraries link besides kernel32 and msvcrt (the
# psapi functions come from kernel32, as K32*, on the Windows versions
# targeted).
function(ve_system_libraries)
  ve_system_library(user32 user32.dll)
  ve_system_library(gdi32 gdi32.dll)
  ve_system_library(advapi32 advapi32.dll)
  ve_system_library(shell32 shell32.dll)
  ve_system_library(shlwapi shlwapi.dll)
  ve_system_library(ole32 ole32.dll)
  ve_system_library(oleaut32 oleaut32.dll)
  ve_system_library(comctl32 comctl32.dll)
  ve_system_library(gdiplus gdiplus.dll)
  ve_system_library(winmm winmm.dll)
endfunction()
