// The tournament's templates: its Event-tab entry, the leaderboard panel, its rows and bands,
// the rules panel, and the results panel with its animated parts.

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/features/guild/GuildTemplateParts.h"
#include "src/features/tournament/TournamentInfoPanel.h"
#include "src/features/tournament/TournamentLeaderboardPanel.h"
#include "src/features/tournament/TournamentMenuListItem.h"
#include "src/features/tournament/TournamentPanels.h"
#include "src/features/tournament/TournamentResultsPanel.h"
#include "src/features/tournament/animations/TournamentLeaderBoardAnimationScript.h"
#include "src/features/tournament/animations/TournamentResultAnimations.h"
#include "src/foundation/ParticleBurst.h"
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

// Positions count from the centre of the parent, so this panel reaches from -5.1 to 5.1 across and
// from -8.2 to 8.2 upwards. The builders below derive their edges from halves of such sizes.
constexpr Vec2 kPanel{10.2f, 16.4f};
// Trophies of a streak, on the board and on the results.
constexpr int kStreakIcons = 5;
// The results' particles: the trails' sparks, the bursts where they land and where the total
// shows, and the spread over the bar as it enters a tier.
constexpr BurstLook kTrailLook{"Sparkle", {1, 0.95f, 0.6f, 1}, {1, 0.8f, 0.3f, 0}, 0.7f, 0.55f, 0.35f, 30};
// The streak the points leave as they fly: a quarter second long, warm white at the points,
// thinning to gold at its end (the alpha fades to nothing there).
constexpr float kTrailSeconds = 0.25f, kTrailWidth = 0.28f;
constexpr engine::Color kTrailHead{1, 0.97f, 0.8f, 1}, kTrailTail{1, 0.72f, 0.2f, 1};
constexpr BurstLook kLandingLook{"RewardSpark", {1, 1, 0.85f, 1}, {1, 0.75f, 0.2f, 0}, 2.5f, 0.25f, 0.5f, 24};
constexpr BurstLook kTotalLook{"RewardSpark", {1, 1, 0.9f, 1}, {0.55f, 0.9f, 0.4f, 0}, 3, 0.3f, 0.6f, 32};
constexpr BurstLook kSpreadLook{"Sparkle", {0.8f, 0.9f, 1, 1}, {0.35f, 0.62f, 0.95f, 0}, 4, 0.25f, 0.5f, 40};
// The board's rank up: a shine about the player's row and a burst as it lands.
constexpr const char* kRankUpShineTemplate = "Prefabs/Tournament/RankUpShine";
// Both names serve twice: BuildLeaderboardPanel gives them to the animator and
// RegisterTournamentTemplates registers the builders under them, so the two ends must keep using
// these constants.
constexpr const char* kRankUpExplosionTemplate = "Prefabs/Tournament/RankUpExplosion";
constexpr BurstLook kShineLook{"Sparkle", {1, 0.95f, 0.7f, 0.9f}, {1, 0.85f, 0.4f, 0}, 1.6f, 0.35f, 0.6f, 24};
constexpr BurstLook kExplosionLook{"RewardSpark", {1, 1, 0.85f, 1}, {1, 0.7f, 0.2f, 0}, 4, 0.35f, 0.6f, 40};
// Over the panel's sprites.
constexpr int kEffectOrder = 60;

// Raises the particle system on the object itself, not those on its children, and returns a
// reference so that a call can be chained with handle(). The pointer must not be null, as it is
// dereferenced without a check.
GameObject& Effect(GameObject* made) {
    if (auto* system = made->GetComponent<engine::ParticleSystem>()) system->sortingOrder = kEffectOrder;
    return *made;
}
// Rows and bands are as wide as the list that holds them: kPanel.x - 1 = 9.2. A change to the
// panel's width has to be carried over here.
constexpr Vec2 kRow{9.2f, 1.0f};
constexpr Vec2 kBand{9.2f, 1.2f};

