/*
 * Runs the battle's opening banner from the choice of its texts to its cleanup. A new game clears
 * the previous run, asks TextsFor for the two lines and, unless both are empty, switches the
 * container on and starts Play. Play waits, then hands over to a chain of tween callbacks in which
 * the end of one step starts the next, and the last one calls Hide. As a run lives first in a
 * routine and then in tweens, Hide stops both.
 */
#include "src/battle/presentation/CoreGameIntroAnimation.h"

#include <utility>

#include "src/app/GameParameterTags.h"
#include "src/app/LocalizationModel.h"
#include "src/model/GauntletModel.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/presentation/BannerParts.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/GameType.h"
#include "src/foundation/TweenHelpers.h"
#include "src/ui/TournamentTexts.h"

namespace {

using Tags = GameParameterTags;

constexpr engine::Color kWhite{1, 1, 1, 1};
/// Black with full alpha: an additive colour that adds nothing.
constexpr engine::Color kNoLight{0, 0, 0, 1};
/// "3 - 7: name", the numbers set off by thin spaces.
constexpr std::string_view kStageLineFormat = "{0}\u2009-\u2009{1}: {2}";

}  // namespace

// Picks the lines by game type. A missing type tag reads as None, which has no case of its own and
// so gets the campaign lines. The event and gauntlet branches return empty lines when their model
// or stage data is absent, and OnNewGame then shows no banner.
CoreGameIntroAnimation::Lines CoreGameIntroAnimation::TextsFor(const StageRef& stageRef,
                                                               const engine::Dictionary& gameParameters) {
    const auto type = GameType(ZVTool::GetValueOrDefault(Tags::GameTypeTag, gameParameters, int(GameType::None)));
    switch (type) {
        case GameType::Dungeon:
        case GameType::Tutorial:  // the tutorial's board is no campaign stage; it opens on its own scenes
            return {};
        case GameType::Tournament:
            // The stage line stays empty; the banner still shows, because OnNewGame gives up only
            // when both lines are empty.
            return {TournamentTexts::GetLocalizedCurrentTournamentName(), {}};
        case GameType::GeneralizedEvent: {
            const GeneralizedEventModel* events = GeneralizedEventModel::instance();
            const auto chapter = ZVTool::GetValueOrDefault<std::shared_ptr<GeneralizedEvents::GeneralizedEventChapterInfo>>(
                Tags::ChapterInfo, gameParameters, nullptr);
            const auto stage = ZVTool::GetValueOrDefault<std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo>>(
                Tags::StageInfo, gameParameters, nullptr);
            if (!events || !chapter || !stage) return {};
            return {events->GetLocalizedChapterName(*chapter), events->GetLocalizedStageName(*stage)};
        }
        case GameType::Gauntlet: {
            const GauntletModel* gauntlet = GauntletModel::instance();
            const GauntletStageNodeInfo* node = gauntlet ? gauntlet->CurrentStageNodeInfo() : nullptr;
            if (!gauntlet || !node) return {};
            return {ZVTool::Format(LocalizationModel::GetLocalizedString("TIER"), gauntlet->CurrentGauntletTierLocalized()),
                    GauntletModel::GetLocalizedGauntletNodeName(*node, true)};
        }
        default:
            break;
    }
    // The stage key and the shown numbers count from 1, the area key from 0: areaIndex 2 with
    // index 6 looks up STAGE_NAME_3_7 and AREA_2 and shows 3 and 7.
    const int areaIndex = stageRef.areaIndex;
    const int area = areaIndex + 1;
    const int stage = stageRef.index + 1;
    // The intro names a stage by its numbers; the campaign map keys the same names by the stage id.
    const std::string id = "STAGE_NAME_" + std::to_string(area) + "_" + std::to_string(stage);
    // A localized name may itself use {0} and {1} for area and stage. The key holds no
    // placeholders, so a lookup that hands the key back passes through Format unchanged, and the
    // comparison with id below then chooses the generic STAGE_NAME line.
    const std::string name = ZVTool::Format(LocalizationModel::GetLocalizedString(id, true), area, stage);
    Lines lines;
    lines.world = LocalizationModel::GetLocalizedString("AREA_" + std::to_string(areaIndex));
    lines.stage = name == id ? ZVTool::Format(LocalizationModel::GetLocalizedString("STAGE_NAME"), area, stage)
                             : ZVTool::Format(kStageLineFormat, area, stage, name);
    return lines;
}

void CoreGameIntroAnimation::Awake() {
    Hide();
    CoreGameController* battle = BattleLink::Of(*this);
    if (!battle) return;
    cgc = engine::Handle<CoreGameController>(battle);
    newGame = battle->Events().OnNewGame.Subscribe([this] { OnNewGame(); });
    gameEnd = battle->Events().OnGameEnd.Subscribe([this] { Hide(); });
}

bool CoreGameIntroAnimation::IsShowing() const { return container && container->ActiveSelf(); }

void CoreGameIntroAnimation::OnNewGame() {
    // A new game can arrive while the last banner is still running; its pending steps would
    // otherwise act on the new one.
    Hide();
    if (!cgc) return;
    const Lines lines = TextsFor(cgc->State().Stage, cgc->GameParameters());
    if (lines.world.empty() && lines.stage.empty()) return;
    if (engine::GameObject* banner = container.Get()) banner->SetActive(true);
    if (ZVText* world = worldZVText.Get()) world->SetText(lines.world);
    if (ZVText* stage = stageZVText.Get()) stage->SetText(lines.stage);
    playing = StartRoutine(Play());
}

