/*
 * Decides whether the guild buttons on a profile apply to the viewed member, and turns their
 * clicks into server requests. Init checks the player's own guild and rank, keeps the member's
 * role and support code, and subscribes the clicks; the later steps work from those two kept
 * values. Promote and demote meet in ChangeRole, which works out the neighbouring rank, while a
 * kick goes straight to GuildController. Each request carries a callback made by Answer, which
 * blocks the screen until the reply and then hands the result to OnMemberActionCallback.
 */
#include "src/features/heroes/PlayerInfoPanelGuildActions.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/features/heroes/PlayerInfoPanelScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVErrorCode.h"
#include "src/foundation/ZVText.h"
#include "src/model/guild/GuildController.h"
#include "src/model/guild/GuildModel.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/PanelScript.h"

namespace {

void Show(const engine::Handle<engine::Clickable>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

/// The screen stays blocked until the server answers; the answer goes to the buttons, or, when
/// the profile closed meanwhile, a refusal still shows.
GuildController::MemberCallback Answer(engine::Handle<PlayerInfoPanelGuildActions> actions) {
    // The blocker goes up as soon as Answer is called, not when the request leaves, and comes down
    // only in the returned callback. Call it only when a request will certainly follow.
    const int blocker = ScreenBlocker::Add(30, true);
    return [actions, blocker](const ZVErrorCode& error, std::optional<GuildMember> member) {
        ScreenBlocker::Remove(blocker);
        if (actions)
            actions->OnMemberActionCallback(error, member);
        else if (error.IsError())
            AlertPanels::CreateErrorPanel(error, {});
    };
}

}  // namespace

bool PlayerInfoPanelGuildActions::Init(GuildRole guildRole, const std::string& guildCode, const PlayerInfo& playerInfo) {
    // Drops the subscriptions of an earlier Init, so a second call does not make one click act
    // twice, and a hidden set of buttons keeps none.
    clicks.clear();
    const GuildModel* model = GuildModel::instance();
    const GuildMember* me = model && model->HasGuild() ? model->Me() : nullptr;
    // The order of the tests matters: a non-null me proves that the model exists and has a guild,
    // so MyGuild() is reached only then. An empty guild code never matches.
    const bool shown = !guildCode.empty() && me && model->MyGuild()->Code == guildCode && OutranksMember(me->Role, guildRole);
    gameObject().SetActive(shown);
    if (!shown) return false;
    memberRole = guildRole;
    memberCode = playerInfo.SupportCode;
    if (promoteText) promoteText->SetText("GUILD_PROMOTE");
    if (demoteText) demoteText->SetText("GUILD_DEMOTE");
    if (kickText) kickText->SetText("GUILD_KICK");
    Show(promoteButton, true);
    Show(kickButton, true);
    Show(demoteButton, guildRole != GuildRole::Member);
    if (promoteButton) clicks.push_back(promoteButton->onClick.Subscribe([this] { Promote(); }));
    if (demoteButton)
        clicks.push_back(demoteButton->onClick.Subscribe([this] { OnDemoteButtonClicked(memberRole, memberCode); }));
    if (kickButton) clicks.push_back(kickButton->onClick.Subscribe([this] { OnKickButtonClicked(memberCode); }));
    return true;
}

// Roles are numbered from Leader, the smallest, to Member, the largest, so a promotion subtracts
// one. The clamp returns the role unchanged at either end: promoting a Leader gives Leader, and
// demoting a Member gives Member.
GuildRole PlayerInfoPanelGuildActions::GetNewGuildRole(GuildRole guildRole, bool isPromote) {
    const int target = int(guildRole) + (isPromote ? -1 : 1);
    return GuildRole(std::clamp(target, int(GuildRole::Leader), int(GuildRole::Member)));
}

void PlayerInfoPanelGuildActions::Promote() {
    PanelScript::PlayTapSound();
    // The player's own role is read again at the click, since it may have changed since Init.
    const GuildModel* model = GuildModel::instance();
    const GuildMember* me = model && model->HasGuild() ? model->Me() : nullptr;
    // Promoting a co-leader hands over the leadership: the leader confirms it first.
    if (me && me->Role == GuildRole::Leader && memberRole == GuildRole::CoLeader) {
        // The confirmation may be answered after the profile has closed, so it holds a handle and
        // does nothing once that is empty.
        engine::Handle<PlayerInfoPanelGuildActions> self(this);
        AlertPanels::CreateConfirmationPanel({.title = "CONFIRM",
                                              .description = "GUILD_TOMASTER_CONFIRM",
                                              .yes =
                                                  [self](PanelScript*) {
                                                      if (self) self->OnPromoteButtonClicked(self->memberRole, self->memberCode);
                                                  },
                                              .minFontSize = 2.5f,
                                              .maxFontSize = 3});
        return;
    }
    OnPromoteButtonClicked(memberRole, memberCode);
}

void PlayerInfoPanelGuildActions::OnPromoteButtonClicked(GuildRole guildRole, const std::string& playerCode) {
    ChangeRole(guildRole, playerCode, true);
}

void PlayerInfoPanelGuildActions::OnDemoteButtonClicked(GuildRole guildRole, const std::string& playerCode) {
    PanelScript::PlayTapSound();
    ChangeRole(guildRole, playerCode, false);
}

void PlayerInfoPanelGuildActions::ChangeRole(GuildRole guildRole, const std::string& playerCode, bool isPromote) {
    const GuildRole target = GetNewGuildRole(guildRole, isPromote);
    // Reached when a Leader is promoted or a Member demoted, where the clamp gave the same role
    // back. It must return before Answer, or the screen would be blocked for a request that is
    // never sent.
    if (target == guildRole) {
        ZVDebug::LogError("Target member role is changing to the same role, this should not happen: " +
                          ZVTool::GetEnumString(guildRole));
        return;
    }
    auto answer = Answer(engine::Handle<PlayerInfoPanelGuildActions>(this));
    if (isPromote)
        GuildController::GuildPromoteMember(playerCode, guildRole, target, answer);
    else
        GuildController::GuildDemoteMember(playerCode, guildRole, target, answer);
}

// A kick needs no target rank, so it skips ChangeRole and takes its own Answer.
void PlayerInfoPanelGuildActions::OnKickButtonClicked(const std::string& playerCode) {
    PanelScript::PlayTapSound();
    GuildController::GuildKickMember(
        playerCode, Answer(engine::Handle<PlayerInfoPanelGuildActions>(this)));
}

// Runs after the screen blocker has been removed, so the error panel does not open beneath it.
// After a refusal memberRole is still the rank read at Init, and another click sends that same
// rank.
void PlayerInfoPanelGuildActions::OnMemberActionCallback(const ZVErrorCode& errorCode, const std::optional<GuildMember>&) {
    if (errorCode.IsError()) {
        AlertPanels::CreateErrorPanel(errorCode, {});
        return;
    }
    if (playerInfoPanelScript) playerInfoPanelScript->DestroyPanel();
}