GameObject* BuildEntry(engine::Transform* parent) {
    GameObject* root = GameObject::Create("TournamentMenuListItem", parent);
    // The object stays inactive until its parts and handles are in place, so it is not live while
    // half built. The row and the band below do the same.
    root->SetActive(false);
    auto* entry = root->AddComponent<TournamentMenuListItem>();
    // The card comes first because the icon swap below goes through currencyContainer. If the
    // container, its Icon child or the sprite is not found, the card keeps the icon it has.
    BuildEventEntryCard(*root, *entry);
    // The count on the card is of attempts.
    if (entry->currencyContainer)
        if (engine::Transform* icon = entry->currencyContainer->transform().Find("Icon"))
            if (auto* sprite = icon->gameObject().GetComponent<engine::SpriteRenderer>())
                sprite->SetSprite(panelparts::kSpriteCollection, "iconTournamentAttemptToken");
    root->SetActive(true);
    return root;
}

// The columns are placed from the left edge at -4.6. The medal and rank centre on -3.9, the name
// covers -3.2 to 2.0 and the score 2.2 to 4.4, which leaves 0.2 before the right edge. Widening
// one column means moving its neighbours.
GameObject* BuildRow(engine::Transform* parent) {
    GameObject* root = GameObject::Create("TournamentLeaderboardListItem", parent);
    root->SetActive(false);
    guildparts::Fixed(*root, kRow);
    auto* row = root->AddComponent<TournamentLeaderboardListItem>();
    // The row's content hangs from one object, which a rank change moves within the list.
    RectTransform& content = Element("Anim", *root, kRow);
    // Puts the content exactly on the row, so that an offset of zero is its resting place when a
    // rank change moves it.
    content.transform().SetLocalPosition({0, 0, 0});
    GameObject& anim = content.gameObject();
    row->animTransform = anim.handle();
    // The background hangs from the moving content too, so the whole row travels and not just its
    // texts.
    row->backgroundSprite = Handle<engine::SpriteRenderer>(panelparts::Sprite(content, "frameWhite"));
    const float left = -kRow.x / 2;
    // The medal and the rank number share one spot; the number is built after the medal.
    row->rankIconSprite = Handle<engine::SpriteRenderer>(
        panelparts::Sprite(Element("Medal", anim, {0.8f, 0.8f}, left + 0.7f, 0), "iconTournamentPlaceGold"));
    row->rankText = Handle<ZVText>(Text(anim, "Rank", {0.8f, 0.6f}, left + 0.7f, 0, 3, kInk));
    row->nameText = Handle<ZVText>(Text(anim, "Name", {5.2f, 0.7f}, left + 4.0f, 0, 3, kInk, engine::TextAlign::Left));
    row->scoreText = Handle<ZVText>(Text(anim, "Score", {2.2f, 0.7f}, left + 7.9f, 0, 3, kInk));
    root->SetActive(true);
    return root;
}

// A band has no moving inner object: its background sits on the root itself. From the left edge at
// -4.6 the ranks cover -4.4 to -2.8, the points -2.6 to -0.8 and the rewards -0.6 to 4.4, with
// gaps of 0.2.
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

// Makes a button, sets its caption and returns the handle of its clickable part. The two out
// parameters are written just when given: the battle button asks for both sprite and caption, the
// claim button for the sprite alone, and the info button for neither.
Handle<engine::Clickable> Button(GameObject& parent, const char* name, Vec2 size, float x, float y, const char* sprite,
                                 const char* caption, Handle<engine::SpriteRenderer>* spriteOut = nullptr,
                                 Handle<ZVText>* captionOut = nullptr) {
    const panelparts::Button button = panelparts::MakeButton(name, parent, size, x, y, sprite);
    button.caption->SetText(caption);
    if (spriteOut) *spriteOut = Handle<engine::SpriteRenderer>(button.sprite);
    if (captionOut) *captionOut = Handle<ZVText>(button.caption);
    return Handle<engine::Clickable>(button.clickable);
}

