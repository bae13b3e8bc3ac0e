# Runs the game with a data folder that cannot be made (a plain file stands where it should
# be): it must stop at once, with one line that names the folder and a non-zero status.
file(REMOVE_RECURSE ${OUT}/unusable)
file(WRITE ${OUT}/unusable "a plain file where the data folder should be\n")
execute_process(COMMAND ${GAME} --headless --frames 100000 --data-dir ${OUT}/unusable
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT result EQUAL 6)
  message(FATAL_ERROR "expected exit status 6 (the data folder cannot be used), got '${result}'")
endif()
string(STRIP "${err}" line)
string(FIND "${line}" "${OUT}/unusable" named)
if(NOT line MATCHES "^brackenfall: " OR named EQUAL -1 OR line MATCHES "\n")
  message(FATAL_ERROR "expected one line naming the folder, got:\n${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "nothing else is printed, got:\n${out}")
endif()

# A data folder on a file system too small for a save (every file write past one 512-byte
# block fails, as on a full disk): the campaign autoplay plays nothing it cannot keep, says
# why on stderr and exits 6.
find_program(SH sh)
set(tiny ${OUT}/tiny-file-system-data)
file(REMOVE_RECURSE ${tiny})
execute_process(COMMAND ${SH} -c "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"" ${GAME} --headless
                        --accept-privacy --tutorials off --data-dir ${tiny} --autoplay-campaign 2
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT result EQUAL 6)
  message(FATAL_ERROR "autoplay on a tiny file system: expected exit status 6, got '${result}':\n${out}\n${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "autoplay on a tiny file system reported stages it could not save:\n${out}")
endif()
if(NOT err MATCHES "the campaign autoplay stopped: the game cannot be saved: Failed to")
  message(FATAL_ERROR "autoplay on a tiny file system: expected the save failure on stderr, got:\n${err}")
endif()
