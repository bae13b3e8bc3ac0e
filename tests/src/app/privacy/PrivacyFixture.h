#pragma once
// A game run from its first scene in a fresh data folder, with the templates the consent
// wait needs, and taps on clickable items through the engine's touches.

#include <gtest/gtest.h>

#include <optional>

#include "engine/input/Input.h"
#include "engine/platform/Links.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GDPRPanel.h"
#include "src/ui/GDPRPanelTemplate.h"
#include "src/app/SplashScreen.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace privacytest {

class PrivacyTest : public testing::Test {
protected:
    PrivacyTest() {
        engine::DataFolder::SetPath(data.Path());
        RegisterSplashTemplates();
        RegisterGDPRTemplates();
        engine::Links::ClearRequested();
    }
    ~PrivacyTest() override {
        run.reset();  // its engine writes what the test changed in the preferences
        engine::Links::ClearRequested();
        engine::DataFolder::SetPath({});
    }

    /// Loads the first scene, as main() does.
    void Start() { run.emplace(/*privacyAccepted=*/false); }
    engine::Engine& Engine() { return run->engine; }
    void Frames(int n) { Engine().RunFrames(n); }

    template <class T>
    static std::vector<T*> All() {
        return engine::World::Current().FindObjectsOfType<T>();
    }
    static GDPRPanel* Panel() {
        auto panels = All<GDPRPanel>();
        return panels.empty() ? nullptr : panels.front();
    }

    /// A finger down on the item's centre in one frame and up in the next, where the click lands.
    void Tap(const engine::Clickable& item) {
        auto* rect = item.gameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        engine::Vec2 at = engine::Camera::Main()->WorldToScreenPoint({rect->WorldRect().Center(), 0}).xy();
        engine::Input::Current().InjectTouch(0, engine::TouchPhase::Began, at);
        Engine().Step();
        engine::Input::Current().InjectTouch(0, engine::TouchPhase::Ended, at);
        Engine().Step();
    }

    testsupport::TempFolder data;
    std::optional<testsupport::GameRun> run;
};

}  // namespace privacytest
