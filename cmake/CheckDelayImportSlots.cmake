# Fails the build when code of the stub reaches a delay-loaded function
# through its import slot rather than its thunk (see DelayImports.cmake: such
# a slot holds no address). Reads the cross-reference table of the linker's
# map: a delay-import library member defines "_imp__Name", and any other file
# listed under it refers to the slot.
#
#   cmake -DMAP=<map file> -P CheckDelayImportSlots.cmake
file(READ "${MAP}" map)
string(FIND "${map}" "Cross Reference Table" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${MAP} has no cross-reference table (link with -Wl,--cref)")
endif()
string(SUBSTRING "${map}" ${at} -1 table)
string(REGEX MATCHALL "\n_imp__[^ \n]+ +[^\n]*_delay\\.a\\([^\n]*\\)\n +[^\n]+" misuses "${table}")
if(misuses)
  string(REPLACE ";" "\n" misuses "${misuses}")
  message(FATAL_ERROR "delay-loaded functions called through their import slot "
                      "(declare them without dllimport):${misuses}")
endif()
