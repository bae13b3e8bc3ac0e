// The world map's area strip: the toggle's look and visibility, the area tints, the banners
// (stars, the next boss, the next heroic goal) and the strip's scroll to the selected area.

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/features/campaign/StageIcon.h"
#include "src/features/campaign/WorldMapPanel.h"
#include "src/features/campaign/WorldSwitchScripts.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"

namespace {

// A handle that is not set or no longer resolves is skipped, so an area may lack some of its
// parts.
void Show(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
// Switches the component's whole game object, not just the component, so its children go with it.
template <class T>
void Show(const engine::Handle<T>& component, bool active) {
    if (component) component->gameObject().SetActive(active);
}
void SetSprite(const engine::Handle<engine::SpriteRenderer>& sprite, const std::string& name) {
    if (sprite) sprite->SetSprite(panelparts::kSpriteCollection, name);
}
// For finished text such as "12 / 30": the flag is set before the text so that it is not looked up
// as a localization key.
void SetRawText(const engine::Handle<ZVText>& label, const std::string& text) {
    if (!label) return;
    label->skipLocalization = true;
    label->SetText(text);
}

// The banner sprites of a difficulty: glow, frame, ribbon.
struct BannerLook {
    const char* glow;
    const char* frame;
    const char* ribbon;
};
constexpr BannerLook kNormalBanner{"bgMapAreaBannerGlowNormal", "bgMapAreaBannerBackNormal", "bgMapAreaBannerNormal"};
constexpr BannerLook kHeroicBanner{"bgMapAreaBannerGlowHeroic", "bgMapAreaBannerBackHeroic", "bgMapAreaBannerHeroic"};

void SetBannerLook(AreaParts& parts, const BannerLook& look) {
    SetSprite(parts.areaBannerBackGlow, look.glow);
    SetSprite(parts.areaBannerFrame, look.frame);
    SetSprite(parts.areaBannerRibbon, look.ribbon);
}

// The number is shown from one and written raw, while the name is a key built from the zero-based
// index: area 0 gives "1" and "AREA_0". Localization is switched back on for the name in case the
// label was last used for raw text.
void SetNameTexts(AreaParts& parts, int area) {
    SetRawText(parts.areaBannerAreaNameText, std::to_string(area + 1));
    if (parts.areaBannerAreaNumText) {
        parts.areaBannerAreaNumText->skipLocalization = false;
        parts.areaBannerAreaNumText->SetText("AREA_" + std::to_string(area));
    }
}

}  // namespace

// ---- the toggle ---------------------------------------------------------------------------

void WorldMapPanel::UpdateToggleLook() {
    const bool heroic = lastSelectedDifficultyEnum == DifficultyType::Heroic;
    if (difficultyToggleText) difficultyToggleText->SetText(heroic ? "HEROIC" : "NORMAL");
    SetSprite(difficultyToggleBannerSprite, heroic ? "bgMapModeBannerHeroic" : "bgMapModeBannerNormal");
    if (worldSwitchVisualsScript) worldSwitchVisualsScript->SwitchWorld(int(lastSelectedDifficultyEnum));
    if (worldSwitchButtonScript) worldSwitchButtonScript->SetMode(int(lastSelectedDifficultyEnum));
}

void WorldMapPanel::UpdateToggleVisibility() {
    // The toggle appears once the first stage of the first area is open on difficulty 1; until
    // then there is nothing to switch to.
    if (difficultyToggleButton) difficultyToggleButton->gameObject().SetActive(IsStageUnlocked(0, 1, 0));
}

// ---- tints and banners --------------------------------------------------------------------

void WorldMapPanel::SetAreaLockedSprite() {
    // The tints follow the panel's difficulty, whereas the banners redrawn at the end follow the
    // model's SelectedDifficultyIndex. Both must already agree when this is called. Areas at or
    // past MaxAreaIndex count as locked and get the locked colour.
    const int difficulty = int(lastSelectedDifficultyEnum);
    for (size_t i = 0; i < areas.size(); ++i)
        if (areas[i].areaSprites)
            areas[i].areaSprites->color = IsStageUnlocked(int(i), difficulty, 0) ? engine::Color::White() : lockedAreaColour;
    SetAreaBannerIcon();
}

// Works in layers, each overriding the one before: the plain banner of every area in range, then
// the next heroic goal, then the selected area. ShowAreaBanner hides the top section and the star
// bar, so running it after the later layers would wipe them out.
void WorldMapPanel::SetAreaBannerIcon() {
    if (!mainCampaignModel) return;
    const int limit = AreaLimit();
    for (int i = 0; i < limit; ++i) {
        AreaParts& parts = areas[size_t(i)];
        if (i >= int(areaList.size())) {
            Show(parts.areaBannerGO, false);
            Show(parts.areaBannerTopSectionGO, false);
        } else {
            ShowAreaBanner(i, parts, !IsStageUnlocked(i, mainCampaignModel->SelectedDifficultyIndex, 0));
        }
    }
    // Areas beyond the limit lose their banners. The limit is raised to zero before the cast, as a
    // negative one would turn into a huge index and skip the loop.
    for (size_t i = size_t(std::max(limit, 0)); i < areas.size(); ++i) {
        Show(areas[i].areaBannerGO, false);
        Show(areas[i].areaBannerTopSectionGO, false);
    }
    if (mainCampaignModel->SelectedDifficultyIndex > 0) ShowHeroicGoalBanner();
    // The selected area comes last: it keeps the texts and icon set above but gains the top
    // section and glow and loses the lock. A selection outside the map leaves the other banners as
    // they are.
    const int selected = mainCampaignModel->SelectedAreaIndex;
    if (selected < 0 || size_t(selected) >= areas.size()) return;
    AreaParts& chosen = areas[size_t(selected)];
    Show(chosen.areaBannerGO, true);
    Show(chosen.areaBannerTopSectionGO, true);
    Show(chosen.areaBannerEnemyIcon, true);
    Show(chosen.areaBannerBackGlow, true);
    Show(chosen.areaBannerLockedIcon, false);
    if (chosen.areaBannerGO) chosen.areaBannerGO->transform().SetLocalScale({1, 1, 1});
}

void WorldMapPanel::ShowAreaBanner(int area, AreaParts& parts, bool locked) {
    const int difficulty = mainCampaignModel->SelectedDifficultyIndex;
    Show(parts.areaBannerGO, true);
    Show(parts.areaBannerTopSectionGO, false);
    Show(parts.areaBannerLockedIcon, locked);
    Show(parts.areaBannerEnemyIcon, !locked);
    Show(parts.starProgressGO, false);
    Show(parts.starBarBack, false);
    SetBannerLook(parts, difficulty != 0 ? kHeroicBanner : kNormalBanner);
    // The search for the next boss starts at the last completed stage, or at the area's first
    // stage when none is completed. If no boss lies ahead, the area's final stage stands in for
    // it.
    const CampaignStageData* completed = mainCampaignModel->GetLastStageCompletedInArea(area, difficulty);
    const CampaignStageKey from = completed ? completed->StageKey : CampaignStageKey{area, difficulty, 0};
    const CampaignStageInfo* boss = mainCampaignModel->GetNextBossStage(from);
    if (!boss) {
        const int last = mainCampaignModel->GetFinalStageIndex(area, difficulty);
        boss = mainCampaignModel->GetStageInfo(area, difficulty, last);
    }
    if (!boss) return;
    const std::string sprite = StageIcon::ENEMY_ICON_PREFIX + boss->EnemyDisplayIcon;
    // A missing enemy sprite is logged and replaced by the default icon, so the banner does not go
    // without one.
    const bool exists = engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(panelparts::kSpriteCollection, sprite));
    if (!exists) engine::Log::Error("Sprite not found in collection: " + sprite);
    SetSprite(parts.areaBannerEnemyIcon, exists ? sprite : StageIcon::kDefaultEnemyIcon);
    SetNameTexts(parts, area);
    // The maximum covers the stages up to and including the boss, not the whole area. With 3 stars
    // per stage and a boss at index 4, it reads "n / 15".
    SetRawText(parts.areaBannerStarText,
               std::to_string(mainCampaignModel->GetStarsReceived(area, difficulty)) + " / " +
                   std::to_string(ServerVarsModel::MaxStarsPerStage * (boss->StageKey.StageIndex + 1)));
}

