# Packs a small tree with the host package writer, for the test that installs
# it. Run as: cmake -DVEPACK=... -DSTUB=... -DWORK=... -P PackWithVepack.cmake
# Without the writer this fails, and so does the test that installs it.
set(tree ${WORK}/tree)
set(installer ${WORK}/setup.exe)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${tree}/bin ${tree}/pcres/common "${tree}/数据")
if(NOT EXISTS "${VEPACK}")
  message(FATAL_ERROR "no host vepack at ${VEPACK}: build the host tree first")
endif()

string(REPEAT "meeting audio video frame server client ok\r\n" 2000 text)
file(WRITE ${tree}/readme.txt "installed by the real package writer\r\n")
file(WRITE ${tree}/empty.dat "")
file(WRITE ${tree}/bin/large.txt "${text}")
string(SUBSTRING "${text}" 0 32768 exact)
file(WRITE ${tree}/pcres/common/exact.txt "${exact}")
file(WRITE "${tree}/数据/Ωmega_中文_한국어.txt" "non-ASCII names\r\n")
file(WRITE ${WORK}/product.ini
  "[product]\npublisher=Test Publisher\nname=Test Product\ncode=zq3100\nplayer=Player\noffer_launch=0\n")

execute_process(COMMAND ${VEPACK} pack --stub ${STUB} --product ${WORK}/product.ini --out ${installer}
                        --quiet ${tree}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "vepack failed: ${result}")
endif()
