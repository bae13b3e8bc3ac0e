# Runs the game headless for 60 frames with a screenshot (the consent given, as a headless run
# cannot ask for it), then checks the PNG's header:
# the file exists, is a PNG, and has the portrait size 540 x 960.
file(REMOVE_RECURSE ${OUT}/shot-data)
file(REMOVE ${OUT}/shot.png)
execute_process(COMMAND ${GAME} --headless --accept-privacy --tutorials off --frames 60 --screenshot ${OUT}/shot.png --data-dir ${OUT}/shot-data
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "brackenfall exited with ${result}")
endif()
if(NOT EXISTS ${OUT}/shot.png)
  message(FATAL_ERROR "no screenshot written")
endif()
file(READ ${OUT}/shot.png header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 32 16 size)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "not a PNG: ${signature}")
endif()
if(NOT size STREQUAL "0000021c000003c0")
  message(FATAL_ERROR "expected 540 x 960, got the size bytes ${size}")
endif()
