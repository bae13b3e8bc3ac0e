// Flying reward icons and the cost line of buy buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVText.h"
#include "src/ui/CostWidget.h"
#include "src/ui/FlyingItem.h"
#include "tests/support/LogCapture.h"

namespace {

// These tests need only a bare engine and the registered icon templates, not a running game. Each
// one spawns icons and then finds them through the world. TearDown resets the static
// InstanceManager while the engine member is still alive.
class FlyingIcons : public testing::Test {
protected:
    void SetUp() override { RegisterFlyingItemTemplates(); }
    void TearDown() override { InstanceManager::Reset(); }

    // The world is searched afresh on every call, so icons that have been destroyed do not linger
    // in a kept list.
    static std::vector<FlyingItem*> Live() { return engine::World::Current().FindObjectsOfType<FlyingItem>(); }
    static std::vector<int> Amounts() {
        std::vector<int> amounts;
        for (FlyingItem* item : Live()) amounts.push_back(item->amount);
        return amounts;
    }

    testsupport::LogCapture log;
    engine::Engine engine;
};

TEST_F(FlyingIcons, TheRewardIsSharedOutAmongAtMostTheTypesIconCount) {
    FlyingItem::CreateFlyingItems(ItemType::Gold, 23, {0, 0, 0}, {3, 8, 0});
    // 23 shared among 10 icons gives 2 each by whole division. Nine icons take 18, and the last
    // takes the remaining 5, so the amounts still add up to the reward.
    EXPECT_EQ(Amounts(), (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 5})) << "nine of 2, the last of 5";
    FlyingItem::DestroyAll();
    // The icons are expected to be gone only after a step, so each new batch is preceded by one;
    // without it the old icons could be counted with the new.
    engine.Step();
    EXPECT_TRUE(Live().empty());

    FlyingItem::CreateFlyingItems(ItemType::Gold, 7, {0, 0, 0}, {3, 8, 0});
    // Below the cap there is one icon per unit, so 7 gold makes seven icons of 1. An amount of 0
    // makes none at all.
    EXPECT_EQ(Amounts(), (std::vector<int>(7, 1)));
    FlyingItem::DestroyAll();
    engine.Step();
    FlyingItem::CreateFlyingItems(ItemType::Gold, 0, {0, 0, 0}, {3, 8, 0});
    EXPECT_TRUE(Live().empty());
}

TEST_F(FlyingIcons, IconCountsAndSpritesFollowTheType) {
    EXPECT_EQ(FlyingItem::GetCreatedItemCount(ItemType::Diamond, 100), 5);
    EXPECT_EQ(FlyingItem::GetCreatedItemCount(ItemType::EnergyToken, 100), 1);
    // The result is the smaller of the amount and the type's cap: 100 diamonds are cut to 5, while
    // 3 gold stay 3 under the cap of 10.
    EXPECT_EQ(FlyingItem::GetCreatedItemCount(ItemType::Gold, 3), 3);
    FlyingItem::CreateFlyingItems(ItemType::ChestKey, 4, {0, 0, 0}, {3, 8, 0});
    ASSERT_EQ(Live().size(), 1u) << "a chest key flies as one icon";
    EXPECT_EQ(Live().front()->amount, 4);
    EXPECT_EQ(Live().front()->sprite->SpriteName(), "iconTopChestKey") << "the template's sprite";
    FlyingItem::DestroyAll();
    engine.Step();
    FlyingItem::CreateFlyingItems(ItemType::Gold, 1, {0, 0, 0}, {3, 8, 0});
    EXPECT_EQ(Live().front()->sprite->SpriteName(), "iconTopCoin");
}

TEST_F(FlyingIcons, AnIconFliesFromItsStartToItsSlotAndLands) {
    FlyingItem::CreateFlyingItems(ItemType::Gold, 1, {-2, -3, 0}, {3, 8, 0});
    FlyingItem* icon = Live().front();
    EXPECT_EQ(icon->transform().Position(), (engine::Vec3{-2, -3, FlyingItem::kFlightZ}));
    EXPECT_EQ(icon->destination, (engine::Vec3{3, 8, FlyingItem::kFlightZ}));
    // The handle turns empty when the icon is destroyed, whereas the raw pointer would dangle.
    // After the frames have run, only the handle may be asked.
    engine::Handle<FlyingItem> flying(icon);
    engine.RunFrames(int(icon->maxTimeToMove * 60) + 5);
    EXPECT_FALSE(flying) << "landed and gone";
}

