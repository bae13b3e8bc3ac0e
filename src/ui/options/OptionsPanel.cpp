/*
 * Runs the options panel of both the menus and a battle. CreateOptionsPanel opens it, stores the
 * callback that ends the battle and calls Init, which decides the visible entries and stacks them.
 * Awake has by then connected the buttons to their handlers. A handler that changes an option goes
 * through ChangeOption, which alters OptionsController and redraws the labels and volume bars from
 * it, so the panel keeps no values of its own. The save file is written when the panel is
 * destroyed.
 */
#include "src/ui/options/OptionsPanel.h"

#include <string>
#include <utility>

#include "engine/platform/Links.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/app/SaveModel.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/DailyLoginRewardsModel.h"
#include "src/model/ExternalLinks.h"
#include "src/model/ModelPanels.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/OptionsController.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TabNotificationControllers.h"
#include "src/ui/account/AccountFlows.h"
#include "src/ui/options/LanguageSelectPanel.h"
#include "src/ui/options/OptionValueBar.h"
#include "src/ui/options/WipeSave.h"
#include "src/ui/account/AccountPanels.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/options/OptionsPanels.h"
#include "src/ui/UiPanelIds.h"

namespace {

using Entry = OptionsPanel::Entry;

/// The label of a volume level.
const char* VolumeText(AudioVolume volume) {
    // Mute, Low and Medium are named; High and any other value read as "HIGH".
    switch (volume) {
        case AudioVolume::Mute: return "OFF";
        case AudioVolume::Low: return "LOW";
        case AudioVolume::Medium: return "MEDIUM";
        default: return "HIGH";
    }
}

const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

// Any style other than PullBoth gets the finger label.
const char* AimerText(AimerFiringStyle style) {
    return style == AimerFiringStyle::PullBoth ? "AIMER_PULL" : "AIMER_FINGER";
}

// The volume bars' maximum. Levels are used as plain numbers, so AudioVolume has to rise from Mute
// at 0 to High at the top for the bars to fill correctly.
constexpr int kLoudest = int(AudioVolume::High);

}  // namespace

