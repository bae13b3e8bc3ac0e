# The generated data folder holds every picture and animation the program asks for: the menu
# and battles of every kind of stage run with no sprite drawn as a placeholder, no sheet or
# animation file missing and no animation name unknown to a character's flags. A headless run
# draws only the frames it is asked for, so each run ends with a screenshot.
set(data ${OUT}/generated-art-data)
set(game ${GAME} --headless --accept-privacy --tutorials off --data-dir ${data})
# Each run's arguments, separated by commas (a team's ids by "+").
set(runs "--frames,90"
         "--battle,Area00Stage03,--autoplay,--frames,500"
         "--battle,Area01Stage09,--autoplay,--frames,500"
         "--battle,Dungeon00Stage02,--autoplay,--frames,500"
         "--battle,Tournament00,--autoplay,--frames,500")
set(complaints "Missing sprite;Texture not found;Bytes not found;is refused;flag name does not exist;> not found")

# Every boss's stage played to its end, by the first hero alone and by a team of four: a boss
# and the kinds it brings play clips a short run never reaches.
foreach(stage Area00Stage09 Area01Stage09 Area02Stage09 Area03Stage09 Area04Stage09 Dungeon00Stage02
              Dungeon00Stage09 Dungeon01Stage09 Dungeon02Stage09 Dungeon03Stage09)
  list(APPEND runs "--battle,${stage},--autoplay,--seed,3"
                   "--battle,${stage},--team,Hero02+Hero04+Hero06+Hero09,--autoplay,--seed,3")
endforeach()

set(failures "")
set(index 0)
foreach(run IN LISTS runs)
  string(REPLACE "," ";" arguments "${run}")
  string(REPLACE "+" "," arguments "${arguments}")  # a team's ids, one argument
  list(APPEND arguments --screenshot ${OUT}/generated-art-${index}.png)
  math(EXPR index "${index} + 1")
  file(REMOVE_RECURSE ${data})
  execute_process(COMMAND ${game} ${arguments} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 240)
  if(NOT result EQUAL 0)
    string(APPEND failures "\n${arguments}: exited with \"${result}\":\n${err}")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${err}")
  foreach(line IN LISTS lines)
    foreach(complaint IN LISTS complaints)
      if(line MATCHES "${complaint}")
        string(APPEND failures "\n${arguments}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "the generated data folder lacks assets:${failures}")
endif()