TEST(FlyingEase, TheCurveRunsFromItsFirstKeyToItsLast) {
    // A key is read as time, value and slope. Past the last key's time the curve holds its last
    // value, so 2 still gives 1.
    const std::vector<FlyingItem::CurveKey> curve = {{0, 0, 1}, {1, 1, 1}};
    EXPECT_FLOAT_EQ(FlyingItem::Evaluate(curve, 0), 0);
    EXPECT_FLOAT_EQ(FlyingItem::Evaluate(curve, 0.5f), 0.5f) << "slopes of 1 make a straight line";
    EXPECT_FLOAT_EQ(FlyingItem::Evaluate(curve, 1), 1);
    EXPECT_FLOAT_EQ(FlyingItem::Evaluate(curve, 2), 1);
}

// The fixture builds by hand the small object tree the cost widget expects: a label for the cost,
// and a container with its own label for the base cost.
class CostLine : public testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* root = engine::GameObject::Create("Cost");
        // The root stays inactive until all three handles are set, so the widget is never active
        // with a label missing.
        root->SetActive(false);
        widget = root->AddComponent<CostContainerScript>();
        cost = Text("Cost", *root);
        widget->costText = engine::Handle<ZVText>(cost);
        base = engine::GameObject::Create("BaseCost", &root->transform());
        baseText = Text("Text", *base);
        widget->baseCostText = engine::Handle<ZVText>(baseText);
        widget->baseCostContainer = engine::Handle<engine::GameObject>(base);
        root->SetActive(true);
    }
    void TearDown() override { InstanceManager::Reset(); }

    static ZVText* Text(const char* name, engine::GameObject& parent) {
        engine::GameObject* object = engine::GameObject::Create(name, &parent.transform());
        ZVText* text = ZVText::AddLabel(*object, "");
        text->skipLocalization = true;
        text->systemText = true;  // shown without the localization model
        return text;
    }

    engine::Engine engine;
    CostContainerScript* widget = nullptr;
    ZVText* cost = nullptr;
    ZVText* baseText = nullptr;
    engine::GameObject* base = nullptr;
};

TEST_F(CostLine, ADiscountShowsTheTruncatedCostBesideTheStruckBaseCost) {
    widget->SetCost(99);
    widget->SetDiscount(0.75f);
    // The discount is the share still to be paid: 99 * 0.75 is 74.25, and the fraction is dropped
    // to give 74.
    EXPECT_EQ(widget->Cost(), 74);
    EXPECT_EQ(cost->text(), "74");
    EXPECT_EQ(baseText->text(), "99");
    EXPECT_TRUE(base->ActiveSelf());
}

TEST_F(CostLine, TheBaseCostLineShowsOnlyWhileTheCostDiffers) {
    widget->SetBaseCost(100);
    // The false keeps the base cost at 100 for this call, so the two prices differ and the base
    // line shows.
    widget->SetCost(80, false);
    EXPECT_EQ(cost->text(), "80");
    EXPECT_EQ(baseText->text(), "100");
    EXPECT_TRUE(base->ActiveSelf());
    widget->SetCost(100);  // assumeBaseCost: the base follows
    EXPECT_FALSE(base->ActiveSelf());
    widget->SetAssumeBaseCost(false);
    widget->SetCost(60);
    EXPECT_EQ(widget->BaseCost(), 100);
    // While the flag was off, the base stayed at 100 beside a cost of 60. Turning it on pulls the
    // base to the current cost at once, and equal prices hide the line.
    widget->SetAssumeBaseCost(true);
    EXPECT_EQ(widget->BaseCost(), 60);
    EXPECT_FALSE(base->ActiveSelf());
}

TEST_F(CostLine, ACustomTextHidesTheBaseCostUntilTheNextRefresh) {
    widget->SetBaseCost(100);
    widget->SetCost(50, false);
    widget->SetCustomText("FREE");
    EXPECT_TRUE(widget->IsShowingCustomText());
    EXPECT_EQ(cost->text(), "FREE");
    EXPECT_FALSE(base->ActiveSelf());
    // The custom text replaces only what is shown. The cost of 50 and the base of 100 are kept, so
    // a refresh can bring both lines back.
    widget->Refresh();
    EXPECT_FALSE(widget->IsShowingCustomText());
    EXPECT_EQ(cost->text(), "50");
    EXPECT_TRUE(base->ActiveSelf());
}

}  // namespace
