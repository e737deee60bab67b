# Packs the end-to-end test's installers with the host package writer. Each
# is a tree of the stand-in companions, the client's "prod.ini" (UTF-16LE with
# its mark) and data files, packed onto the real stub:
#   first    the product as first installed (prod.ini names "E2E Meeting")
#   renamed  the same client under another name in its prod.ini, a new data
#            version and no player shortcut
# Each tree stays next to its installer ("tree_<kind>") for the byte
# comparisons of the test.
#
# -DVEPACK= -DSTUB= -DCOMPANIONS= -DSOURCE= -DOUT=
set(packaged_companions
  meetctrl.exe PrnHelper.exe SetupPrnX64.exe vemeet.exe Uninstall.exe zqplayer.exe vozararoza.exe
  scrcap.dll vazuzavez.dll libEasyRTMPClient.dll libEasyRTSPClient.dll)

# "prod.ini" of the client: section "oem" with the product name per language.
function(write_prod_ini path name0 name1 name2)
  string(ASCII 239 187 191 utf8_mark)
  set(text "${utf8_mark}[oem]\r\nprodname_0=${name0}\r\nprodname_1=${name1}\r\nprodname_2=${name2}\r\n")
  file(WRITE ${path}.utf8 "${text}")
  execute_process(COMMAND iconv -f UTF-8 -t UTF-16LE ${path}.utf8
                  OUTPUT_FILE ${path} RESULT_VARIABLE status)
  file(REMOVE ${path}.utf8)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "iconv failed for ${path}")
  endif()
endfunction()

function(make_tree tree version name0 name1 name2)
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree}/docs ${tree}/data "${tree}/pcres/皮肤")
  foreach(companion ${packaged_companions})
    if(NOT EXISTS ${COMPANIONS}/${companion})
      message(FATAL_ERROR "stand-in companion missing: ${COMPANIONS}/${companion}")
    endif()
    file(COPY ${COMPANIONS}/${companion} DESTINATION ${tree})
  endforeach()
  write_prod_ini(${tree}/prod.ini "${name0}" "${name1}" "${name2}")

  file(WRITE ${tree}/vemeet.db "database as shipped\r\n")
  file(WRITE ${tree}/zq3100Printer.ini "[printer]\r\nname=VETest E2E\r\n")
  file(WRITE ${tree}/docs/readme.txt "Read me of the ${version} package\r\n")
  file(WRITE ${tree}/data/version.txt "${version}\r\n")
  file(WRITE ${tree}/data/empty.dat "")
  # Several chunks, the last one short; alphanumeric noise compresses poorly.
  string(RANDOM LENGTH 150001 RANDOM_SEED 3100 noise)
  file(WRITE ${tree}/data/noise.bin "${noise}")
  string(REPEAT "frame ${version} audio video server client\r\n" 3000 text)
  file(WRITE ${tree}/data/frames.txt "${text}")
  file(WRITE "${tree}/pcres/皮肤/配置.txt" "skin settings\r\n")
  file(WRITE "${tree}/pcres/皮肤/表情😀.txt" "an emoji in the name: a surrogate pair in UTF-16\r\n")
endfunction()

function(pack kind)
  execute_process(
    COMMAND ${VEPACK} pack --quiet --stub ${STUB} --product ${SOURCE}/product_${kind}.ini
            --out ${OUT}/setup_${kind}.exe ${OUT}/tree_${kind}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "vepack failed for ${kind}")
  endif()
endfunction()

file(MAKE_DIRECTORY ${OUT})
make_tree(${OUT}/tree_first first "视频会议测试" "視訊會議測試" "E2E Meeting")
make_tree(${OUT}/tree_renamed renamed "重命名会议" "重命名會議" "E2E Renamed")
pack(first)
pack(renamed)