// Lays the panel out from both ends: y walks down from the title through the texts and tabs, the
// buttons are placed up from the bottom, and the list takes the height left between. The parent is
// ignored, and unlike a row the panel is returned still inactive.
GameObject* BuildLeaderboardPanel(engine::Transform*) {
    GameObject* root = GameObject::Create("TournamentLeaderboardPanel");
    root->SetActive(false);
    auto* panel = root->AddComponent<TournamentLeaderboardPanel>();
    GameObject& b = panelparts::BuildPanelFrame(*root, *panel, kPanel).gameObject();
    // From here on y is the centre of the current line, not its top edge, and each line is reached
    // by lowering it.
    float y = kPanel.y / 2 - panelparts::kDialogPadding - panelparts::kTitleHeight - 0.3f;
    const float inner = kPanel.x - 1;
    panel->tierText = Handle<ZVText>(Text(b, "Tier", {3, 0.6f}, -inner / 2 + 1.5f, y, 3.2f, kBodyInk));
    panel->infoButton = Button(b, "InfoButton", {0.8f, 0.8f}, inner / 2 - 0.4f, y, "buttonInfo", "");
    // The icon is a child of the button's object, so it moves and hides with the button.
    panelparts::Sprite(Element("Icon", panel->infoButton->gameObject(), {0.55f, 0.55f}), "iconHeroInfo");
    panel->statusText = Handle<ZVText>(Text(b, "Status", {inner - 4.5f, 0.9f}, 0.6f, y, 3, kBodyInk));
    y -= 0.8f;
    panel->typeDescriptionText = Handle<ZVText>(Text(b, "TypeDescription", {inner, 0.6f}, 0, y, 2.6f, kBodyInk));
    y -= 0.8f;
    panel->rankText = Handle<ZVText>(Text(b, "Rank", {inner / 2, 0.6f}, -inner / 4, y, 3, kBodyInk));
    panel->scoreText = Handle<ZVText>(Text(b, "BestScore", {inner / 2, 0.6f}, inner / 4, y, 3, kBodyInk));
    y -= 0.7f;
    // The points take the left half of this line and the streak section the right half, each 4.6
    // wide.
    panel->pointsText = Handle<ZVText>(Text(b, "Points", {inner / 2, 0.6f}, -inner / 4, y, 3, kBodyInk));
    // The streak: its label over a row of trophies, one per win.
    GameObject& streak = Element("StreakSection", b, {inner / 2, 1.2f}, inner / 4, y - 0.25f).gameObject();
    panel->streakSection = streak.handle();
    panel->streakText = Handle<ZVText>(Text(streak, "Streak", {inner / 2, 0.5f}, 0, 0.3f, 2.8f, kBodyInk));
    // Centres the icons on the section whatever their number: with 5 the offsets are -1.3, -0.65,
    // 0, 0.65 and 1.3. They are stored from left to right.
    for (int i = 0; i < kStreakIcons; ++i)
        panel->streakIconSprites.emplace_back(panelparts::Sprite(
            Element("StreakIcon", streak, {0.55f, 0.55f}, (float(i) - (kStreakIcons - 1) / 2.0f) * 0.65f, -0.28f),
            "iconTournamentTop10"));
    // The streak section reaches 0.85 below the old y and the tabs start 1.0 below it, so a taller
    // section needs a larger step here.
    y -= 1.4f;
    // The tabs are 3.6 wide and centred on -2 and 2, which leaves 0.4 between them. The panel
    // receives the sprite and the caption of both.
    panel->leaderboardTabButton = Button(b, "LeaderboardTab", {3.6f, 0.8f}, -2, y, "bgPaperTab",
                                         "TOURNAMENT_TAB_LEADERBOARD", &panel->leaderboardTabSprite, &panel->leaderboardTabText);
    panel->rewardsTabButton =
        Button(b, "RewardsTab", {3.6f, 0.8f}, 2, y, "bgPaperTab", "REWARDS", &panel->rewardsTabSprite, &panel->rewardsTabText);

    const float bottom = -kPanel.y / 2 + panelparts::kDialogPadding;
    // The list starts 0.2 under the tabs, whose lower edge is 0.4 below y, and ends 0.25 over the
    // button section, whose top is at bottom + 1.35. Any line added above therefore shortens the
    // list instead of pushing it into the buttons.
    const float listTop = y - 0.6f, listBottom = bottom + 1.6f;
    RectTransform& view = Element("List", b, {inner, listTop - listBottom}, 0, (listTop + listBottom) / 2);
    const panelparts::ScrollColumn list = panelparts::BuildScrollColumn(view, "Rows", 0.1f, 0.1f, 0.1f);
    // Rows belong under the scrolling content, not under the view, or they would not move with the
    // scroll.
    panel->rowParent = list.content->gameObject().handle();
    // The animator gets template names and not objects; both names are registered at the end of
    // this file.
    auto* animator = root->AddComponent<TournamentLeaderBoardAnimationScript>();
    animator->shineTemplate = kRankUpShineTemplate;
    animator->explosionTemplate = kRankUpExplosionTemplate;
    panel->leaderBoardAnimator = Handle<TournamentLeaderBoardAnimationScript>(animator);

    GameObject& buttons = Element("Buttons", b, {inner, 1.3f}, 0, bottom + 0.7f).gameObject();
    panel->buttonSection = buttons.handle();
    // Battle and claim lie on the same spot, so they would cover each other if both were shown.
    // Their common parent, buttonSection, lets the panel hide the two at once.
    panel->battleButton = Button(buttons, "BattleButton", {4.4f, 1.2f}, 0, 0, "buttonOrangeCurrency", "BATTLE",
                                 &panel->battleButtonSprite, &panel->battleButtonText);
    panel->claimButton = Button(buttons, "ClaimButton", {4.4f, 1.2f}, 0, 0, "buttonGreen", "CLAIM", &panel->claimButtonSprite);
    return root;
}

