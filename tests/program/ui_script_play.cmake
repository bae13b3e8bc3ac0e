# What the ui script tests share: an output folder of the test's own, the game run headless on
# a script with a data folder and a seed, and the failures gathered until the end. Included by
# each tests/program/*ui_script.cmake, run with -DGAME=<game> -DOUT=<folder> -P.
#
#   ui_script_begin(<folder> [DATA <data folder>] [SEED <n>])
#     `work` becomes ${OUT}/<folder>, emptied, and `failures` empty. DATA names a data folder
#     under `work` that every run shares (by default each run has its own, "<name>-data");
#     SEED the runs' seed (3 by default).
#   ui_script_prepare(<game arguments>...)
#     Runs the game on the shared data folder with those arguments (a campaign autoplay that
#     brings the player where the scripts start); any status but 0 ends the test.
#   ui_script_play(<name> [DATA <data folder>] [STATUS <status>] [OPTION <game option>] <script text or lines>...)
#     Writes the script (lines are joined, one a line) to ${work}/<name>.txt and plays it (with
#     the game's option OPTION, a flag, when given); a status other than STATUS (0 by default)
#     is a failure. Sets <name>_out, <name>_err and
#     <name>_log (both) in the caller.
#   ui_script_end()
#     Ends the test with the failures, if any.

function(ui_script_begin folder)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DATA;SEED" "")
  set(work ${OUT}/${folder})
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work})
  set(work ${work} PARENT_SCOPE)
  set(failures "" PARENT_SCOPE)
  set(ui_script_data "${ARG_DATA}" PARENT_SCOPE)
  if(NOT DEFINED ARG_SEED)
    set(ARG_SEED 3)
  endif()
  set(ui_script_seed ${ARG_SEED} PARENT_SCOPE)
endfunction()

function(ui_script_prepare)
  if(NOT ui_script_data)
    message(FATAL_ERROR "ui_script_prepare needs the shared data folder of ui_script_begin")
  endif()
  execute_process(COMMAND ${GAME} --headless --accept-privacy --tutorials off --seed ${ui_script_seed} --data-dir ${work}/${ui_script_data}
                          ${ARGN}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 1200)
  if(NOT result EQUAL 0)
    string(JOIN " " arguments ${ARGN})
    message(FATAL_ERROR "${arguments}: exited with \"${result}\":\n${out}\n${err}")
  endif()
endfunction()

function(ui_script_play name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DATA;STATUS;OPTION" "")
  if(NOT DEFINED ARG_STATUS)
    set(ARG_STATUS 0)
  endif()
  if(DEFINED ARG_DATA)
    set(data ${ARG_DATA})
  elseif(ui_script_data)
    set(data ${ui_script_data})
  else()
    set(data ${name}-data)
  endif()
  string(JOIN "\n" text ${ARG_UNPARSED_ARGUMENTS})
  if(NOT text MATCHES "\n$")
    string(APPEND text "\n")
  endif()
  file(WRITE ${work}/${name}.txt "${text}")
  execute_process(COMMAND ${GAME} --headless --accept-privacy --tutorials off --seed ${ui_script_seed} --data-dir ${work}/${data}
                          --ui-script ${work}/${name}.txt ${ARG_OPTION}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
  if(NOT result STREQUAL ARG_STATUS)
    set(failures "${failures}\n${name}: exited with \"${result}\", expected ${ARG_STATUS}\n  stdout: ${out}\n  stderr: ${err}"
        PARENT_SCOPE)
  endif()
  set(${name}_out "${out}" PARENT_SCOPE)
  set(${name}_err "${err}" PARENT_SCOPE)
  set(${name}_log "${out}${err}" PARENT_SCOPE)
endfunction()

function(ui_script_end)
  if(failures)
    message(FATAL_ERROR "${failures}")
  endif()
endfunction()
