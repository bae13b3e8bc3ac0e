/*
 * Builds the objectives panel and its rows in code and keeps them in step with the model. The
 * panel sorts the model's objectives into id lists by state and type, and draws the current tab's
 * lists into a pool of reused rows. Rows and lists hold ids rather than pointers and look the
 * objective up when they need it, because the model rebuilds its list. A change in the model
 * re-sorts first and then redraws badges, tab and timer. A tap on a row claims its reward or
 * follows its go action, whose result tells the panel whether to close.
 */
#include "src/features/events/objectives/ObjectivesPanel.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/app/LocalizationModel.h"
#include "src/features/campaign/CampaignPanels.h"
#include "src/features/events/EventPanelParts.h"
#include "src/features/events/objectives/ObjectiveModel.h"
#include "src/features/store/RewardItemScript.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/ui/RewardPanelRequest.h"
#include "src/ui/TabNavigator.h"
#include "src/ui/TimerDisplay.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/features/store/StorePanels.h"

namespace Objectives {

namespace {

using panelparts::Element;

// Positions below are measured from the panel's centre, so the top edge is at 7.7 and the list's
// bottom at -7.3 stops 0.4 short of the lower edge.
constexpr engine::Vec2 kPanelSize{9.8f, 15.4f};
constexpr engine::Vec2 kRowSize{9.0f, 2.3f};
constexpr engine::Vec2 kTabSize{2.9f, 1.0f};
/// The list's top under the tabs, or under the daily tab's head row; its bottom.
constexpr float kListTop = 4.8f;
constexpr float kListTopUnderDailyRow = 1.9f;
constexpr float kListBottom = -7.3f;
// How many reward slots a row builds; Display leaves out rewards beyond the tiles it has.
constexpr int kRewardTiles = 2;
constexpr float kCollectBadge = 0.5f;
constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr const char* kRewardTileTemplate = "Moulds/RewardItem";

engine::SpriteRenderer* SpriteOn(engine::GameObject& parent, const char* name, engine::Vec2 size, float x, float y,
                                 std::string_view sprite) {
    return panelparts::Sprite(Element(name, parent, size, x, y), sprite);
}

// Builds one row with placeholder content. The texts, colours, icon and rewards come later from
// Display, which may be called many times on the same row, so what is set here must not be relied
// on afterwards.
engine::GameObject* BuildRow(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("ObjectiveDisplay", parent);
    engine::RectTransform::On(*root).SetSizeDelta(kRowSize);
    auto* layout = root->AddComponent<engine::LayoutElement>();
    layout->preferredHeight = layout->minHeight = kRowSize.y;
    // Kept inactive while it is put together: Awake subscribes to collectButton and
    // objectiveButton, which are filled in further down, and it skips a button whose handle is
    // still empty.
    root->SetActive(false);
    auto* row = root->AddComponent<ObjectiveDisplay>();
    row->paperBG = engine::Handle<engine::SpriteRenderer>(SpriteOn(*root, "Paper", kRowSize, 0, 0, "bgPaperBeige1"));
    engine::GameObject& paper = row->paperBG->gameObject();

    const float left = -kRowSize.x / 2;
    engine::RectTransform& iconRect = Element("Icon", paper, {1.5f, 1.5f}, left + 1.0f, 0.1f);
    row->objectiveButton = engine::Handle<engine::Clickable>(iconRect.gameObject().AddComponent<engine::Clickable>());
    row->objectiveIcon =
        engine::Handle<engine::SpriteRenderer>(SpriteOn(iconRect.gameObject(), "Sprite", {1.4f, 1.4f}, 0, 0, ""));
    row->objectiveIcon->SetSprite("Objective", "iconMainBattle");  // until the row shows its objective
    row->objectiveShardIcon = engine::Handle<engine::SpriteRenderer>(SpriteOn(iconRect.gameObject(), "Shard", {1.4f, 1.4f}, 0, 0, "iconShard"));
    row->checkmarkSprite = SpriteOn(iconRect.gameObject(), "Checkmark", {0.8f, 0.8f}, 0.45f, -0.45f, "iconCheckmarkGreen")->gameObject().handle();

    // The description, over the bar.
    constexpr float kTextX = -1.2f;
    constexpr engine::Vec2 kText{4.2f, 0.9f};
    // The one-line and two-line descriptions take the same place on the paper; Display activates
    // one container and hides the other.
    engine::GameObject& one = Element("Description", paper, kText, kTextX, 0.45f).gameObject();
    row->descriptionContainer = one.handle();
    row->objectiveDescriptionText = engine::Handle<ZVText>(panelparts::Label(engine::RectTransform::On(one), 1.8f, 2.4f));
    engine::GameObject& two = Element("MultiDescription", paper, kText, kTextX, 0.45f).gameObject();
    row->multiDescriptionContainer = two.handle();
    row->objectiveDescriptionTextTop = engine::Handle<ZVText>(panelparts::Label(Element("Top", two, {kText.x, 0.45f}, 0, 0.22f), 1.8f, 2.4f));
    row->objectiveDescriptionTextBottom =
        engine::Handle<ZVText>(panelparts::Label(Element("Bottom", two, {kText.x, 0.45f}, 0, -0.22f), 1.6f, 2.0f));

    // The fill made below is 0.08 smaller than this in both directions, 3.92 by 0.34, which leaves
    // a rim of 0.04 of the outline around it.
    constexpr engine::Vec2 kBar{4.0f, 0.42f};
    row->progressBarOutline = engine::Handle<engine::SpriteRenderer>(SpriteOn(paper, "BarOutline", kBar, kTextX, -0.5f, "barBackground"));
    engine::GameObject& outline = row->progressBarOutline->gameObject();
    // The fill grows from the bar's left end: its pivot sits there.
    engine::RectTransform& fill = Element("BarFill", outline, {kBar.x - 0.08f, kBar.y - 0.08f});
    row->activeProgressBar = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(fill, "barFillOrange"));
    row->progressBarText = engine::Handle<ZVText>(panelparts::Label(Element("BarText", outline, kBar), 1.6f, 2.0f));

