# The objectives and the inbox played as a player's taps, on a data folder whose player has
# played the first campaign stages (past the objectives' and the inbox's unlock levels): the
# objectives button opens the panel, a completed journey quest is collected through its
# reward screen and leaves the list; the inbox button opens the inbox and tapping the welcome
# note reads it, which its badge and a second run on the same folder both show. The
# screenshots stay in the output folder for a person to look at.
include(${CMAKE_CURRENT_LIST_DIR}/ui_script_play.cmake)
ui_script_begin(events-ui-script DATA data SEED 5)
# The campaign's first battles, their story dialogs skipped by the autoplay. The autoplay
# collects what is claimable before each stage: the quest the third stage completes is left.
ui_script_prepare(--autoplay-campaign 3)

ui_script_play(objectives "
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

ui_script_play(inbox "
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
# The welcome note's picture is painted art: no placeholder drawn in its place.
if(inbox_log MATCHES "Missing sprite[^\n]*Images/Store")
  set(failures "${failures}\ninbox: the note's picture is missing")
endif()

# The claim and the read note are kept: the claimed quest is gone, the note is no longer new.
ui_script_play(again "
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

ui_script_end()
