# The account area played through ui scripts as a player's taps from the menu's options: the
# account button opens registering, an e-mail is typed and sent, and without a server the
# request is refused with the error panel; the support button sends an unregistered player
# to register; the rate, update-history and social media buttons open their panels.
include(${CMAKE_CURRENT_LIST_DIR}/ui_script_play.cmake)
# Each run plays on a data folder of its own.
ui_script_begin(account-ui-script)

set(to-options "tap OptionsButton" "wait OptionsPanel")

# Registering offline: the typed address goes out and the offline refusal comes back.
ui_script_play(register ${to-options} "screenshot ${work}/options.png"
    "tap AccountButton" "wait AccountPanel" "expect Register" "type TextInput ada@mail.test" "frames 10"
    "expect ada@mail.test" "screenshot ${work}/register.png"
    "tap ConfirmButton" "frames 10" "expect none is set up" "screenshot ${work}/register-refused.png")
if(NOT register_out MATCHES "ok expect ada@mail.test\n.*ok expect none is set up\n"
   OR NOT EXISTS ${work}/register.png OR NOT EXISTS ${work}/register-refused.png)
  set(failures "${failures}\nregister printed:\n${register_out}")
endif()

# A text that is no e-mail address is refused before anything is sent.
ui_script_play(bad-email ${to-options} "tap AccountButton" "wait AccountPanel" "type TextInput ada at home"
    "tap ConfirmButton" "frames 10" "expect does not look like an e-mail address")
if(NOT bad-email_out MATCHES "ok expect does not look like an e-mail address\n")
  set(failures "${failures}\nbad-email printed:\n${bad-email_out}")
endif()

# Support first asks an unregistered player to register, and its button leads there.
ui_script_play(support ${to-options} "tap SupportButton" "frames 10" "expect Register your account"
    "screenshot ${work}/support.png" "tap YesButton" "wait AccountPanel" "expect Register")
if(NOT support_out MATCHES "ok expect Register your account\n.*ok wait AccountPanel\nok expect Register\n")
  set(failures "${failures}\nsupport printed:\n${support_out}")
endif()

# The rate prompt, the release notes and the social media pages, each from the options.
ui_script_play(rate ${to-options} "tap RateButton" "wait RateGamePanel" "expect Enjoying Brackenfall?"
    "screenshot ${work}/rate.png" "tap DontAskMeButton" "tap MaybeLaterButton" "frames 10" "expect Options")
ui_script_play(history ${to-options} "tap UpdateHistoryButton" "wait UpdateHistoryPanel" "frames 5" "expect 2.0.1"
    "screenshot ${work}/history.png")
ui_script_play(social ${to-options} "tap SocialMediaButton" "wait SocialMediaPanel" "expect Community page"
    "screenshot ${work}/social.png" "tap SocialMediaButton0" "frames 5")
if(NOT rate_out MATCHES "ok expect Enjoying Brackenfall\\?\n.*ok tap MaybeLaterButton\n"
   OR NOT history_out MATCHES "ok expect 2.0.1\n" OR NOT social_out MATCHES "ok expect Community page\n.*ok tap SocialMediaButton0\n")
  set(failures "${failures}\nrate, history, social printed:\n${rate_out}\n${history_out}\n${social_out}")
endif()

ui_script_end()
