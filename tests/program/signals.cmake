# SIGINT and SIGTERM end a headless run through the game's quit path, with 128 + the signal;
# that path saves, and a run that changed nothing since its start leaves the save file as it
# was (a quit that changed progress writes it: tests/src/app/StartDiskWritesTest.cpp).
set(failures "")
foreach(signal INT TERM)
  set(data ${OUT}/signal-${signal}-data)
  file(REMOVE_RECURSE ${data})
  # Long past the signal: only the signal can end this run in time. The first save is waited
  # for (a minute at most, for a loaded machine), not assumed after a fixed time.
  execute_process(COMMAND sh -c "\"$0\" --headless --accept-privacy --tutorials off --data-dir \"$1\" & game=$!; save=\"$1/ISavableGame_DEVELOP1.adat\"; tries=0; while [ ! -f \"$save\" ] && [ $tries -lt 600 ]; do sleep 0.1; tries=$((tries + 1)); done; sleep 1; before=$(stat -c %Y \"$save\"); sleep 1.5; kill -${signal} $game; wait $game; status=$?; after=$(stat -c %Y \"$save\"); [ \"$after\" -eq \"$before\" ] && echo kept; exit $status"
                          ${GAME} ${data}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(signal STREQUAL "INT")
    set(expected 130)
  else()
    set(expected 143)
  endif()
  if(NOT result STREQUAL expected OR NOT err MATCHES "SIG${signal}: quitting")
    set(failures "${failures}\nSIG${signal}: exited with \"${result}\", expected ${expected}:\n${err}")
  endif()
  if(NOT out MATCHES "kept")
    set(failures "${failures}\nSIG${signal}: the quit rewrote a save file that nothing had changed")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
