/*
 * Plays a banner when its battle event is raised and builds the banner's objects. Each new game
 * subscribes the event that matches the banner type, and the game's end drops it. The animation is
 * a chain in which each step starts the next: stretch to a thin line, open up, relax, flatten,
 * then fade and switch off. The steps share the container, the sprites and the text, and reach the
 * script through a handle in case it is gone by then.
 */
#include "src/battle/presentation/StageBannerScript.h"

#include <string>

#include "engine/scene/World.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/presentation/BannerParts.h"
#include "src/foundation/TweenHelpers.h"

namespace {
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kNoLight{0, 0, 0, 1};
constexpr engine::Color kNoLightClear{0, 0, 0, 0};
}  // namespace

void StageBannerScript::Awake() {
    if (engine::GameObject* box = container.Get()) box->SetActive(false);
    CoreGameController* controller = BattleLink::Of(*this);
    if (!controller) return;
    // These two subscriptions stay for the script's life, while the banner's own event is taken
    // anew for each battle.
    newGame = controller->Events().OnNewGame.Subscribe([this] { RegisterDelegates(); });
    gameEnd = controller->Events().OnGameEnd.Subscribe([this] { UnregisterDelegates(); });
}

// A banner type other than these two subscribes nothing and so never plays by an event.
void StageBannerScript::RegisterDelegates() {
    CoreGameController* controller = BattleLink::Of(*this);
    if (!controller) return;
    auto play = [this] { PlayIntroAnimation(); };
    if (bannerType == BannerType::FinalWave) bannerEvent = controller->Events().OnFinalWave.Subscribe(play);
    if (bannerType == BannerType::BossFight) bannerEvent = controller->Events().OnBossSpawned.Subscribe(play);
}

// Only stops new plays; an animation already under way runs to its end.
void StageBannerScript::UnregisterDelegates() { bannerEvent.Reset(); }

void StageBannerScript::PlayIntroAnimation() {
    engine::GameObject* box = container.Get();
    if (!box) return;
    // The HUD bar draws in the board's world, so the board's centre needs no conversion.
    CoreGameController* controller = BattleLink::Of(*this);
    if (const StageScript* stage = controller ? controller->State().CurrentStage.Get() : nullptr) {
        const engine::Vec3 centre = stage->CenterStage();
        // Only x and y follow the stage; the container keeps its own z and with it its depth.
        box->transform().SetPosition({centre.x, centre.y, box->transform().Position().z});
    }
    box->SetActive(true);
    // Every play resets scale, text and light, because the previous one left the container flat
    // and the text clear.
    box->transform().SetLocalScale({0, 0, 0});
    if (ZVText* text = finalWaveText.Get()) text->SetColour(whiteClear);
    for (const engine::Handle<engine::SpriteRenderer>& sprite : sprites)
        if (sprite) sprite->addColor = kWhite;
    const engine::Handle<StageBannerScript> self(this);
    // First a line at a tenth of the height grows to full width; then the second tween opens it
    // slightly past full size, to 1.03, which Relax takes back to 1.
    ZVTool::Scale(box, {0, 0.1f, 0}, {1, 0.1f, 0}, STRETCH_TIME, engine::Ease::InQuad, {}, [self] {
        StageBannerScript* banner = self.Get();
        if (!banner || !banner->container) return;
        ZVTool::ScaleTo(banner->container.Get(), {1.03f, 1.03f, 1}, SCALE_TIME, engine::Ease::OutQuad, {}, [self] {
            if (StageBannerScript* live = self.Get()) live->Relax();
        });
    });
}

// The white light fades off the sprites while the text fades in, both over the same time. The
// scale tween alone carries the chain on to ScaleDown.
void StageBannerScript::Relax() {
    for (const engine::Handle<engine::SpriteRenderer>& sprite : sprites)
        ZVTool::FadeAdditiveColor(sprite.Get(), kWhite, kNoLight, RELAX_FADE_TIME);
    if (ZVText* text = finalWaveText.Get()) ZVTool::Fade(&text->gameObject(), whiteClear, kWhite, RELAX_FADE_TIME);
    ZVTool::ScaleTo(container.Get(), {1, 1, 1}, RELAX_TIME, engine::Ease::Linear, {},
                    [self = engine::Handle<StageBannerScript>(this)] {
                        if (StageBannerScript* live = self.Get()) live->ScaleDown();
                    });
}

void StageBannerScript::ScaleDown() {
    if (ZVText* text = finalWaveText.Get()) ZVTool::Fade(&text->gameObject(), kWhite, whiteClear, FADE_TIME);
    ZVTool::ScaleTo(container.Get(), {1, 0, 1}, FADE_TIME, engine::Ease::OutQuad);
    // Hide runs on its own timer, not at the end of the flattening tween, so changing FADE_TIME
    // does not move it.
    ZVTool::ScheduleCallback(
        HIDE_TIME,
        [self = engine::Handle<StageBannerScript>(this)] {
            if (StageBannerScript* live = self.Get()) live->Hide();
        },
        this);
}

void StageBannerScript::Hide() {
    // The first sprite's fade ends the banner; without sprites it stays as it is.
    for (size_t i = 0; i < sprites.size(); ++i) {
        ZVTool::Callback done;
        // One callback is enough, since all the fades have the same length. It captures the
        // container's handle rather than the script, so it can switch the container off even if
        // the script is gone.
        if (i == 0)
            done = [box = container] {
                if (engine::GameObject* live = box.Get()) live->SetActive(false);
            };
        ZVTool::FadeAdditiveColor(sprites[i].Get(), kNoLight, kNoLightClear, HIDE_TIME, 0, false, {}, std::move(done));
    }
}

// ---- template --------------------------------------------------------------------------------

namespace {
constexpr engine::Vec2 kBannerSize{8.6f, 2.2f};
}  // namespace

// Builds the whole banner under an inactive root. The type picks the object name, background
// sprite, text key and script class; a boss banner gets the derived script but is returned through
// the base pointer.
StageBannerScript* BuildStageBanner(engine::Transform& parent, StageBannerScript::BannerType type) {
    const bool boss = type == StageBannerScript::BannerType::BossFight;
    engine::GameObject* root = engine::GameObject::Create(boss ? "BossBanner" : "FinalWaveBanner", &parent);
    root->SetActive(false);  // the script takes its parts as it wakes
    engine::GameObject* box = engine::GameObject::Create("Container", &root->transform());
    box->transform().SetLocalPosition({0, 0, -2});
    box->SetActive(false);  // hidden until its event
    engine::SpriteRenderer* back = bannerparts::Sprite(box->transform(), "Background",
                                                       {"HUD", boss ? "bannerBossPurple" : "bannerFinalWave"},
                                                       kBannerSize, {}, 10);
    ZVText* text = bannerparts::Label(box->transform(), "Text", {0, 0.25f, -0.01f}, 0.75f, 11);
    text->SetText(boss ? "BOSS_FIGHT" : "FINAL_WAVE");
    StageBannerScript* banner = boss ? root->AddComponent<BossBannerScript>() : root->AddComponent<StageBannerScript>();
    banner->bannerType = type;
    banner->container = box->handle();
    banner->finalWaveText = engine::Handle<ZVText>(text);
    banner->sprites = {engine::Handle<engine::SpriteRenderer>(back)};
    // Must stay last: Awake hides the container through the handle assigned above, and would find
    // it empty if the root were switched on earlier.
    root->SetActive(true);
    return banner;
}
