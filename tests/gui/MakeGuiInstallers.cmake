# Packs the GUI tests' installers with the host package writer: a tree of
# the stand-in companions, the client's prod.ini and a few MB of data (one
# chunk per 32 KiB, so the installing state lasts a while), once with the
# launch offered and once without.
#
# -DVEPACK= -DSTUB= -DCOMPANIONS= -DPROD_INI= -DSOURCE= -DOUT=
set(tree ${OUT}/tree)
file(REMOVE_RECURSE ${tree})
file(MAKE_DIRECTORY ${tree}/data)
file(GLOB companions ${COMPANIONS}/*.exe ${COMPANIONS}/*.dll)
file(COPY ${companions} ${PROD_INI} DESTINATION ${tree})

string(REPEAT "0123456789abcdef" 65536 mebibyte)
foreach(n 1 2 3 4)
  file(WRITE ${tree}/data/part${n}.bin "${mebibyte}")
endforeach()

foreach(kind launch nolaunch)
  execute_process(
    COMMAND ${VEPACK} pack --quiet --stub ${STUB} --product ${SOURCE}/product_${kind}.ini
            --out ${OUT}/setup_${kind}.exe ${tree}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "vepack failed for ${kind}")
  endif()
endforeach()
