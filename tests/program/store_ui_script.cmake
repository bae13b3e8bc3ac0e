# The store played as a player's taps, on a data folder whose player has played the first
# campaign stages (past the store's unlock level, and enough of them that the gold the run's
# hero upgrades leave pays for a gold deal): the bundle offer greets the player and is
# closed, the Store tab opens, the first gold deal is
# bought through its panel and its reward screen tapped through, a diamond pack (real money)
# answers with the error panel; a second run on the same folder finds the deal sold and opens
# the free chest; the Bundles tab shows its bundles and the tiered hero bundles' panel, and the special offers button of the main
# menu opens the special offers, whose real-money bundle answers with the error panel. The
# screenshots stay in the output folder for a person to look at.
include(${CMAKE_CURRENT_LIST_DIR}/ui_script_play.cmake)
ui_script_begin(store-ui-script DATA data)
ui_script_prepare(--autoplay-campaign 11)

ui_script_play(buy "
wait BundlePopupPanel 30
frames 20
screenshot ${work}/bundle-offer.png
tap SmallCloseButton
frames 20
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

ui_script_play(again "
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
ui_script_play(bundles "
tap TabStore
wait StoreTab0
tap StoreTab1
frames 30
screenshot ${work}/store-bundles-top.png
scroll BuyCashForBundles0
frames 10
expect Runesmith's Kit
screenshot ${work}/store-bundles.png
scroll BuyCashForBundles1
tap BuyCashForBundles1
frames 30
expect Not Enough Diamonds
screenshot ${work}/bundle-not-enough.png
")

# The tiered hero bundles: the tile's button opens the panel, a hero is chosen and its first
# tier shows with its price and what it opens next.
ui_script_play(tiers "
tap TabStore
wait StoreTab0
tap StoreTab1
frames 30
tap ChooseButton
wait SequentialBundleInfoPanel
screenshot ${work}/tiers-choose.png
tap SequentialHeroButton
frames 20
expect Tier 1
screenshot ${work}/tiers-hero.png
")

# A bundle's info button shows it on its own.
ui_script_play(info "
tap TabStore
wait StoreTab0
tap StoreTab1
frames 30
scroll BuyCashForBundles0
frames 10
tap InfoButton
wait BundleInfoPanel
frames 20
screenshot ${work}/bundle-info.png
")

# The main menu's special offers button opens the special offers; their real-money bundle
# answers with the error panel.
ui_script_play(offers "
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

# The main menu's bundles button opens the bundle offer; its real-money bundle answers with the
# error panel too.
ui_script_play(offer "
frames 30
tap BundlesButton
wait BundlePopupPanel
frames 20
screenshot ${work}/bundle-offer-button.png
tap BuyButton
wait AlertPanel
expect Error
")

ui_script_end()
