/*
 * Picks which guild view the page shows and fills it. The page component reads the server state,
 * the guild and the player's level from the models, then activates the no-server, guildless or
 * in-guild part; level-up, guild-change and load events lead back to that same choice. The
 * guildless and in-guild components handle their own buttons and open panels through GuildPanels.
 * Subscriptions are kept in members of the component that made them, while a pending guild search
 * captures only its screen blocker's id.
 */
#include "src/features/guild/GuildMenu.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/features/guild/GuildPanels.h"
#include "src/features/heroes/IconModel.h"
#include "src/features/guild/chat/GuildChat.h"
#include "src/foundation/PlayerText.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVErrorCode.h"
#include "src/foundation/ZVText.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/guild/GuildController.h"
#include "src/model/guild/GuildModel.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/OptionsController.h"
#include "src/ui/PanelScript.h"

namespace {

// A part that was not bound is skipped, so callers need no check of their own.
void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Before a player model exists the level counts as 0, which is below any positive unlock level.
int PlayerLevel() {
    const PlayerModel* player = PlayerModel::instance();
    return player ? player->Level() : 0;
}

}  // namespace

// ---- the guildless view -------------------------------------------------------------------

void GuildlessMenu::Awake() {
    if (PlayerModel* player = PlayerModel::instance())
        levelUp = player->LevelUpDelegate.Subscribe([this](int newLevel, int, int) { OnLevelUp(newLevel); });
    if (guildCreateButton) create = guildCreateButton->onClick.Subscribe([] { GuildPanels::CreateGuildCreatePanel(); });
    if (guildViewButton) view = guildViewButton->onClick.Subscribe([this] { BrowseGuilds(); });
    if (guildFindButton)
        find = guildFindButton->onClick.Subscribe([] {
            PanelScript::PlayTapSound();
            GuildPanels::CreateFindPanel();
        });
    if (leaderboardButton)
        leaderboard = leaderboardButton->onClick.Subscribe([] {
            PanelScript::PlayTapSound();
            GuildPanels::OpenGuildLeaderboard();
        });
}

void GuildlessMenu::Init(int unlockLevel, bool levelReached) {
    // The page first sets itself up as it wakes, before the game's load reads the texts; the
    // loaded event sets it up again, and the label is written then.
    if (lockedText && LocalizationModel::IsInit())
        lockedText->SetText(LocalizationModel::GetFormattedString("GUILD_LOCKED_LABEL", unlockLevel));
    Show(lockedContainer, !levelReached);
    Show(unlockedContainer, levelReached);
}

// The lock container's active flag is the only record of the locked state, so Init and OnLevelUp
// have to keep it right; an unbound container reads as not locked.
bool GuildlessMenu::IsLocked() const { return lockedContainer && lockedContainer->ActiveSelf(); }

void GuildlessMenu::OnLevelUp(int newLevel) {
    // The unlock level itself counts as reached: with an unlock level of 5, level 4 stays locked
    // and level 5 opens the view.
    const bool locked = newLevel < ServerVarsModel::GuildUnlockPlayerLevel;
    Show(lockedContainer, locked);
    Show(unlockedContainer, !locked);
    // Once unlocked, further level-ups would change nothing here, so the subscription is dropped.
    if (!locked) levelUp.Reset();
}

void GuildlessMenu::BrowseGuilds() {
    PanelScript::PlayTapSound();
    // The blocker goes up before the request starts, and its id is captured by value, so the
    // answer can lift it without touching this component.
    const int blocker = ScreenBlocker::Add(0, true);
    const OptionsController* options = OptionsController::instance();
    const std::string region = options ? options->GuildSearchRegion : std::string(OptionsController::ANY_REGION);
    GuildController::GuildSearch(
        region, [blocker](const ZVErrorCode& error, std::vector<std::shared_ptr<Guild>> guilds) {
            // Lifted before the outcome is looked at, so neither the error nor the success path
            // can leave the screen blocked.
            ScreenBlocker::Remove(blocker);
            if (error.IsError())
                AlertPanels::CreateErrorPanel(error, {});
            else
                GuildPanels::CreateGuildSearchPanel(std::move(guilds));
        });
}

// ---- the in-guild view --------------------------------------------------------------------

