# Opens the game in a real window on a virtual X display for a few frames. The game's own exit
# status is echoed from inside the display: xvfb-run's status also counts its own clean-up,
# which can fail on a busy machine after the game has ended well.
execute_process(COMMAND xvfb-run -a -s "-screen 0 720x1280x24"
                        sh -c "\"$0\" --frames 30 --data-dir \"$1\"; echo \"game exit $?\""
                        ${GAME} ${OUT}/window-data
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT out MATCHES "game exit 0\n")
  message(FATAL_ERROR "brackenfall in a window exited with ${result}:\n${out}\n${err}")
endif()

# SIGTERM ends a run in a window through the game's quit path as well, with 128 + 15.
execute_process(COMMAND xvfb-run -a -s "-screen 0 720x1280x24"
                        sh -c "\"$0\" --data-dir \"$1\" & game=$!; sleep 3; kill -TERM $game; wait $game; echo \"game exit $?\""
                        ${GAME} ${OUT}/window-signal-data
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT out MATCHES "game exit 143\n" OR NOT err MATCHES "SIGTERM: quitting")
  message(FATAL_ERROR "SIGTERM in a window: exited with \"${result}\", expected 143:\n${out}\n${err}")
endif()
