# `cmake --install` of the host tree puts vepack in PREFIX/bin, and the
# installed program reports the project's version.
# Run as: cmake -DBUILD=... -DPREFIX=... -DVERSION=... -P InstallLayout.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} --component vepack
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0 OR NOT EXISTS ${PREFIX}/bin/vepack)
  message(FATAL_ERROR "cmake --install did not put vepack in ${PREFIX}/bin (exit ${status})")
endif()
execute_process(COMMAND ${PREFIX}/bin/vepack --version RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "vepack ${VERSION}\n")
  message(FATAL_ERROR "installed vepack --version: exit ${status}, '${out}'")
endif()
file(REMOVE_RECURSE ${PREFIX})
