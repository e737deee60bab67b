# The host package writer against the real stub: it packs onto the bare
# stub only (not onto another Windows program, not onto an installer), says
# that a bare stub holds no package, and lists the stub's version.
# Run as: cmake -DVEPACK=... -DSTUB=... -DOTHER_PROGRAM=... -DINSTALLER=... -DVERSION=... -P StubCheckWithVepack.cmake
if(NOT EXISTS "${VEPACK}")
  message(FATAL_ERROR "no host vepack at ${VEPACK}: build the host tree first")
endif()
get_filename_component(work ${INSTALLER} DIRECTORY)
file(WRITE ${work}/stubcheck/product.ini "[product]\ncode=zq3100\nplayer=0\noffer_launch=0\n")
file(WRITE ${work}/stubcheck/tree/readme.txt "text\r\n")

function(expect_vepack exit_code message)
  execute_process(COMMAND ${VEPACK} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL exit_code)
    message(FATAL_ERROR "vepack ${ARGN}: exit ${status}, expected ${exit_code}\n${out}${err}")
  endif()
  string(FIND "${out}${err}" "${message}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "vepack ${ARGN}: '${message}' not said:\n${out}${err}")
  endif()
endfunction()

set(pack pack --product ${work}/stubcheck/product.ini --out ${work}/stubcheck/setup.exe)
expect_vepack(1 "a bare installer stub: it holds no package" verify ${STUB})
expect_vepack(1 "not an installer stub of this project" ${pack} --stub ${OTHER_PROGRAM} ${work}/stubcheck/tree)
expect_vepack(1 "the stub already carries data after its image" ${pack} --stub ${INSTALLER} ${work}/stubcheck/tree)
expect_vepack(0 "installer stub version ${VERSION}" list ${INSTALLER})
expect_vepack(0 "1 files" ${pack} --stub ${STUB} ${work}/stubcheck/tree)
