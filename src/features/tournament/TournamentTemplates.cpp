// The tournament's templates: its Event-tab entry, the leaderboard panel, its rows and bands.

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/features/events/EventMenu.h"
#include "src/features/guild/GuildTemplateParts.h"
#include "src/features/tournament/TournamentLeaderboardPanel.h"
#include "src/features/tournament/TournamentMenuListItem.h"
#include "src/features/tournament/TournamentPanels.h"
#include "src/ui/PanelParts.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using engine::Vec2;
using guildparts::kBodyInk;
using guildparts::kInk;
using guildparts::Text;
using panelparts::Element;

constexpr Vec2 kPanel{10.2f, 16.4f};
constexpr Vec2 kRow{9.2f, 1.0f};
constexpr Vec2 kBand{9.2f, 1.2f};

GameObject* BuildEntry(engine::Transform* parent) {
    GameObject* root = GameObject::Create("TournamentMenuListItem", parent);
    root->SetActive(false);
    auto* entry = root->AddComponent<TournamentMenuListItem>();
    BuildEventEntryCard(*root, *entry);
    // The count on the card is of attempts.
    if (entry->currencyContainer)
        if (engine::Transform* icon = entry->currencyContainer->transform().Find("Icon"))
            if (auto* sprite = icon->gameObject().GetComponent<engine::SpriteRenderer>())
                sprite->SetSprite(panelparts::kSpriteCollection, "iconTournamentAttemptToken");
    root->SetActive(true);
    return root;
}

GameObject* BuildRow(engine::Transform* parent) {
    GameObject* root = GameObject::Create("TournamentLeaderboardListItem", parent);
    root->SetActive(false);
    guildparts::Fixed(*root, kRow);
    auto* row = root->AddComponent<TournamentLeaderboardListItem>();
    row->backgroundSprite = Handle<engine::SpriteRenderer>(panelparts::Sprite(RectTransform::On(*root), "frameWhite"));
    const float left = -kRow.x / 2;
    row->rankIconSprite = Handle<engine::SpriteRenderer>(
        panelparts::Sprite(Element("Medal", *root, {0.8f, 0.8f}, left + 0.7f, 0), "frameWhite"));
    row->rankText = Handle<ZVText>(Text(*root, "Rank", {0.8f, 0.6f}, left + 0.7f, 0, 3, kInk));
    row->nameText = Handle<ZVText>(Text(*root, "Name", {5.2f, 0.7f}, left + 4.0f, 0, 3, kInk, engine::TextAlign::Left));
    row->scoreText = Handle<ZVText>(Text(*root, "Score", {2.2f, 0.7f}, left + 7.9f, 0, 3, kInk));
    root->SetActive(true);
    return root;
}

GameObject* BuildBand(engine::Transform* parent) {
    GameObject* root = GameObject::Create("TournamentRewardListItem", parent);
    root->SetActive(false);
    guildparts::Fixed(*root, kBand);
    auto* band = root->AddComponent<TournamentRewardListItem>();
    band->backgroundSprite = Handle<engine::SpriteRenderer>(panelparts::Sprite(RectTransform::On(*root), "frameWhite"));
    const float left = -kBand.x / 2;
    band->rankText = Handle<ZVText>(Text(*root, "Ranks", {1.6f, 0.7f}, left + 1.0f, 0, 3, kInk));
    band->pointsText = Handle<ZVText>(Text(*root, "Points", {1.8f, 0.7f}, left + 2.9f, 0, 3, kInk));
    band->rewardsText = Handle<ZVText>(Text(*root, "Rewards", {5.0f, 0.8f}, left + 6.5f, 0, 3, kInk));
    root->SetActive(true);
    return root;
}

Handle<engine::Clickable> Button(GameObject& parent, const char* name, Vec2 size, float x, float y, const char* sprite,
                                 const char* caption, Handle<engine::SpriteRenderer>* spriteOut = nullptr,
                                 Handle<ZVText>* captionOut = nullptr) {
    const panelparts::Button button = panelparts::MakeButton(name, parent, size, x, y, sprite);
    button.caption->SetText(caption);
    if (spriteOut) *spriteOut = Handle<engine::SpriteRenderer>(button.sprite);
    if (captionOut) *captionOut = Handle<ZVText>(button.caption);
    return Handle<engine::Clickable>(button.clickable);
}