constexpr Vec2 kResults{9.6f, 13.0f};
constexpr float kBarWidth = 7.0f;
constexpr engine::Color kRankInk{0.98f, 0.84f, 0.32f, 1};
constexpr engine::Color kGlow{1, 0.9f, 0.45f, 0.55f};

// Builds the banner section around y, its centre, and hands the animation to the panel, whose
// Sequence starts it first and later flies the base points from the rank text.
void BuildRankBanner(GameObject& body, TournamentResultsPanel& panel, float y) {
    GameObject& root = Element("RankAnimation", body, {kResults.x - 1, 2.8f}, 0, y).gameObject();
    auto* rank = root.AddComponent<TournamentRankAnimation>();
    // The glow is built before the banner and is 0.4 larger each way, so a rim of 0.2 shows around
    // it.
    engine::SpriteRenderer* glow = panelparts::Sprite(Element("Glow", root, {7.8f, 1.7f}, 0, -0.55f), "frameGold");
    glow->color = kGlow;
    rank->glow = glow->gameObject().handle();
    engine::SpriteRenderer* banner = panelparts::Sprite(Element("Banner", root, {7.4f, 1.3f}, 0, -0.55f), "bannerStage");
    rank->banner = banner->gameObject().handle();
    rank->bannerSprite = Handle<engine::SpriteRenderer>(banner);
    // The text is a child of the banner and therefore moves and scales with it.
    rank->rankText = Handle<ZVText>(Text(banner->gameObject(), "Rank", {5, 0.9f}, 0, 0, 4.2f, kRankInk));
    rank->rankTextStartColour = {1, 1, 1, 1};
    // The end colour equals the colour the text is built with, so both must change together.
    rank->rankTextEndColour = kRankInk;
    engine::SpriteRenderer* icon = panelparts::Sprite(Element("TournamentIcon", root, {1.5f, 1.5f}, 0, 0.75f), "iconTournamentToken");
    rank->tournamentIcon = icon->gameObject().handle();
    rank->tournamentIconSprite = Handle<engine::SpriteRenderer>(icon);
    panel.tournamentRankAnimation = Handle<TournamentRankAnimation>(rank);
}

// The number of icons built here matters to the outcome too: Init asks the streak animation for
// its count and cuts the shown streaks to it.
void BuildStreak(GameObject& body, TournamentResultsPanel& panel, float y) {
    GameObject& root = Element("StreakAnimation", body, {kResults.x - 1, 1.9f}, 0, y).gameObject();
    auto* streak = root.AddComponent<TournamentStreakAnimation>();
    ZVText* label = Text(root, "TopTen", {kResults.x - 1, 0.6f}, 0, 0.55f, 3, kBodyInk);
    // One label has two users: the streak animation holds its object, while the panel holds the
    // text and fills it in Init.
    streak->topTenText = label->gameObject().handle();
    panel.streakText = Handle<ZVText>(label);
    for (int i = 0; i < kStreakIcons; ++i) {
        // Same centring as on the leaderboard with a wider step: the five slots sit at -2.2, -1.1,
        // 0, 1.1 and 2.2.
        GameObject& slot = Element("StreakIcon", root, {0.9f, 0.9f}, (float(i) - (kStreakIcons - 1) / 2.0f) * 1.1f, -0.35f).gameObject();
        auto* icon = slot.AddComponent<TournamentStreakIconAnimation>();
        // The glow is the trophy's own picture, larger and tinted, and is built first so that the
        // trophy comes after it.
        engine::SpriteRenderer* glow = panelparts::Sprite(Element("Glow", slot, {1.25f, 1.25f}), "iconTournamentTop10");
        glow->color = kGlow;
        icon->glow = glow->gameObject().handle();
        icon->sprite =
            Handle<engine::SpriteRenderer>(panelparts::Sprite(Element("Trophy", slot, {0.9f, 0.9f}), "iconTournamentTop10"));
        // Icons are added from left to right, which is the order the animation sees them in.
        streak->streakIcons.emplace_back(icon);
    }
    panel.tournamentStreakAnimation = Handle<TournamentStreakAnimation>(streak);
}