void WorldMapPanel::ShowHeroicGoalBanner() {
    const int difficulty = mainCampaignModel->SelectedDifficultyIndex;
    const int next = lastUnlockedAreaIndex + 1;
    // Nothing is left to aim for once the last usable area is open. With 12 areas and a
    // MaxAreaIndex of 10, index 9 stops here, while index 8 goes on to show area 9.
    // lastUnlockedAreaIndex must be current, which is the work of SetNewAreaInfo.
    if (lastUnlockedAreaIndex >= std::min(int(areaList.size()), ServerVarsModel::MaxAreaIndex) - 1) return;
    if (size_t(next) >= areas.size() || !mainCampaignModel->GetStageInfo(next, difficulty, 0)) return;
    const AreaInfo* area = mainCampaignModel->GetAreaInfo(next);
    if (!area) return;
    AreaParts& parts = areas[size_t(next)];
    Show(parts.areaBannerGO, true);
    Show(parts.areaBannerTopSectionGO, true);
    Show(parts.areaBannerLockedIcon, true);
    Show(parts.areaBannerEnemyIcon, false);
    SetNameTexts(parts, next);
    const int stars = mainCampaignModel->GetTotalStarsReceivedInMainCampaign();
    const int required = area->HeroicUnlockStarRequirement;
    Show(parts.starProgressGO, true);
    Show(parts.starBarBack, true);
    // The bar is filled by scaling its x alone: 45 of 60 stars give 0.75, and a surplus stays at
    // 1. A requirement of zero counts as met, which also avoids dividing by it.
    if (parts.starProgressGO) {
        const float fill = required > 0 ? std::clamp(float(stars) / float(required), 0.0f, 1.0f) : 1.0f;
        const engine::Vec3 scale = parts.starProgressGO->transform().LocalScale();
        parts.starProgressGO->transform().SetLocalScale({fill, scale.y, scale.z});
    }
    SetRawText(parts.areaBannerStarText, std::to_string(stars) + " / " + std::to_string(required));
    SetBannerLook(parts, kHeroicBanner);
}

