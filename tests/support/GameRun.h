#pragma once
// Test helper: one run of the game from its first scene, as main() starts it. The first
// frame loads "PlayScene"; the second creates every declared singleton and loads the game.
// The player has accepted the privacy statement unless the run is asked to be a first start
// (then start-up waits on the consent panel). Like the developers' --tutorials off, no tutorial
// starts by itself unless the run asks for them, so a fresh folder reaches the menus.
// On leaving, the run quits as the application does; the spine's state goes with the engine.

#include "engine/app/Engine.h"
#include "engine/render/InlineSprites.h"
#include "engine/storage/Preferences.h"
#include "src/app/GDPR.h"
#include "src/app/GameController.h"
#include "src/composition/GameRegistrations.h"
#include "src/composition/GameScenes.h"
#include "src/composition/SingletonCatalog.h"
#include "src/foundation/InstanceManager.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/ui/InlineTextSprites.h"

namespace testsupport {

class GameRun {
public:
    enum class Tutorials { Off, On };
    explicit GameRun(bool privacyAccepted = true, Tutorials tutorials = Tutorials::Off) {
        if (privacyAccepted) engine::Preferences::Default().SetInt(std::string(GDPR::kPrivacyAcceptedKey), 1);
        DeclareAllSingletons();
        RegisterGame();
        TutorialModel::OfRun().SetStartsTutorials(tutorials == Tutorials::On);
        InstallInlineTextSprites(textSprites);
        RegisterGameScenes(engine.scenes());
        engine.scenes().LoadScene("LoadingScene");
        engine.scenes().ProcessPendingLoad(engine.world());
    }
    ~GameRun() {
        GameController::isGameQuitting() = true;
        engine.world().Clear();
        InstanceManager::Reset();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// Steps frames until `condition` holds, at most `frameCap` of them; whether it held.
    template <typename Condition>
    bool StepUntil(Condition condition, int frameCap) {
        for (int frame = 0; frame < frameCap; ++frame) {
            if (condition()) return true;
            engine.Step();
        }
        return condition();
    }

    engine::Engine engine;
    engine::InlineSpriteTable textSprites;  // the texts' inline icons, as main() keeps them
};

}  // namespace testsupport