void OptionsPanel::Awake() {
    PanelScript::Awake();
    // The position in this array is the Entry value: handlers[i] is wired to entries[i]. A new
    // Entry needs its handler at the same place, or the buttons after it run their neighbour's
    // action. Too many handlers do not compile, but too few leave null at the end, and those
    // buttons stay silent.
    const std::array<void (OptionsPanel::*)(), size_t(Entry::Count)> handlers = {
        &OptionsPanel::MasterButtonHandler,    &OptionsPanel::SoundButtonHandler,
        &OptionsPanel::MusicButtonHandler,     &OptionsPanel::BallSpeedButtonHandler,
        &OptionsPanel::NotificationsButtonHandler, &OptionsPanel::TipFlyInsButtonHandler,
        &OptionsPanel::StageParticlesButtonHandler,
        &OptionsPanel::AimerButtonHandler,     &OptionsPanel::LanguageButtonHandler,
        &OptionsPanel::DailyLoginButtonHandler, &OptionsPanel::GauntletPotionsButtonHandler,
        nullptr,                               nullptr,  // rows of small buttons, wired below
        &OptionsPanel::WipeSaveButtonHandler,
        &OptionsPanel::RetireButtonHandler,    &OptionsPanel::RetryButtonHandler};
    for (size_t i = 0; i < handlers.size(); ++i)
        if (engine::Clickable* button = entries[i].button.Get(); button && handlers[i]) {
            // Copied out of the array, which is gone once Awake returns, while the tap comes
            // later.
            auto handler = handlers[i];
            clicks_[i] = button->onClick.Subscribe([this, handler] {
                // The sound is played here for each wired button, so the handlers do not play it
                // themselves.
                PlayTapSound();
                (this->*handler)();
            });
        }
    // These buttons share the two rows that have null above, so they are not found through
    // `entries` and are paired with their handlers by hand. The position only picks the slot in
    // smallClicks_.
    const std::array<std::pair<engine::Clickable*, void (OptionsPanel::*)()>, 6> small = {{
        {accountButton.Get(), &OptionsPanel::AccountButtonHandler},
        {supportButton.Get(), &OptionsPanel::SupportButtonHandler},
        {rateButton.Get(), &OptionsPanel::RateButtonHandler},
        {updateHistoryButton.Get(), &OptionsPanel::UpdateHistoryButtonHandler},
        {socialMediaButton.Get(), &OptionsPanel::SocialMediaButtonHandler},
        {privacyButton.Get(), &OptionsPanel::PrivacyButtonHandler},
    }};
    for (size_t i = 0; i < small.size(); ++i)
        if (engine::Clickable* button = small[i].first) {
            auto handler = small[i].second;
            smallClicks_[i] = button->onClick.Subscribe([this, handler] {
                PlayTapSound();
                (this->*handler)();
            });
        }
    // The support button counts the support desk's unread messages while the panel is open.
    if (MainTabNotificationController* mainTab = MainTabNotificationController::OfMenus()) {
        supportMessages_ = mainTab->OnNotificationChanged.Subscribe([this] {
            // Asks for the counter again at each change instead of capturing the pointer, which
            // might no longer be valid by then.
            if (const MainTabNotificationController* counter = MainTabNotificationController::OfMenus())
                UpdateSupportNotificationNumber(counter->SupportUnreadMessages());
        });
        // The subscription reports changes only, so the count at opening is drawn here.
        UpdateSupportNotificationNumber(mainTab->SupportUnreadMessages());
    }
    // The labels come from the template, so they can be written before Init has decided which
    // entries are visible.
    UpdateLanguage(LocalizationModel::currentLanguage());
}

// The save is skipped while the game is quitting; the base class's teardown runs in either case,
// and last.
void OptionsPanel::OnDestroy() {
    // The options reach the save file when the panel closes.
    if (!GameController::isGameQuitting()) SaveModel::Save();
    PanelScript::OnDestroy();
}

// Sets the visibility of entries afresh from where the panel was opened. endBattle has to be
// assigned before the call, because the battle entries depend on it.
void OptionsPanel::Init(bool isPanelInMetaGame, GameType battleGameType) {
    for (Entry entry : {Entry::Master, Entry::Sound, Entry::Music, Entry::BallSpeed}) ShowEntry(entry, true);
    ShowEntry(Entry::Language, isPanelInMetaGame);
    ShowEntry(Entry::Notifications, isPanelInMetaGame);
    ShowEntry(Entry::WipeSave, isPanelInMetaGame);
    ShowEntry(Entry::AccountRow, isPanelInMetaGame);
    ShowEntry(Entry::LinksRow, isPanelInMetaGame);
    const DailyLoginRewardsModel* calendar = DailyLoginRewardsModel::instance();
    // The calendar needs three things: the menus, an existing model and the feature being
    // unlocked.
    ShowEntry(Entry::DailyLogin, isPanelInMetaGame && calendar && calendar->DailyLoginRewardsUnlocked());
    const PlayerModel* player = InstanceManager::GetInstance<PlayerModel>();
    // Depends on the player's level alone, so it can appear in the menus and in battle; without a
    // player it is hidden.
    ShowEntry(Entry::TipFlyIns, player && player->Level() >= ServerVarsModel::TipsUnlockLevel);
    // An empty endBattle counts as no battle. A panel opened outside the menus without that
    // callback therefore shows neither Retire and Retry nor the other battle entries.
    const bool inBattle = !isPanelInMetaGame && endBattle;
    for (Entry entry : {Entry::Aimer, Entry::Retire, Entry::Retry}) ShowEntry(entry, inBattle);
    // A server switch can take this entry away even in battle.
    ShowEntry(Entry::StageParticles, inBattle && ServerVarsModel::KillSwitches.IsStagePsEnabled());
    ShowEntry(Entry::GauntletPotions, inBattle && battleGameType == GameType::Gauntlet);
    // Has to follow the ShowEntry calls, since hidden entries get no place.
    StackEntries();
    UpdateLanguage(LocalizationModel::currentLanguage());
}