// Splits the section in two: the container holds the bar with its labels, and the root holds the
// trails, the landing bursts and the points texts. What hangs from the root keeps its size while
// the container is scaled.
void BuildTierBar(GameObject& body, TournamentResultsPanel& panel, float y) {
    GameObject& root = Element("TierBarAnimation", body, {kResults.x - 1, 3.6f}, 0, y).gameObject();
    // The component sits above the container it scales, so Hide and Reveal leave it running.
    auto* bar = root.AddComponent<TournamentTierBarAnimation>();
    GameObject& container = Element("Bar", root, {kResults.x - 1, 2.2f}, 0, 0.6f).gameObject();
    bar->barContainer = container.handle();
    // The animation needs the same width that the fills below are built with, or its fill would
    // not match the frame.
    bar->barWidth = kBarWidth;
    bar->tierNumberText = Handle<ZVText>(Text(container, "Tier", {3, 0.6f}, -kBarWidth / 2 + 1.5f, 0.8f, 3.2f, kBodyInk));
    bar->tierPointsText = Handle<ZVText>(Text(container, "TierPoints", {2.4f, 0.6f}, kBarWidth / 2 - 1.2f, 0.8f, 3.2f, kBodyInk));
    panelparts::Sprite(Element("Frame", container, {kBarWidth + 0.2f, 0.7f}, 0, 0), "barBackground");
    // Both fills start at the full width on the same place, the offset fill built second. The
    // frame is 0.2 larger each way, which leaves a rim of 0.1.
    bar->barFill = Handle<engine::SpriteRenderer>(panelparts::Sprite(Element("Fill", container, {kBarWidth, 0.5f}, 0, 0), "barFillBlue"));
    bar->offsetFill =
        Handle<engine::SpriteRenderer>(panelparts::Sprite(Element("OffsetFill", container, {kBarWidth, 0.5f}, 0, 0), "barFillGreen"));
    engine::SpriteRenderer* glow = panelparts::Sprite(Element("Glow", container, {kBarWidth + 0.4f, 0.9f}, 0, 0), "frameWhite");
    glow->color = {1, 1, 1, 0.35f};
    bar->barGlow = Handle<engine::SpriteRenderer>(glow);
    // The trophy starts at the left end of the bar, at -3.5.
    bar->trophyIcon =
        Handle<engine::SpriteRenderer>(panelparts::Sprite(Element("Trophy", container, {0.8f, 0.8f}, -kBarWidth / 2, 0), "iconTournamentToken"));
    bar->minTierPointsText = Handle<ZVText>(Text(container, "Min", {2, 0.5f}, -kBarWidth / 2 + 0.6f, -0.7f, 2.8f, kBodyInk));
    bar->maxTierPointsText = Handle<ZVText>(Text(container, "Max", {2, 0.5f}, kBarWidth / 2 - 0.6f, -0.7f, 2.8f, kBodyInk));
    bar->particleSpread = Effect(BuildParticleBurst(kSpreadLook, true, &container.transform())).handle();
    // Kept off from the start, because the spread belongs to the moment the bar enters a tier.
    bar->particleSpread->SetActive(false);
    // Builds one flying trail with its sparks, its ribbon and the burst for its landing, and
    // returns them through the three handles. It holds root by reference, which is fine because it
    // is called just within this function.
    const auto trail = [&root](const char* name, Handle<GameObject>& object, Handle<engine::ParticleSystem>& particles,
                               Handle<GameObject>& burst) {
        GameObject& made = Effect(BuildSteadyParticles(kTrailLook, &root.transform()));
        made.SetName(name);
        auto* system = made.GetComponent<engine::ParticleSystem>();
        system->playOnAwake = false;  // the trail plays it as it sets off
        auto* streak = made.AddComponent<engine::TrailRenderer>();
        streak->time = kTrailSeconds;
        streak->width = kTrailWidth;
        streak->minVertexDistance = 0.05f;
        streak->colorGradient->colorKeys = {{.color = kTrailHead, .time = 0}, {.color = kTrailTail, .time = 1}};
        // The order on the next line compares as meant just within one sorting layer, so the
        // ribbon takes the layer of its sparks: they are at 60 and it is at 59.
        streak->sortingLayer = system->sortingLayer;
        streak->sortingOrder = kEffectOrder - 1;  // under its own sparks
        object = made.handle();
        particles = Handle<engine::ParticleSystem>(system);
        // The burst hangs from the root and not from the trail's object, so moving or hiding the
        // trail leaves it alone.
        burst = Effect(BuildParticleBurst(kLandingLook, true, &root.transform())).handle();
    };
    // The two trails are separate objects because they start from different places: the base
    // points from the rank text, the multiplier from a streak icon.
    trail("BaseRewardTrail", bar->baseRewardTrail, bar->baseRewardTrailParticles, bar->baseRewardBurst);
    trail("MultiplierTrail", bar->multiplierTrail, bar->multiplierTrailParticles, bar->multiplierBurst);
    bar->totalBurst = Effect(BuildParticleBurst(kTotalLook, true, &root.transform())).handle();
    // This blue is also the second colour of kSpreadLook, so a new bar colour should be matched
    // there.
    bar->barColour = {0.35f, 0.62f, 0.95f, 1};
    bar->incrementColour = {0.45f, 0.85f, 0.35f, 1};
    bar->decrementColour = {0.9f, 0.3f, 0.25f, 1};
    // The points texts move about one spot under the bar.
    GameObject& points = Element("Points", root, {kResults.x - 1, 1.0f}, 0, -1.2f).gameObject();
    // The three texts are built on top of one another at the centre. Sequence reveals them in this
    // order, with the multiplier left out when no streak is shown.
    bar->basePointsText = Handle<ZVText>(Text(points, "BasePoints", {2.4f, 0.8f}, 0, 0, 4, kBodyInk));
    bar->pointsMultiplierText = Handle<ZVText>(Text(points, "Multiplier", {2.4f, 0.8f}, 0, 0, 4, kBodyInk));
    bar->totalPointsText = Handle<ZVText>(Text(points, "TotalPoints", {2.4f, 0.8f}, 0, 0, 4.4f, kBodyInk));
    panel.tournamentTierBarAnimation = Handle<TournamentTierBarAnimation>(bar);
}