void InGuildMenu::Awake() {
    if (GuildModel* model = GuildModel::instance()) {
        guildChanged = model->MyGuildChangedDelegate.Subscribe([this](const Guild* guild) { UpdateUI(guild); });
        // The event reports only later changes, so the header is filled once from the current
        // guild, which may be null.
        UpdateUI(model->MyGuild());
    }
    if (infoButtonUIItem)
        info = infoButtonUIItem->onClick.Subscribe([] {
            PanelScript::PlayTapSound();
            // The guild is read at the tap, not at subscription, so the panel gets the current
            // one; false because the player is already in it.
            if (const GuildModel* model = GuildModel::instance())
                GuildPanels::CreateGuildInfoPanel(model->MyGuildShared(), false);
        });
    if (leaderboardButton)
        leaderboard = leaderboardButton->onClick.Subscribe([] {
            PanelScript::PlayTapSound();
            GuildPanels::OpenGuildLeaderboard();
        });
}

void InGuildMenu::UpdateUI(const Guild* guild) {
    // With no guild the old header stays as it is.
    if (!guild || IsDestroyRequested()) return;
    if (guildName) PlayerText::Show(*guildName, guild->Name);
    if (guildScoreText) guildScoreText->SetText(ZVTool::FormatLargeNumber(guild->Score) + "<sprite=4>");
    // With 12 members and room for 50 this gives "12/50 " followed by the localized member label.
    if (guildMemberCountText)
        guildMemberCountText->SetText(ZVTool::Format("{0}/{1} {2}", guild->GuildMembers.size(), guild->MaxMemberCount,
                                                     LocalizationModel::GetLocalizedString("GUILD_MEMBER_LABEL")));
    if (guildIcon) guildIcon->SetSprite(IconModel::kGuildIconCollection, guild->IconID);
}

// ---- the page -----------------------------------------------------------------------------

void GuildMenu::Awake() {
    if (PlayerModel* player = PlayerModel::instance())
        levelUp = player->LevelUpDelegate.Subscribe([this](int newLevel, int, int) {
            SetupActiveMenu(newLevel);
            // From the unlock level on, the choice of view no longer depends on the level, so this
            // subscription ends itself.
            if (newLevel >= ServerVarsModel::GuildUnlockPlayerLevel) levelUp.Reset();
        });
    if (GuildModel* model = GuildModel::instance()) {
        guildChanged = model->MyGuildChangedDelegate.Subscribe([this](const Guild*) { Refresh(); });
        // This handler only tells the player; switching the view is left to the guild-change
        // handler above.
        kicked = model->GuildKickedDelegate.Subscribe([] {
            AlertPanels::CreateAlertPanel(
                {.title = "GUILD_KICKED_LABEL", .description = "GUILD_KICKED_MESSAGE", .makePanelNotExitable = true});
        });
    }
    if (GameController* spine = GameController::instance())
        loaded = spine->GameLoadedDelegate.Subscribe([this] { Refresh(); });
    Refresh();
}

void GuildMenu::Refresh() { SetupActiveMenu(PlayerLevel()); }

void GuildMenu::SetupActiveMenu(int level) {
    const GuildModel* model = GuildModel::instance();
    // Without a server no other player exists: the page says so and holds nothing to tap.
    const bool server = GuildModel::ServerAvailable();
    // A guild still held by the model does not count without a server. True also implies a
    // non-null model, which the last line of this method relies on.
    const bool hasGuild = server && model && model->HasGuild();
    Show(noServerContainer, !server);
    if (noServerText) noServerText->SetText("GUILD_NEEDS_SERVER_LABEL");
    if (guildlessMenu) guildlessMenu->gameObject().SetActive(server && !hasGuild);
    if (guildMenu) guildMenu->gameObject().SetActive(hasGuild);
    if (!server) return;
    if (!hasGuild) {
        if (guildlessMenu)
            guildlessMenu->Init(ServerVarsModel::GuildUnlockPlayerLevel, level >= ServerVarsModel::GuildUnlockPlayerLevel);
        return;
    }
    // The mismatch is only logged: having a guild outranks the level, and the in-guild view is
    // still shown.
    if (level < ServerVarsModel::GuildUnlockPlayerLevel)
        ZVDebug::LogError("Player has guild but has not reached the unlock level for some reason");
    if (guildMenu) guildMenu->UpdateUI(model->MyGuild());
}

GuildMenu::View GuildMenu::ShownView() const {
    // Tested in the order SetupActiveMenu decides: server, guild, then lock. Guildless is also the
    // answer when no view is bound.
    if (noServerContainer && noServerContainer->ActiveSelf()) return View::NoServer;
    if (guildMenu && guildMenu->gameObject().ActiveSelf()) return View::InGuild;
    return guildlessMenu && guildlessMenu->IsLocked() ? View::Locked : View::Guildless;
}
