#pragma once
// Fixture of the HUD display tests: the controller fixture's game at the menu, the board,
// hero and HUD templates, a main camera, and a battle of Hero01 and
// Hero02 on "Test_Stage" set up and held before its first turn, whose heroes stand on the
// board (put there at once, or through the entrance), so their bars show effects as in play.

#include <string>
#include <vector>

#include "src/battle/controller/CoreGameController.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "src/battle/board/BoardTemplates.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/AnimText.h"
#include "src/battle/presentation/AnimTextGenerator.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/HeroHpScript.h"
#include "src/foundation/Formatting.h"
#include "tests/src/battle/controller/ControllerFixture.h"
#include "tests/support/Require.h"

namespace displaytest {

using TextType = AnimTextGenerator::TextType;

class DisplayFixture : public controllertest::ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag(engine::Camera::kMainCameraTag);
        eye->AddComponent<engine::Camera>();
        RegisterBoardTemplates();
        RegisterHeroTemplates();
        RegisterCoreGameHUDTemplates();
        hud = CoreGameController::instance()->Machinery().Hud();
        generator = AnimTextGenerator::Current();
        ASSERT_NE(generator, nullptr);
    }

    void StartBattle() {
        StartHeldBattle(Parameters("Test_Stage"));
        ASSERT_FALSE(controller->State().gameEnded);
        for (HeroScript* hero : controller->AllHeroes()) hero->gameObject().SetActive(true);
    }
    /// StartBattle, the heroes stepping onto the board as a battle's entrance has them: each
    /// out of its portrait card, into its spawn.
    void StartBattleThroughTheEntrance() {
        StartHeldBattle(Parameters("Test_Stage"));
        ASSERT_FALSE(controller->State().gameEnded);
        RunUntil(
            [&] {
                for (HeroScript* hero : controller->AllHeroes())
                    if (!hero->gameObject().ActiveSelf()) return false;
                return true;
            },
            3);
        for (HeroScript* hero : controller->AllHeroes()) ASSERT_TRUE(hero->gameObject().ActiveSelf()) << hero->HeroId();
    }
    HeroScript& FirstHero() { return *controller->AllHeroes().front(); }
    static HeroHpScript& Bar(HeroScript& hero) {
        return testsupport::Require(hero.heroHpScript.Get(), "the hero made no HP bar");
    }
    void RunSeconds(double seconds) {
        const double end = Now() + seconds;
        while (Now() < end) engine_.Step();
    }
    /// The words of the texts of a kind shown now, oldest first.
    std::vector<std::string> Shown(TextType type) const {
        std::vector<std::string> words;
        if (const AnimTextGenerator::AnimTextPool* pool = generator->Pool(type))
            for (const engine::Handle<AnimText>& text : pool->outsidePoolList)
                if (text) words.push_back(text->Text());
        return words;
    }

    CoreGameHUD* hud = nullptr;
    AnimTextGenerator* generator = nullptr;
};

}  // namespace displaytest
