# The store played as a player's taps, on a data folder whose player has played the first
# campaign stages (past the store's unlock level): the Store tab opens, the first gold deal is
# bought through its panel and its reward screen tapped through, a diamond pack (real money)
# answers with the error panel; a second run on the same folder finds the deal sold. The
# screenshots stay in the output folder for a person to look at.
set(failures "")
set(work ${OUT}/store-ui-script)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(data ${work}/data)
set(game ${GAME} --headless --accept-privacy --seed 3 --data-dir ${data})

execute_process(COMMAND ${game} --autoplay-campaign 4 RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 1200)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "--autoplay-campaign 4: exited with \"${result}\":\n${out}\n${err}")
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
endfunction()

play(buy "
tap TabStore
wait BuyDailyDeals0
frames 30
screenshot ${work}/store-tab.png
tap BuyDailyDeals0
wait ItemInfoPanel
screenshot ${work}/deal-panel.png
tap BuyButton
wait RewardPanel 20
screenshot ${work}/deal-reward.png
tap ContinueButton
frames 120
tap StoreTab2
wait BuyCashForHardCurrency0
frames 30
screenshot ${work}/store-currency.png
tap BuyCashForHardCurrency0
wait AlertPanel
expect Error
screenshot ${work}/real-money-error.png
")

play(again "
tap TabStore
wait BuyDailyDeals0
frames 30
expect Sold out
screenshot ${work}/store-again.png
")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