// Stacks three sections whose positions are centres. Measured down from the title, the banner
// covers 0.2 to 3.0, the streak 3.05 to 4.95 and the tier bar 5.3 to 8.9, so there is hardly any
// room to enlarge one without moving the next.
GameObject* BuildResultsPanel(engine::Transform*) {
    GameObject* root = GameObject::Create("TournamentResultsPanel");
    root->SetActive(false);
    auto* panel = root->AddComponent<TournamentResultsPanel>();
    GameObject& b = panelparts::BuildPanelFrame(*root, *panel, kResults).gameObject();
    const float top = kResults.y / 2 - panelparts::kDialogPadding - panelparts::kTitleHeight;
    BuildRankBanner(b, *panel, top - 1.6f);
    BuildStreak(b, *panel, top - 4.0f);
    BuildTierBar(b, *panel, top - 7.1f);
    const float bottom = -kResults.y / 2 + panelparts::kDialogPadding;
    // The panel keeps the object and not the text, since it just switches it on and off. That is
    // why the next line has to fetch the text component again.
    panel->tapToContinueGo = Text(b, "TapToContinue", {6, 0.6f}, 0, bottom + 1.7f, 3, kBodyInk)->gameObject().handle();
    panel->tapToContinueGo->GetComponent<ZVText>()->SetText("TAP_TO_CONTINUE");
    // Fills the lowest 1.2 above the padding, and the hint above it starts at 1.4. Both are hidden
    // by Init, not here.
    panel->continueButton = Button(b, "ContinueButton", {4.4f, 1.2f}, 0, bottom + 0.6f, "buttonGreen", "CONTINUE");
    return root;
}

