// The guild leaderboard's panel and its row.

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/features/guild/GuildLeaderboardPanel.h"
#include "src/features/guild/GuildTemplateParts.h"
#include "src/features/heroes/IconModel.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using engine::Vec2;
using guildparts::kBodyInk;
using guildparts::kInk;
using guildparts::Text;
using panelparts::Element;

constexpr Vec2 kPanel{10.2f, 15};
// One size for the ranked rows and for the two rows of the own guild's part, so they line up.
constexpr Vec2 kRow{8.8f, 1.3f};
constexpr float kOwnSeparator = 0.6f;

// Builds the row's parts into an object that already exists. BuildRow uses it for the ranked rows
// and BuildPanel for the two fixed ones, so a change here reaches both.
GuildLeaderboardListItem* Row(GameObject& root) {
    auto* row = root.AddComponent<GuildLeaderboardListItem>();
    const float left = -kRow.x / 2, right = kRow.x / 2;
    constexpr float kRankWidth = 1.2f, kPointsWidth = 2.0f, kGapX = 0.1f;
    // The middle chunk takes what the others leave: 8.8 - 1.2 - 2.0 - 0.2 = 5.4.
    const float mainWidth = kRow.x - kRankWidth - kPointsWidth - 2 * kGapX;
    // Each chunk is a background with its texts inside it.
    auto chunk = [&](const char* name, float width, float x, engine::Handle<engine::SpriteRenderer>& background) -> GameObject& {
        // The position is the chunk's centre, which is why the calls below add or subtract half a
        // width.
        RectTransform& rect = Element(name, root, {width, kRow.y}, x, 0);
        background = Handle<engine::SpriteRenderer>(panelparts::Sprite(rect, "frameWhite"));
        return rect.gameObject();
    };
    GameObject& rank = chunk("RankBack", kRankWidth, left + kRankWidth / 2, row->rankBackground);
    // The centre is -4.4 + 1.2 + 0.1 + 2.7 = -0.4, so the chunk runs from -3.1 to 2.3. The points
    // begin at 2.4, which leaves the same gap of 0.1 on both sides.
    GameObject& main = chunk("MainBack", mainWidth, left + kRankWidth + kGapX + mainWidth / 2, row->mainBackground);
    GameObject& points = chunk("PointsBack", kPointsWidth, right - kPointsWidth / 2, row->pointsBackground);
    // Gold for the rank, the chat's parchment for the guild, pale blue for its points.
    row->rankColor1 = {0.93f, 0.80f, 0.45f, 1};
    row->rankColor2 = {0.86f, 0.71f, 0.38f, 1};
    row->mainChunkColor1 = {0.97f, 0.95f, 0.91f, 1};
    row->mainChunkColor2 = {0.92f, 0.88f, 0.81f, 1};
    row->pointsColor1 = {0.80f, 0.88f, 0.95f, 1};
    row->pointsColor2 = {0.71f, 0.81f, 0.90f, 1};
    row->ownChunkColor = {0.78f, 0.92f, 0.70f, 1};  // the chat's green of good news
    row->rankText = Handle<ZVText>(Text(rank, "Rank", {kRankWidth - 0.1f, 0.8f}, 0, 0, 3.6f, kInk));
    // Measured from the middle chunk's own centre, as the icon and texts are its children: the
    // left edge is -2.7 and the texts are 3.9 wide.
    const float mainLeft = -mainWidth / 2, textWidth = mainWidth - 1.5f;
    row->icon = Handle<engine::SpriteRenderer>(
        guildparts::Picture(main, "Icon", {1.0f, 1.0f}, mainLeft + 0.65f, 0, IconModel::kGuildIconCollection, ""));
    // Gives 0.55, so the texts run from -1.4 to 2.5. The icon ends at -1.55 and the chunk at 2.7,
    // so they touch neither.
    const float textX = mainLeft + 1.3f + textWidth / 2;
    row->nameText = Handle<ZVText>(Text(main, "Name", {textWidth, 0.65f}, textX, 0.25f, 3.2f, kInk));
    row->memberCountText = Handle<ZVText>(
        Text(main, "Members", {textWidth, 0.5f}, textX, -0.33f, 2.4f, guildparts::kHintInk));
    row->scoreText = Handle<ZVText>(Text(points, "Score", {kPointsWidth - 0.2f, 0.7f}, 0, 0, 3.2f, kInk));
    return row;
}

GameObject* BuildRow(engine::Transform* parent) {
    GameObject* root = GameObject::Create("GuildLeaderboardListItem", parent);
    // Inactive while the parts and handles are being set, and active again before it is returned.
    // BuildPanel, by contrast, returns its root inactive.
    root->SetActive(false);
    guildparts::Fixed(*root, kRow);
    Row(*root);
    root->SetActive(true);
    return root;
}