    // Reward tiles and the collect button on the right.
    for (int i = 0; i < kRewardTiles; ++i) {
        // Slot centres fall at x 1.55 and 2.6, above the collect button.
        engine::RectTransform& slot = Element(("Reward" + std::to_string(i)).c_str(), paper, {1.0f, 1.0f}, 1.55f + 1.05f * float(i), 0.45f);
        engine::GameObject* tile = engine::Templates::Instantiate(kRewardTileTemplate, &slot.transform());
        // A tile that cannot be made, or that has no RewardItemScript, adds nothing to
        // itemScripts, so that list can be shorter than kRewardTiles. Code that pairs tiles with
        // rewards goes by the list's own size.
        if (!tile) continue;
        tile->transform().SetLocalScale({0.55f, 0.55f, 1});
        if (auto* script = tile->GetComponentInChildren<RewardItemScript>(true)) row->itemScripts.emplace_back(script);
    }
    const panelparts::Button collect = panelparts::MakeButton("CollectButton", paper, {2.0f, 0.8f}, 2.6f, -0.6f, "buttonOrange");
    row->collectButtonContainer = collect.clickable->gameObject().handle();
    row->collectButton = engine::Handle<engine::Clickable>(collect.clickable);
    row->collectButtonSprite = engine::Handle<engine::SpriteRenderer>(collect.sprite);
    row->collectButtonText = engine::Handle<ZVText>(collect.caption);
    row->notificationBadgeScript = engine::Handle<NotificationBadgeScript>(
        panelparts::CountBadge(collect.clickable->gameObject(), kCollectBadge, 0.95f, 0.35f));
    return root;
}

// Lays out the panel's fixed parts and stores handles to them. Anything that depends on the
// player, the server variables or the current tab is left to Init and OnTabSwitch. The parent
// argument is not used: the panel is created without one.
engine::GameObject* BuildPanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("ObjectivesPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<ObjectivesPanel>();
    engine::GameObject& body = panelparts::BuildPanelFrame(*root, *panel, kPanelSize).gameObject();
    const float top = kPanelSize.y / 2;

    auto* tabs = body.AddComponent<TabNavigator>();
    panel->tabNavigator = engine::Handle<TabNavigator>(tabs);
    const float tabY = top - kPaperTabRowBelowTop;
    // SetTabBadges pairs the navigator's buttons 0, 1 and 2 with the daily, progression and trait
    // counts, so the tabs are built in that order. The centres at -3, 0 and 3 leave a gap of 0.1
    // between tabs 2.9 wide.
    BuildPaperTab(body, *tabs, "DailyTab", "OBJECTIVES_TAB_DAILY", kTabSize, -kTabSize.x - 0.1f, tabY);
    BuildPaperTab(body, *tabs, "ProgressionTab", "OBJECTIVES_TAB_PROGRESSION", kTabSize, 0, tabY);
    BuildPaperTab(body, *tabs, "TraitTab", "OBJECTIVES_TAB_TRAITS", kTabSize, kTabSize.x + 0.1f, tabY);

    // The daily tab's head: the reset countdown, or the locked text.
    engine::GameObject& timer = Element("TimerContainer", body, {kPanelSize.x - 1, 0.6f}, 0, tabY - 0.95f).gameObject();
    panel->timerContainer = timer.handle();
    auto* countdown = timer.AddComponent<TimerDisplay>();
    countdown->timeText = engine::Handle<ZVText>(panelparts::Label(engine::RectTransform::On(timer), 2, 2.4f));
    panel->timerDisplay = engine::Handle<TimerDisplay>(countdown);
    panel->noActivitiesObjectivesText =
        engine::Handle<ZVText>(panelparts::Label(Element("DailyLockedText", body, {kPanelSize.x - 1, 1.2f}, 0, tabY - 2.0f), 2, 2.6f));

    // The day's quest-point objective, kept over the daily list.
    if (engine::GameObject* daily = engine::Templates::Instantiate(ObjectiveDisplay::kTemplate, &body.transform())) {
        daily->SetName("DailyRewardsObjective");
        // Placed by its rectangle, which lays the row out over any position set on its transform.
        daily->transform().SetLocalPosition({0, 0, panelparts::kFrontZ});
        engine::RectTransform::On(*daily).SetAnchoredPosition({0, tabY - 2.3f});
        // If the row template cannot be instantiated this handle stays empty, and the panel works
        // without a head row: SortObjectives and OnTabSwitch both check it.
        panel->dailyRewardsObjectiveDisplay = engine::Handle<ObjectiveDisplay>(daily->GetComponent<ObjectiveDisplay>());
    }

    // The rectangle is placed by its centre, so the height is top minus bottom, 4.8 + 7.3 = 12.1,
    // and the centre is their mean, -1.25. OnTabSwitch repeats this sum when the daily head row
    // takes some of the space.
    engine::RectTransform& view = Element("ObjectiveList", body, {kPanelSize.x - 0.6f, kListTop - kListBottom}, 0,
                                          (kListTop + kListBottom) / 2);
    const panelparts::ScrollColumn column = panelparts::BuildScrollColumn(view, "Content", 0.15f, 0.1f, 0.3f);
    panel->scrollRect = engine::Handle<engine::ScrollRect>(column.scroll);
    panel->scrollContent = engine::Handle<engine::RectTransform>(column.content);

    engine::GameObject& noProgression = Element("NoProgressionObjectives", body, {kPanelSize.x - 1, 1.2f}, 0, 0).gameObject();
    // This text is fixed, so it is set while building. The trait tab's text carries a level from
    // the server variables and is set by Init.
    panelparts::Label(engine::RectTransform::On(noProgression), 2, 2.6f)->SetText("OBJECTIVES_PROGRESSION_EMPTY");
    noProgression.SetActive(false);
    panel->noProgressionObjectivesGo = noProgression.handle();
    engine::GameObject& noTrait = Element("NoTraitObjectives", body, {kPanelSize.x - 1, 1.2f}, 0, 0).gameObject();
    panel->noTraitObjectivesText = engine::Handle<ZVText>(panelparts::Label(engine::RectTransform::On(noTrait), 2, 2.6f));
    noTrait.SetActive(false);
    panel->noTraitObjectivesGo = noTrait.handle();
    return root;
}

// The first entry of the unlock levels, used in the trait tab's locked text. An empty list gives
// 0, since front() must not be called on an empty vector.
int FirstAssignableSkillLevel() {
    const std::vector<int>& levels = ServerVarsModel::AssignablePassiveSkillUnlockLevels;
    return levels.empty() ? 0 : levels.front();
}

}  // namespace

