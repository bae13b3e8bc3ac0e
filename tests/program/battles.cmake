# Several autoplayed battles in one process: battle i is seeded with --seed + i, so its end
# line equals that of a run of one battle with that seed.
set(data ${OUT}/battles-data)
file(REMOVE_RECURSE ${data})
set(battle ${GAME} --headless --accept-privacy --battle Area00Stage03 --autoplay --data-dir ${data})

execute_process(COMMAND ${battle} --battles 3 --seed 100 RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 300)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "three battles: exited with \"${result}\":\n${out}\n${err}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "three battles printed ${count} lines:\n${out}")
endif()

set(failures "")
foreach(index 0 1 2)
  math(EXPR seed "100 + ${index}")
  execute_process(COMMAND ${battle} --seed ${seed} RESULT_VARIABLE result OUTPUT_VARIABLE single TIMEOUT 120)
  string(STRIP "${single}" single)
  list(GET lines ${index} line)
  if(NOT result EQUAL 0 OR NOT line STREQUAL single)
    set(failures "${failures}\nbattle ${index} of three:\n  ${line}\na single battle with --seed ${seed} (exit ${result}):\n  ${single}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()

# A named team plays as named and uses its skills, its end line carries the battle's
# statistics, and the same seed gives the same line; an id the data set lacks refuses the battle.
set(team ${battle} --team Hero03,Hero09 --seed 5)
foreach(run 1 2)
  execute_process(COMMAND ${team} RESULT_VARIABLE result OUTPUT_VARIABLE team_${run} TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "a named team: exited with \"${result}\":\n${team_${run}}")
  endif()
endforeach()
if(NOT team_1 STREQUAL team_2)
  message(FATAL_ERROR "a named team, one seed, two end lines:\n${team_1}\n${team_2}")
endif()
string(JSON heroes GET "${team_1}" heroes)
string(JSON skills_used GET "${team_1}" metrics total_hero_skills_used_count)
# The autoplay uses a ready skill before a shot: the first hero's fireball hits.
string(JSON skill_damage GET "${team_1}" metrics heroes 0 total_skill_damage_dealt)
if(NOT heroes STREQUAL "[ \"Hero03\", \"Hero09\" ]" OR NOT skills_used GREATER 0 OR NOT skill_damage GREATER 0)
  message(FATAL_ERROR "a named team's end line lacks its heroes or its skills' use and damage:\n${team_1}")
endif()
execute_process(COMMAND ${battle} --team Hero03,NoSuchHero RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err
                TIMEOUT 120)
if(NOT result EQUAL 4 OR NOT err MATCHES "No hero \"NoSuchHero\" in the data set")
  message(FATAL_ERROR "an unknown hero: exited with \"${result}\":\n${err}")
endif()

# A hero whose own skill costs 4 never opens it on the usual 3 charges; --mana gives the battle
# its starting charge, and the end line says so. Without the option the key stays out.
foreach(mana "" 10)
  set(charge)
  if(mana)
    set(charge --mana ${mana})
  endif()
  execute_process(COMMAND ${battle} --team Hero15 --seed 5 ${charge} RESULT_VARIABLE result OUTPUT_VARIABLE dear
                  TIMEOUT 120)
  string(JSON used GET "${dear}" metrics heroes 0 total_skill_use_count)
  string(JSON start ERROR_VARIABLE no_start GET "${dear}" StartingCharge)
  if(NOT result EQUAL 0 OR (mana AND (NOT used GREATER 0 OR NOT start EQUAL 10)) OR (NOT mana AND (NOT used EQUAL 0 OR NOT no_start)))
    message(FATAL_ERROR "Hero15 with --mana \"${mana}\" (exit ${result}): ${used} skill uses:\n${dear}")
  endif()
endforeach()

# A practice battle of a campaign stage ends with the stars the campaign's rule gives it (fewer
# turns than the three-star budget: 3 stars); a stage outside the campaign ends with none.
execute_process(COMMAND ${GAME} --headless --accept-privacy --battle Area00Stage00 --autoplay --seed 1 --data-dir ${data}
                RESULT_VARIABLE result OUTPUT_VARIABLE rated TIMEOUT 120)
string(JSON stars ERROR_VARIABLE no_stars GET "${rated}" Stars)
string(JSON turns GET "${rated}" Turn)
string(JSON three GET "${rated}" TotalShotsFor3Stars)
string(JSON two GET "${rated}" TotalShotsFor2Stars)
if(NOT result EQUAL 0 OR no_stars OR three EQUAL two OR (turns LESS three AND NOT stars EQUAL 3))
  message(FATAL_ERROR "a campaign stage's practice battle lacks its campaign stars:\n${rated}")
endif()
execute_process(COMMAND ${GAME} --headless --accept-privacy --battle Dungeon00Stage00 --autoplay --seed 1 --data-dir ${data}
                RESULT_VARIABLE result OUTPUT_VARIABLE unrated TIMEOUT 120)
string(JSON stars ERROR_VARIABLE no_stars GET "${unrated}" Stars)
if(NOT result EQUAL 0 OR NOT no_stars)
  message(FATAL_ERROR "a dungeon stage's practice battle has campaign stars:\n${unrated}")
endif()

# A developer battle of a tournament tier plays the tournament's board to its end, scored by its
# rules, and prints the score: one tier of each type. A survival scores every turn it lasts, so
# its first tier ends above 0.
foreach(tier Tournament00Tier00 Tournament01Tier00 Tournament02Tier00)
  execute_process(COMMAND ${GAME} --headless --accept-privacy --battle ${tier} --autoplay --seed 3 --data-dir ${data}
                  RESULT_VARIABLE result OUTPUT_VARIABLE scored TIMEOUT 120)
  string(JSON score ERROR_VARIABLE no_score GET "${scored}" tournament_score)
  string(JSON type GET "${scored}" gameType)
  if(NOT result EQUAL 0 OR no_score OR NOT type EQUAL 5)
    message(FATAL_ERROR "the tournament battle ${tier} ended without its score (exit ${result}):\n${scored}")
  endif()
  if(tier STREQUAL "Tournament00Tier00" AND NOT score GREATER 0)
    message(FATAL_ERROR "a survival that lasted turns scored nothing:\n${scored}")
  endif()
endforeach()
