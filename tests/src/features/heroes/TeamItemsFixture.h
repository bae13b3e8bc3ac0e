#pragma once
// Test helper: the team selection's pieces in a real start, in the menus: a team row placed
// where a panel would stand (in front of the HUD camera, on the HUD layer) with its slots and
// figures from their templates, owned heroes to put on it, and a finger that touches, drags
// and lifts at world positions through the real touch path (input, TouchController,
// TouchManager) on the virtual clock.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/features/heroes/TeamSelectSlot.h"
#include "src/features/heroes/TeamSelectSlotItem.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"

namespace teamitemstest {

class TeamItemsTest : public testsupport::HeroScreenTest {
protected:
    static constexpr int kSlots = 5;

    /// A row of kSlots slots with empty figures, where the next panel would stand.
    TeamSelectSlotRow& NewRow(bool isGauntlet = false) {
        engine::GameObject* object = engine::Templates::Instantiate(TeamSelectSlotRow::kTemplate);
        WhereTheNextPanelStands(*object);
        auto* row = object->GetComponent<TeamSelectSlotRow>();
        row->Build(kSlots, isGauntlet);
        Frames(1);
        return *row;
    }

    /// An owned hero (given a star when it has none yet).
    HeroData& Owned(const std::string& id) {
        HeroData& hero = Hero(id);
        if (!hero.IsUnlocked()) heroes->AddStar(hero, 1);
        return hero;
    }

    /// Puts the heroes on the first slots as the panel does at set-up.
    static void Fill(TeamSelectSlotRow& row, const std::vector<HeroData*>& team) {
        for (size_t i = 0; i < team.size(); ++i) row.ItemAt(int(i))->SetHero({.hero = team[i]});
    }

    /// The hero ids of the slots in slot order ("" for an empty slot).
    static std::vector<std::string> Team(const TeamSelectSlotRow& row) {
        std::vector<std::string> ids;
        for (TeamSelectSlot* slot : row.HeroSlots()) ids.push_back(slot->Item() ? slot->Item()->HeroID() : "?");
        return ids;
    }

    /// Where a finger at `world` is on the screen of the camera that converts touches.
    static engine::Vec2 Screen(engine::Vec3 world) {
        const engine::Vec3 at = ZVTool::GetHUDCamera()->WorldToScreenPoint(world);
        return {at.x, at.y};
    }
    void Finger(engine::TouchPhase phase, engine::Vec3 world) {
        engine::Input::Current().InjectTouch(0, phase, Screen(world));
        Engine().Step();
    }
    void Down(engine::Vec3 world) { Finger(engine::TouchPhase::Began, world); }
    void Move(engine::Vec3 world) { Finger(engine::TouchPhase::Moved, world); }
    void Up(engine::Vec3 world) { Finger(engine::TouchPhase::Ended, world); }
    /// Frames for `seconds` of game time with the finger held where it is.
    void Hold(float seconds) {
        Frames(int(seconds / Engine().config().frameSeconds) + 1);
    }
    /// A finger down on the figure of slot `from`, moved in a few steps onto slot `to` (or
    /// `to` world position) and lifted there.
    void Drag(const TeamSelectSlotRow& row, int from, engine::Vec3 to) {
        const engine::Vec3 start = row.HeroSlots()[size_t(from)]->ItemPosition();
        Down(start);
        for (int step = 1; step <= 4; ++step) Move(start + (to - start) * (float(step) / 4));
        Up(to);
    }
    void Drag(const TeamSelectSlotRow& row, int from, int to) { Drag(row, from, row.HeroSlots()[size_t(to)]->ItemPosition()); }

    /// Every figure rests on its slot.
    static void ExpectAllHome(const TeamSelectSlotRow& row) {
        for (TeamSelectSlot* slot : row.HeroSlots()) {
            const engine::Vec3 at = slot->Item()->transform().Position();
            const engine::Vec3 home = slot->ItemPosition();
            EXPECT_NEAR(at.x, home.x, 1e-4f) << "slot " << slot->SlotIndex;
            EXPECT_NEAR(at.y, home.y, 1e-4f) << "slot " << slot->SlotIndex;
        }
    }
};

}  // namespace teamitemstest
