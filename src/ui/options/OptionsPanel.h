#pragma once
// The options screen, opened from the menus' options button and from a battle's menu button.
// Each entry is a button that cycles or opens what it names; a volume entry shows its level
// on an OptionValueBar. Which entries show depends on where it was opened (Init): the
// language and the notifications only in the menus, the aiming gesture, the stage's particles
// (while the server allows them), retiring and restarting only in a battle, the gauntlet's
// potions only in a gauntlet battle, the tip fly-ins once the player has the level that unlocks
// tips, the daily login calendar in the menus once it is unlocked, wiping the save only in the
// menus (after a question).
// The shown entries are stacked from the top in the template's order, so a hidden one leaves
// no gap.
//
// The options change in OptionsController at the press; the panel saves the game when it
// closes (not while the game quits), so a change survives a restart. A battle's panel ends its
// battle through the action the HUD hands it, and knows nothing else of the battle.

#include <array>
#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/foundation/GameType.h"
#include "src/net/ServerAPI.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class NotificationBadgeScript;
class OptionValueBar;
class OptionsController;
class ZVText;

class OptionsPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/OptionsPanel";
    static constexpr float FULL_ALPHA = 1.0f;
    static constexpr float FADED_ALPHA = 0.5f;
    /// The version the panel shows.
    static constexpr std::string_view kVersion = "2.0.1";

    /// The entries in the order they are stacked.
    enum class Entry {
        Master, Sound, Music, BallSpeed, Notifications, TipFlyIns, StageParticles, Aimer, Language, DailyLogin,
        GauntletPotions, AccountRow, LinksRow, WipeSave, Retire, Retry, Count
    };
    /// Set by the template: each entry's container (shown or hidden as a whole), button and label.
    struct EntryParts {
        engine::Handle<engine::GameObject> container;
        engine::Handle<engine::Clickable> button;
        engine::Handle<ZVText> label;
    };
    std::array<EntryParts, size_t(Entry::Count)> entries;
    engine::Handle<OptionValueBar> masterBar, soundBar, musicBar;
    engine::Handle<engine::SpriteRenderer> ballSpeedIcon;
    engine::Handle<ZVText> versionText;
    /// The menus' small buttons on the account row (account, support, rate) and the links row
    /// (update history, social media, privacy); each row is one entry.
    engine::Handle<engine::Clickable> accountButton, supportButton, rateButton, updateHistoryButton, socialMediaButton,
        privacyButton;
    engine::Handle<ZVText> accountText, supportText, rateText, updateHistoryText, socialMediaText, privacyText;
    /// The support desk's unread messages, on the support button.
    engine::Handle<NotificationBadgeScript> supportNotificationBadge;
    /// The top of the stack and the distance between two entries, local to the body.
    float firstEntryY = 0;
    float entryStep = 1;

    /// Ends the battle the panel was opened in with a result; empty in the menus.
    std::function<void(ServerAPI::CoreGame::ResultEnum)> endBattle;

    /// Shows the entries of the menus (`isPanelInMetaGame`) or of a battle of `battleGameType`
    /// and fills the texts; a battle's own entries show only with an endBattle to run.
    void Init(bool isPanelInMetaGame, GameType battleGameType = GameType::None);
    /// The support button's badge counts `count` unread support messages (none below 1).
    void UpdateSupportNotificationNumber(int count);
    bool IsShown(Entry entry) const;
    void UpdateLanguage(Language language) override;

    // ---- the buttons (public for the template's wiring and the tests) ----
    void MasterButtonHandler();
    void SoundButtonHandler();
    void MusicButtonHandler();
    void BallSpeedButtonHandler();
    void NotificationsButtonHandler();
    void TipFlyInsButtonHandler();
    void StageParticlesButtonHandler();
    void AimerButtonHandler();
    void LanguageButtonHandler();
    void DailyLoginButtonHandler();
    /// The gauntlet run's potions, over the battle.
    void GauntletPotionsButtonHandler();
    /// The privacy page, through the checked link opener.
    void PrivacyButtonHandler();
    /// Asks first; YES deletes the save files and restarts the game.
    void WipeSaveButtonHandler();
    /// The account panel that fits the account (AccountFlows::OpenAccountPanel).
    void AccountButtonHandler();
    void SupportButtonHandler();
    /// The rate panel with the trigger "Options".
    void RateButtonHandler();
    void UpdateHistoryButtonHandler();
    void SocialMediaButtonHandler();
    /// Ask first; YES ends the battle as retired (or restarted) and closes the panel.
    void RetireButtonHandler();
    void RetryButtonHandler();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    EntryParts& Part(Entry entry) { return entries[size_t(entry)]; }
    const EntryParts& Part(Entry entry) const { return entries[size_t(entry)]; }
    void ShowEntry(Entry entry, bool show);
    void StackEntries();
    void RefreshVolumes();
    /// Applies `change` to the options and shows the result.
    void ChangeOption(void (*change)(OptionsController&));
    void ConfirmBattleEnd(std::string_view title, bool restart);

    std::array<engine::Subscription, size_t(Entry::Count)> clicks_;
    std::array<engine::Subscription, 6> smallClicks_;
    engine::Subscription supportMessages_;
};

/// The options panel's and the language picker's templates.
void RegisterOptionsTemplates();
