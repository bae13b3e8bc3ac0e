# Opens the game in a real window on a virtual X display for a few frames.
execute_process(COMMAND xvfb-run -a -s "-screen 0 720x1280x24" ${GAME} --frames 30 --data-dir ${OUT}/window-data
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "brackenfall in a window exited with ${result}:\n${out}\n${err}")
endif()
