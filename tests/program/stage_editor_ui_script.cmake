# The stage editor played through ui scripts as a developer's taps: three enemies, a ground
# terrain and a power-up painted and tested, the battle played to its end; a stage the battle
# cannot play refused before its test; a stage saved under a bare name in the editor's folder
# and opened again, a name with a path refused; a shipped design opened in the editor; the
# battle's self-test run from the test battle.
include(${CMAKE_CURRENT_LIST_DIR}/ui_script_play.cmake)
ui_script_begin(stage-editor-ui-script DATA editor)

set(enemy "wait StageEditorPanel" "scroll Object_Swordsman" "tap Object_Swordsman")
ui_script_play(paint-and-test OPTION --stage-editor ${enemy} "tap Cell_1_0" "tap Cell_3_1" "tap Cell_5_2"
    "tap GroundTab" "scroll Object_WaterTerrain" "tap Object_WaterTerrain" "tap Cell_2_1"
    "tap PowerUpsTab" "scroll Object_PowerUpExtraBall" "tap Object_PowerUpExtraBall" "tap Cell_4_3"
    "screenshot ${work}/painted.png" "tap TestButton" "wait HUD 30" "autoplay")
if(NOT paint-and-test_out MATCHES "ok tap Cell_4_3\n.*ok tap TestButton\nok wait HUD 30\nok autoplay\n"
   OR NOT paint-and-test_err MATCHES "battle seed [0-9]+ stage None Stage "
   OR NOT EXISTS ${work}/painted.png)
  set(failures "${failures}\npaint-and-test printed:\n${paint-and-test_out}")
endif()

# Only a power-up: the battle would be won before it starts, so the test is refused.
ui_script_play(no-enemy OPTION --stage-editor "wait StageEditorPanel" "tap PowerUpsTab"
    "scroll Object_PowerUpExtraBall" "tap Object_PowerUpExtraBall" "tap Cell_2_2" "tap TestButton" "frames 30"
    "expect has no enemy")
if(NOT no-enemy_out MATCHES "ok expect has no enemy\n" OR no-enemy_err MATCHES "battle seed")
  set(failures "${failures}\nno-enemy printed:\n${no-enemy_out}")
endif()

ui_script_play(escape OPTION --stage-editor ${enemy} "tap Cell_0_0" "type FileName ../escape" "tap SaveButton"
    "expect Not saved")
if(NOT escape_out MATCHES "ok expect Not saved\n")
  set(failures "${failures}\nescape printed:\n${escape_out}")
endif()
ui_script_play(save OPTION --stage-editor ${enemy} "tap Cell_0_0" "type FileName my-stage" "tap SaveButton"
    "expect Saved my-stage.json")
set(saved ${work}/editor/StageEditor/my-stage.json)
if(NOT save_out MATCHES "ok expect Saved my-stage.json\n" OR NOT EXISTS ${saved}
   OR EXISTS ${work}/escape.json OR EXISTS ${work}/editor/escape.json)
  set(failures "${failures}\nsave printed:\n${save_out}")
else()
  file(READ ${saved} document)
  if(NOT document MATCHES "^{\n\t\"Stage\":{\n" OR NOT document MATCHES "\"0,0\":{\n\t+\"Enemy\":{\n\t+\"ID\":\"Swordsman\"")
    set(failures "${failures}\nthe saved stage is not the painted one:\n${document}")
  endif()
endif()
ui_script_play(open OPTION --stage-editor "wait StageEditorPanel" "type FileName my-stage" "tap LoadButton"
    "expect Loaded my-stage.json" "type DesignId Area00Stage01" "tap LoadDesignButton" "expect Loaded Area00Stage01"
    "expect Swor" "screenshot ${work}/opened.png")
if(NOT open_out MATCHES "ok expect Loaded my-stage.json\n.*ok expect Loaded Area00Stage01\nok expect Swor\n")
  set(failures "${failures}\nopen printed:\n${open_out}")
endif()
# The test buttons behind the editor: a simulator's operation opens an editor with its Simulate button.
ui_script_play(test-buttons OPTION --stage-editor "wait StageEditorPanel" "tap TestsButton" "wait TestButtonsPanel"
    "expect CoreGameTestScript.Start" "tap Simulator.Simulation2" "expect Ran Simulator.Simulation2"
    "wait SimulateButton" "screenshot ${work}/test-buttons.png")
if(NOT test-buttons_out MATCHES "ok expect Ran Simulator.Simulation2\nok wait SimulateButton\n")
  set(failures "${failures}\ntest-buttons printed:\n${test-buttons_out}")
endif()
# The self-test in the editor's test battle, on a stage that a cleared board does not win.
ui_script_play(self-test OPTION --stage-editor ${enemy} "tap Cell_1_0" "tap ConditionsButton" "wait ConditionsPanel"
    "tap AddCondition" "tap ConditionType_0" "tap ConditionType_0" "tap ConditionType_0" "tap ConditionType_0"
    "expect TurnElapsed" "type ConditionKey_0_0 Count" "type ConditionValue_0_0 99" "tap ConditionsDone"
    "expect Conditions kept" "tap TestButton" "wait HUD 30" "wait SelfTestButton 30" "tap SelfTestButton" "frames 6000"
    "expect Self-test: 90 passed, 0 failed" "screenshot ${work}/self-test.png")
if(NOT self-test_out MATCHES "ok expect Self-test: 90 passed, 0 failed\n" OR self-test_err MATCHES "Test: False")
  set(failures "${failures}\nself-test printed:\n${self-test_out}")
endif()
ui_script_end()
