/*
 * Offers promotion, demotion and kicking for one guild member and closes once such a request
 * succeeds. Init keeps the member and hides the actions his role rules out; each button then
 * blocks input and sends its request, with Answer building the shared callback.
 */
#include "src/features/guild/GuildMemberPanel.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/features/heroes/IconModel.h"
#include "src/foundation/PlayerText.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVErrorCode.h"
#include "src/foundation/ZVText.h"
#include "src/model/guild/GuildController.h"
#include "src/ui/AlertPanels.h"

void GuildMemberPanel::Awake() {
    PanelScript::Awake();
    if (promoteButton) promote = promoteButton->onClick.Subscribe([this] { Promote(); });
    if (demoteButton) demote = demoteButton->onClick.Subscribe([this] { Demote(); });
    if (kickButton) kick = kickButton->onClick.Subscribe([this] { Kick(); });
}

void GuildMemberPanel::Init(const GuildMember& shown) {
    // A copy, so later taps do not depend on the caller's object.
    member = shown;
    SetTitle("GUILD_MEMBER_ACTIONS_LABEL");
    if (playerName) PlayerText::Show(*playerName, member.PlayerName);
    if (roleText) roleText->SetText(member.GuildRoleName());
    if (avatar) avatar->SetSprite(IconModel::kPlayerIconCollection, member.AvatarID);
    // The leader is the highest rank: no promotion makes another; a member has none below.
    if (promoteButton) promoteButton->gameObject().SetActive(int(member.Role) > int(GuildRole::CoLeader));
    if (demoteButton) demoteButton->gameObject().SetActive(int(member.Role) < int(GuildRole::Member));
}

namespace {

/// The answer of a promotion, demotion or kick: the blocker goes, a refusal shows whether the
/// panel is still open or not, a success closes it.
auto Answer(engine::Handle<GuildMemberPanel> panel, int blocker) {
    // The handle and the blocker's id are captured by value, as the answer comes after the tap's
    // method has returned.
    return [panel, blocker](const ZVErrorCode& error, std::optional<GuildMember>) {
        ScreenBlocker::Remove(blocker);
        if (error.IsError())
            AlertPanels::CreateErrorPanel(error, {});
        else if (panel)
            panel->DestroyPanel();
    };
}

}  // namespace

void GuildMemberPanel::Promote() {
    PlayTapSound();
    const int blocker = ScreenBlocker::Add(30, true);
    engine::Handle<GuildMemberPanel> self(this);
    // Sends the role held and the one wanted, one number lower. There is no range check here:
    // Init's hiding of the button keeps the result from reaching the leader's role.
    GuildController::GuildPromoteMember(
        member.PlayerCode, member.Role, GuildRole(int(member.Role) - 1),
        Answer(self, blocker));
}

void GuildMemberPanel::Demote() {
    PlayTapSound();
    const int blocker = ScreenBlocker::Add(30, true);
    engine::Handle<GuildMemberPanel> self(this);
    // One number higher is one rank lower; the button is hidden for a plain member, so the sum
    // stays within the roles.
    GuildController::GuildDemoteMember(
        member.PlayerCode, member.Role, GuildRole(int(member.Role) + 1),
        Answer(self, blocker));
}

void GuildMemberPanel::Kick() {
    PlayTapSound();
    const int blocker = ScreenBlocker::Add(30, true);
    engine::Handle<GuildMemberPanel> self(this);
    // A kick needs no roles, only the member's code.
    GuildController::GuildKickMember(member.PlayerCode,
                                                 Answer(self, blocker));
}
