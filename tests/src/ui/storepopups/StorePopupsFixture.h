#pragma once
// Test helper: the store-side popups' fixture, a real game headless in the menus with the
// player's diamonds set at will, the front-most open panel of a class, taps by name, the
// screen saved and texts read.

#include <string>

#include "engine/core/Value.h"
#include "engine/render/Renderer.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/ZVText.h"
#include "src/model/PlayerModel.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"
#include "tests/support/ScreenshotFolder.h"

namespace storepopuptest {

class StorePopups : public testsupport::HeroScreenTest {
protected:
    static PlayerModel& Player() { return *PlayerModel::instance(); }
    void SetDiamonds(int amount) {
        Player().SpendDiamonds(Player().Diamond());
        Player().AddDiamonds(amount);
    }
    void TapNamed(const engine::Component& panel, const std::string& name) { Tap(ButtonNamed(panel.gameObject(), name)); }
    void Screenshot(const std::string& file) {
        auto saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath(file));
        EXPECT_TRUE(saved.Ok()) << saved.Error();
    }
    static std::string Text(const engine::Handle<ZVText>& label) { return label ? label->text() : "<none>"; }
    static std::string Local(const char* id) { return LocalizationModel::GetLocalizedString(id); }
    static engine::Dictionary Json(const char* text) { return engine::Value::FromJson(text).Value().AsDictionary(); }
};

}  // namespace storepopuptest
