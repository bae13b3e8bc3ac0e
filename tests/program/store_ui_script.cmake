# The store played as a player's taps, on a data folder whose player has played the first
# campaign stages (past the store's unlock level): the Store tab opens, the first gold deal is
# bought through its panel and its reward screen tapped through, a diamond pack (real money)
# answers with the error panel; a second run on the same folder finds the deal sold and opens
# the free chest; the Bundles tab shows its bundles, and the special offers button of the main
# menu opens the special offers, whose real-money bundle answers with the error panel. The
# screenshots stay in the output folder for a person to look at.
set(failures "")
set(work ${OUT}/store-ui-script)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(data ${work}/data)
set(game ${GAME} --headless --accept-privacy --seed 3 --data-dir ${data})

execute_process(COMMAND ${game} --autoplay-campaign 8 RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 1200)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "--autoplay-campaign 8: exited with \"${result}\":\n${out}\n${err}")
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
wait StoreTab0
frames 30
screenshot ${work}/store-tab.png
scroll BuyDailyDeals0
frames 10
screenshot ${work}/store-deals.png
tap BuyDailyDeals0
wait ItemInfoPanel
screenshot ${work}/deal-panel.png
tap BuyButton
wait RewardPanel 20
screenshot ${work}/deal-reward.png
tap ContinueButton
frames 60
tap ContinueButton
frames 120
tap StoreTab2
frames 30
screenshot ${work}/store-currency.png
scroll BuyCashForHardCurrency0
tap BuyCashForHardCurrency0
wait AlertPanel
expect Error
screenshot ${work}/real-money-error.png
")

play(again "
tap TabStore
wait StoreTab0
scroll BuyDailyDeals0
frames 30
expect Sold out
screenshot ${work}/store-again.png
scroll BuyChests0
tap BuyChests0
wait ChestInfoPanel 10
tap CollectButton
wait RewardPanel 20
screenshot ${work}/chest-reward.png
tap ContinueButton
frames 60
screenshot ${work}/chest-reward-next.png
")

# The Bundles tab shows the offline bundles with their rewards and diamond prices; a bundle the
# player's diamonds do not cover opens the not-enough-diamonds panel instead of buying.
play(bundles "
tap TabStore
wait StoreTab0
tap StoreTab1
frames 30
expect Runesmith's Kit
screenshot ${work}/store-bundles.png
scroll BuyCashForBundles1
tap BuyCashForBundles1
frames 30
expect Not Enough Diamonds
screenshot ${work}/bundle-not-enough.png
")

# The main menu's special offers button opens the special offers; their real-money bundle
# answers with the error panel.
play(offers "
frames 30
tap SpecialOffersButton
frames 30
screenshot ${work}/special-offers.png
scroll BuyCashForBundles0
tap BuyCashForBundles0
wait AlertPanel
expect Error
screenshot ${work}/special-offer-error.png
")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
