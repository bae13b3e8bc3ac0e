# The gauntlet played as a player's taps, on a data folder whose player has played enough of
# the campaign to reach the gauntlet's unlock level: the Event tab's gauntlet entry starts a run
# and opens its map, the first node's battle is played (autoplay) and won, the team's stamina
# counts down on its hero cards, and back on the map
# that node is done and its children are open; on the same folder a gold merchant's panel sells
# its first potion, whose card then takes no more taps. The screenshots stay in the output
# folder for a person to look at.
set(failures "")
set(work ${OUT}/gauntlet-ui-script)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(data ${work}/data)
set(game ${GAME} --headless --accept-privacy --seed 3 --data-dir ${data})

execute_process(COMMAND ${game} --autoplay-campaign 30 RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 1200)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "--autoplay-campaign 30: exited with \"${result}\":\n${out}\n${err}")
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
  set(${name}_log "${out}${err}" PARENT_SCOPE)
endfunction()

play(first-node "
wait BundlePopupPanel 30
tap SmallCloseButton
frames 20
tap TabEvent
wait GauntletMenuListItem
frames 30
expect Gauntlet
screenshot ${work}/event-tab.png
tap GauntletMenuListItem
wait GauntletSubMenu
frames 40
expect Tier 1
expect 0/
screenshot ${work}/map.png
tap GauntletBattleButton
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
wait GauntletStaminaCards
frames 60
screenshot ${work}/stamina.png
frames 240
tap ContinueButton
frames 120
tap ContinueButton
frames 120
tap ContinueButton
wait GauntletSubMenu 30
frames 90
screenshot ${work}/map-after.png
")
# The run's first node was won: the server's reply opened its children.
if(NOT first-node_log MATCHES "/gauntlet/stage/complete[^\n]*\"result\":\"Pass\"")
  set(failures "${failures}\nfirst-node: no passed stage report")
endif()

play(merchant "
tap TabEvent
wait GauntletMenuListItem
frames 30
tap GauntletMenuListItem
wait GauntletSubMenu
frames 40
tap GauntletNode_merchant_gold_1
frames 10
expect Enter
tap OpenNodeButton
wait GauntletMetaNodePanel
frames 30
screenshot ${work}/merchant.png
tap BuyButton
frames 30
screenshot ${work}/merchant-bought.png
")
if(NOT merchant_log MATCHES "/gauntlet/merchant/selection[^\n]*\"slot\":0")
  set(failures "${failures}\nmerchant: no selection of the first slot")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
