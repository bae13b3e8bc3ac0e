# The developers' simulation run as a user would: a shot grid of a built-in stage writes its
# CSV inside the working folder and exits 0; a results name with a path is refused at once.
set(data ${OUT}/simulate-data)
set(work ${OUT}/simulate-work)
file(REMOVE_RECURSE ${data} ${work})
file(MAKE_DIRECTORY ${work})
set(simulate ${GAME} --headless --accept-privacy --data-dir ${data} --simulate Area00Stage03)

execute_process(COMMAND ${simulate} --sim-mode Sim1 --sim-positions 3 --sim-angles 2
                WORKING_DIRECTORY ${work} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the shot grid exited with \"${result}\":\n${out}\n${err}")
endif()
set(csv ${work}/simulation/simulation.csv)
if(NOT EXISTS ${csv})
  message(FATAL_ERROR "no results file at ${csv}:\n${err}")
endif()
file(STRINGS ${csv} lines)
list(LENGTH lines count)
list(GET lines 0 header)
if(NOT header STREQUAL "ShotNum,ShotPosX,ShotAngle,Bounces,TotalDamage" OR NOT count EQUAL 7)
  message(FATAL_ERROR "expected the header and six rows, got ${count} lines:\n${lines}")
endif()
foreach(index 1 2 3 4 5 6)
  list(GET lines ${index} row)
  if(NOT row MATCHES "^${index},-?[0-9]+\\.[0-9][0-9],[0-9]+\\.[0-9][0-9],[0-9]+,[0-9.e+]+$")
    message(FATAL_ERROR "row ${index} is not a shot row: ${row}")
  endif()
endforeach()

# A results name with a path separator would write or remove outside its own file.
set(failures "")
foreach(name "../escape" "sub/dir" "/tmp/escape" "..")
  execute_process(COMMAND ${simulate} --sim-file ${name} WORKING_DIRECTORY ${work}
                  RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 30)
  if(NOT result EQUAL 64 OR NOT err MATCHES "^brackenfall: --sim-file: [^\n]*\n$")
    set(failures "${failures}\n--sim-file ${name}: exited with \"${result}\": ${err}")
  endif()
endforeach()
if(EXISTS ${OUT}/escape OR EXISTS ${work}/sub)
  set(failures "${failures}\na refused name left a folder behind")
endif()

# Options that could not run as asked.
foreach(args "--sim-mode;Sim3" "--sim-mode;Sim2;--sim-balls;0" "--sim-balls;0" "--sim-mode;Sim2;--sim-positions;2"
             "--sim-iterations;2" "--sim-angles;0" "--battle;Area00Stage03")
  execute_process(COMMAND ${simulate} ${args} WORKING_DIRECTORY ${work} RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 30)
  if(NOT result EQUAL 64)
    set(failures "${failures}\n${args}: exited with \"${result}\": ${err}")
  endif()
endforeach()
# More shots than a simulation plays, however the product falls: 65536 squared wraps a 32-bit
# int to 0, 100000 squared past its sign.
foreach(args "--sim-positions;100000;--sim-angles;100000" "--sim-positions;65536;--sim-angles;65536"
             "--sim-positions;50001;--sim-angles;2" "--sim-angles;100001")
  execute_process(COMMAND ${simulate} ${args} WORKING_DIRECTORY ${work} RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 30)
  if(NOT result EQUAL 64 OR NOT err MATCHES "shots, more than the 100000 a simulation plays")
    set(failures "${failures}\n${args}: exited with \"${result}\": ${err}")
  endif()
endforeach()
execute_process(COMMAND ${GAME} --headless --sim-positions 2 RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 30)
if(NOT result EQUAL 64 OR NOT err MATCHES "--sim-positions requires --simulate")
  set(failures "${failures}\n--sim-positions without --simulate: exited with \"${result}\": ${err}")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
