# The player's own screens played through ui scripts as a player's taps: the profile opened
# from the top bar's player slot and a portrait chosen in the icon picker (kept for the next
# run on the same data folder), the team editor opened from the profile, and a practice battle
# started from the practice panel behind a team preset, whose end writes its record to
# "playtest.log" in the data folder.
include(${CMAKE_CURRENT_LIST_DIR}/ui_script_play.cmake)
# Each run names the data folder it plays on, which later runs share.
ui_script_begin(profile-practice-ui-script)

# The profile, then the picker: the third portrait chosen and saved.
ui_script_play(profile DATA menu
    "tap PlayerSlot" "wait PlayerInfoPanel" "frames 30" "expect Heroes unlocked"
    "screenshot ${work}/profile.png"
    "tap EditPortraitButton" "wait IconPanel" "frames 30" "screenshot ${work}/icons.png"
    "tap avatarFlameOrange" "frames 5" "tap SaveButton" "frames 10"
    "tap TeamEditorButton" "wait HeroTeamSelectPanel" "frames 30" "expect Team 1"
    "screenshot ${work}/teams.png" "frames 120")
if(NOT profile_out MATCHES "ok expect Heroes unlocked\n.*ok tap SaveButton\n.*ok expect Team 1\n"
   OR NOT EXISTS ${work}/profile.png OR NOT EXISTS ${work}/icons.png OR NOT EXISTS ${work}/teams.png)
  set(failures "${failures}\nprofile printed:\n${profile_out}")
endif()

# The next run on that folder opens the picker on the portrait chosen: its description shows.
ui_script_play(profile-kept DATA menu
    "tap PlayerSlot" "wait PlayerInfoPanel" "frames 30" "tap EditPortraitButton" "wait IconPanel" "frames 10"
    "expect Ember Heart: A flame")
if(NOT profile-kept_out MATCHES "ok expect Ember Heart: A flame")
  set(failures "${failures}\nprofile-kept printed:\n${profile-kept_out}")
endif()

# The practice panel: the easy campaign's first design, the presets browsed, then played.
ui_script_play(practice DATA practice
    "tap PlayerSlot" "wait PlayerInfoPanel" "frames 30" "tap PracticeButton" "wait PracticeModePanel" "frames 30"
    "tap CampaignEasy" "frames 5" "tap Area00Stage00.json" "frames 5" "expect Area00Stage00.json"
    "screenshot ${work}/practice.png"
    "tap TeamPresetButton" "wait TeamPresetPanel" "frames 30" "tap RightButton" "expect 2/5 : Fresh Recruits"
    "screenshot ${work}/presets.png" "tap TeamPresetCloseButton" "frames 10" "expect Fresh Recruits"
    "tap PlayButton" "wait HUD 30" "frames 120" "screenshot ${work}/practice-battle.png" "autoplay" "frames 60"
    # the stage's closing story dialog, skipped
    "wait SkipButton 30" "tap SkipButton" "wait PracticeModePanel 60")
if(NOT practice_out MATCHES "ok expect 2/5 : Fresh Recruits\n.*ok expect Fresh Recruits\n.*ok wait HUD.*ok autoplay\n"
   OR NOT EXISTS ${work}/practice-battle.png)
  set(failures "${failures}\npractice printed:\n${practice_out}")
endif()
# The battle's end wrote its record into the data folder: eight lines, the last 49 hyphens.
string(REPEAT "-" 49 separator)
if(EXISTS ${work}/practice/playtest.log)
  file(STRINGS ${work}/practice/playtest.log record)
else()
  set(record "")
endif()
list(LENGTH record lines)
set(last "")
if(lines GREATER 0)
  list(GET record -1 last)
endif()
if(NOT lines EQUAL 8 OR NOT last STREQUAL separator OR NOT record MATCHES "Stage ID: Area00Stage00;Preset: Fresh Recruits;")
  set(failures "${failures}\nplaytest.log held ${lines} lines:\n${record}")
endif()

ui_script_end()
