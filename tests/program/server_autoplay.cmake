# The game on a developer server, which keeps the player's whole state and answers every call
# of his game by the rulebook. The campaign autoplay plays its stages with --server as it does
# offline, and no call meets an "Error_404" (the store, calendar, inbox and gauntlet answers are
# checked by OnTheServer in tests/tools/devserver). The server is started on a free port in the
# background and stopped at the end. The campaign is played in two runs, so the second one
# starts from the state the server kept.
# Run with -DGAME=<game> -DSERVER=<brackenfall-devserver> -DOUT=<folder> -P.
include(${CMAKE_CURRENT_LIST_DIR}/ui_script_play.cmake)
ui_script_begin(server-autoplay DATA data SEED 7)

execute_process(COMMAND python3 -c "import socket; s = socket.socket(); s.bind(('127.0.0.1', 0)); print(s.getsockname()[1])"
                OUTPUT_VARIABLE port OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT port MATCHES "^[0-9]+$")
  message(FATAL_ERROR "no free port: ${port}")
endif()
file(MAKE_DIRECTORY ${work}/server)
# The server keeps the player's energy, which refills by minutes: the runs of 32 stages that
# take a few minutes start with the energy their battles spend.
file(WRITE ${work}/server/new-player.json [=[{"player": {"energy": 400}}]=])
execute_process(COMMAND sh -c "\"$0\" --port $1 --new-player new-player.json >server.log 2>&1 & echo $!" "${SERVER}" "${port}"
                WORKING_DIRECTORY ${work}/server OUTPUT_VARIABLE server_pid OUTPUT_STRIP_TRAILING_WHITESPACE)

function(stop_server)
  execute_process(COMMAND kill ${server_pid})
endfunction()
function(fail text)
  stop_server()
  message(FATAL_ERROR "${text}")
endfunction()

# The server is up once its port takes a connection (10 s at most).
execute_process(COMMAND python3 -c "
import socket, sys, time
for _ in range(100):
    try:
        socket.create_connection(('127.0.0.1', ${port}), 0.2).close(); sys.exit(0)
    except OSError:
        time.sleep(0.1)
sys.exit(1)" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(READ ${work}/server/server.log log)
  fail("the developer server did not open port ${port}:\n${log}")
endif()

set(server --server http://127.0.0.1:${port})
# Twenty stages in two runs: the second starts where the server's state left the first, at the
# second area's first stage, which the first run opened by its last win.
set(stages 10)
set(firsts "[0-0-0]" "[1-0-0]")
foreach(run 0 1)
  list(GET firsts ${run} first)
  execute_process(COMMAND ${GAME} --headless --accept-privacy --tutorials off --seed 7 --data-dir ${work}/data ${server}
                          --autoplay-campaign ${stages}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 1200)
  if(NOT result EQUAL 0)
    fail("--autoplay-campaign ${stages} with ${server} (run ${run}): exited with \"${result}\":\n${out}\n${err}")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${out}")
  list(LENGTH lines count)
  if(NOT count EQUAL stages)
    fail("--autoplay-campaign ${stages} with ${server} (run ${run}) printed ${count} lines:\n${out}\n${err}")
  endif()
  list(GET lines 0 line)
  string(JSON stage GET "${line}" stage)
  if(NOT stage STREQUAL first)
    fail("run ${run} with ${server} began at ${stage}, not ${first}:\n${out}")
  endif()
  foreach(line ${lines})
    string(JSON result GET "${line}" result)
    if(NOT result STREQUAL "Pass")
      fail("a campaign stage with ${server} was not won:\n${line}")
    endif()
  endforeach()
  if(err MATCHES "Error_404|needs a server")
    fail("the autoplay with ${server} met a call nobody answers:\n${err}")
  endif()
  if(NOT err MATCHES "\\[ServerSettings\\] Server http://127.0.0.1:${port}")
    fail("the run did not play on the server:\n${err}")
  endif()
endforeach()

# With the guided walks on, past the level that opens the tournaments: the tournament's guide
# walks the player to its first entry's team selection, which the autoplay leaves by its back
# button before its next stage (it waited on it for good).
set(guided 32)
execute_process(COMMAND ${GAME} --headless --accept-privacy --seed 7 --data-dir ${work}/guided ${server}
                        --autoplay-campaign ${guided}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 1200)
if(NOT result EQUAL 0)
  fail("--autoplay-campaign ${guided} with the guided walks and ${server}: exited with \"${result}\":\n${out}\n${err}")
endif()
if(NOT err MATCHES "Tutorial<TournamentPreGame> completed")
  fail("the guided run with ${server} never met the tournament's first entry:\n${err}")
endif()

stop_server()
ui_script_end()
