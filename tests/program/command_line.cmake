# The command line's failures, run as a user would: each ends at once with its own exit status
# and a message on stderr (one line when the engine has not started yet); none waits for ever.
set(failures "")

# expect_exit(<name> <status> <stderr regex> [ONE_LINE] [UNSET vars...] [ENV var=value...] ARGS args...)
# Runs the game on a fresh data folder of its own.
function(expect_exit name status pattern)
  cmake_parse_arguments(C "ONE_LINE" "" "UNSET;ENV;ARGS" ${ARGN})
  set(data ${OUT}/cli-${name})
  file(REMOVE_RECURSE ${data})
  set(environment ${CMAKE_COMMAND} -E env)
  foreach(variable ${C_UNSET})
    list(APPEND environment --unset=${variable})
  endforeach()
  execute_process(COMMAND ${environment} ${C_ENV} ${GAME} ${C_ARGS} --data-dir ${data}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  set(problem "")
  if(NOT result STREQUAL status)
    set(problem "exited with \"${result}\", expected ${status}")
  elseif(NOT err MATCHES "${pattern}")
    set(problem "stderr does not match \"${pattern}\"")
  elseif(C_ONE_LINE AND NOT err MATCHES "^[^\n]+\n$")
    set(problem "stderr is not one line")
  endif()
  if(problem)
    set(failures "${failures}\n${name}: ${problem}\n  args: ${C_ARGS}\n  stdout: ${out}\n  stderr: ${err}" PARENT_SCOPE)
  endif()
endfunction()

# Numbers: one short line naming the option, never a wrapped or overflowed value.
expect_exit(frames-not-a-number 64 "^brackenfall: --frames: expected a whole number" ONE_LINE ARGS --frames abc)
expect_exit(frames-overflow 64 "--frames: .*99999999999999999999" ONE_LINE ARGS --frames 99999999999999999999)
expect_exit(frames-negative 64 "--frames: " ONE_LINE ARGS --headless --frames -1)
expect_exit(seed-negative 64 "--seed: .*\"-5\"" ONE_LINE ARGS --headless --seed -5 --frames 1)
expect_exit(seed-overflow 64 "--seed: " ONE_LINE ARGS --headless --seed 18446744073709551616 --frames 1)
expect_exit(battles-zero 64 "--battles: " ONE_LINE ARGS --headless --battle Area00Stage00 --autoplay --battles 0)
expect_exit(tutorials-not-on-or-off 64 "--tutorials: .*maybe" ONE_LINE ARGS --headless --accept-privacy --tutorials maybe --frames 1)
expect_exit(tutorials-uppercase 64 "--tutorials: .*OFF" ONE_LINE ARGS --headless --accept-privacy --tutorials OFF --frames 1)
expect_exit(battles-not-a-number 64 "--battles: " ONE_LINE ARGS --headless --battle Area00Stage00 --autoplay --battles 2x)
expect_exit(mana-negative 64 "^brackenfall: --mana: .*\"-1\"" ONE_LINE ARGS --headless --battle Area00Stage00 --autoplay --mana -1)
expect_exit(mana-not-a-number 64 "^brackenfall: --mana: .*\"lots\"" ONE_LINE ARGS --headless --battle Area00Stage00 --autoplay --mana lots)
expect_exit(ball-durability-zero 64 "^brackenfall: --ball-durability: expected a whole number from 1" ONE_LINE
            ARGS --headless --battle Area00Stage00 --autoplay --ball-durability 0)

# Combinations that could only wait for ever.
expect_exit(autoplay-without-battle 64 "--autoplay requires --battle" ONE_LINE ARGS --headless --accept-privacy --autoplay)
expect_exit(empty-battle 64 "--battle: needs a stage id" ONE_LINE ARGS --headless --accept-privacy --battle= --autoplay)
expect_exit(battle-without-its-value 64 "--battle: needs a stage id.*--autoplay" ONE_LINE
            ARGS --headless --accept-privacy --battle --autoplay)
expect_exit(battles-without-autoplay 64 "--battles requires --autoplay" ONE_LINE ARGS --headless --battle Area00Stage00 --battles 2)
expect_exit(mana-without-battle 64 "--mana requires --battle" ONE_LINE ARGS --headless --accept-privacy --mana 5)
expect_exit(ball-durability-without-battle 64 "--ball-durability requires --battle" ONE_LINE
            ARGS --headless --accept-privacy --ball-durability 5)
expect_exit(unknown-option 64 "--bogus" ONE_LINE ARGS --bogus)
expect_exit(campaign-zero 64 "--autoplay-campaign: " ONE_LINE ARGS --headless --accept-privacy --autoplay-campaign 0)
expect_exit(campaign-with-battle 64 "--battle excludes --autoplay-campaign" ONE_LINE
            ARGS --headless --accept-privacy --autoplay-campaign 2 --battle Area00Stage00)

# Values that would play other than asked or write where they must not.
expect_exit(team-twice 64 "^brackenfall: --team: names hero \"Hero03\" twice" ONE_LINE
            ARGS --headless --accept-privacy --battle Area00Stage00 --autoplay --team Hero03,Hero09,Hero03)
expect_exit(team-twice-with-a-pool-skill 64 "^brackenfall: --team: names hero \"Hero03\" twice" ONE_LINE
            ARGS --headless --accept-privacy --battle Area00Stage00 --autoplay --team Hero03,Hero03:Assignable_Barrage)
expect_exit(sim-file-newline 64 "^brackenfall: --sim-file: the name holds the control character 0x0A" ONE_LINE
            ARGS --headless --accept-privacy --simulate Area00Stage00 --sim-file "two\nlines")
expect_exit(sim-file-tab 64 "--sim-file: the name holds the control character 0x09" ONE_LINE
            ARGS --headless --accept-privacy --simulate Area00Stage00 --sim-file "a\tb")

# A save key that cannot encipher: refused at start, before any save is read.
set(index 0)
foreach(key "not base64!" "AQIDBAUGBw==" "AQIDBAUGBwgJ")
  math(EXPR index "${index} + 1")
  expect_exit(save-key-${index} 64 "^brackenfall: The save-file key from BRACKENFALL_SAVE_KEY .*no save was touched" ONE_LINE
              ENV "BRACKENFALL_SAVE_KEY=${key}" ARGS --headless --accept-privacy --frames 5)
endforeach()

# A headless first start cannot answer the privacy panel.
expect_exit(headless-first-start 2 "--accept-privacy" ONE_LINE ARGS --headless --battle Area00Stage03 --autoplay)
expect_exit(headless-first-start-with-frames 2 "--accept-privacy" ONE_LINE ARGS --headless --frames 5)

# A refused battle still prints its end line, and says it with its status; without autoplay
# too, rather than waiting in the menu.
expect_exit(unknown-stage 4 "cannot start: no stage design for the stage id \"NoSuchStage\""
            ARGS --headless --accept-privacy --battle NoSuchStage --autoplay)
expect_exit(unknown-stage-without-autoplay 4 "cannot start: no stage design for the stage id \"NoSuchStage\""
            ARGS --headless --accept-privacy --battle NoSuchStage)
expect_exit(unknown-stage-without-autoplay-with-frames 4 "no stage design for the stage id \"NoSuchStage\""
            ARGS --headless --accept-privacy --battle NoSuchStage --frames 600)
expect_exit(unknown-hero-without-autoplay 4 "No hero \"NoSuchHero\""
            ARGS --headless --accept-privacy --battle Area00Stage00 --team NoSuchHero)
# A pool skill key must name a skill of the assignable pools: a hero's own skill is none.
foreach(key NoSuchSkill Hero01_Active)
  expect_exit(team-pool-skill-${key} 4 "No skill \"${key}\" in the assignable pools"
              ARGS --headless --accept-privacy --battle Area00Stage00 --autoplay --team Hero03:${key})
endforeach()
expect_exit(team-pool-skill-empty 4 "No skill \"\" in the assignable pools"
            ARGS --headless --accept-privacy --battle Area00Stage00 --autoplay --team Hero03:Assignable_Barrage:)

# No display: SDL would fall back to a window in memory that no one sees.
expect_exit(no-display 3 "cannot show a window: .*--headless" UNSET DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER ARGS --frames 5)
expect_exit(in-memory-video-driver 3 "cannot show a window: .*--headless" ENV SDL_VIDEODRIVER=dummy ARGS --frames 5)

# An empty stage id given as its own argument (through sh: CMake drops empty arguments).
execute_process(COMMAND sh -c "\"$0\" --headless --accept-privacy --battle '' --autoplay --data-dir \"$1\""
                        ${GAME} ${OUT}/cli-empty-argument
                RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 30)
if(NOT result EQUAL 64 OR NOT err MATCHES "--battle: needs a stage id")
  set(failures "${failures}\nempty-argument-battle: exited with \"${result}\": ${err}")
endif()

# An empty data folder would be the player's own one; given through sh, as CMake drops empty
# arguments.
execute_process(COMMAND sh -c "\"$0\" --headless --accept-privacy --frames 5 --data-dir ''" ${GAME}
                RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 30)
if(NOT result EQUAL 64 OR NOT err MATCHES "^brackenfall: --data-dir: needs a folder[^\n]*\n$")
  set(failures "${failures}\nempty-data-dir: exited with \"${result}\": ${err}")
endif()

# An empty screenshot file or server address would be taken as no option at all, with no word.
foreach(option --screenshot --server)
  execute_process(COMMAND sh -c "\"$0\" --headless --accept-privacy --frames 5 $1 '' --data-dir \"$2\""
                          ${GAME} ${option} ${OUT}/cli-empty${option}
                  RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 30)
  if(NOT result EQUAL 64 OR NOT err MATCHES "^brackenfall: ${option}: needs [^\n]*empty value[^\n]*\n$")
    set(failures "${failures}\nempty${option}: exited with \"${result}\": ${err}")
  endif()
endforeach()

# The design documents' check is the server's: offline it is refused, not skipped in silence.
expect_exit(infodoc-sync-offline 64 "--infodoc-sync needs a game server" UNSET BRACKENFALL_SERVER_URL
            ARGS --headless --accept-privacy --infodoc-sync --frames 5)

# A bad save key moves no save aside: the folder of a played run is the same after it.
set(data ${OUT}/cli-save-key-kept)
file(REMOVE_RECURSE ${data})
execute_process(COMMAND ${GAME} --headless --accept-privacy --frames 30 --data-dir ${data} RESULT_VARIABLE result
                OUTPUT_QUIET ERROR_QUIET TIMEOUT 60)
file(GLOB_RECURSE before RELATIVE ${data} ${data}/*)
execute_process(COMMAND ${CMAKE_COMMAND} -E env BRACKENFALL_SAVE_KEY=AQIDBAUGBw== ${GAME} --headless --accept-privacy
                        --frames 30 --data-dir ${data}
                RESULT_VARIABLE bad_result OUTPUT_QUIET ERROR_QUIET TIMEOUT 60)
file(GLOB_RECURSE after RELATIVE ${data} ${data}/*)
if(NOT result EQUAL 0 OR NOT bad_result EQUAL 64 OR NOT before OR NOT before STREQUAL after)
  set(failures "${failures}\nsave-key-kept: exited ${result} then ${bad_result}; files before: ${before}; after: ${after}")
endif()

# --help lists every exit status.
execute_process(COMMAND ${GAME} --help RESULT_VARIABLE result OUTPUT_VARIABLE out TIMEOUT 30)
if(NOT result EQUAL 0 OR NOT out MATCHES "Exit statuses:")
  set(failures "${failures}\nhelp: exited with \"${result}\": ${out}")
endif()
foreach(status 0 1 2 3 4 5 6 7 8 64 130 143)
  if(NOT out MATCHES "\n +${status}  ")
    set(failures "${failures}\nhelp: exit status ${status} is not listed")
  endif()
endforeach()

# --help names every ui-script step the README's table of steps gives, as the README writes it.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../../README.md rows REGEX "^\\| `[a-z]+[^`]*` \\| ")
string(REGEX REPLACE "[ \n]+" " " flat_help "${out}")
set(steps 0)
foreach(row ${rows})
  string(REGEX REPLACE "^\\| `([^`]*)`.*" "\\1" step "${row}")
  math(EXPR steps "${steps} + 1")
  string(FIND "${flat_help}" "${step}" at)
  if(at EQUAL -1)
    set(failures "${failures}\nhelp: the ui-script step \"${step}\" of the README is not listed")
  endif()
endforeach()
if(steps LESS 8)
  set(failures "${failures}\nhelp: the README's table of ui-script steps was not found (${steps} rows)")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
