/*
 * Fills one stage's row from campaign data, animates its stars and registers the template the row
 * is made from. BuildRow wires the parts once, then Init sets the stage key, the icons, the stars
 * and the callbacks given to the shared BaseStageListItem. Everything later goes back to the model
 * through the stored key. AnimateStarsReceived also relies on that key, so Init has to come first.
 */
#include "src/features/campaign/StageListItem.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/features/store/BaseStageListItem.h"
#include "src/model/MainCampaignModel.h"
#include "src/features/campaign/StageIcon.h"
#include "src/features/campaign/StageListAnimationScript.h"
#include "src/ui/PanelParts.h"
#include "src/features/campaign/CampaignPanels.h"

void StageListItem::Init(const CampaignStageData& stageData, bool isFindMode) {
    // The key is stored first because StageInfo looks the stage up by it.
    stageKey = stageData.StageKey;
    CampaignStageInfo* info = StageInfo();
    if (!info) {
        gameObject().SetActive(false);
        return;
    }
    if (baseStageListItem) {
        // The callbacks capture a copy of the key, not the row or a record pointer, so each call
        // finds the current record. A stage with no record counts as neither completed nor
        // unlocked.
        const CampaignStageKey key = stageKey;
        auto record = [key] { return MainCampaignModel::instance()->GetStageData(key); };
        baseStageListItem->Init(
            stageData,
            {.onClick =
                 [key] {
                     if (CampaignStageInfo* stage = MainCampaignModel::instance()->GetStageInfo(key))
                         CampaignPanels::CreateMainCampaignStagePanel(*stage);
                     AudioManager::PlayOneSound(SoundEnum::TapButton1, AudioGroup::SFX, 1);
                 },
             .isStageCompleted = [record] { const CampaignStageData* data = record(); return data && data->StageCompleted; },
             .isStageUnlocked = [record] { const CampaignStageData* data = record(); return data && data->StageUnlocked; },
             .rewards = info->Rewards,
             .farmRewards = info->FarmRewards,
             .isFindMode = isFindMode});
    }
    if (stageIcon) stageIcon->SetIcons(*info, !stageData.StageUnlocked);
    // Difficulty index 0 gets the white slots, 1 and above the dark ones.
    const engine::Color background = stageKey.DifficultyIndex < 1 ? normalModeStarBGColour : heroicModeStarBGColour;
    for (int i = 0; i < ServerVarsModel::MaxStarsPerStage; ++i) {
        if (size_t(i) < starBG.size() && starBG[size_t(i)]) starBG[size_t(i)]->color = background;
        // Slots count from zero: with 2 stars received, highlights 0 and 1 are on and 2 is off.
        if (size_t(i) < starHighlights.size() && starHighlights[size_t(i)])
            starHighlights[size_t(i)]->gameObject().SetActive(i < stageData.StarsReceived);
    }
}

CampaignStageInfo* StageListItem::StageInfo() const {
    MainCampaignModel* model = MainCampaignModel::instance();
    return model ? model->GetStageInfo(stageKey) : nullptr;
}

engine::Clickable* StageListItem::GetBattleButton() const {
    return baseStageListItem ? baseStageListItem->GetBattleButton() : nullptr;
}

void StageListItem::SetStarsForAnimation(int starCount) {
    // A negative count is treated as 0, which turns off the whole list. Highlights below the count
    // are left as they are: with 1, slot 0 keeps its state and the later ones go dark.
    for (size_t i = size_t(std::max(starCount, 0)); i < starHighlights.size(); ++i)
        if (starHighlights[i]) starHighlights[i]->gameObject().SetActive(false);
}

