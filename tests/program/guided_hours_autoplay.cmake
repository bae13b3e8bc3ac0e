# A fresh data folder's campaign autoplay of 20 stages meets the guided first hours: it exits
# 0 with a line per stage, and every tutorial its levels bring completes and is saved at once.
# The next run on the same folder starts none of them again, so the save kept them completed.
set(data ${OUT}/guided-hours-autoplay-data)
file(REMOVE_RECURSE ${data})
set(game ${GAME} --headless --accept-privacy --data-dir ${data} --seed 1)

execute_process(COMMAND ${game} --autoplay-campaign 20 RESULT_VARIABLE result OUTPUT_VARIABLE out
                ERROR_VARIABLE err TIMEOUT 900)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "--autoplay-campaign 20: exited with \"${result}\":\n${out}\n${err}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 20)
  message(FATAL_ERROR "--autoplay-campaign 20 printed ${count} lines:\n${out}")
endif()
if(err MATCHES "is not active|stopped:")
  message(FATAL_ERROR "the guided run logged a fault:\n${err}")
endif()
set(met CoreGame1 CoreGame2 CoreGame3 CoreGame4 InitialBattle Hero4Unlock Hero5Unlock AssignableSkill
        GuildUnlock Gauntlet)
foreach(tutorial ${met})
  # A completion made by another (the opening's later battles by the first) is saved with it.
  if(NOT err MATCHES "Tutorial<${tutorial}> completed(, saved with the completion that made it| and saved)")
    message(FATAL_ERROR "the guided run did not complete ${tutorial}:\n${err}")
  endif()
endforeach()

execute_process(COMMAND ${game} --autoplay-campaign 1 RESULT_VARIABLE result OUTPUT_VARIABLE out
                ERROR_VARIABLE again TIMEOUT 300)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the next run exited with \"${result}\":\n${out}\n${again}")
endif()
if(again MATCHES "Tutorial battle")
  message(FATAL_ERROR "the opening played again on a folder that had played it:\n${again}")
endif()
foreach(tutorial ${met})
  if(again MATCHES "Tutorial<${tutorial}> completed")
    message(FATAL_ERROR "${tutorial} ran again on a folder whose save had it completed:\n${again}")
  endif()
endforeach()
