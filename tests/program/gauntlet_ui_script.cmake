# The gauntlet played as a player's taps, on a data folder whose player has played enough of
# the campaign to reach the gauntlet's unlock level: the Event tab's gauntlet entry starts a run
# and opens its map, the first node's battle is played (autoplay) and won, the team's stamina
# counts down on its hero cards, and back on the map
# that node is done and its children are open; on the same folder a gold merchant's panel sells
# its first potion, whose card then takes no more taps. The screenshots stay in the output
# folder for a person to look at.
include(${CMAKE_CURRENT_LIST_DIR}/ui_script_play.cmake)
ui_script_begin(gauntlet-ui-script DATA data)
ui_script_prepare(--autoplay-campaign 30)

ui_script_play(first-node "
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

ui_script_play(merchant "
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

ui_script_end()