bool OptionsPanel::IsShown(Entry entry) const {
    // Reads the entry's own switch, which Init sets; an entry without a container counts as
    // hidden.
    const engine::GameObject* container = Part(entry).container.Get();
    return container && container->ActiveSelf();
}

void OptionsPanel::ShowEntry(Entry entry, bool show) {
    if (engine::GameObject* container = Part(entry).container.Get()) container->SetActive(show);
}

// Walks the entries in the order of the array and moves down only after a visible one, so hidden
// entries leave no gap. With firstEntryY 4, entryStep 1 and the second entry hidden, the first
// lies at 4 and the third at 3.
void OptionsPanel::StackEntries() {
    float y = firstEntryY;
    for (EntryParts& part : entries) {
        engine::GameObject* container = part.container.Get();
        if (!container || !container->ActiveSelf()) continue;
        if (auto* rect = container->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, y});
        y -= entryStep;
    }
}

// The argument is not used: the texts are read for whatever language is current. This is also the
// general redraw after an option changes, not only after a change of language.
void OptionsPanel::UpdateLanguage(Language) {
    SetTitle("OPTIONS");
    const OptionsController* options = OptionsController::instance();
    // Without the controller the option labels stay as they are, while the fixed texts below are
    // still written.
    if (options) {
        LocalizationModel::SetLocalizedTextWithColon("MASTER_VOLUME", VolumeText(options->VolumeMaster),
                                                     Part(Entry::Master).label.Get());
        LocalizationModel::SetLocalizedTextWithColon("SOUND", VolumeText(options->VolumeSFX),
                                                     Part(Entry::Sound).label.Get());
        LocalizationModel::SetLocalizedTextWithColon("MUSIC", VolumeText(options->VolumeMusic),
                                                     Part(Entry::Music).label.Get());
        LocalizationModel::SetLocalizedTextWithColon("BALL_SPEED", options->GetBallSpeedLocalizationKey(),
                                                     Part(Entry::BallSpeed).label.Get());
        LocalizationModel::SetLocalizedTextWithColon("NOTIFICATIONS", OnOff(options->optionNotification),
                                                     Part(Entry::Notifications).label.Get());
        LocalizationModel::SetLocalizedTextWithColon("TIP_FLY_INS", OnOff(options->TipFlyInsEnabled),
                                                     Part(Entry::TipFlyIns).label.Get());
        LocalizationModel::SetLocalizedTextWithColon("STAGE_PS_OPTION_LABEL", OnOff(options->IsStagePsEnabled),
                                                     Part(Entry::StageParticles).label.Get());
        // Keeps the icon's collection and changes only the sprite's name, so the ball speed
        // sprites have to be in the collection the template chose.
        if (engine::SpriteRenderer* icon = ballSpeedIcon.Get())
            icon->SetSprite(icon->Collection(), options->GetBallSpeedSprite());
        if (ZVText* aimer = Part(Entry::Aimer).label.Get())
            aimer->SetText("Aimer: " + LocalizationModel::GetLocalizedString(AimerText(options->AimerFiringStyleState)));
    }
    if (ZVText* language = Part(Entry::Language).label.Get()) language->SetText("LANGUAGE");
    if (ZVText* wipe = Part(Entry::WipeSave).label.Get()) wipe->SetText("WIPE_SAVE");
    if (ZVText* calendar = Part(Entry::DailyLogin).label.Get()) calendar->SetText("DAILY_LOGIN_TITLE");
    if (ZVText* potions = Part(Entry::GauntletPotions).label.Get()) potions->SetText("GAUNTLET_POTIONS_INVENTORY_TITLE");
    for (auto [label, id] : {std::pair{accountText.Get(), "ACCOUNT"}, std::pair{supportText.Get(), "SUPPORT"},
                             std::pair{rateText.Get(), "RATE"}, std::pair{updateHistoryText.Get(), "UPDATE_HISTORY"},
                             std::pair{socialMediaText.Get(), "SOCIAL_MEDIA"}, std::pair{privacyText.Get(), "PRIVACY"}})
        if (label) label->SetText(id);
    if (ZVText* retire = Part(Entry::Retire).label.Get()) retire->SetText("RETIRE");
    if (ZVText* retry = Part(Entry::Retry).label.Get()) retry->SetText("RESTART_STAGE");
    if (ZVText* version = versionText.Get())
        version->SetText(LocalizationModel::GetLocalizedString("VERSION") + ": <color=#FF0000>" +
                         std::string(kVersion) + "</color>");
    // Redrawn together with the labels, so that a volume's word and its bar agree after each tap.
    RefreshVolumes();
}

