/*
 * Runs two timed chains in which the end of one tween starts the next step. The portrait banner is
 * filled by BeginBanner, which then hands over to Cross and Leave through completion callbacks;
 * the stage-cleared text nests its whole chain inside OnEnable. The callbacks carry handles
 * instead of raw pointers, because the objects can be removed while a tween or a wait is still
 * running.
 */
#include "src/battle/presentation/BannerPieces.h"

#include <string>
#include <utility>

#include "engine/scene/World.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/model/HeroModel.h"
#include "src/foundation/TweenHelpers.h"

namespace {
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kClearWhite{1, 1, 1, 0};
constexpr const char* kPortraitCollection = "Heroes";

/// The skin of the hero's record in the roster; the battle hero's own without a record.
std::string RecordSkinId(const HeroScript& hero) {
    // A missing model and a hero without a record both fall back to the battle hero's skin.
    const HeroModel* heroes = HeroModel::instance();
    const HeroData* record = heroes ? heroes->GetHeroData(hero.HeroId()) : nullptr;
    return record ? record->SkinID() : hero.SkinID();
}

engine::GameObject* ObjectOf(const engine::Handle<engine::SpriteRenderer>& sprite) {
    return sprite ? &sprite->gameObject() : nullptr;
}
}  // namespace

// ---- the portrait banner ---------------------------------------------------------------------

void PortraitBannerScript::BeginBanner(std::function<void()> endAction, const HeroScript& hero) {
    const std::string& skin = hero.SkinID();
    if (ZVText* label = labelText.Get()) label->SetText("HERO_NAME_" + skin);
    if (ZVText* description = descriptionText.Get()) description->SetText("SKILL_TITLE_" + skin + "_Active");
    bannerFinishAction = std::move(endAction);
    if (engine::SpriteRenderer* portrait = portaitSprite.Get())
        portrait->SetSprite(kPortraitCollection, "iconHero" + RecordSkinId(hero));
    if (engine::SpriteRenderer* background = backgroundColour.Get()) background->color = kWhite;
    if (engine::GameObject* gradient = gradientPs.Get()) gradient->SetActive(true);  // white, as it starts

    engine::GameObject* mover = positionGO.Get();
    if (!mover) return;
    mover->transform().SetLocalPosition(StartPosition);
    // The slide runs on one x axis: from 22 to half the travel distance, then to minus that half,
    // then to -offscreenPositionOffset. With a distance of 4 the stops are 22, 2, -2 and -22.
    ZVTool::MoveToX(mover, onScreenTravelDistance * 0.5f, ENTER_TIME, engine::Ease::Linear, {},
                    [self = engine::Handle<PortraitBannerScript>(this)] {
                        if (PortraitBannerScript* banner = self.Get()) banner->Cross();
                    });
    // This fade ends 0.1 + 0.8 = 0.9 s after the start, while Leave begins at 0.2 s +
    // onScreenTravelTime. A travel time under 0.7 s makes it overlap the flash that Leave starts
    // on the same sprite.
    ZVTool::Fade(ObjectOf(whiteFlashGO), kWhite, kClearWhite, FLASH_FADE_TIME, FLASH_DELAY);
}

void PortraitBannerScript::Cross() {
    ZVTool::MoveToX(positionGO.Get(), -onScreenTravelDistance * 0.5f, onScreenTravelTime, engine::Ease::Linear, {},
                    [self = engine::Handle<PortraitBannerScript>(this)] {
                        if (PortraitBannerScript* banner = self.Get()) banner->Leave();
                    });
}

void PortraitBannerScript::Leave() {
    ZVTool::Fade(ObjectOf(whiteFlashGO), kClearWhite, kWhite, FLASH_BACK_TIME);
    ZVTool::MoveToX(positionGO.Get(), -offscreenPositionOffset, EXIT_TIME, engine::Ease::Linear, {},
                    [self = engine::Handle<PortraitBannerScript>(this)] {
                        PortraitBannerScript* banner = self.Get();
                        if (!banner) return;
                        // The end action runs before the banner is destroyed, so it can still
                        // reach the banner's parts; it must not free the banner itself at once, as
                        // the next line still uses it.
                        if (banner->bannerFinishAction) banner->bannerFinishAction();
                        engine::Destroy(&banner->gameObject());
                    });
}

// ---- the stage-cleared text ------------------------------------------------------------------

void StageClearedAnim::OnEnable() {
    engine::TextRenderer* text = stageClearedText.Get();
    if (!text) return;
    // Only handles to the two objects go into the chain, not `this`, so its later steps never
    // touch this component.
    const engine::Handle<engine::GameObject> owner = gameObject().handle();
    const engine::Handle<engine::GameObject> words = text->gameObject().handle();
    // Pop in, hold and pop out take 0.6 s each, so the owner is destroyed about 1.8 s after it is
    // enabled. Enabling it again starts another chain.
    ZVTool::Scale(&text->gameObject(), {0, 0, 0}, {1, 1, 1}, POP_TIME, engine::Ease::OutBack, {}, [owner, words] {
        ZVTool::ScheduleCallback(
            HOLD_TIME,
            [owner, words] {
                ZVTool::Scale(words.Get(), {1, 1, 1}, {0, 0, 0}, POP_TIME, engine::Ease::InBack, {}, [owner] {
                    if (engine::GameObject* object = owner.Get()) engine::Destroy(object);
                });
            },
            owner.Get());
    });
}
