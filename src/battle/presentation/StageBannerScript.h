#pragma once
// The banner that flashes over the board's centre when a battle's final wave comes up or its
// boss enters. Each banner listens to its own battle event (OnFinalWave or OnBossSpawned)
// from a battle's start (OnNewGame) to its end (OnGameEnd), and plays by itself: it stretches
// open as a white strip, pops, relaxes into its colours while its text fades in, then
// flattens and hides, 1.9 s after the event (ANIMATION_TIME).

#include <vector>

#include "engine/core/Event.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVText.h"

class StageBannerScript : public engine::Component {
public:
    enum class BannerType { None = 0, FinalWave = 1, BossFight = 2 };
    static constexpr float STRETCH_TIME = 0.1f;
    static constexpr float SCALE_TIME = 0.1f;
    static constexpr float RELAX_TIME = 1.5f;
    static constexpr float RELAX_FADE_TIME = 0.15f;
    static constexpr float FADE_TIME = 0.2f;
    static constexpr float ANIMATION_TIME = 1.9f;
    static constexpr float BUFFERED_ANIMATION_TIME = 2.4f;
    /// The hide step's fade, and its start after the scale-down begins.
    static constexpr float HIDE_TIME = 0.1f;

    BannerType bannerType = BannerType::None;
    engine::Handle<ZVText> finalWaveText;
    engine::Handle<engine::GameObject> container;
    std::vector<engine::Handle<engine::SpriteRenderer>> sprites;
    engine::Color whiteClear{1, 1, 1, 0};

    /// Starts listening to the banner type's battle event; None listens to nothing.
    virtual void RegisterDelegates();
    virtual void UnregisterDelegates();
    /// Shows the banner at the board's centre and plays its sequence (see the class comment).
    void PlayIntroAnimation();

protected:
    void Awake() override;

private:
    void Relax();
    void ScaleDown();
    void Hide();

    engine::Subscription newGame;
    engine::Subscription gameEnd;
    engine::Subscription bannerEvent;
};

/// The boss fight's banner: a stage banner of its own look, with no behaviour of its own.
class BossBannerScript : public StageBannerScript {};

/// Builds the banner of `type` under `parent` (the boss fight's as a BossBannerScript). O(1).
StageBannerScript* BuildStageBanner(engine::Transform& parent, StageBannerScript::BannerType type);