GameObject* BuildLeaderboardPanel(engine::Transform*) {
    GameObject* root = GameObject::Create("TournamentLeaderboardPanel");
    root->SetActive(false);
    auto* panel = root->AddComponent<TournamentLeaderboardPanel>();
    GameObject& b = panelparts::BuildPanelFrame(*root, *panel, kPanel).gameObject();
    float y = kPanel.y / 2 - panelparts::kDialogPadding - panelparts::kTitleHeight - 0.3f;
    const float inner = kPanel.x - 1;
    panel->tierText = Handle<ZVText>(Text(b, "Tier", {3, 0.6f}, -inner / 2 + 1.5f, y, 3.2f, kBodyInk));
    panel->infoButton = Button(b, "InfoButton", {0.8f, 0.8f}, inner / 2 - 0.4f, y, "buttonInfo", "");
    panelparts::Sprite(Element("Icon", panel->infoButton->gameObject(), {0.55f, 0.55f}), "iconHeroInfo");
    panel->statusText = Handle<ZVText>(Text(b, "Status", {inner - 4.5f, 0.9f}, 0.6f, y, 3, kBodyInk));
    y -= 0.8f;
    panel->typeDescriptionText = Handle<ZVText>(Text(b, "TypeDescription", {inner, 0.6f}, 0, y, 2.6f, kBodyInk));
    y -= 0.8f;
    panel->rankText = Handle<ZVText>(Text(b, "Rank", {inner / 2, 0.6f}, -inner / 4, y, 3, kBodyInk));
    panel->scoreText = Handle<ZVText>(Text(b, "BestScore", {inner / 2, 0.6f}, inner / 4, y, 3, kBodyInk));
    y -= 0.7f;
    panel->pointsText = Handle<ZVText>(Text(b, "Points", {inner / 2, 0.6f}, -inner / 4, y, 3, kBodyInk));
    panel->streakText = Handle<ZVText>(Text(b, "Streak", {inner / 2, 0.6f}, inner / 4, y, 3, kBodyInk));
    y -= 0.9f;
    panel->leaderboardTabButton = Button(b, "LeaderboardTab", {3.6f, 0.8f}, -2, y, "bgPaperTab",
                                         "TOURNAMENT_TAB_LEADERBOARD", &panel->leaderboardTabSprite);
    panel->rewardsTabButton = Button(b, "RewardsTab", {3.6f, 0.8f}, 2, y, "bgPaperTab", "REWARDS", &panel->rewardsTabSprite);

    const float bottom = -kPanel.y / 2 + panelparts::kDialogPadding;
    const float listTop = y - 0.6f, listBottom = bottom + 1.6f;
    RectTransform& view = Element("List", b, {inner, listTop - listBottom}, 0, (listTop + listBottom) / 2);
    const panelparts::ScrollColumn list = panelparts::BuildScrollColumn(view, "Rows", 0.1f, 0.1f, 0.1f);
    panel->rowParent = list.content->gameObject().handle();

    GameObject& buttons = Element("Buttons", b, {inner, 1.3f}, 0, bottom + 0.7f).gameObject();
    panel->buttonSection = buttons.handle();
    panel->battleButton = Button(buttons, "BattleButton", {4.4f, 1.2f}, 0, 0, "buttonOrangeCurrency", "BATTLE",
                                 &panel->battleButtonSprite, &panel->battleButtonText);
    panel->claimButton = Button(buttons, "ClaimButton", {4.4f, 1.2f}, 0, 0, "buttonGreen", "CLAIM", &panel->claimButtonSprite);
    return root;
}

}  // namespace

void RegisterTournamentTemplates() {
    engine::Templates::Register(EventMenu::kTournamentEntryTemplate, BuildEntry);
    engine::Templates::Register(TournamentLeaderboardPanel::kTemplate, BuildLeaderboardPanel);
    engine::Templates::Register(TournamentLeaderboardListItem::kTemplate, BuildRow);
    engine::Templates::Register(TournamentRewardListItem::kTemplate, BuildBand);
}
