#pragma once
// Test helper: the game waiting in the menus (the hero screens' fixture, with its taps and
// buttons found by name), with items granted through the inventory router as a purchase or a
// battle grants them (so each carries its manifest), the reward screens in front, the top
// bar's gold slot and the flying reward icons.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "src/features/store/MainQuestRewardPanelScript.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/PlayerModel.h"
#include "src/ui/FlyingItem.h"
#include "src/ui/TopBarScript.h"
#include "src/ui/TopPlayerBarScript.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"
#include "tests/support/ScreenshotFolder.h"

namespace rewardtest {

class RewardScreenTest : public testsupport::HeroScreenTest {
protected:
    /// What a grant gave: the items, and the rewards of the levels it raised, granted too.
    struct Grant {
        std::vector<Item> items;
        std::vector<Item> levelUpRewards;
    };
    Grant GrantItems(std::vector<Item> items) {
        PlayerModel* player = PlayerModel::instance();
        Grant grant;
        std::vector<Item> raised;
        engine::Subscription capture = player->LevelXPChangedDelegate.Subscribe(
            [&raised, player](const ItemManifest& manifest) { raised = player->GetLevelUpRewards(manifest); });
        grant.items = InventoryResponseHandler::instance()->ProcessItems(items);
        capture.Reset();
        grant.levelUpRewards = InventoryResponseHandler::instance()->ProcessItems(raised);
        return grant;
    }

    /// The front-most open panel as `T`, or null.
    template <class T>
    static T* Front() {
        std::vector<PanelScript*> open = PanelModel::instance()->GetAllPanels(true);
        return open.empty() ? nullptr : dynamic_cast<T*>(open.back());
    }
    void RunSeconds(double seconds) { Frames(int(seconds * 60) + 1); }

    /// The bar shows the player and the gold, as on the hero tab (the main tab shows only the
    /// player); the claim lasts the test.
    static void ShowGoldOnTheTopBar() {
        TopPlayerBarScript::AddHUDDisplayOption(TopPlayerBarDisplayOptions::HeroDisplay());
    }
    static int GoldShown() {
        TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD();
        TopBarScript* gold = bar ? bar->CurrencyBar(TopBarCurrencySlot::Gold) : nullptr;
        return gold ? gold->UnderlyingValue() : -1;
    }
    /// The icons in flight to the top bar, of one kind or (None) of every kind.
    static int FlyingIcons(ItemType kind = ItemType::None) {
        int icons = 0;
        for (FlyingItem* item : engine::World::Current().FindObjectsOfType<FlyingItem>())
            icons += item->launchedInGroup && (kind == ItemType::None || item->flyingItemType == kind);
        return icons;
    }
    /// Saves what the screen shows now, for a person to look at (testsupport::ScreenshotPath).
    void Screenshot(const std::string& name) {
        auto saved = Engine().renderer().SaveScreenshot(testsupport::ScreenshotPath(name + ".png"));
        EXPECT_TRUE(saved.Ok()) << saved.Error();
    }
};

}  // namespace rewardtest
