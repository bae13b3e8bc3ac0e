# The wipe of the save played through a ui script as a player's taps: the music turned up, the
# wipe asked and confirmed, the restart prompt answered; the game starts again from nothing,
# the music back at its first level. A second run on the same data folder finds nothing kept.
set(failures "")
set(work ${OUT}/options-rest-ui-script)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

# run(<name> <data folder> <script lines...>): plays the script on the given data folder; sets
# <name>_out in the caller and records a failure for a status other than 0.
function(run name data)
  string(JOIN "\n" text ${ARGN})
  file(WRITE ${work}/${name}.txt "${text}\n")
  execute_process(COMMAND ${GAME} --headless --accept-privacy --seed 3 --data-dir ${work}/${data}
                          --ui-script ${work}/${name}.txt
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
  if(NOT result EQUAL 0)
    set(failures "${failures}\n${name}: exited with \"${result}\"\n  stdout: ${out}\n  stderr: ${err}" PARENT_SCOPE)
  endif()
  set(${name}_out "${out}" PARENT_SCOPE)
endfunction()

run(wipe wipe
    "tap OptionsButton" "wait OptionsPanel" "tap MusicButton" "expect Music: High" "tap SmallCloseButton" "frames 30"
    "tap OptionsButton" "wait OptionsPanel" "expect Music: High"
    "tap WipeSaveButton" "wait YesButton" "expect Wipe Save?" "screenshot ${work}/wipe-question.png"
    "tap YesButton" "wait SystemPopup" "expect Save Wiped" "screenshot ${work}/wipe-restart.png"
    "tap Restart" "wait OptionsButton 30" "frames 60"
    "tap OptionsButton" "wait OptionsPanel" "expect Music: Medium")
if(NOT wipe_out MATCHES "ok expect Wipe Save\\?\n.*ok expect Save Wiped\n.*ok expect Music: Medium\n"
   OR NOT EXISTS ${work}/wipe-question.png OR NOT EXISTS ${work}/wipe-restart.png)
  set(failures "${failures}\nwipe printed:\n${wipe_out}")
endif()

run(wipe-kept wipe "wait OptionsButton" "tap OptionsButton" "wait OptionsPanel" "expect Music: Medium")
if(NOT wipe-kept_out MATCHES "ok expect Music: Medium\n")
  set(failures "${failures}\nwipe-kept printed:\n${wipe-kept_out}")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
