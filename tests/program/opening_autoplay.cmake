# A new game opens on its tutorial battle: the campaign autoplay on a fresh data folder plays
# the opening as a player would and then its three stages, the first teaching aiming and the
# skill; the next run on the same folder goes straight on with the fourth stage, so the save
# kept the opening as done. A third run follows
# the guided first hours past the hero unlock walks and the skill slot lesson.
set(data ${OUT}/opening-autoplay-data)
file(REMOVE_RECURSE ${data})
set(game ${GAME} --headless --accept-privacy --data-dir ${data} --seed 11)

# Runs `stages` stages; fails unless the run exits 0 with one line each. The lines and stderr.
function(play stages out_var err_var)
  execute_process(COMMAND ${game} --autoplay-campaign ${stages} RESULT_VARIABLE result OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 900)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "--autoplay-campaign ${stages}: exited with \"${result}\":\n${out}\n${err}")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${out}")
  list(LENGTH lines count)
  if(NOT count EQUAL stages)
    message(FATAL_ERROR "--autoplay-campaign ${stages} printed ${count} lines:\n${out}\n${err}")
  endif()
  set(${out_var} "${lines}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

function(expect_stage line key)
  string(JSON stage GET "${line}" stage)
  string(JSON result GET "${line}" result)
  if(NOT stage STREQUAL "${key}" OR NOT result STREQUAL "Pass")
    message(FATAL_ERROR "expected stage ${key} won, got:\n${line}")
  endif()
endfunction()

play(3 first first_err)
if(NOT first_err MATCHES "Tutorial battle 1 complete")
  message(FATAL_ERROR "a fresh folder's run did not play the opening's tutorial battle:\n${first_err}")
endif()
if(first_err MATCHES "is not active|stopped:")
  message(FATAL_ERROR "the opening's run logged a fault:\n${first_err}")
endif()
# The opening completed the aiming and skill battles unplayed: the first stage's battle teaches
# both, the skill's button taken by the autoplay's finger as a player's.
if(NOT first_err MATCHES "Tutorial<InitialBattle> taught its battle lessons")
  message(FATAL_ERROR "the first stage's battle did not teach aiming and the skill:\n${first_err}")
endif()
list(GET first 0 line)
expect_stage("${line}" "[0-0-0]")
list(GET first 2 line)
expect_stage("${line}" "[0-0-2]")

play(1 second second_err)
if(second_err MATCHES "Tutorial battle")
  message(FATAL_ERROR "the opening played again on a folder that had played it:\n${second_err}")
endif()
expect_stage("${second}" "[0-0-3]")

play(6 third third_err)
foreach(walk Hero4UnlockTutorial Hero5UnlockTutorial)
  if(NOT "${first_err}${second_err}${third_err}" MATCHES "\\[${walk}\\] completed")
    message(FATAL_ERROR "the guided run did not complete ${walk}:\n${third_err}")
  endif()
endforeach()
list(GET third 5 line)
string(JSON stage GET "${line}" stage)
if(NOT stage STREQUAL "[0-0-9]")
  message(FATAL_ERROR "the guided run ended on ${stage}, not [0-0-9]:\n${third}")
endif()