// Has to run before a panel is opened: PanelModel is asked for the panel by its template, and
// BuildPanel and DisplayRows both instantiate the row template.
void RegisterObjectiveTemplates() {
    engine::Templates::Register(ObjectiveDisplay::kTemplate, BuildRow);
    engine::Templates::Register(ObjectivesPanel::kTemplate, BuildPanel);
}

// ---- a row ---------------------------------------------------------------------------------------

void ObjectiveDisplay::Awake() {
    // The subscriptions are kept in the row because its handlers use the row itself. Pooled rows
    // are given new objectives without subscribing again; the handlers find the current one
    // through Shown.
    if (collectButton) subscriptions.push_back(collectButton->onClick.Subscribe([this] { CollectButtonHandler(); }));
    if (objectiveButton) subscriptions.push_back(objectiveButton->onClick.Subscribe([this] { IconButtonHandler(); }));
}

// Looks the objective up by id at each call instead of keeping a pointer, which a rebuilt model
// list would leave dangling. Gives null for a row with no id, without a model, or when the model
// no longer has the id.
ObjectiveData* ObjectiveDisplay::Shown() const {
    const ObjectiveModel* model = ObjectiveModel::instance();
    return model && !objectiveId.empty() ? model->GetObjective(objectiveId) : nullptr;
}

