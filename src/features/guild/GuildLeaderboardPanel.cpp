/*
 * Fills the guild ranking from lists that are handed in, and moves a marker that follows the
 * scrolling. Init makes one row per ranked guild and marks the player's own by its code; when a
 * guild beyond the list is given, it also fills the two prepared rows at the end. Update then
 * reads the scroll position each frame and places the marker between its two end points.
 */
#include "src/features/guild/GuildLeaderboardPanel.h"

#include <algorithm>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/app/LocalizationModel.h"
#include "src/features/guild/GuildPanels.h"
#include "src/features/heroes/IconModel.h"
#include "src/foundation/PlayerText.h"
#include "src/foundation/ZVText.h"
#include "src/model/guild/Guild.h"
#include "src/model/guild/GuildModel.h"

void GuildLeaderboardListItem::Init(bool isAlternate, int rank, const Guild& guild) {
    if (rankText) rankText->SetText(std::to_string(rank));
    if (nameText) PlayerText::Show(*nameText, guild.Name);
    if (memberCountText)
        memberCountText->SetText(LocalizationModel::GetFormattedString("GUILD_LEADERBOARD_MEMBERS", guild.CurrentMemberCount));
    if (scoreText) scoreText->SetText(std::to_string(guild.Score));
    if (icon) icon->SetSprite(IconModel::kGuildIconCollection, guild.IconID);
    if (rankBackground) rankBackground->color = isAlternate ? rankColor2 : rankColor1;
    if (mainBackground) mainBackground->color = isAlternate ? mainChunkColor2 : mainChunkColor1;
    if (pointsBackground) pointsBackground->color = isAlternate ? pointsColor2 : pointsColor1;
}

void GuildLeaderboardListItem::MarkOwn() {
    if (mainBackground) mainBackground->color = ownChunkColor;
}

void GuildLeaderboardPanel::Init(const std::vector<std::shared_ptr<Guild>>& guilds,
                                 const std::shared_ptr<Guild>& aboveGuild, const std::shared_ptr<Guild>& botGuild,
                                 int ownRank) {
    SetTitle("GUILD_LEADERBOARD_TITLE");
    const GuildModel* model = GuildModel::instance();
    const std::string ownCode = model && model->HasGuild() ? model->MyGuild()->Code : std::string();
    for (size_t i = 0; content && i < guilds.size(); ++i) {
        engine::GameObject* made = GuildPanels::MakeRow(kRowTemplate, content->transform());
        auto* row = made ? made->GetComponent<GuildLeaderboardListItem>() : nullptr;
        // Stops at the first row that cannot be made, so the ranks shown stay without holes.
        if (!row) break;
        // Index 0 becomes rank 1 in the first colours, index 1 rank 2 in the second.
        row->Init(i % 2 == 1, int(i) + 1, *guilds[i]);
        // Without a guild ownCode is empty, and the first test then keeps every row unmarked.
        if (!ownCode.empty() && guilds[i]->Code == ownCode) row->MarkOwn();
        rows.emplace_back(row);
    }
    if (emptyMessage) emptyMessage->SetActive(guilds.empty());
    // 1 is the top of the list, 0 its bottom.
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
    if (ownContainer) {
        ownContainer->SetActive(bool(botGuild));
        // The container is in the content before the rows are added, so it must be moved behind
        // them: with three guilds the rows take places 0 to 2 and it takes 3.
        ownContainer->transform().SetSiblingIndex(int(guilds.size()));
    }
    if (!botGuild) return;
    if (ownRow) {
        ownRow->Init(false, ownRank, *botGuild);
        ownRow->MarkOwn();
    }
    if (aboveRow) {
        aboveRow->gameObject().SetActive(bool(aboveGuild));
        // The guild above takes the rank before the own one, so an own rank of 57 gives 56 here.
        if (aboveGuild) aboveRow->Init(true, ownRank - 1, *aboveGuild);
    }
}

void GuildLeaderboardPanel::Update() {
    if (!scrollIndicator || !scrollRect) return;
    // A list that fits its view does not scroll, and shows no marker of where it is.
    const engine::RectTransform* list = scrollRect->content.Get();
    const engine::RectTransform* view = scrollRect->ViewRect();
    // The small margin keeps rounding in the layout from counting as a list that scrolls.
    const bool scrolls = list && view && list->Size().y > view->Size().y + 0.01f;
    if (scrollIndicator->ActiveSelf() != scrolls) scrollIndicator->SetActive(scrolls);
    // Clamped so that a position outside 0 to 1 cannot push the marker past its end points.
    const float t = std::clamp(scrollRect->VerticalNormalizedPosition(), 0.0f, 1.0f);
    // At 1 this gives the top point, at 0 the bottom one, and at 0.25 a quarter of the way up.
    scrollIndicator->transform().SetLocalPosition(indicatorBotPos + (indicatorTopPos - indicatorBotPos) * t);
}
