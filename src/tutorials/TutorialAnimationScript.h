#pragma once
// The opening cutscene of the first tutorial battle: the heroes rest in a meadow, a boss lands,
// a ring of fire turns the meadow into the battlefield, the three heroes are lifted in beams and
// destroyed, the animals flee and the boss escapes. The tutorial battle makes it from its
// template under its own root, listens to IntroAnimationOnClick (every tap, which the cutscene
// itself ignores) and starts it with the release of one of its waits: that release runs once,
// when the boss has escaped or when the cutscene's object goes first, so that the battle never
// waits on a cutscene that is gone. Every delayed step is cancelled with the object.
//
// The three layers of the scene (the boss above, the heroes, the meadow below) play one named
// clip together (IntroClip); each clip is a motion of the layer's pictures of a fixed length.

#include <array>
#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/foundation/ZVEnum.h"

/// The clips the three layers play together.
ZV_ENUM(IntroClip, int, None = 0, IntroAnimLoop, BossEnterStart, BossEnterLand, BossRoar, HeroElevate1, HeroElevate2,
        HeroElevate3, HeroElevateLoop, HeroExplode1, HeroExplode2, HeroExplode3, AnimalEscape, SilenceAfterStormLoop,
        BossEscape1, BossEscape2, EnemyIdleLoop)

class TutorialAnimationScript : public engine::Component {
public:
    static constexpr std::string_view TemplatePath = "Prefabs/Tutorial/TutorialIntroAnimation";
    static constexpr int HeroCount = 3;

    /// Raised on every tap of the cutscene's screen.
    engine::Event<> IntroAnimationOnClick;

    // ---- its parts, set by its template ----
    engine::Handle<engine::SpriteRenderer> screenDimmer, grassTopBG;
    engine::Handle<engine::GameObject> boss, animals, firstPanel, bossPanel, StageMorpher;
    std::array<engine::Handle<engine::GameObject>, HeroCount> heroes;
    engine::Handle<engine::ParticleSystem> RingOfFirePS, HeroEnergyPS, bossLandPS;
    std::array<engine::Handle<engine::ParticleSystem>, HeroCount> heroCaptureBeam, heroExplode;
    engine::Handle<engine::Clickable> backGroundScreen;

    /// Starts the cutscene; `introDone` runs once, at its end or when its object goes first.
    void StartIntro(std::function<void()> introDone);
    /// The three layers play `clip` (looped, or once and then `onComplete`).
    void PlayMainIntroAnimLayers(IntroClip clip, bool loop, std::function<void()> onComplete = {});
    IntroClip CurrentClip() const { return clip_; }
    /// True once the boss has escaped and the cutscene has hidden itself.
    bool Finished() const { return finished_; }

    // The steps of the timeline, in their order.
    void IntroStartLoop();
    void FirstHeroPanel();
    void BossEnter();
    void TransitionTopBG();
    void HeroCapture();
    void HerosDestroy();
    void HerosEnter();
    void BossEscape();

    /// The length of a clip played once, in seconds; 0 for a loop.
    static float ClipSeconds(IntroClip clip);

protected:
    void OnDestroy() override;

private:
    void FitToCamera();
    void After(double seconds, std::function<void()> step);
    void ShowPanel(const engine::Handle<engine::GameObject>& panel, std::function<void()> onComplete);
    void DestroyHero(int k);
    void Finish();

    std::function<void()> introDone_;
    engine::Subscription tapped_;
    IntroClip clip_ = IntroClip::None;
    int clipPlay_ = 0;  // counts plays, so that a clip's end does not act after a later clip began
    bool finished_ = false;
};

/// Registers the cutscene's template.
void RegisterTutorialAnimationTemplate();