GameObject* BuildPanel(engine::Transform*) {
    GameObject* root = GameObject::Create("GuildLeaderboardPanel");
    root->SetActive(false);
    auto* panel = root->AddComponent<GuildLeaderboardPanel>();
    GameObject& b = panelparts::BuildPanelFrame(*root, *panel, kPanel).gameObject();
    const float inner = kPanel.x - 1;
    const float top = kPanel.y / 2 - panelparts::kDialogPadding - panelparts::kTitleHeight - 0.2f;
    Text(b, "Description", {inner, 0.9f}, 0, top - 0.45f, 2.8f, kBodyInk)->SetText("GUILD_LEADERBOARD_TEXT");
    // The list starts 1.1 below `top`: 0.9 for the description and 0.2 of space. It ends 0.5 above
    // the panel's lower edge, at -7.
    const float listTop = top - 1.1f, listBottom = -kPanel.y / 2 + 0.5f;
    // The view is 8.8 wide, just a row's width. Shifted left by 0.2 it spans -4.6 to 4.2, which
    // frees a strip on the right for the scroll marker.
    RectTransform& view = Element("Guilds", b, {inner - 0.4f, listTop - listBottom}, -0.2f, (listTop + listBottom) / 2);
    const panelparts::ScrollColumn list = panelparts::BuildScrollColumn(view, "Content", 0.12f, 0.1f, 0.1f);
    panel->scrollRect = Handle<engine::ScrollRect>(list.scroll);
    panel->content = list.content->gameObject().handle();
    // A child of the view and not of the content, so it takes no place among the rows and does not
    // scroll.
    ZVText* none = Text(view.gameObject(), "NoGuilds", {inner - 1, 2}, 0, 0, 3.2f, kBodyInk);
    none->SetText("GUILD_LEADERBOARD_EMPTY");
    panel->emptyMessage = none->gameObject().handle();

    // The player's guild beyond the top: a gap mark, the guild above it and the guild itself,
    // at the end of the list.
    GameObject* own = GameObject::Create("OwnGuild", &list.content->gameObject().transform());
    // The height is the gap mark, two rows and 0.12 between them: 0.6 + 2.6 + 0.12 = 3.32. The
    // parts below are placed from the top edge at 1.66, so a change to one of these sizes must be
    // made in both sums.
    guildparts::Fixed(*own, {kRow.x, kOwnSeparator + 2 * kRow.y + 0.12f});
    const float ownTop = (kOwnSeparator + 2 * kRow.y + 0.12f) / 2;
    Text(*own, "Gap", {kRow.x, kOwnSeparator}, 0, ownTop - kOwnSeparator / 2, 3.2f, kBodyInk)->SetText("GUILD_LEADERBOARD_GAP");
    RectTransform& above = Element("Above", *own, kRow, 0, ownTop - kOwnSeparator - kRow.y / 2);
    panel->aboveRow = Handle<GuildLeaderboardListItem>(Row(above.gameObject()));
    // The centre lies one and a half rows below the gap mark and the space: 1.66 - 0.6 - 0.12 -
    // 1.95 = -1.01. The row's lower edge is then -1.66, exactly the container's.
    RectTransform& mine = Element("Own", *own, kRow, 0, ownTop - kOwnSeparator - 0.12f - kRow.y * 1.5f);
    panel->ownRow = Handle<GuildLeaderboardListItem>(Row(mine.gameObject()));
    // Hidden until Init is given a guild beyond the list.
    own->SetActive(false);
    panel->ownContainer = own->handle();

    // The marker runs down the list's right edge as the list scrolls.
    const float edge = inner / 2 - 0.05f, half = (listTop - listBottom) / 2 - 0.4f, mid = (listTop + listBottom) / 2;
    // `half` is shortened by 0.4, half the marker's height of 0.8, so that at either end the
    // marker stops flush with the view.
    RectTransform& marker = Element("ScrollIndicator", b, {0.25f, 0.8f}, edge, mid + half);
    panelparts::Sprite(marker, "frameWhite")->color = {0.93f, 0.80f, 0.45f, 1};
    panel->scrollIndicator = marker.gameObject().handle();
    // The two points differ only in height, so the marker moves straight down as Update blends
    // between them.
    panel->indicatorTopPos = {edge, mid + half, 0};
    panel->indicatorBotPos = {edge, mid - half, 0};
    return root;
}

}  // namespace

// Init makes its rows by the same kRowTemplate key, so this must have run before a ranking is
// filled.
void RegisterGuildLeaderboardTemplates() {
    engine::Templates::Register(GuildLeaderboardPanel::kTemplate, BuildPanel);
    engine::Templates::Register(GuildLeaderboardPanel::kRowTemplate, BuildRow);
}
