# SIGINT and SIGTERM end a headless run through the game's quit path, with 128 + the signal.
set(failures "")
foreach(signal INT TERM)
  set(data ${OUT}/signal-${signal}-data)
  file(REMOVE_RECURSE ${data})
  # Long past the signal: only the signal can end this run in time.
  execute_process(COMMAND sh -c "\"$0\" --headless --accept-privacy --data-dir \"$1\" & game=$!; sleep 3; kill -${signal} $game; wait $game"
                          ${GAME} ${data}
                  RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 60)
  if(signal STREQUAL "INT")
    set(expected 130)
  else()
    set(expected 143)
  endif()
  if(NOT result STREQUAL expected OR NOT err MATCHES "SIG${signal}: quitting")
    set(failures "${failures}\nSIG${signal}: exited with \"${result}\", expected ${expected}:\n${err}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
