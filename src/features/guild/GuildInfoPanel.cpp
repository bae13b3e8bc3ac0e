/*
 * Fills a panel with a guild's details and a sorted list of its members, and sends the join and
 * leave requests made from it. Init stores the shared guild, writes the texts, has RefreshList
 * rebuild the rows and decides which buttons show; a new sort order repeats only the row step. For
 * the player's own guild a subscription runs Init again when the guild changes, and Init without a
 * guild closes the panel. The answers to join and leave may come after the panel has closed, so
 * their callbacks hold a handle to it and test that before touching it.
 */
#include "src/features/guild/GuildInfoPanel.h"

#include <limits>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "src/app/LocalizationModel.h"
#include "src/features/guild/GuildPanels.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/features/heroes/IconModel.h"
#include "src/foundation/PlayerText.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVErrorCode.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/model/PlayerModel.h"
#include "src/model/guild/GuildController.h"
#include "src/model/guild/GuildModel.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/TextDropDownMenu.h"

namespace {

// The dropdown's options in their order. SortTypeChangedHandler looks the chosen index up here,
// while Init selects an option with int(sortingType), so each entry's position must equal its enum
// value.
constexpr GuildMemberSortingType kSortingTypes[] = {
    GuildMemberSortingType::Level,         GuildMemberSortingType::Donations,
    GuildMemberSortingType::Requests,      GuildMemberSortingType::CampaignStars,
    GuildMemberSortingType::TournamentPoints, GuildMemberSortingType::LastActive};

/// A member's profile from what the guild's list says of him (the server gives no other
/// player's full profile): his name, portrait, level, stars and donations, and the guild.
PlayerInfo MemberProfile(const GuildMember& member, const Guild& guild) {
    // The arguments go by position and many neighbours are plain numbers, so a swapped pair could
    // still compile.
    return PlayerInfo("", 0, 0, guild.Code, guild.IconID, guild.Name, member.Role, guild.CurrentMemberCount, 0,
                      member.PlayerLevel, 0, 0, 0, member.AvatarID, member.PlayerCode, member.PlayerScore,
                      member.TotalRunesDonated, member.PlayerName);
}

// Gives the statistic by which the list is sorted, so that each row shows the value that explains
// its place. RefreshList passes the same type here and to SortGuildMembers.
std::string MemberStat(const GuildMember& member, GuildMemberSortingType type) {
    switch (type) {
        case GuildMemberSortingType::Level: return std::to_string(member.PlayerLevel);
        case GuildMemberSortingType::Donations: return std::to_string(member.TotalRunesDonated);
        case GuildMemberSortingType::Requests: return std::to_string(member.TotalRuneRequests);
        case GuildMemberSortingType::CampaignStars: return std::to_string(member.PlayerScore);
        case GuildMemberSortingType::TournamentPoints: return std::to_string(member.TournamentPoints);
        case GuildMemberSortingType::LastActive:
            // Activity is shown as the time passed until now in UTC, worked out when the row is
            // built; it does not tick on while the panel stays open.
            return ZVTool::GetTimePassedString(member.LastActiveTime.utc, false, ZVTime::CurrentTimeUTC().utc);
    }
    // Reached only by a value outside the cases above; the row then shows an empty statistic.
    return {};
}

void Show(const engine::Handle<engine::Clickable>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

// ---- the member row -------------------------------------------------------------------------

void GuildPlayerInfoListItem::Init(const std::string& name, const std::string& roleTextId, const std::string& iconSpriteID,
                                   const std::string& specificStat, std::function<void()> onClickAction) {
    if (avatar) avatar->SetSprite(IconModel::kPlayerIconCollection, iconSpriteID);
    if (roleText) roleText->SetText(roleTextId);
    if (statText) PlayerText::Show(*statText, specificStat);
    if (playerName) PlayerText::Show(*playerName, name);
    // The earlier subscription is dropped before anything else is decided, so a row filled a
    // second time without an action does not keep answering taps with the old one.
    click.Reset();
    if (!button) return;
    // A row with nothing to do takes no tap.
    button->interactable = bool(onClickAction);
    if (onClickAction) click = button->onClick.Subscribe(std::move(onClickAction));
}

// ---- the panel --------------------------------------------------------------------------------

void GuildInfoPanel::Awake() {
    PanelScript::Awake();
    if (settingsButton)
        settings = settingsButton->onClick.Subscribe([] {
            // The model is read at the tap, not when the panel opens, so the settings open on the
            // guild the player has at that moment.
            if (const GuildModel* model = GuildModel::instance()) GuildPanels::CreateGuildSettingsPanel(model->MyGuildShared());
        });
    if (leaveButton) leave = leaveButton->onClick.Subscribe([this] { OnLeave(); });
    if (joinButton) join = joinButton->onClick.Subscribe([this] { OnJoin(); });
    if (sortingDropdown)
        sortChanged = sortingDropdown->OnSelectedItemChange.Subscribe([this] {
            if (sortingDropdown) SortTypeChangedHandler(sortingDropdown->Index());
        });
}

// May run many times on one panel: the subscription below calls it for each change of the own
// guild. The sort order is not reset, so the player's choice survives such a refresh.
void GuildInfoPanel::Init(std::shared_ptr<const Guild> guild, bool joinable, std::function<void()> onJoinAction) {
    if (!guild) {
        DestroyPanel();
        return;
    }
    const GuildModel* model = GuildModel::instance();
    // Compares the objects, not the codes: only the model's own guild object is followed. The
    // IsActive test keeps the repeated calls from subscribing again.
    if (model && guild.get() == model->MyGuild() && !guildChanged.IsActive()) {
        guildChanged = GuildModel::instance()->MyGuildChangedDelegate.Subscribe([this](const Guild*) {
            // The delegate hands over a raw pointer, but the panel needs shared ownership, so the
            // guild is fetched from the model again. A null result leads to the closing branch at
            // the top of Init.
            const GuildModel* own = GuildModel::instance();
            Init(own ? own->MyGuildShared() : nullptr, false, nullptr);
        });
    }
    onJoinCallbackAction = std::move(onJoinAction);
    // From here on `guild` is moved from, so the rest reads through the member. That also keeps
    // the guild alive for later taps and sorts.
    currentSelectedGuild = std::move(guild);
    const Guild& shown = *currentSelectedGuild;
    if (guildName) PlayerText::Show(*guildName, shown.Name);
    if (guildDesc) PlayerText::Show(*guildDesc, shown.Description);
    if (guildPoints) guildPoints->SetText(ZVTool::FormatLargeNumber(shown.Score));
    if (guildTournamentPoints) guildTournamentPoints->SetText(ZVTool::FormatLargeNumber(shown.TotalTournamentPoints));
    // Listed members against the limit, such as 12/30.
    if (guildMemberCount) guildMemberCount->SetText(ZVTool::Format("{0}/{1}", shown.GuildMembers.size(), shown.MaxMemberCount));
    // The same id names the flag's sprite and serves as the text of the region's name.
    const std::string region = GuildPanels::RegionId(shown.RegionCode());
    if (regionFlag) regionFlag->SetSprite("UI", region);
    if (regionName) regionName->SetText(region);
    if (guildPrivacy)
        guildPrivacy->SetText(LocalizationModel::GetFormattedString(
            "GUILD_INFO_LOCALITY", LocalizationModel::GetLocalizedString(shown.IsPrivate ? "PRIVATE" : "PUBLIC")));
    if (guildCode) PlayerText::Show(*guildCode, shown.Code);
    if (guildStarRequirement) guildStarRequirement->SetText(std::to_string(shown.JoinStageStarsRequirement));

    if (sortingDropdown) {
        std::vector<std::string> options;
        // Options are added in table order, so option 0 is Level and option 1 is Donations, as the
        // handler expects.
        for (GuildMemberSortingType type : kSortingTypes) options.push_back(GuildSortingTypeTextId(type));
        sortingDropdown->SetItemList(std::move(options));
        sortingDropdown->SetIndex(int(sortingType));
    }
    RefreshList();

    const bool hasGuild = model && model->HasGuild();
    const PlayerModel* player = PlayerModel::instance();
    // Leaving is offered only when the shown guild has the same code as the player's own.
    Show(leaveButton, !joinable && hasGuild && model->MyGuild()->Code == shown.Code);
    // Joining needs a player without a guild, enough stars and a free place. With a requirement of
    // 50, a score of 50 passes and 49 hides the button; so does a guild with 30 of 30 members.
    Show(joinButton, joinable && !hasGuild && player && player->Score() >= shown.JoinStageStarsRequirement &&
                         shown.CurrentMemberCount < shown.MaxMemberCount);
    // This depends on the viewer's own role, not on that of any member in the list.
    Show(settingsButton, !joinable && hasGuild && model->Me() && CanChangeGuildSettings(model->Me()->Role));
    if (guildIcon) guildIcon->SetSprite(IconModel::kGuildIconCollection, shown.IconID);
}

void GuildInfoPanel::SortTypeChangedHandler(int val) {
    // Six options make 0 to 5 valid. Choosing the current order again returns early, which spares
    // destroying and rebuilding every row.
    if (val < 0 || val >= int(std::size(kSortingTypes)) || kSortingTypes[val] == sortingType) return;
    sortingType = kSortingTypes[val];
    RefreshList();
}

void GuildInfoPanel::RefreshList() {
    // The old rows are destroyed before their handles are cleared, since these handles are how the
    // panel finds them. A row that is already gone tests false and is passed over.
    for (const engine::Handle<GuildPlayerInfoListItem>& row : guildPlayerInfoList)
        if (row) engine::Destroy(row->gameObject());
    guildPlayerInfoList.clear();
    if (!currentSelectedGuild || !memberListContent) return;
    // The shown guild is shared and const, so a copy is sorted and the guild's own order stays as
    // it was.
    std::vector<GuildMember> members = currentSelectedGuild->GuildMembers;
    SortGuildMembers(members, sortingType);
    for (const GuildMember& member : members) {
        engine::GameObject* made = GuildPanels::MakeRow(kRowTemplate, memberListContent->transform());
        auto* row = made ? made->GetComponent<GuildPlayerInfoListItem>() : nullptr;
        // A row that could not be made is left out, and the remaining members are still listed.
        if (!row) continue;
        row->Init(member.PlayerName, member.GuildRoleName(), member.AvatarID, MemberStat(member, sortingType),
                  [this, member] { OnMemberTapped(member); });
        guildPlayerInfoList.emplace_back(row);
    }
}

void GuildInfoPanel::OnMemberTapped(const GuildMember& member) {
    PlayTapSound();
    if (currentSelectedGuild)
        HeroPanels::CreatePlayerInfoPanel(MemberProfile(member, *currentSelectedGuild), true, GameType::MainGame);
}

void GuildInfoPanel::OnLeave() {
    PlayTapSound();
    const GuildModel* model = GuildModel::instance();
    // The guild may have gone since the button was shown; there is nothing left to leave, so the
    // panel just closes.
    if (!model || !model->HasGuild()) {
        DestroyPanel();
        return;
    }
    // A leader with other members gets a notice instead of the confirmation. A leader who is the
    // only member goes on to the confirmation like anyone else.
    if (model->Me() && model->Me()->Role == GuildRole::Leader && model->MyGuild()->GuildMembers.size() > 1) {
        AlertPanels::CreateAlertPanel(
            {.title = "GUILD_LEAVE", .description = "GUILD_LEAVE_LEADER_MESSAGE", .makePanelNotExitable = true});
        return;
    }
    engine::Handle<GuildInfoPanel> self(this);
    AlertPanels::CreateConfirmationPanel({.title = "GUILD_LEAVE",
                                          .description = "GUILD_LEAVE_WARNING",
                                          .yes =
                                              [self](PanelScript*) {
                                                  // The blocker is added only once the player has
                                                  // agreed. Its id is captured by value, so the answer
                                                  // can remove it even when the panel no longer
                                                  // exists.
                                                  const int blocker = ScreenBlocker::Add(30, true);
                                                  GuildController::GuildLeave([self, blocker](const ZVErrorCode& error) {
                                                      ScreenBlocker::Remove(blocker);
                                                      if (error.IsError())
                                                          AlertPanels::CreateErrorPanel(error, {});
                                                      else if (self)
                                                          self->DestroyPanel();
                                                  });
                                              },
                                          .minFontSize = 2.5f,
                                          .maxFontSize = 3});
}

void GuildInfoPanel::OnJoin() {
    PlayTapSound();
    if (!currentSelectedGuild || currentSelectedGuild->Code.empty()) return;
    // A guild that is not private is joined at once; a private one asks for the passcode first,
    // and the panel may be closed while that question is open.
    if (!currentSelectedGuild->IsPrivate) {
        Join("");
        return;
    }
    engine::Handle<GuildInfoPanel> self(this);
    GuildPanels::CreateGuildPasscodePanel([self](const std::string& passcode) {
        if (self) self->Join(passcode);
    });
}

// Reached only through OnJoin, which has checked that a guild with a code is shown. Init never
// replaces that guild with null, so it can be read here without another test.
void GuildInfoPanel::Join(const std::string& passcode) {
    const int blocker = ScreenBlocker::Add(std::numeric_limits<float>::max(), true);
    engine::Handle<GuildInfoPanel> self(this);
    GuildController::GuildJoin(currentSelectedGuild->Code, passcode,
                                           [self, blocker](const ZVErrorCode& error, std::shared_ptr<Guild>) {
                                               // Removed first and on every outcome, or a refusal
                                               // would leave the input blocked behind the error.
                                               ScreenBlocker::Remove(blocker);
                                               if (error.IsError()) {
                                                   AlertPanels::CreateErrorPanel(error, {});
                                                   return;
                                               }
                                               if (!self) return;
                                               // The callback is moved out before the panel is
                                               // destroyed, so that running it afterwards reads
                                               // nothing from the closed panel.
                                               std::function<void()> joined = std::move(self->onJoinCallbackAction);
                                               self->DestroyPanel();
                                               if (joined) joined();
                                           });
}
