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
#include "tests/src/ui/heroes/HeroScreenFixture.h"

namespace herotest {

class HeroPanels : public testsupport::HeroScreenTest {
protected:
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
    /// Every text of the frame drawn now is readable at 540 x 960: 12 pixels or more.
    void ExpectReadable() {
        const engine::DrawList& frame = run->engine.renderer().LastFrame();
        int texts = 0;
        for (const engine::DrawRecord& record : frame.records) {
            if (record.kind != engine::DrawKind::Text || record.text.empty()) continue;
            ++texts;
            EXPECT_GE(record.fontPixels, 12) << record.text;
        }
        EXPECT_GT(texts, 0);
    }
    static std::string Text(const engine::Handle<ZVText>& label) { return label ? label->text() : "<none>"; }
};

}  // namespace herotest
