/*
 * Puts a quest button with a count badge and a small daily progress bar on a menu page, and opens
 * the objectives panel when it is tapped. Build hands the parts to the script, Awake subscribes to
 * the model and waits for the game to load, and Init then either draws the button or hides it
 * until objectives unlock. Redraws go through UpdateButton, which reads the model afresh and keeps
 * no copy of counts or progress.
 */
#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/features/events/EventPanelParts.h"
#include "src/features/events/objectives/ObjectiveModel.h"
#include "src/features/events/objectives/ObjectivesPanel.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/events/EventPanels.h"

// The panel's texts, id lists and tabs are filled by Init, so it has to follow a successful Open.
// When Open gives null, nothing is initialised and the caller gets the null.
Objectives::ObjectivesPanel* EventPanels::CreateObjectivePanel() {
    auto* panel = PanelModel::Open<Objectives::ObjectivesPanel>(Objectives::ObjectivesPanel::kTemplate);
    if (panel) panel->Init();
    return panel;
}

namespace Objectives {

ObjectivesButton* ObjectivesButton::Build(engine::GameObject& page, engine::Vec2 size) {
    // In the gap between the area strip and the stage list, on the left.
    const float x = -size.x / 2 + 1.1f;
    const float y = size.y / 2 - 6.6f;
    MenuButtonParts parts = BuildMenuButton(page, "ObjectivesButton", x, y, bgObjectiveGrey, "iconQuestObjectives", "OBJECTIVES_TITLE");
    // The day's quest-point bar under the button.
    engine::RectTransform& bar = panelparts::Element("DailyBar", *parts.root, {1.5f, 0.3f}, 0, -0.95f);
    panelparts::Sprite(bar, "barBackground");
    engine::RectTransform& fill = panelparts::Element("Fill", bar.gameObject(), {1.44f, 0.24f});
    engine::SpriteRenderer* fillSprite = panelparts::Sprite(fill, "barFillOrange");
    ZVText* progress = panelparts::Label(panelparts::Element("Progress", bar.gameObject(), {1.5f, 0.3f}), 1.4f, 1.8f);

    auto* script = parts.root->AddComponent<ObjectivesButton>();
    script->objectiveButton = engine::Handle<engine::Clickable>(parts.clickable);
    script->notificationBadgeScript = engine::Handle<NotificationBadgeScript>(parts.badge);
    script->background = engine::Handle<engine::SpriteRenderer>(parts.background);
    script->questsText = engine::Handle<ZVText>(parts.caption);
    script->dailyProgressBarGO = bar.gameObject().handle();
    script->dailyProgressBarFill = engine::Handle<engine::SpriteRenderer>(fillSprite);
    script->dailyObjectiveProgressText = engine::Handle<ZVText>(progress);
    // Activated last, once the script holds the handles that Init and UpdateButton read.
    parts.root->SetActive(true);
    return script;
}

void ObjectivesButton::Awake() {
    // This subscription exists before the game has loaded, so UpdateButton may run ahead of Init.
    // It can, because it looks the model up itself and checks its handles.
    if (ObjectiveModel* model = ObjectiveModel::instance())
        changed = model->ObjectivesChangedDelegate.Subscribe([this] { UpdateButton(); });
    gameLoaded = GameSpine::WhenGameLoaded([this] { Init(); });
}

int ObjectivesButton::notificationCount() const {
    const ObjectiveModel* model = ObjectiveModel::instance();
    return model ? model->NumberCollectibleObjectives() : 0;
}

// Wires the tap first, then chooses the state: drawn at once when daily or progression objectives
// are unlocked, otherwise hidden until OnObjectivesUnlocked shows and redraws it.
void ObjectivesButton::Init() {
    if (objectiveButton)
        clicked = objectiveButton->onClick.Subscribe([] {
            AudioManager::PlayOneSound(SoundEnum::TapButton1);
            EventPanels::CreateObjectivePanel();
        });
    ObjectiveModel* model = ObjectiveModel::instance();
    if (model && model->CanObjectivesUnlock()) {
        UpdateButton();
        return;
    }
    if (model)
        unlocked = model->OnObjectivesUnlocked.Subscribe([this] {
            gameObject().SetActive(true);
            unlocked.Reset();
            UpdateButton();
        });
    gameObject().SetActive(false);
}

// The count covers claimable objectives of every type, so a progression or trait reward turns the
// background orange too: 0 gives grey, 1 or more orange.
void ObjectivesButton::UpdateButton() {
    const int count = notificationCount();
    if (NotificationBadgeScript* badge = notificationBadgeScript.Get()) badge->SetHighPriorityNotificationCount(count);
    if (engine::SpriteRenderer* sprite = background.Get()) sprite->SetSprite("UI", count < 1 ? bgObjectiveGrey : bgObjectiveOrange);
    SetDailyBar();
}

void ObjectivesButton::SetDailyBar() {
    const ObjectiveModel* model = ObjectiveModel::instance();
    const ObjectiveData* daily = nullptr;
    if (model) {
        // The words are the outer loop so that preference beats list order: with a
        // CompleteObjectives entry listed before a DailyRewards one, the DailyRewards one is still
        // chosen.
        for (const char* word : {"DailyRewards", "CompleteObjectives"}) {
            for (const auto& objective : model->AllObjectiveData())
                if (objective->RequirementType == word) {
                    daily = objective.get();
                    break;
                }
            if (daily) break;
        }
    }
    engine::GameObject* bar = dailyProgressBarGO.Get();
    if (!daily) {
        if (bar) bar->SetActive(false);
        // Having no such objective is normal while dailies are locked, so it is logged only when
        // they are unlocked.
        if (model && model->CanDailyUnlock()) ZVDebug::LogError("Daily reward object is null when daily objectives are unlocked");
        return;
    }
    if (ZVText* text = dailyObjectiveProgressText.Get())
        text->SetText(ZVTool::FormatLargeNumber(daily->Progress) + "/" + ZVTool::FormatLargeNumber(daily->RequirementAmount));
    if (bar) bar->SetActive(!daily->IsClaimed);
    if (engine::SpriteRenderer* fill = dailyProgressBarFill.Get()) {
        // Progress 30 of 120 fills 0.25 and 150 of 120 is clamped to a full bar; a requirement of
        // 0 counts as full, which avoids the division. The text above keeps the unclamped
        // progress.
        const double fraction = daily->RequirementAmount > 0 ? daily->Progress / daily->RequirementAmount : 1.0;
        SetBarFill(*fill, float(std::clamp(fraction, 0.0, 1.0)));
        fill->color = yellowBarFill;
    }
}

}  // namespace Objectives
