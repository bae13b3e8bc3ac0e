/*
 * Runs a button that lights up while a hero on the followed slots can be upgraded and, on a tap,
 * opens the view chosen by the test group. Awake decides whether the button shows and subscribes
 * to the models; their events request a new check, which runs a frame later and stores the id of
 * the first upgradeable hero. Init supplies the slots and makes the first check. Heroes are read
 * from the slots at each use, so the row's order at that moment counts.
 */
#include "src/features/heroes/TeamUpgradeButton.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/ABTestingModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroModel.h"
#include "src/model/PotionModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ScrollModel.h"
#include "src/net/ServerAPI.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroInfoPanel.h"
#include "src/features/heroes/HeroSkillTemplates.h"
#include "src/features/heroes/SelectedHeroOrigin.h"
#include "src/features/heroes/TeamSelectSlot.h"
#include "src/features/heroes/TeamSelectSlotItem.h"
#include "src/features/heroes/TeamUpgradePanel.h"
#include "src/ui/AlertPanels.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

using Group = ABTestingModel::UpgradeFlowAbTestGroups;
constexpr const char* kLit = "buttonOrange";
constexpr const char* kUnlit = "buttonDisabled";

Group UpgradeGroup() {
    const ABTestingModel* ab = ABTestingModel::instance();
    // Without the model the group is Control, for which a tap opens no upgrade view.
    return ab ? ab->UpgradeFlowAbTestGroup : Group::Control;
}

}  // namespace

TeamUpgradeButton* TeamUpgradeButton::Build(engine::GameObject& parent, engine::Vec2 size, float x, float y) {
    panelparts::Button button = panelparts::MakeButton("TeamUpgradeButton", parent, size, x, y, kUnlit);
    button.caption->SetText("TRAIN_TEAM");
    engine::GameObject& object = button.clickable->gameObject();
    object.SetActive(false);  // the panel shows it; the campaign gate is read then
    auto* script = object.AddComponent<TeamUpgradeButton>();
    // These handles are filled while the object is still inactive, so they are in place when Awake
    // subscribes to the click.
    script->upgradeButton = engine::Handle<engine::Clickable>(button.clickable);
    script->upgradeButtonSprite = engine::Handle<engine::SpriteRenderer>(button.sprite);
    script->notificationBadgeScript = engine::Handle<NotificationBadgeScript>(heroskilltemplates::Badge(object, size));
    return script;
}

void TeamUpgradeButton::Awake() {
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    showButton = campaign && campaign->CheckProgressionForTeamUpgrade();
    gameObject().SetActive(showButton);
    // A hidden button subscribes to nothing, so model events cause no checks for it.
    if (!showButton) return;
    if (upgradeButton) click = upgradeButton->onClick.Subscribe([this] { CreateUpgradePanel(); });
    Subscribe();
}

void TeamUpgradeButton::Subscribe() {
    if (HeroModel* heroes = HeroModel::instance()) {
        // Four hero events share this signature and one handler. The skill event passes a second
        // argument and needs its own lambda below.
        auto changed = [this](HeroData& hero) { HeroChangedHandler(hero); };
        for (HeroModel::HeroEvent* event : {&heroes->HeroXPLevelChangedDelegate, &heroes->HeroRuneChangedDelegate,
                                            &heroes->HeroRankChangedDelegate, &heroes->HeroShardChangedDelegate})
            watched.push_back(event->Subscribe(changed));
        watched.push_back(heroes->HeroSkillChangedDelegate.Subscribe(
            [this](HeroData& hero, const HeroSkillData&) { HeroChangedHandler(hero); }));
    }
    // Rune, scroll and potion changes name no hero, so unlike the hero events they request a check
    // without comparing against the slots.
    if (RuneModel* runes = RuneModel::instance())
        watched.push_back(runes->RuneChangeDelegate.Subscribe([this](const std::string&) {
            RestartUpdateUpgradeStatusCoroutine();
        }));
    if (ScrollModel* scrolls = ScrollModel::instance())
        watched.push_back(scrolls->ScrollChangeDelegate.Subscribe([this](const std::string&, int32_t) {
            RestartUpdateUpgradeStatusCoroutine();
        }));
    if (PotionModel* potions = PotionModel::instance())
        watched.push_back(potions->PotionAmountChangedDelegate.Subscribe([this](const PotionData&) {
            RestartUpdateUpgradeStatusCoroutine();
        }));
}

void TeamUpgradeButton::OnDestroy() {
    watched.clear();
    // The waiting routine holds a plain pointer to this button and must not resume after it is
    // gone.
    StopRoutine(updateUpgradeStatusHandle);
}

void TeamUpgradeButton::Init(std::vector<engine::Handle<TeamSelectSlot>> updatingTeamSelectSlots) {
    // Until this is set SlotHeroes is empty, so a check finds no hero and leaves the button unlit.
    teamSelectSlots = std::move(updatingTeamSelectSlots);
    UpdateUpgradeStatus();
}

