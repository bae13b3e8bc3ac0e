# The ui script played as a player's taps on a fresh data folder: the first stage's battle
# reached from the map, an autoplay stopped as an effect shows, a wait for a name that never
# comes failing within its limit, and malformed scripts refused before the run starts.
include(${CMAKE_CURRENT_LIST_DIR}/ui_script_play.cmake)
# Each run plays on a data folder of its own.
ui_script_begin(ui-script)

# From the map to the battle's HUD, then the battle played to its end and its panel shown.
ui_script_play(first-battle [=[
# the first stage from the map
tap BattleButton
wait TeamSelectPanel
tap SelectButton
wait HUD 30
autoplay
# the stage's closing story dialog, skipped as a player may
wait SkipButton 30
tap SkipButton
wait ContinueButton 60
]=] STATUS 0)
set(expected "ok tap BattleButton\nok wait TeamSelectPanel\nok tap SelectButton\nok wait HUD 30\nok autoplay\nok wait SkipButton 30\nok tap SkipButton\nok wait ContinueButton 60\n")
if(NOT first-battle_out STREQUAL expected)
  set(failures "${failures}\nfirst-battle printed:\n${first-battle_out}\nexpected:\n${expected}")
endif()

# An autoplay until an effect shows stops its shots as the effect is drawn, so the screenshot
# after it holds the effect; one that never shows fails within its limit.
string(JOIN "\n" script "tap BattleButton" "wait TeamSelectPanel" "tap SelectButton" "wait HUD 30"
            "autoplay until SwordSlash" "screenshot ${work}/slash.png" "autoplay until NoSuchEffect 5" "")
ui_script_play(until-shown "${script}" STATUS 8)
if(NOT until-shown_out MATCHES "\nok autoplay until SwordSlash\nok screenshot [^\n]*slash.png\nfailed autoplay until NoSuchEffect 5: nothing named or showing \"NoSuchEffect\" was shown within 5 s\n$"
   OR NOT EXISTS ${work}/slash.png)
  set(failures "${failures}\nuntil-shown printed:\n${until-shown_out}")
endif()

# The first stage opens with its intro banner (its story dialog skipped), and a tap on the hero
# in the player's turn opens the hero's info panel; a screenshot of each.
string(JOIN "\n" script "tap BattleButton" "wait TeamSelectPanel" "tap SelectButton" "wait HUD 30" "frames 90"
            "expect Meadow Gate" "screenshot ${work}/intro.png" "wait SkipButton 30" "tap SkipButton" "frames 240" "tap Hero2Sir Rowan" "tap Hero2Sir Rowan"
            "wait CoreGameHeroInfoPanel 5" "expect Leader skill" "screenshot ${work}/hero.png" "")
ui_script_play(intro-and-hero "${script}" STATUS 0)
if(NOT intro-and-hero_out MATCHES "ok expect Meadow Gate\nok screenshot [^\n]*intro.png\n.*ok wait CoreGameHeroInfoPanel 5\nok expect Leader skill\nok screenshot [^\n]*hero.png\n$"
   OR NOT EXISTS ${work}/intro.png OR NOT EXISTS ${work}/hero.png)
  set(failures "${failures}\nintro-and-hero printed:\n${intro-and-hero_out}")
endif()

# A name that never comes fails at its wait, and the steps after it never run.
ui_script_play(never-comes [=[
wait BattleButton
wait NoSuchObject
tap BattleButton
]=] STATUS 8)
set(expected "ok wait BattleButton\nfailed wait NoSuchObject: nothing named or showing \"NoSuchObject\" was shown within 10 s\n")
if(NOT never-comes_out STREQUAL expected)
  set(failures "${failures}\nnever-comes printed:\n${never-comes_out}")
endif()

# A tap on nothing shown fails at once.
ui_script_play(tap-nothing "tap NoSuchButton\n" STATUS 8)
if(NOT tap-nothing_out MATCHES "^failed tap NoSuchButton: nothing shown is named or shows \"NoSuchButton\"\n$")
  set(failures "${failures}\ntap-nothing printed:\n${tap-nothing_out}")
endif()

# The map's button under the team selection is covered: a player's tap would reach the panel.
ui_script_play(covered "tap BattleButton\nwait TeamSelectPanel\nframes 60\ntap BattleButton\n" STATUS 8)
if(NOT covered_out MATCHES "\nfailed tap BattleButton: its centre is covered by \"[^\"]+\"\n$")
  set(failures "${failures}\ncovered printed:\n${covered_out}")
endif()
# An autoplay has a battle to play only in a battle.
ui_script_play(autoplay-in-menu "autoplay\n" STATUS 8)
if(NOT autoplay-in-menu_out STREQUAL "failed autoplay: no battle is running\n")
  set(failures "${failures}\nautoplay-in-menu printed:\n${autoplay-in-menu_out}")
endif()

# A malformed line is a bad command line: refused before the game starts, naming file and line.
ui_script_play(malformed "tap BattleButton\nwait HUD forever and ever 0\n" STATUS 64)
if(NOT malformed_err MATCHES "^brackenfall: --ui-script: [^\n]*malformed.txt:2: wait needs a limit[^\n]*\n$"
   OR EXISTS ${work}/malformed-data)
  set(failures "${failures}\nmalformed: stderr ${malformed_err}")
endif()
ui_script_play(empty "# nothing to do\n" STATUS 64)
if(NOT empty_err MATCHES "empty.txt: holds no step")
  set(failures "${failures}\nempty: stderr ${empty_err}")
endif()

# The option needs a headless run and a file that exists.
execute_process(COMMAND ${GAME} --accept-privacy --ui-script ${work}/first-battle.txt --data-dir ${work}/windowed
                RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 30)
if(NOT result EQUAL 64 OR NOT err MATCHES "--ui-script requires --headless")
  set(failures "${failures}\nwithout --headless: exited with \"${result}\": ${err}")
endif()
execute_process(COMMAND ${GAME} --headless --accept-privacy --frames 10 --ui-script ${work}/first-battle.txt
                        --data-dir ${work}/cut-short
                RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 30)
if(NOT result EQUAL 64 OR NOT err MATCHES "--frames excludes --ui-script|--ui-script excludes --frames")
  set(failures "${failures}\nwith --frames: exited with \"${result}\": ${err}")
endif()
execute_process(COMMAND ${GAME} --headless --accept-privacy --ui-script ${work}/missing.txt --data-dir ${work}/missing
                RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 30)
if(NOT result EQUAL 64 OR NOT err MATCHES "missing.txt: not a readable file")
  set(failures "${failures}\nmissing script: exited with \"${result}\": ${err}")
endif()

ui_script_end()
