#pragma once
// The Guild tab's page shows one view at a time. Without a game server there are no other
// players: the page says in plain words that guilds need one, and offers nothing. With a
// server, a player without a guild sees GuildlessMenu: a lock notice below the guild unlock
// level, then the three ways into a guild (create one, browse a region's guilds, find one by
// its code) and the guilds' ranking; a player in a guild sees InGuildMenu: the guild's header,
// its details and ranking buttons and the guild chat. GuildMenu follows the player's level and guild and switches between them.

#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
struct Vec2;
}  // namespace engine
class Guild;
class GuildChat;
class ZVText;

class GuildlessMenu : public engine::Component {
public:
    engine::Handle<engine::GameObject> lockedContainer;
    engine::Handle<ZVText> lockedText;
    engine::Handle<engine::GameObject> unlockedContainer;
    engine::Handle<engine::Clickable> guildCreateButton, guildViewButton, guildFindButton, leaderboardButton;

    /// The lock text names `unlockLevel`; the locked container shows until `levelReached`.
    void Init(int unlockLevel, bool levelReached);
    bool IsLocked() const;

protected:
    void Awake() override;

private:
    void OnLevelUp(int newLevel);
    void BrowseGuilds();
    engine::Subscription levelUp, create, view, find, leaderboard;
};

class InGuildMenu : public engine::Component {
public:
    engine::Handle<ZVText> guildName, guildMemberCountText, guildScoreText;
    engine::Handle<engine::SpriteRenderer> guildIcon;
    engine::Handle<engine::Clickable> infoButtonUIItem, leaderboardButton;
    engine::Handle<GuildChat> chat;

    /// Fills the header; nothing for no guild.
    void UpdateUI(const Guild* guild);

protected:
    void Awake() override;

private:
    engine::Subscription guildChanged, info, leaderboard;
};

class GuildMenu : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Guild/GuildMenu";

    engine::Handle<engine::GameObject> noServerContainer;
    engine::Handle<ZVText> noServerText;
    engine::Handle<GuildlessMenu> guildlessMenu;
    engine::Handle<InGuildMenu> guildMenu;

    /// Chooses the view for a player of `level`.
    void SetupActiveMenu(int level);

    /// The view shown: the tests and the ui script read it.
    enum class View { NoServer, Locked, Guildless, InGuild };
    View ShownView() const;

protected:
    void Awake() override;

private:
    void Refresh();
    engine::Subscription levelUp, guildChanged, kicked, loaded;
};

/// Builds the guild page into the chrome's Guild page of `size`.
void BuildGuildMenu(engine::GameObject& page, engine::Vec2 size);
/// Registers the chat's row templates (RegisterGuildTemplates calls it).
void RegisterGuildMenuTemplates();
