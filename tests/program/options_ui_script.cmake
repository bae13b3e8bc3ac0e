# The options played through ui scripts as a player's taps: from the menu the music turned to
# its lowest and the game switched to French, and a second run on the same data folder finding
# both; from a battle's menu button the aiming gesture changed, and kept for the next battle; the
# save wiped from the menu's options, and the game started again from nothing.
include(${CMAKE_CURRENT_LIST_DIR}/ui_script_play.cmake)
# Each run names the data folder it plays on, which later runs share.
ui_script_begin(options-ui-script)

# The menu's options: the music down to off (medium, high, then off), then the language picker.
ui_script_play(menu-options DATA menu
    "tap OptionsButton" "wait OptionsPanel" "expect Music: Medium"
    "tap MusicButton" "tap MusicButton" "expect Music: OFF"
    "screenshot ${work}/options.png"
    "tap LanguageButton" "wait LanguageSelectPanel" "frames 30" "screenshot ${work}/languages.png"
    "tap Français" "wait YesButton" "tap YesButton" "frames 120")
if(NOT menu-options_out MATCHES "ok expect Music: OFF\n.*ok tap YesButton\n"
   OR NOT EXISTS ${work}/options.png OR NOT EXISTS ${work}/languages.png)
  set(failures "${failures}\nmenu-options printed:\n${menu-options_out}")
endif()

# The next run on that folder starts in French with the music still off, the ball speed's label
# whole.
ui_script_play(menu-kept DATA menu
    "wait OptionsButton" "expect Carte" "tap OptionsButton" "wait OptionsPanel" "expect Musique: NON"
    "expect Vitesse des balles: Lente"
    "screenshot ${work}/options-fr.png")
if(NOT menu-kept_out MATCHES "ok expect Carte\n.*ok expect Musique: NON\nok expect Vitesse des balles: Lente\n")
  set(failures "${failures}\nmenu-kept printed:\n${menu-kept_out}")
endif()

# A battle's menu button opens the battle's options: the aimer changed and the panel closed.
# The stage's story dialog plays on the first visit only: skipped as a player may.
set(to-battle "tap BattleButton" "wait TeamSelectPanel" "tap SelectButton" "wait HUD 30")
set(to-menu "frames 240" "tap MenuButton" "wait OptionsPanel")
ui_script_play(battle-options DATA battle ${to-battle} "wait SkipButton 30" "tap SkipButton" ${to-menu} "expect Aimer: Drag" "expect Retire" "tap AimerButton" "expect Aimer: Pull back"
    "screenshot ${work}/battle-options.png" "tap SmallCloseButton" "frames 30")
if(NOT battle-options_out MATCHES "ok tap MenuButton\nok wait OptionsPanel\nok expect Aimer: Drag\n.*ok expect Aimer: Pull back\n")
  set(failures "${failures}\nbattle-options printed:\n${battle-options_out}")
endif()
ui_script_play(battle-kept DATA battle ${to-battle} ${to-menu} "expect Aimer: Pull back")
if(NOT battle-kept_out MATCHES "ok expect Aimer: Pull back\n")
  set(failures "${failures}\nbattle-kept printed:\n${battle-kept_out}")
endif()

# The wipe of the save: the music turned up, the wipe asked and confirmed, the restart prompt
# answered; the game starts again from nothing, the music back at its first level, and a second
# run on that folder finds nothing kept.
ui_script_play(wipe DATA wipe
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

ui_script_play(wipe-kept DATA wipe "wait OptionsButton" "tap OptionsButton" "wait OptionsPanel" "expect Music: Medium")
if(NOT wipe-kept_out MATCHES "ok expect Music: Medium\n")
  set(failures "${failures}\nwipe-kept printed:\n${wipe-kept_out}")
endif()

ui_script_end()