// Reads the levels straight from the controller and needs no value passed in. Without a controller
// the bars keep their last state.
void OptionsPanel::RefreshVolumes() {
    const OptionsController* options = OptionsController::instance();
    if (!options) return;
    if (OptionValueBar* bar = masterBar.Get()) bar->SetValue(int(options->VolumeMaster), kLoudest);
    if (OptionValueBar* bar = soundBar.Get()) bar->SetValue(int(options->VolumeSFX), kLoudest);
    if (OptionValueBar* bar = musicBar.Get()) bar->SetValue(int(options->VolumeMusic), kLoudest);
}

// ---- buttons ----

void OptionsPanel::ChangeOption(void (*change)(OptionsController&)) {
    // `change` is a plain function pointer, so the lambdas given to it cannot capture anything: a
    // change has to work from the controller alone. The redraw covers all labels, which spares
    // each handler from knowing which ones its option touches.
    if (OptionsController* options = OptionsController::instance()) change(*options);
    UpdateLanguage(LocalizationModel::currentLanguage());
}

// The handler names no level: the controller picks the next one, and ChangeOption then shows it in
// the label and the bar. The other option handlers work the same way.
void OptionsPanel::MasterButtonHandler() {
    ChangeOption([](OptionsController& options) { options.ChangeMasterVolume(); });
}

void OptionsPanel::SoundButtonHandler() {
    ChangeOption([](OptionsController& options) { options.ChangeSFXVolume(); });
}

void OptionsPanel::MusicButtonHandler() {
    ChangeOption([](OptionsController& options) { options.ChangeGameMusicVolume(); });
}

void OptionsPanel::BallSpeedButtonHandler() {
    ChangeOption([](OptionsController& options) { options.ToggleBallSpeedMultiplier(); });
}

void OptionsPanel::NotificationsButtonHandler() {
    ChangeOption([](OptionsController& options) { options.ToggleLocalNotifications(); });
}

void OptionsPanel::TipFlyInsButtonHandler() {
    ChangeOption([](OptionsController& options) { options.ToggleTipFlyIns(); });
}

void OptionsPanel::StageParticlesButtonHandler() {
    ChangeOption([](OptionsController& options) { options.ToggleStagePs(); });
}

void OptionsPanel::AimerButtonHandler() {
    ChangeOption([](OptionsController& options) { options.ToggleAimerFiringStyle(); });
}

// Nothing is redrawn here afterwards, because choosing another language restarts the game.
void OptionsPanel::LanguageButtonHandler() {
    OptionsPanels::CreateLanguageSelectPanel();
}

// Used for the first count in Awake and for each later change. Without a badge the count is
// dropped.
void OptionsPanel::UpdateSupportNotificationNumber(int count) {
    if (NotificationBadgeScript* badge = supportNotificationBadge.Get()) badge->SetHighPriorityNotificationCount(count);
}

