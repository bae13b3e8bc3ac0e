// A top-bar slot's values and rolls on the virtual clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVText.h"
#include "src/ui/TopBarScript.h"
#include "tests/support/LogCapture.h"

namespace {

// Drives one slot with a label and a progress fill, frame by frame. The checks read the label's
// text, UnderlyingValue and the fill's scale, which can differ from one another while a roll runs
// or the slot is inactive.
class TopBarSlot : public testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* root = engine::GameObject::Create("Slot");
        // Inactive until barText and progressBar are set, so the slot wakes with its parts wired.
        root->SetActive(false);
        slot = root->AddComponent<TopBarScript>();
        engine::GameObject* value = engine::GameObject::Create("Value", &root->transform());
        text = ZVText::AddLabel(*value, "");
        text->skipLocalization = true;
        text->systemText = true;  // shown without the localization model
        slot->barText = engine::Handle<ZVText>(text);
        engine::GameObject* fill = engine::GameObject::Create("Fill", &root->transform());
        auto* sprite = fill->AddComponent<engine::SpriteRenderer>("HUD", "slotFill");
        sprite->size = {2, 0.5f};
        slot->progressBar = engine::Handle<engine::SpriteRenderer>(sprite);
        slot->showProgressBar = true;
        root->SetActive(true);
    }
    void TearDown() override { InstanceManager::Reset(); }

    /// The texts shown over `frames` frames, each once.
    std::vector<std::string> Shown(int frames) {
        // The text at the time of the call opens the list, so a roll's starting value is part of
        // the result.
        std::vector<std::string> seen{text->text()};
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            // Compared with the last entry alone: a text held for several frames is recorded once,
            // and one that came back later would be recorded again.
            if (text->text() != seen.back()) seen.push_back(text->text());
        }
        return seen;
    }
    // The bar shows its fraction as the fill's horizontal scale: 0 is empty, 1 is full.
    float FillScale() const { return slot->progressBar->transform().LocalScale().x; }

    testsupport::LogCapture log;
    engine::Engine engine;
    TopBarScript* slot = nullptr;
    ZVText* text = nullptr;
};

TEST_F(TopBarSlot, ARollShowsTwentyStepsFromTheShownValueAndEndsOnTheNewOne) {
    slot->SetValue(100, true);
    slot->RollNumber(300);
    std::vector<std::string> expected;
    // The distance of 200 over twenty steps is 10 a step: 100, 110, up to 290. The target 300
    // follows as a text of its own, which makes 21 texts.
    for (int i = 0; i < 20; ++i) expected.push_back(std::to_string(100 + 10 * i));
    expected.push_back("300");
    EXPECT_EQ(Shown(40), expected);
    EXPECT_EQ(slot->UnderlyingValue(), 300);
}

TEST_F(TopBarSlot, ASmallDownwardRollTruncatesTowardZero) {
    slot->SetValue(5, true);
    // The distance is -1, so a step is -0.05. The first step shows 5, and the next, 4.95, already
    // truncates to 4, the final value.
    slot->RollNumber(4);
    EXPECT_EQ(Shown(40), (std::vector<std::string>{"5", "4"}));
}

TEST_F(TopBarSlot, ARollStartedDuringAnotherStartsFromTheValueOnScreen) {
    slot->SetValue(0, true);
    slot->RollNumber(200);
    for (int i = 0; i < 5; ++i) engine.Step();
    // UnderlyingValue follows the roll, so in mid-roll it is the number on screen and not the
    // target 200.
    const int onScreen = slot->UnderlyingValue();
    EXPECT_GT(onScreen, 0);
    EXPECT_LT(onScreen, 200);
    slot->RollNumber(100);
    // The new roll's first step shows its starting value, so the text does not jump when the roll
    // is replaced.
    EXPECT_EQ(text->text(), std::to_string(onScreen));
    Shown(40);
    EXPECT_EQ(text->text(), "100");
}

TEST_F(TopBarSlot, ADelayedRollWaitsTheFlightOfTheIcons) {
    slot->SetValue(10, true);
    slot->DelayedRollNumber(50);
    // ROLL_DELAY is in seconds, hence the 60 frames. Stopping two frames short keeps the check
    // before the roll's start; the 40 frames after it cover the rest of the delay and the roll.
    for (int i = 0; i < int(TopBarScript::ROLL_DELAY * 60) - 2; ++i) engine.Step();
    EXPECT_EQ(text->text(), "10");
    Shown(40);
    EXPECT_EQ(text->text(), "50");
}

TEST_F(TopBarSlot, SettingAValueStopsRollsAndAPooledValueFillsTheBar) {
    slot->SetValue(0, true);
    slot->DelayedRollNumber(80);
    // The pooled form shows value/maximum and scales the fill to 30 / 120 = 0.25.
    slot->SetValue(30, 120, true);
    EXPECT_EQ(text->text(), "30/120");
    EXPECT_FLOAT_EQ(FillScale(), 0.25f);
    // 150 frames are 2.5 seconds. The check has meaning as long as that outlasts ROLL_DELAY and
    // the roll, since a surviving roll would have replaced the text by then.
    Shown(150);
    EXPECT_EQ(text->text(), "30/120") << "the delayed roll was stopped";
    // 150 / 120 would be 1.25, wider than the bar.
    slot->SetValue(150, 120, true);
    EXPECT_FLOAT_EQ(FillScale(), 1) << "clamped";
    slot->SetValue(3, 0, true);
    EXPECT_FLOAT_EQ(FillScale(), 0) << "a maximum of 0 shows the fill empty";
    slot->SetValue(12345, true);
    EXPECT_EQ(text->text(), "12.3K");
}

TEST_F(TopBarSlot, AnInactiveSlotStoresItsValueOnly) {
    slot->SetValue(7, true);
    slot->gameObject().SetActive(false);
    // The stored value becomes 9 while the label keeps 7. RollNumber is ignored altogether: 20
    // reaches neither the value nor the text.
    slot->SetValue(9, true);
    slot->RollNumber(20);
    EXPECT_EQ(slot->UnderlyingValue(), 9);
    EXPECT_EQ(text->text(), "7");
}

TEST_F(TopBarSlot, SetImageNeedsAnIconAndACollection) {
    // The fixture wires no icon, so the call must log and return instead of using a null sprite.
    slot->SetImage("keyGold");
    EXPECT_TRUE(log.Contains("Cannot set sprite because baseSpriteImage or collection was null"));
}

}  // namespace