// Redraws the whole row for an objective. Rows are reused, so both outcomes of each state have to
// be written, not just the one that differs from a new row: a row that showed a claimed objective
// must get back its colours, button and paper.
void ObjectiveDisplay::Display(const ObjectiveData& objective, bool alwaysShowButton) {
    // Cleared before the description is checked, so a row that is rejected below keeps no earlier
    // id and its taps find no objective.
    objectiveId.clear();
    const bool multi = objective.UseMultiLineDescription();
    if (engine::GameObject* one = descriptionContainer.Get()) one->SetActive(!multi);
    if (engine::GameObject* two = multiDescriptionContainer.Get()) two->SetActive(multi);
    const std::string top = multi ? objective.GetObjectiveDescriptionTop() : objective.GetObjectiveDescription();
    const std::string bottom = multi ? objective.GetObjectiveDescriptionBottom() : std::string();
    // In the two-line form only the top line is required; an empty bottom line is accepted. An
    // empty top, or an empty single description, hides the row and leaves it without an id.
    if (top.empty()) {
        ZVDebug::LogError("Removing objective " + objective.ObjectiveId +
                          " because the requirementType or requirementId were incorrectly formatted");
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    objectiveId = objective.ObjectiveId;

    const bool claimed = objective.IsClaimed;
    const bool claimable = objective.CanClaim();
    const engine::Color descColour = claimed ? collectedDescColor : uncollectedDescColor;
    // The three labels are coloured whichever form is in use, so the hidden ones do not keep a
    // colour from an earlier objective.
    for (const auto& text : {objectiveDescriptionText, objectiveDescriptionTextTop, objectiveDescriptionTextBottom})
        if (ZVText* label = text.Get()) label->SetColour(descColour);
    if (objectiveIcon) objectiveIcon->color = claimed ? fadedWhite : engine::Color::White();
    if (objectiveShardIcon) objectiveShardIcon->color = claimed ? fadedWhite : engine::Color::White();
    if (activeProgressBar) activeProgressBar->color = claimed ? collectedBarColor : uncollectedBarColor;
    if (progressBarOutline) progressBarOutline->color = claimed ? collectedOutlineColor : kBlack;

    // A claimable objective shows the button whatever the caller asked. A claimed one, or an
    // unfinished one with somewhere to go, follows alwaysShowButton. An unfinished one with
    // nowhere to go hides it. The claimed case is tested first so that it wins over the others.
    bool showButton = alwaysShowButton;
    std::string buttonText = "COLLECT";
    if (claimed) {
        buttonText = "COLLECTED";
    } else if (claimable) {
        showButton = true;
    } else if (objective.HasGoFunctionality()) {
        buttonText = "GO";
    } else {
        showButton = false;  // nowhere to go: no button rather than one that does nothing
    }
    if (engine::GameObject* group = collectButtonContainer.Get()) group->SetActive(showButton);
    if (engine::GameObject* check = checkmarkSprite.Get()) check->SetActive(claimed);
    if (ZVText* caption = collectButtonText.Get()) {
        caption->SetText(buttonText);
        caption->SetColour(claimed ? collectedTextColor : engine::Color::White());
    }

    // Texts, progress, button, icon and rewards, in that order.
    if (!multi) {
        if (ZVText* label = objectiveDescriptionText.Get()) label->SetText(top);
    } else {
        if (ZVText* label = objectiveDescriptionTextTop.Get()) label->SetText(top);
        if (ZVText* label = objectiveDescriptionTextBottom.Get()) label->SetText(bottom);
    }
    if (ZVText* progress = progressBarText.Get()) {
        if (claimed) {
            progress->SetText("OBJECTIVES_Completed");
            progress->SetColour(collectedTextColor);
        } else {
            // Past the goal the bar is full and reads as the goal reached ("6 of 6", not "9 of 6").
            const double goal = objective.DisplayRequirements();
            // Goal and progress come from the objective's display values, which need not be the
            // raw Progress and RequirementAmount that SortObjectives compares.
            progress->SetText(LocalizationModel::GetFormattedString(
                "OBJECTIVES_PROGRESS", ZVTool::FormatLargeNumber(std::min(objective.DisplayProgress(), goal)),
                ZVTool::FormatLargeNumber(goal)));
            progress->SetColour(engine::Color::White());
        }
    }
    if (engine::SpriteRenderer* bar = activeProgressBar.Get()) SetBarFill(*bar, float(objective.GetProgressPercentage()));
    if (NotificationBadgeScript* badge = notificationBadgeScript.Get()) badge->SetHighPriorityNotification(claimable);
    if (engine::SpriteRenderer* sprite = collectButtonSprite.Get())
        sprite->SetSprite("UI", claimed ? "buttonDisabled" : claimable ? "buttonOrange"
                                        : objective.HasGoFunctionality() ? "buttonGreen" : "buttonDisabled");
    if (engine::SpriteRenderer* paper = paperBG.Get()) paper->SetSprite("UI", claimed ? "bgPaperBeige3" : "bgPaperBeige1");
    // Set apart from visibility: a claimed objective's button takes no taps even when
    // alwaysShowButton keeps it on screen.
    if (engine::Clickable* button = collectButton.Get())
        button->interactable = !claimed && (objective.HasGoFunctionality() || claimable);
    SetIcon(objective);

    const std::vector<Item>& rewards = objective.Rewards();
    // Runs over the tiles, not the rewards. With one reward and two tiles the second tile is
    // hidden; with three rewards the third has no tile and is left out.
    for (size_t i = 0; i < itemScripts.size(); ++i) {
        RewardItemScript* tile = itemScripts[i].Get();
        if (!tile) continue;
        if (i >= rewards.size()) {
            tile->gameObject().SetActive(false);
            continue;
        }
        tile->gameObject().SetActive(true);
        // Copied, and captured by value below, because the tile's tap handler outlives both this
        // loop and the objective's reward list.
        const Item item = rewards[i];
        tile->Init(item, [item] {
            HeroPanels::CreateItemPanelScriptWithInventory(item, std::nullopt);
        });
        tile->DisableNameAndCollectionText();
        if (claimed) tile->FadeRewardSprite();
    }
}

// Hides both icons first, because a reused row may still show the other kind, then turns on the
// one that applies. When the needed renderer is missing the row is left without an icon.
void ObjectiveDisplay::SetIcon(const ObjectiveData& objective) {
    if (objectiveIcon) objectiveIcon->gameObject().SetActive(false);
    if (objectiveShardIcon) objectiveShardIcon->gameObject().SetActive(false);
    if (objective.DisplayType() == ObjectiveDisplayType::Shard) {
        if (!objectiveShardIcon) return;
        // The requirement id is the end of the sprite's name, so shard objectives depend on an
        // "iconShard" sprite existing for their id.
        objectiveShardIcon->SetSprite("UI", "iconShard" + objective.RequirementId);
        objectiveShardIcon->gameObject().SetActive(true);
        return;
    }
    if (!objectiveIcon) return;
    const auto [collection, sprite] = objective.GetObjectiveSprite();
    // A collection other than Hud3 and HeroTags falls back to the "Objective" sprites.
    const char* collectionName = collection == ObjectiveDisplayCollection::Hud3       ? "UI"
                                 : collection == ObjectiveDisplayCollection::HeroTags ? "HeroTags"
                                                                                      : "Objective";
    objectiveIcon->SetSprite(collectionName, sprite);
    objectiveIcon->gameObject().SetActive(true);
}

// One button serves two actions, chosen from the objective's state at the moment of the tap and
// not from the caption drawn earlier. Claimed objectives do nothing, unfinished ones run their go
// action and report its result through OnGo, and claimable ones are claimed.
void ObjectiveDisplay::CollectButtonHandler() {
    AudioManager::PlayOneSound(SoundEnum::TapButton1);
    ObjectiveData* objective = Shown();
    if (!objective || objective->IsClaimed) return;
    if (!objective->CanClaim()) {
        OnGo.Invoke(objective->HandleGoButton());
        return;
    }
    // Input is blocked until the claim calls back. ClaimObjective does not call back for an
    // incomplete or claimed objective, so the checks above must come first, or the blocker would
    // stay on the screen.
    const int blocker = ScreenBlocker::Add(0, true);
    // The callback captures the blocker's id and not the row, so it does not depend on the row
    // still existing when the rewards arrive.
    ObjectiveModel::instance()->ClaimObjective(*objective, [blocker](const std::vector<Item>& rewards,
                                                                     const std::vector<Item>& levelUpRewards) {
        // Removed before the rewards are looked at, so that the early return for an empty list
        // also gives input back.
        ScreenBlocker::Remove(blocker);
        if (rewards.empty()) {
            ZVDebug::LogError("rewardList is null or empty");
            return;
        }
        RewardPanelRequest request;
        request.rewards = rewards;
        request.playerLevelUpRewards = levelUpRewards;
        request.shouldFlyItems = true;
        StorePanels::CreateRewardPanel(std::move(request));
    });
}

void ObjectiveDisplay::IconButtonHandler() {
    AudioManager::PlayOneSound(SoundEnum::TapButton1);
    const ObjectiveData* objective = Shown();
    if (!objective || objective->Rewards().empty()) return;
    // The rewards the row's tiles show, as the stage rewards panel's every-clear group.
    const std::vector<Item>& rewards = objective->Rewards();
    // Cut to the number of tiles the row really has: three rewards on two tiles open a panel with
    // the first two.
    const std::vector<Item> shown(rewards.begin(), rewards.begin() + std::min(rewards.size(), itemScripts.size()));
    CampaignPanels::CreateStageRewardsPanel(std::nullopt, shown, std::nullopt);
}

// ---- the panel -----------------------------------------------------------------------------------

void ObjectivesPanel::Awake() {
    PanelScript::Awake();
    model = ObjectiveModel::instance();
    // SortObjectives goes first because the tab's redraw reads the id lists it fills. Switching to
    // the tab already open redraws the rows without moving the player to another tab.
    if (model) HoldSubscription(model->ObjectivesChangedDelegate.Subscribe([this] {
        SortObjectives();
        SetTabBadges();
        if (tabNavigator) tabNavigator->TabSwitch(tabNavigator->CurrentTab());
        SetTimerArea();
    }));
}

// Fills in what BuildPanel left open. The order matters: the lists are sorted before OpeningTab
// reads them, and OnTabSwitch is assigned before the navigator is initialised with the opening
// tab.
void ObjectivesPanel::Init() {
    SetTitle("OBJECTIVES_TITLE");
    for (const std::string& word : tabMapping) {
        // Indexing a map creates its entry, so the three state maps start with an empty list for
        // each tab's word.
        claimableObjectives[word];
        claimedObjectives[word];
        incompleteObjectives[word];
    }
    if (ZVText* locked = noActivitiesObjectivesText.Get())
        locked->SetText(LocalizationModel::GetFormattedString("OBJECTIVES_DAILY_OBJECTIVES_LOCKED", ServerVarsModel::DailyQuestsUnlockLevel));
    if (ZVText* locked = noTraitObjectivesText.Get())
        locked->SetText(LocalizationModel::GetFormattedString("OBJECTIVES_TRAIT_OBJECTIVES_LOCKED", FirstAssignableSkillLevel()));
    // The timer is given a function rather than a number of seconds, so the time left can be asked
    // for again as it runs down.
    if (TimerDisplay* timer = timerDisplay.Get()) timer->Init([] { return ZVTime::GetRemainingTimeUntilReset(); });
    SortObjectives();
    TabNavigator* tabs = tabNavigator.Get();
    if (tabs) {
        for (int tab : {DAILY_TAB, TRAITS_TAB, PROGRESSION_TAB}) tabs->InitTab(tab, "");
        tabs->OnTabSwitch = [this] { OnTabSwitch(); };
        tabs->Init("bgPaperTabSelected", "bgPaperTab", OpeningTab(), activeTabTextColour, inactiveTabTextColour, "", "_Underlay");
    }
    SetTabBadges();
    SetTimerArea();
}

// Rebuilds the id lists from the model. The lists are emptied but their keys stay, and without a
// model they are left empty. Objectives whose CanShow is false go into none of them.
void ObjectivesPanel::SortObjectives() {
    for (auto* lists : {&claimableObjectives, &claimedObjectives, &incompleteObjectives})
        for (auto& [word, ids] : *lists) ids.clear();
    dailyRewardsObjectiveId.clear();
    if (!model) return;
    for (const auto& objective : model->AllObjectiveData()) {
        if (!objective->CanShow()) continue;
        // The quest-point objective is kept out of the lists, so it does not appear a second time
        // among the rows. If several had this type, the last one would hold the head row.
        if (objective->RequirementType == "DailyRewards") {
            dailyRewardsObjectiveId = objective->ObjectiveId;
            if (ObjectiveDisplay* row = dailyRewardsObjectiveDisplay.Get()) row->Display(*objective, false);
            continue;
        }
        // Claimed is tested before progress, so a finished and claimed objective does not return
        // as claimable. Of the rest, 4 of 5 is incomplete, while 5 of 5 or 7 of 5 is claimable.
        auto& target = objective->IsClaimed                                     ? claimedObjectives
                       : objective->RequirementAmount > objective->Progress ? incompleteObjectives
                                                                                : claimableObjectives;
        target[objective->ObjectiveType].push_back(objective->ObjectiveId);
    }
}

// Prefers a tab with something to collect, dailies first. With no daily, no progression and two
// trait rewards ready it opens traits; with one daily and three progression rewards ready,
// progression does not take over.
int ObjectivesPanel::OpeningTab() const {
    if (!model) return DAILY_TAB;
    const int daily = model->NumberCollectibleDailyObjectives();
    if (model->NumberCollectibleProgressionObjectives() > 0 && daily == 0) return PROGRESSION_TAB;
    if (model->NumberCollectibleTraitObjectives() > 0 && daily == 0) return TRAITS_TAB;
    // Claimed dailies do not count here, nor does the quest-point objective, which is in neither
    // list. When no other daily is left to finish or collect, progression opens instead.
    const std::string& word = tabMapping[DAILY_TAB];
    const auto claimable = claimableObjectives.find(word), incomplete = incompleteObjectives.find(word);
    const bool dailyListed = (claimable != claimableObjectives.end() && !claimable->second.empty()) ||
                             (incomplete != incompleteObjectives.end() && !incomplete->second.empty());
    return dailyListed ? DAILY_TAB : PROGRESSION_TAB;
}

void ObjectivesPanel::SetTabBadges() {
    TabNavigator* tabs = tabNavigator.Get();
    if (!tabs || !model) return;
    const int counts[] = {model->NumberCollectibleDailyObjectives(), model->NumberCollectibleProgressionObjectives(),
                          model->NumberCollectibleTraitObjectives()};
    // The bound on buttonInfos skips tabs the navigator does not have, instead of reading past its
    // end.
    for (int tab = 0; tab < 3; ++tab)
        if (tab < int(tabs->buttonInfos.size()))
            if (NotificationBadgeScript* badge = tabs->buttonInfos[size_t(tab)].notificationBadgeScript.Get())
                badge->SetHighPriorityNotificationCount(counts[tab]);
}

// Brings the panel in line with the current tab: head row, list area, rows, empty notices and
// timer. It also runs after model changes, so it must give the same result when the tab has not
// changed.
void ObjectivesPanel::OnTabSwitch() {
    const int tab = tabNavigator ? tabNavigator->CurrentTab() : DAILY_TAB;
    bool dailyRowShown = false;
    if (ObjectiveDisplay* daily = dailyRewardsObjectiveDisplay.Get()) {
        // Display activates the head row whichever tab is open, so its visibility is decided again
        // here: the daily tab, an objective found by the last sort, and a row that is set up.
        dailyRowShown = tab == DAILY_TAB && !dailyRewardsObjectiveId.empty() && daily->IsSetUp();
        daily->gameObject().SetActive(dailyRowShown);
    }
    // The list starts under the daily head row where it shows, else right under the tabs.
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        // Both size and position change so that the bottom edge stays at -7.3: under the head row
        // the height is 9.2 and the centre -2.7, otherwise 12.1 and -1.25.
        engine::RectTransform& view = engine::RectTransform::On(scroll->gameObject());
        const float top = dailyRowShown ? kListTopUnderDailyRow : kListTop;
        view.SetSizeDelta({view.SizeDelta().x, top - kListBottom});
        view.SetAnchoredPosition({view.AnchoredPosition().x, (top + kListBottom) / 2});
    }
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
    DisplayRows();
    if (engine::GameObject* empty = noProgressionObjectivesGo.Get()) empty->SetActive(false);
    if (engine::GameObject* empty = noTraitObjectivesGo.Get()) empty->SetActive(false);
    if (tab == PROGRESSION_TAB || tab == TRAITS_TAB) {
        const std::string& word = tabMapping[size_t(tab)];
        // Claimed objectives are left out of this test because DisplayRows does not list them on
        // these two tabs; a tab whose objectives are all claimed shows its notice.
        const bool nothing = claimableObjectives[word].empty() && incompleteObjectives[word].empty();
        engine::Handle<engine::GameObject>& group = tab == PROGRESSION_TAB ? noProgressionObjectivesGo : noTraitObjectivesGo;
        if (engine::GameObject* empty = group.Get()) empty->SetActive(nothing);
    }
    SetTimerArea();
    if (engine::RectTransform* content = scrollContent.Get()) engine::LayoutRebuilder::MarkLayoutForRebuild(*content);
}