// ---- the rules ----------------------------------------------------------------------------------

constexpr Vec2 kInfo{9.6f, 12.4f};

/// A section of the rules: its heading over a paper box holding `body`, `height` tall in all;
/// the box's bottom edge.
float RulesSection(GameObject& parent, const char* name, const char* heading, float top, float height,
                   Handle<ZVText>& body) {
    // Inside the frame's rim.
    const float inner = kInfo.x - 1.8f, headingHeight = 0.7f, boxHeight = height - headingHeight;
    // Element takes a centre, so the top edge is lowered by half the height. For a height of 5.4
    // the heading centres on 2.35 and the box, 4.7 tall, covers -2.7 to 2.0 within the section.
    GameObject& section = Element(name, parent, {inner, height}, 0, top - height / 2).gameObject();
    Text(section, "Heading", {inner, headingHeight - 0.1f}, 0, height / 2 - headingHeight / 2, 3.4f, kBodyInk)
        ->SetText(heading);
    RectTransform& box = Element("Box", section, {inner, boxHeight}, 0, -height / 2 + boxHeight / 2);
    panelparts::Sprite(box, "frameWhite");
    // The text is 0.4 in from the box's sides and 0.3 in from its top and bottom.
    ZVText* text = Text(box.gameObject(), "Body", {inner - 0.8f, boxHeight - 0.6f}, 0, 0, 3, kInk);
    text->skipLocalization = true;  // formatted by the panel
    body = Handle<ZVText>(text);
    return top - height;
}

GameObject* BuildInfoPanel(engine::Transform*) {
    GameObject* root = GameObject::Create("TournamentInfoPanel");
    root->SetActive(false);
    auto* panel = root->AddComponent<TournamentInfoPanel>();
    GameObject& b = panelparts::BuildPanelFrame(*root, *panel, kInfo).gameObject();
    const float top = kInfo.y / 2 - panelparts::kDialogPadding - panelparts::kTitleHeight - 0.1f;
    // The returned bottom edge sets the start of the schedule, 0.3 lower, so a change to the
    // scoring height moves the second section along.
    const float scoringBottom = RulesSection(b, "Scoring", "TOURNAMENT_INFO_SCORING_LABEL", top, 5.4f, panel->scoringBody);
    RulesSection(b, "Schedule", "TOURNAMENT_INFO_SCHEDULE_LABEL", scoringBottom - 0.3f, 2.4f, panel->scheduleBody);
    const float bottom = -kInfo.y / 2 + panelparts::kDialogPadding;
    // The button joins the panel's list of closing controls and so needs no field of its own.
    // Adding to the list keeps whatever is already in it.
    panel->closePanelUiItems.push_back(Button(b, "OkayButton", {4.4f, 1.2f}, 0, bottom + 0.6f, "buttonGreen", "OKAY"));
    return root;
}

}  // namespace

// Hands over builder functions under the names the classes declare. The names must be registered
// before anything asks for them, so this has to run ahead of the first panel.
void RegisterTournamentTemplates() {
    engine::Templates::Register(TournamentInfoPanel::kTemplate, BuildInfoPanel);
    engine::Templates::Register(TournamentMenuListItem::kTemplate, BuildEntry);
    engine::Templates::Register(TournamentLeaderboardPanel::kTemplate, BuildLeaderboardPanel);
    engine::Templates::Register(TournamentLeaderboardListItem::kTemplate, BuildRow);
    engine::Templates::Register(TournamentRewardListItem::kTemplate, BuildBand);
    engine::Templates::Register(TournamentResultsPanel::kTemplate, BuildResultsPanel);
    // Effect returns a reference while a builder returns a pointer, hence the address. The parent
    // is passed on, so the shine hangs from whatever object it is created for.
    engine::Templates::Register(kRankUpShineTemplate,
                                [](engine::Transform* parent) { return &Effect(BuildSteadyParticles(kShineLook, parent)); });
    // A burst rather than steady particles like the shine, because it marks the single moment of
    // landing.
    engine::Templates::Register(kRankUpExplosionTemplate, [](engine::Transform* parent) {
        return &Effect(BuildParticleBurst(kExplosionLook, true, parent));
    });
}