void StageListItem::AnimateStarsReceived(std::function<void()> animationComplete) {
    // The row and the callback are passed as parameters, not captured. A coroutine copies its
    // parameters into its own frame, while captures live in the temporary lambda, which is gone by
    // the time the wait ends.
    StartRoutine([](StageListItem* self, std::function<void()> done) -> engine::Routine {
        const CampaignStageData* data = MainCampaignModel::instance()->GetStageData(self->stageKey);
        // Without a record there are no stars to light, but the routine still waits and reports
        // completion, so a caller that waits for the callback is not left hanging.
        const int stars = data ? data->StarsReceived : 0;
        self->SetStarsForAnimation(0);
        // There is no wait inside the loop, so the stars light up together.
        for (int i = 0; i < stars; ++i) {
            if (size_t(i) < self->starHighlights.size() && self->starHighlights[size_t(i)])
                self->starHighlights[size_t(i)]->gameObject().SetActive(true);
            if (size_t(i) < self->starHighlightPS.size() && self->starHighlightPS[size_t(i)]) {
                self->starHighlightPS[size_t(i)]->gameObject().SetActive(true);
                self->starHighlightPS[size_t(i)]->Play();
            }
        }
        co_await engine::WaitSeconds(kStarAnimationTime);
        // Only the particle objects are switched off; the highlights stay lit.
        for (const auto& particles : self->starHighlightPS)
            if (particles) particles->gameObject().SetActive(false);
        if (done) done();
    }(this, std::move(animationComplete)));
}

// ---- the template -------------------------------------------------------------------------

namespace {

using engine::GameObject;
using engine::Vec2;
using panelparts::Element;

constexpr Vec2 kRow{9.8f, 2.3f};
constexpr float kIcon = 1.7f, kStar = 0.5f;

void BuildStars(GameObject& row, StageListItem& item) {
    const int count = std::max(ServerVarsModel::MaxStarsPerStage, 3);
    for (int i = 0; i < count; ++i) {
        // Under the stage's icon, centred on it.
        const float x = -kRow.x / 2 + 0.3f + kIcon / 2 + (float(i) - float(count - 1) / 2) * (kStar + 0.05f);
        engine::RectTransform& slot = Element(("Star" + std::to_string(i)).c_str(), row, {kStar, kStar}, x, -kRow.y / 2 + 0.3f);
        slot.transform().SetLocalPosition({0, 0, 6 * panelparts::kFrontZ});
        item.starBG.emplace_back(panelparts::Sprite(slot, "iconStarEmpty"));
        engine::RectTransform& lit = Element("Highlight", slot.gameObject(), {kStar, kStar});
        item.starHighlights.emplace_back(panelparts::Sprite(lit, "iconStar"));
        GameObject* burst = GameObject::Create("Particles", &lit.transform());
        auto* particles = burst->AddComponent<engine::ParticleSystem>();
        particles->playOnAwake = false;
        burst->SetActive(false);
        // The three lists grow together, so one index means the same star in each of them.
        item.starHighlightPS.emplace_back(particles);
    }
}

GameObject* BuildRow(engine::Transform* parent) {
    GameObject* root = GameObject::Create("StageListItem", parent);
    // The root stays inactive until every part is attached and wired.
    root->SetActive(false);
    engine::RectTransform::On(*root).SetSizeDelta(kRow);
    auto* element = root->AddComponent<engine::LayoutElement>();
    element->preferredWidth = kRow.x;
    element->preferredHeight = kRow.y;
    auto* item = root->AddComponent<StageListItem>();
    BaseStageListItem* row = BaseStageListItem::Build(*root, kRow);
    item->baseStageListItem = engine::Handle<BaseStageListItem>(row);
    // The icon hangs on the shared row's background, so BaseStageListItem must be built before it.
    GameObject& background = row->defaultBGSprite->gameObject();
    item->stageIcon = engine::Handle<StageIcon>(StageIcon::Build(background, kIcon, -kRow.x / 2 + 0.3f + kIcon / 2, 0.25f));
    BuildStars(*root, *item);
    StageListAnimationScript::Build(*root, kRow);
    root->SetActive(true);
    return root;
}

}  // namespace

void StageListItem::RegisterTemplate() { engine::Templates::Register(kTemplate, BuildRow); }