// On the daily tab exactly one of the two is wanted, the countdown when dailies are unlocked and
// the locked text when not. On the other tabs both are hidden.
void ObjectivesPanel::SetTimerArea() {
    const bool daily = tabNavigator && tabNavigator->CurrentTab() == DAILY_TAB;
    const bool unlocked = model && model->CanDailyUnlock();
    if (ZVText* locked = noActivitiesObjectivesText.Get()) locked->gameObject().SetActive(daily && !unlocked);
    if (engine::GameObject* timer = timerContainer.Get()) timer->SetActive(daily && unlocked);
}

// Lists the tab's claimable objectives, then the unfinished ones and, on the daily tab alone, the
// claimed ones. Rows are pooled: going from three ids to five makes two rows, and going back to
// two hides three without destroying them.
void ObjectivesPanel::DisplayRows() {
    engine::RectTransform* content = scrollContent.Get();
    if (!model || !content) return;
    const int tab = tabNavigator ? tabNavigator->CurrentTab() : DAILY_TAB;
    // Clamped because the tab number is used as an index into tabMapping.
    const std::string& word = tabMapping[size_t(std::clamp(tab, 0, 2))];
    std::vector<std::string> ids = claimableObjectives[word];
    ids.insert(ids.end(), incompleteObjectives[word].begin(), incompleteObjectives[word].end());
    if (tab == DAILY_TAB) ids.insert(ids.end(), claimedObjectives[word].begin(), claimedObjectives[word].end());
    while (objectiveDisplayItemList.size() < ids.size()) {
        engine::GameObject* made = engine::Templates::Instantiate(ObjectiveDisplay::kTemplate, &content->transform());
        ObjectiveDisplay* row = made ? made->GetComponent<ObjectiveDisplay>() : nullptr;
        // Without this break a template that cannot be made would loop forever, since the pool
        // would not grow. The ids beyond the rows that exist are then not shown.
        if (!row) break;
        made->SetName("ObjectiveRow" + std::to_string(objectiveDisplayItemList.size()));
        made->SetLayerRecursively(gameObject().Layer());
        // Subscribed once, when the row is created; doing it on each redraw would add handlers to
        // a reused row.
        HoldSubscription(row->OnGo.Subscribe([this](bool handled) { HandleGoButtonLogic(handled); }));
        objectiveDisplayItemList.emplace_back(row);
    }
    for (size_t i = 0; i < objectiveDisplayItemList.size(); ++i) {
        ObjectiveDisplay* row = objectiveDisplayItemList[i].Get();
        if (!row) continue;
        // Null for a row beyond the ids, and also for an id the model no longer has; either way
        // the row is cleared and hidden.
        const ObjectiveData* objective = i < ids.size() ? model->GetObjective(ids[i]) : nullptr;
        if (!objective) {
            row->ClearObjectiveData();
            row->gameObject().SetActive(false);
            continue;
        }
        row->Display(*objective, false);
    }
}

// Closes the panel only when the go action reports that it was handled, so an action that led
// nowhere leaves the player on the list.
void ObjectivesPanel::HandleGoButtonLogic(bool wasHandled) {
    if (wasHandled) DestroyPanel();
}

}  // namespace Objectives
