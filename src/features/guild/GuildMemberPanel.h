#pragma once
// What an officer may do to a member he outranks in his own guild: promote, demote, kick. The
// server decides: a refusal (the roles changed meanwhile) opens the error panel with its code.

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/model/guild/GuildMember.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class SpriteRenderer;
}  // namespace engine
class ZVText;

class GuildMemberPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/GuildMemberPanel";

    engine::Handle<ZVText> playerName, roleText;
    engine::Handle<engine::SpriteRenderer> avatar;
    engine::Handle<engine::Clickable> promoteButton, demoteButton, kickButton;

    void Init(const GuildMember& member);
    const GuildMember& Member() const { return member; }

protected:
    void Awake() override;

private:
    void Promote();
    void Demote();
    void Kick();
    GuildMember member;
    engine::Subscription promote, demote, kick;
};
