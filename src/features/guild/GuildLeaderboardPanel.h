#pragma once
// The guilds' ranking: the top guilds by score, each row with its rank, icon, name, member
// count and score on alternating colours, the player's own guild in a colour of its own; below
// the list, when the player's guild ranks beyond it, the guild just above it and the player's own. A marker at the list's edge shows how far
// it is scrolled. Opened from the Guild tab (GuildMenu), with the server's answer.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"

namespace engine {
class GameObject;
class ScrollRect;
class SpriteRenderer;
}  // namespace engine
class Guild;
class ZVText;

/// One guild of the ranking.
class GuildLeaderboardListItem : public engine::Component {
public:
    engine::Handle<ZVText> rankText, nameText, memberCountText, scoreText;
    engine::Handle<engine::SpriteRenderer> icon;
    /// The rank, main and points backgrounds, each painted with its first or second colour.
    engine::Handle<engine::SpriteRenderer> rankBackground, mainBackground, pointsBackground;
    engine::Color rankColor1, rankColor2, mainChunkColor1, mainChunkColor2, pointsColor1, pointsColor2;
    /// The main background of the player's own guild, wherever it ranks.
    engine::Color ownChunkColor;

    /// `rank` from 1; `isAlternate` paints the second colours.
    void Init(bool isAlternate, int rank, const Guild& guild);
    /// Paints the row as the player's own guild's (after Init).
    void MarkOwn();
};

class GuildLeaderboardPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/GuildLeaderboardPanel";
    static constexpr const char* kRowTemplate = "Prefabs/Guild/GuildLeaderboardListItem";

    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::GameObject> content;
    engine::Handle<engine::GameObject> emptyMessage;
    /// The own guild's part under the list, and its two rows.
    engine::Handle<engine::GameObject> ownContainer;
    engine::Handle<GuildLeaderboardListItem> aboveRow, ownRow;
    engine::Handle<engine::GameObject> scrollIndicator;
    engine::Vec3 indicatorTopPos, indicatorBotPos;

    /// `guilds` in rank order from 1; `ownRank` is botGuild's rank, aboveGuild one above it;
    /// either may be null.
    void Init(const std::vector<std::shared_ptr<Guild>>& guilds, const std::shared_ptr<Guild>& aboveGuild,
              const std::shared_ptr<Guild>& botGuild, int ownRank);

    const std::vector<engine::Handle<GuildLeaderboardListItem>>& Rows() const { return rows; }

protected:
    void Update() override;

private:
    std::vector<engine::Handle<GuildLeaderboardListItem>> rows;
};

/// Registers the panel's and the row's templates (RegisterGuildTemplates calls it).
void RegisterGuildLeaderboardTemplates();