// ---- the strip's scroll -------------------------------------------------------------------

float WorldMapPanel::AreaScrollTarget() const {
    // Returns a normalized position from 0 to 1. The last usable button marks the far end, so
    // areas past MaxAreaIndex do not stretch the range. A negative selectedArea becomes a huge
    // size_t and fails the bounds check before it can index the list.
    const int last = std::min(int(areas.size()), ServerVarsModel::MaxAreaIndex) - 1;
    engine::RectTransform* view = worldScrollRect ? worldScrollRect->ViewRect() : nullptr;
    const bool haveButtons = last > 0 && size_t(selectedArea) < areas.size() && areas[0].AreaButton &&
                             areas[size_t(last)].AreaButton && areas[size_t(selectedArea)].AreaButton;
    float target = 0;
    if (view && haveButtons) {
        const float first = areas[0].AreaButton->transform().Position().x;
        const float end = areas[size_t(last)].AreaButton->transform().Position().x;
        const float at = areas[size_t(selectedArea)].AreaButton->transform().Position().x;
        // Places the selected button about a fifth of the view's width in from the edge. With
        // buttons from x 0 to 40, the selected one at 20 and a view 10 wide, this gives (20 - 2 -
        // 0) / 40 = 0.45. Only differences of positions count, so the strip's current scroll
        // cancels out. The first area comes out negative and is clamped to 0.
        target = end != first ? (at - 0.2f * view->WorldRect().width - first) / (end - first) : 0;
    } else {
        // Without usable buttons the areas are taken as evenly spaced: area 3 of 7 gives 3 / 6 =
        // 0.5.
        const int highlights = std::min(int(areas.size()), ServerVarsModel::MaxAreaIndex) - 1;
        target = highlights > 0 ? float(selectedArea) / float(highlights) : 0;
    }
    return std::clamp(target, 0.0f, 1.0f);
}

void WorldMapPanel::StartAreaScroll(bool snapToPosition) {
    // The running scroll is stopped first, otherwise two routines would write different positions
    // to the strip in the same frames.
    StopRoutine(scrollAreaCoroutine);
    scrollAreaCoroutine = StartRoutine(SetAreaScrollPosition(this, snapToPosition));
}

engine::Routine WorldMapPanel::SetAreaScrollPosition(WorldMapPanel* self, bool snapToPosition) {
    engine::ScrollRect* strip = self->worldScrollRect.Get();
    if (!strip) co_return;
    // The target is fixed at the start; selecting another area during the scroll has no effect on
    // it until StartAreaScroll runs again.
    const float target = self->AreaScrollTarget();
    if (snapToPosition) {
        strip->SetHorizontalNormalizedPosition(target);
        co_return;
    }
    const float start = strip->HorizontalNormalizedPosition();
    // The time grows with the distance, within limits: a move of 0.4 takes 0.2 seconds, a tiny one
    // still 0.15, and the full strip 0.3 instead of 0.5.
    const float duration = std::clamp(std::abs(start - target) * 0.5f, 0.15f, 0.3f);
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::WaitFrames(1);
        elapsed += engine::Time::Current().DeltaTime();
        // Progress is capped at 1, so a long last frame lands on the target and does not
        // overshoot.
        strip->SetHorizontalNormalizedPosition(start + (target - start) * std::clamp(elapsed / duration, 0.0f, 1.0f));
    }
}
