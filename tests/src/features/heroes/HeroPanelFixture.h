#pragma once
// Test helper: the hero screens' game run (HeroScreenFixture.h) with what the tests of the
// stats, shard dust and potions panels share: the player's first owned hero, the models
// that grant potions and gold, and a panel's real buttons tapped by their object's name.

#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "src/model/PlayerModel.h"
#include "src/model/PotionModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"

namespace herotest {

class HeroPanels : public testsupport::HeroScreenTest {
protected:
    /// On the Hero tab, where the player opens the hero panels (the map's page is not behind).
    void SetUp() override {
        HeroScreenTest::SetUp();
        Tap(*TabMenu::instance()->Button(Tab::Hero)->button);
        Frames(30);  // the page slides in
    }
    static PanelModel& Panels() { return *PanelModel::instance(); }
    static PotionModel& Potions() { return *PotionModel::instance(); }
    static PlayerModel& Player() { return *PlayerModel::instance(); }

    /// The first owned hero of the roster.
    HeroData& OwnedHero() {
        std::vector<HeroData*> owned = heroes->GetAllUnlockedHeroes();
        EXPECT_FALSE(owned.empty());
        return *owned.front();
    }
    /// Taps the button named `name` on `panel` where it is drawn.
    void TapButton(const engine::Component& panel, const std::string& name) {
        Tap(ButtonNamed(panel.gameObject(), name));
    }
    /// Every text of the frame drawn now on the 540 x 960 screen is readable: 12 pixels or
    /// more. The tab pages beside the shown one lie off the screen.
    void ExpectReadable() {
        const engine::DrawList& frame = run->engine.renderer().LastFrame();
        const engine::Rect screen{0, 0, 540, 960};
        int texts = 0;
        for (const engine::DrawRecord& record : frame.records) {
            if (record.kind != engine::DrawKind::Text || record.text.empty()) continue;
            if (!screen.Contains(record.position) || (record.clip && !record.clip->Contains(record.position))) continue;
            ++texts;
            EXPECT_GE(record.fontPixels, 12) << record.text;
        }
        EXPECT_GT(texts, 0);
    }
    static std::string Text(const engine::Handle<ZVText>& label) { return label ? label->text() : "<none>"; }
};

}  // namespace herotest
