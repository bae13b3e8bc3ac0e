# The objectives and the inbox played as a player's taps, on a data folder whose player has
# played the first campaign stages (past the objectives' and the inbox's unlock levels): the
# objectives button opens the panel, a completed journey quest is collected through its
# reward screen and leaves the list; the inbox button opens the inbox and tapping the welcome
# note reads it, which its badge and a second run on the same folder both show. The
# screenshots stay in the output folder for a person to look at.
set(failures "")
set(work ${OUT}/events-ui-script)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(data ${work}/data)
set(game ${GAME} --headless --accept-privacy --seed 5 --data-dir ${data})

# The campaign's first battles, their story dialogs skipped by the autoplay.
execute_process(COMMAND ${game} --autoplay-campaign 4 RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 1200)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "--autoplay-campaign 4: exited with \"${result}\":\n${out}\n${err}")
endif()

# play(<name> <script text>): runs the script on the shared folder; fails unless every step held.
function(play name text)
  file(WRITE ${work}/${name}.txt "${text}")
  execute_process(COMMAND ${game} --ui-script ${work}/${name}.txt
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
  if(NOT result EQUAL 0)
    set(failures "${failures}\n${name}: exited with \"${result}\"\n  stdout: ${out}\n  stderr: ${err}" PARENT_SCOPE)
  endif()
  set(${name}_out "${out}" PARENT_SCOPE)
endfunction()

play(objectives "
frames 30
screenshot ${work}/menu-buttons.png
tap ObjectivesButton
wait ObjectivesPanel
frames 20
screenshot ${work}/objectives-panel.png
expect Collect
tap Collect
wait RewardPanel 20
screenshot ${work}/objective-reward.png
tap ContinueButton
frames 60
screenshot ${work}/objectives-after-claim.png
")

play(inbox "
frames 30
tap InboxButton
wait InboxPanel
frames 20
expect Welcome to Brackenfall!
screenshot ${work}/inbox-panel.png
tap InboxMessage_900_Welcome
frames 10
screenshot ${work}/inbox-read.png
")

# The claim and the read note are kept: the claimed quest is gone, the note is no longer new.
play(again "
frames 30
tap ObjectivesButton
wait ObjectivesPanel
frames 20
screenshot ${work}/objectives-again.png
tap SmallCloseButton
frames 20
tap InboxButton
wait InboxPanel
frames 20
screenshot ${work}/inbox-again.png
")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