void OptionsPanel::DailyLoginButtonHandler() {
    ModelPanels::OpenDailyLoginPanel();
}

void OptionsPanel::GauntletPotionsButtonHandler() {
    // Opened through the run's registry, as this entry is only visible during a Gauntlet battle.
    PanelRegistry::OfRun().Open(UiPanelIds::kGauntletPotionsInventory);
}

void OptionsPanel::PrivacyButtonHandler() {
    const std::string& link = ServerVarsModel::PrivacyPolicyLink;
    // Open is only tried when a browser can be started. If it then fails, the player still gets
    // the alert with the address.
    if (engine::Links::CanStartBrowser() && ExternalLinks::Open(link)) return;
    // A headless run, a desktop without a display or without xdg-open: the player reads the
    // address instead of tapping a button that does nothing.
    ZVDebug::LogWarning("[OptionsPanel] No browser can be opened; the privacy policy is at " + link);
    AlertPanels::CreateAlertPanel(
        {.title = "PRIVACY", .description = LocalizationModel::GetFormattedString("PRIVACY_NO_BROWSER", link)});
}

void OptionsPanel::WipeSaveButtonHandler() { WipeSave::WipeSaveAndRestart(); }
void OptionsPanel::AccountButtonHandler() { AccountFlows::OpenAccountPanel(); }

void OptionsPanel::SupportButtonHandler() {
    AccountPanels::CreateSupportPanel();
}

void OptionsPanel::RateButtonHandler() {
    AccountPanels::CreateRateGamePanel("Options");
}

void OptionsPanel::UpdateHistoryButtonHandler() {
    AccountPanels::CreateUpdateHistoryPanel();
}

void OptionsPanel::SocialMediaButtonHandler() {
    AccountPanels::CreateSocialMediaPanel();
}

// Retire and Retry ask through the same dialog; they differ in the title and in the result that
// YES passes on.
void OptionsPanel::RetireButtonHandler() { ConfirmBattleEnd("RETIRE", false); }

void OptionsPanel::RetryButtonHandler() { ConfirmBattleEnd("RESTART_STAGE", true); }

void OptionsPanel::ConfirmBattleEnd(std::string_view title, bool restart) {
    DialogRequest request;
    request.title = std::string(title);
    request.description = "RETIRE_CONFIRMATION";
    request.maxFontSize = 3;
    // A handle instead of `this`, because the panel may be destroyed while the question is open.
    // Get then returns null and YES does nothing.
    engine::Handle<OptionsPanel> self(this);
    request.yes = [self, restart](PanelScript*) {
        OptionsPanel* panel = self.Get();
        if (!panel) return;
        // A battle that ended while the question was open ignores the second end.
        if (panel->endBattle)
            panel->endBattle(restart ? ServerAPI::CoreGame::ResultEnum::Restart : ServerAPI::CoreGame::ResultEnum::Retired);
        // Closing comes after the callback, which is stored in the panel itself and must not be
        // destroyed while it runs.
        panel->DestroyPanel();
    };
    AlertPanels::CreateConfirmationPanel(request);
}

OptionsPanel* OptionsPanels::CreateOptionsPanel(bool isPanelInMetaGame,
                                             std::function<void(ServerAPI::CoreGame::ResultEnum)> endBattle,
                                             GameType battleGameType) {
    auto* panel = PanelModel::Open<OptionsPanel>(OptionsPanel::kTemplate);
    if (!panel) return nullptr;
    // Stored before Init, which tests it to decide on the battle entries. Awake cannot rely on it,
    // since Open has already returned the panel by now. The menus' button passes only `true`, so
    // the callback keeps its default there.
    panel->endBattle = std::move(endBattle);
    panel->Init(isPanelInMetaGame, battleGameType);
    return panel;
}
