# The campaign played from the menu by the autoplay's taps, on a fresh data folder: three
# stages print three lines, the first three Normal stages won in order; a second run on the
# same folder goes on with the fourth, so the save kept the stars and unlocks (the encrypted
# save's rewards are checked through a restart by the world map's road test). Battle i of a run
# is seeded with --seed + i: its line and the log name that seed.
set(data ${OUT}/campaign-autoplay-data)
file(REMOVE_RECURSE ${data})
set(game ${GAME} --headless --accept-privacy --tutorials off --data-dir ${data} --seed 7)

# The lines of one run of `stages` stages; fails the test unless it exits 0 with one line each.
function(play stages out_var)
  execute_process(COMMAND ${game} --autoplay-campaign ${stages} RESULT_VARIABLE result OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 900)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "--autoplay-campaign ${stages}: exited with \"${result}\":\n${out}\n${err}")
  endif()
  if(err MATCHES "Tutorial battle")
    message(FATAL_ERROR "--autoplay-campaign ${stages} --tutorials off played a tutorial battle:\n${err}")
  endif()
  if(NOT err MATCHES "battle seed 7 stage Campaign Area00Stage0")
    message(FATAL_ERROR "--autoplay-campaign ${stages}: the log names no first battle of seed 7:\n${err}")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${out}")
  list(LENGTH lines count)
  if(NOT count EQUAL stages)
    message(FATAL_ERROR "--autoplay-campaign ${stages} printed ${count} lines:\n${out}\n${err}")
  endif()
  set(${out_var} "${lines}" PARENT_SCOPE)
endfunction()

# One line's stage key, result, stars, the number of granted items and the battle's seed; the
# stage is won.
function(check_line line key seed)
  string(JSON line_seed GET "${line}" seed)
  if(NOT line_seed STREQUAL "${seed}")
    message(FATAL_ERROR "expected the battle of stage ${key} seeded with ${seed}, got:\n${line}")
  endif()
  string(JSON stage GET "${line}" stage)
  string(JSON result GET "${line}" result)
  string(JSON stars GET "${line}" stars)
  string(JSON stage_id GET "${line}" stage_id)
  string(JSON rewards LENGTH "${line}" rewards)
  if(NOT stage STREQUAL "${key}" OR NOT result STREQUAL "Pass" OR stars LESS 1 OR stage_id STREQUAL ""
     OR rewards LESS 1)
    message(FATAL_ERROR "expected a won stage ${key} with its stars and rewards, got:\n${line}")
  endif()
endfunction()

play(3 first)
list(GET first 0 line)
check_line("${line}" "[0-0-0]" 7)
list(GET first 1 line)
check_line("${line}" "[0-0-1]" 8)
list(GET first 2 line)
check_line("${line}" "[0-0-2]" 9)
play(1 second)
check_line("${second}" "[0-0-3]" 7)