// Works at any stage of a run and also when nothing plays. The routine ends once it has started
// the first scale tween, so from then on stopping it changes nothing and the scale, sprite and
// text tweens have to be stopped themselves. Without that, a leftover callback could start the
// next step on a hidden banner.
void CoreGameIntroAnimation::Hide() {
    if (playing.IsValid()) StopRoutine(playing);
    playing = {};
    engine::GameObject* banner = container.Get();
    if (!banner) return;
    ZVTool::StopAnimation(banner);
    for (const auto& sprite : sprites)
        if (sprite) ZVTool::StopAdditiveFade(*sprite);
    for (const auto* text : {&worldZVText, &stageZVText})
        if (ZVText* label = text->Get()) ZVTool::StopFade(&label->gameObject());
    banner->SetActive(false);
}

void CoreGameIntroAnimation::FadeSprites(engine::Color from, engine::Color to, float duration,
                                         std::function<void()> onFirstDone) {
    // The callback goes to the first live sprite alone, so it runs once however many sprites fade
    // together. With no live sprite it is not called.
    bool first = true;
    for (const auto& sprite : sprites) {
        if (!sprite) continue;
        ZVTool::FadeAdditiveColor(sprite.Get(), from, to, duration, 0, false, {},
                                  first ? std::move(onFirstDone) : std::function<void()>{});
        first = false;
    }
}

void CoreGameIntroAnimation::FadeTexts(engine::Color from, engine::Color to, float duration) {
    for (const auto* text : {&worldZVText, &stageZVText})
        if (ZVText* label = text->Get()) ZVTool::Fade(&label->gameObject(), from, to, duration);
}

engine::Routine CoreGameIntroAnimation::Play() {
    engine::GameObject* banner = container.Get();
    if (!banner) co_return;
    for (const auto* text : {&worldZVText, &stageZVText})
        if (ZVText* label = text->Get()) label->SetColour(whiteClear);
    // The container is already active, so the zero scale keeps the band out of sight during the
    // delay. The texts stay transparent longer, until the band has sprung open.
    banner->transform().SetLocalScale({0, 0, 0});
    co_await engine::WaitSeconds(kStartDelay);

    // A thin white line opens from the centre, springs past full width and settles while the
    // colours come in, flashes white and fades away; each step starts as the one before ends.
    for (const auto& sprite : sprites)
        if (sprite) sprite->addColor = kWhite;
    // The callbacks below may outlive this component, so they check the handle before they use it.
    const engine::Handle<CoreGameIntroAnimation> self(this);
    // After the 1.3 s wait the steps take 0.15, 0.15, 1.5, 0.15 and 0.15 s, which makes 3.4 s;
    // changing one duration moves the end of the banner.
    ZVTool::Scale(banner, {0, 0.1f, 0}, {1, 0.1f, 0}, 0.15f, engine::Ease::InQuad, {}, [self, banner] {
        if (!self) return;
        ZVTool::ScaleTo(banner, {1.03f, 1.03f, 1}, 0.15f, engine::Ease::OutQuad, {}, [self, banner] {
            if (!self) return;
            self->FadeSprites(kWhite, kNoLight, 0.375f);
            self->FadeTexts(whiteClear, kWhite, 0.375f);
            // This slow settle doubles as the hold: the colour fades started with it end after
            // 0.375 s, which leaves 1.125 s to read the lines.
            ZVTool::ScaleTo(banner, {1, 1, 1}, 1.5f, engine::Ease::Linear, {}, [self] {
                if (!self) return;
                self->FadeSprites(kNoLight, kWhite, 0.15f, [self] {
                    // Both colours are white and differ in alpha alone. The texts clear during the
                    // flash before this, so they are gone 0.15 s ahead of the band.
                    if (self) self->FadeSprites(kWhite, whiteClear, 0.15f, [self] {
                        if (self) self->Hide();
                    });
                });
                self->FadeTexts(kWhite, whiteClear, 0.15f);
            });
        });
    });
}

// The component sits on the root and switches the container beneath it, so hiding the banner does
// not deactivate the object that listens for the next battle. The parts are assigned after
// AddComponent; a Hide that runs before then finds no container and does nothing.
CoreGameIntroAnimation* BuildIntroBanner(engine::Transform& parent) {
    engine::GameObject* root = engine::GameObject::Create("Intro Banner", &parent);
    engine::GameObject* banner = engine::GameObject::Create("Container", &root->transform());
    engine::Transform& b = banner->transform();
    engine::SpriteRenderer* band = bannerparts::Sprite(b, "Band", {"HUD", "bannerHeader"}, {10.8f, 2.2f}, {}, 1);
    ZVText* world = bannerparts::Label(b, "WorldText", {0, 0.42f, -0.01f}, 0.42f, 2);
    ZVText* stage = bannerparts::Label(b, "StageText", {0, -0.3f, -0.01f}, 0.6f, 2);
    for (ZVText* label : {world, stage}) {
        label->skipLocalization = true;  // the lines come localized
        label->SetWidth(10);             // one line across the band
    }
    auto* intro = root->AddComponent<CoreGameIntroAnimation>();
    intro->worldZVText = engine::Handle<ZVText>(world);
    intro->stageZVText = engine::Handle<ZVText>(stage);
    intro->container = engine::Handle<engine::GameObject>(banner);
    intro->sprites = {engine::Handle<engine::SpriteRenderer>(band)};
    banner->SetActive(false);  // hidden until a battle opens, even before the HUD first wakes
    return intro;
}