std::vector<HeroData*> TeamUpgradeButton::SlotHeroes() const {
    // Slot order is kept but empty slots are left out: with slots 0 and 2 filled the result has
    // two entries, so an index here is not a slot index.
    std::vector<HeroData*> heroes;
    for (const engine::Handle<TeamSelectSlot>& slot : teamSelectSlots)
        if (TeamSelectSlotItem* item = slot ? slot->Item() : nullptr)
            if (HeroData* hero = item->Hero()) heroes.push_back(hero);
    return heroes;
}

void TeamUpgradeButton::HeroChangedHandler(const HeroData& hero) {
    for (const HeroData* slotHero : SlotHeroes())
        if (slotHero->id() == hero.id()) return RestartUpdateUpgradeStatusCoroutine();
}

HeroData* TeamUpgradeButton::FirstUpgradeableHero() const {
    HeroModel* heroes = HeroModel::instance();
    // Only the id is kept between the check and the tap, so the record is fetched anew. A null
    // result makes CreateUpgradePanel fall back to the first hero in the row.
    return heroes && !firstUpgradeableHeroId.empty() ? heroes->GetHeroData(firstUpgradeableHeroId) : nullptr;
}

void TeamUpgradeButton::UpdateUpgradeStatus() {
    const HeroModel* heroModel = HeroModel::instance();
    // Passed on to CanUpgradeAnything, so the same team may light the button in one group and not
    // in another.
    const bool ignoreGold = UpgradeGroup() == Group::UpgradeFlow;
    // Cleared before the search, so that a team with nothing left to upgrade does not keep the
    // last hero's id and stay lit.
    firstUpgradeableHeroId.clear();
    for (const HeroData* hero : SlotHeroes())
        if (heroModel && heroModel->CanUpgradeAnything(*hero, ignoreGold)) {
            firstUpgradeableHeroId = hero->id();
            // The first match in slot order wins: if the second and third heroes can be upgraded,
            // the second one's id is stored.
            break;
        }
    // Sprite, badge and the hero opened on a tap all come from the one stored id, so they agree.
    const bool lit = !firstUpgradeableHeroId.empty();
    if (upgradeButtonSprite) upgradeButtonSprite->SetSprite(panelparts::kSpriteCollection, lit ? kLit : kUnlit);
    if (notificationBadgeScript) notificationBadgeScript->SetHighPriorityNotification(lit);
}

void TeamUpgradeButton::RestartUpdateUpgradeStatusCoroutine() {
    // Stopping the waiting check before starting another merges a burst of events: three changes
    // in one frame lead to a single check on the next.
    StopRoutine(updateUpgradeStatusHandle);
    updateUpgradeStatusHandle = StartRoutine([](TeamUpgradeButton* button) -> engine::Routine {
        co_await engine::WaitFrames(1);
        button->UpdateUpgradeStatus();
    }(this));
}

void TeamUpgradeButton::CreateUpgradePanel() {
    PanelScript::PlayTapSound();
    PanelModel* panels = PanelModel::instance();
    const std::vector<HeroData*> heroes = SlotHeroes();
    if (!panels) return;
    // Tested before the group, so an empty team gets the alert in every group, Control included.
    if (heroes.empty()) {
        AlertPanels::CreateAlertPanel(DialogRequest{
            .title = "NO_HEROES_IN_TEAM", .description = "NO_HEROES_IN_TEAM_DESC", .makePanelNotExitable = true});
        return;
    }
    PanelScript* opened = nullptr;
    switch (UpgradeGroup()) {
        case Group::UpgradeFlow: {
            HeroData* first = FirstUpgradeableHero();
            // The whole team is passed as the panel's list, while the id picks the hero it opens
            // on. front() is valid because the empty case returned above.
            opened = HeroPanels::CreateHeroInfoPanel((first ? first : heroes.front())->id(), heroes,
                                                 SelectedHeroOrigin::UpgradeButton);
            break;
        }
        case Group::UpgradePanel: opened = HeroPanels::CreateTeamUpgradePanel(heroes); break;
        default: return;
    }
    // When no panel was made, neither the flag nor the analytics call below is touched.
    if (!opened) return;
    ABTestingModel* ab = ABTestingModel::instance();
    if (ab) ab->IsFirstUpgradeWithFlow = true;
    panelDestroyed = opened->OnPanelDestroyed.Subscribe([](PanelScript*) {
        // The model is fetched again here, since the panel may close long after the tap and the
        // model may be gone by then.
        if (ABTestingModel* model = ABTestingModel::instance()) model->IsFirstUpgradeWithFlow = false;
    });
    // Reached only when a panel has opened, so alerts and taps in the Control group are not
    // counted.
    ServerAPI::Analytics::UpgradeButtonUsed();
}
