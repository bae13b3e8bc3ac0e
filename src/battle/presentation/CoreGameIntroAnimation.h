#pragma once
// The banner that flashes across the middle of the screen as a battle opens (every battle but
// a dungeon's and a tutorial's): a world line (the area, or the tournament, gauntlet tier or event chapter)
// over a stage line. It opens 1.3 s after the new game as a thin white line, springs to full
// size while its colours come in, holds, flashes white and is gone 3.4 s after the start; a
// battle that ends meanwhile hides it at once.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/model/StageRef.h"
#include "src/foundation/ZVText.h"

class CoreGameController;

class CoreGameIntroAnimation : public engine::Component {
public:
    static constexpr float kStartDelay = 1.3f;
    static constexpr engine::Color whiteClear{1, 1, 1, 0};

    /// The banner's two lines for a battle of these parameters; empty lines for a dungeon or a
    /// tutorial, which show no banner.
    struct Lines {
        std::string world;
        std::string stage;
    };
    static Lines TextsFor(const StageRef& stageRef, const engine::Dictionary& gameParameters);

    // ---- parts (from the template) ----
    engine::Handle<ZVText> worldZVText;
    engine::Handle<ZVText> stageZVText;
    engine::Handle<engine::GameObject> container;
    std::vector<engine::Handle<engine::SpriteRenderer>> sprites;

    bool IsShowing() const;

protected:
    void Awake() override;

private:
    void OnNewGame();
    void Hide();
    engine::Routine Play();
    /// Fades every banner sprite's additive colour; `onFirstDone` when the first one's ends.
    void FadeSprites(engine::Color from, engine::Color to, float duration, std::function<void()> onFirstDone = {});
    void FadeTexts(engine::Color from, engine::Color to, float duration);

    engine::Handle<CoreGameController> cgc;
    engine::RoutineHandle playing;
    engine::Subscription newGame, gameEnd;
};

/// The intro banner, hidden, under `parent` at the screen's middle.
CoreGameIntroAnimation* BuildIntroBanner(engine::Transform& parent);
