# The legendary-hero event played as a player's taps, on a data folder whose player has played
# enough of the campaign to reach the event's unlock level: the Event tab lists the event, its
# entry opens the map on the first chapter with its first stage, that stage's battle is played
# (autoplay) and won (the result, then one tap per reward of the stage's first clear), and back
# on the map the next stage is listed above it. A second run on the
# same folder finds the map as the first left it. The screenshots stay in the output folder
# for a person to look at.
include(${CMAKE_CURRENT_LIST_DIR}/ui_script_play.cmake)
ui_script_begin(events-map-ui-script DATA data SEED 5)
ui_script_prepare(--autoplay-campaign 8)
set(entry GeneralizedEventMenuListItem_legendary_archmage_trials)

# The reward screen shows the first clear's rewards one tap at a time.
set(reward_taps "")
foreach(tap RANGE 1 6)
  string(APPEND reward_taps "tap ContinueButton\nframes 90\n")
endforeach()

ui_script_play(first-stage "
wait BundlePopupPanel 30
tap SmallCloseButton
frames 20
tap TabEvent
wait ${entry}
frames 30
expect Trials of the Archmage
screenshot ${work}/event-tab.png
tap ${entry}
wait GeneralizedEventSubMenu
frames 40
expect The Dusty Library
expect Stage 1-1
screenshot ${work}/map.png
tap EventBattleButton
wait TeamSelectPanel
frames 20
screenshot ${work}/team.png
tap SelectButton
wait HUD 30
frames 30
screenshot ${work}/battle.png
autoplay
wait ContinueButton 90
screenshot ${work}/result.png
tap ContinueButton
frames 90
screenshot ${work}/rewards.png
${reward_taps}wait GeneralizedEventSubMenu 30
frames 60
expect Stage 1-2
screenshot ${work}/map-after.png
")
if(first-stage_log MATCHES "No skill script found|Should not have come to panel")
  set(failures "${failures}\nfirst-stage: an error in the log")
endif()

ui_script_play(kept "
tap TabEvent
wait ${entry}
frames 30
tap ${entry}
wait GeneralizedEventSubMenu
frames 40
expect Stage 1-2
expect Stage 1-1
screenshot ${work}/map-kept.png
")

ui_script_end()
