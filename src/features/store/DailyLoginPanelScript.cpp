/*
 * Builds the login calendar's panel and day-tile templates in code and fills an opened panel from
 * DailyLoginRewardsModel. Registration hands BuildPanel and BuildTile to the template store;
 * CreateDailyLoginPanel then opens a panel and runs Init, which instantiates the tiles for the
 * grid. Within Init, UpdateBottomColors picks the entry in focus and its heading, and FillCard
 * later reads both, so their order matters. Once Init is done only the countdown text keeps
 * changing, rewritten by a routine that OnDestroy stops. The claim button passes the claim to the
 * model and closes the panel.
 */
#include "src/features/store/DailyLoginPanelScript.h"

#include <chrono>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/model/BaseItem.h"
#include "src/model/DailyLoginRewardsModel.h"
#include "src/model/HeroModel.h"
#include "src/model/Item.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/store/StorePanels.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/ItemDisplayScript.h"

namespace {

using panelparts::Element;

constexpr float kTextPoints = 3.2f;
constexpr engine::Vec2 kPanelSize{10.4f, 17.0f};
constexpr int kGridColumns = 7;
// Seven tiles and their six gaps take 7 * 1.36 + 6 * 0.08 = 10.0 units, which just fits the
// panel's width of 10.4. A larger tile, gap or column count needs a wider panel.
constexpr engine::Vec2 kTileSize{1.36f, 1.62f};
constexpr float kTileGap = 0.08f;
// Rows step down by 1.62 + 0.08 = 1.70, so their centres lie at 2.6, 0.9, -0.8 and -2.5. The
// fourth row ends at about -3.3, where the reward card begins, so a fifth row would be drawn over
// the card.
constexpr float kGridTopY = 2.6f;  // the first row's centre, from the grid's centre
constexpr const char* kClaimSprite = "buttonGreen";
constexpr engine::Color kTileTextColour{0.275f, 0.224f, 0.188f, 1};
constexpr const char* kClosedSprite = "buttonGreyishBrown";

// Sets no colour itself. The frames get theirs later: a tile's from BuildTile and SetColours, the
// card's from UpdateBottomColors.
engine::SpriteRenderer* Tinted(engine::GameObject& parent, const char* name, engine::Vec2 size, float x, float y,
                               const char* sprite) {
    return panelparts::Sprite(Element(name, parent, size, x, y), sprite);
}

// The frames are nested, middle in outer and inner in middle, so each offset counts from the
// centre of the enclosing frame and moving one frame carries along everything inside it. A null
// parent is accepted and leaves the tile without one.
engine::GameObject* BuildTile(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("DailyLoginListItem");
    if (parent) root->transform().SetParent(parent, false);
    engine::RectTransform::On(*root).SetSizeDelta(kTileSize);
    auto* tile = root->AddComponent<DailyLoginListItem>();
    tile->outerFrameBGSprite = engine::Handle<engine::SpriteRenderer>(Tinted(*root, "OuterFrame", kTileSize, 0, 0, "frameWhite"));
    engine::GameObject& outer = tile->outerFrameBGSprite->gameObject();
    tile->middleFrameBGSprite = engine::Handle<engine::SpriteRenderer>(
        Tinted(outer, "MiddleFrame", {kTileSize.x - 0.1f, kTileSize.y - 0.1f}, 0, 0, "frameWhite"));
    engine::GameObject& middle = tile->middleFrameBGSprite->gameObject();
    // The inner frame is 0.5 shorter than the tile and sits 0.14 low to leave a strip for the day
    // label: its top edge is at -0.14 + 1.12 / 2 = 0.42, and the label covers 0.43 to 0.77.
    tile->innerFrameBGSprite = engine::Handle<engine::SpriteRenderer>(
        Tinted(middle, "InnerFrame", {kTileSize.x - 0.22f, kTileSize.y - 0.5f}, 0, -0.14f, "frameWhite"));
    tile->dayText = engine::Handle<ZVText>(panelparts::Label(Element("Day", middle, {1.2f, 0.34f}, 0, 0.6f), 2.2f, 2.6f));
    tile->dayText->SetColour(kTileTextColour);
    engine::GameObject& inner = tile->innerFrameBGSprite->gameObject();
    ItemDisplayScript* reward = ItemDisplayScript::Build(inner, "Reward", {1.0f, 1.0f}, 0, 0);
    if (reward->itemNameText) reward->itemNameText->gameObject().SetActive(false);  // the tile is too small for a name
    tile->rewardItem = engine::Handle<ItemDisplayScript>(reward);
    // The marks lie in front of the reward.
    engine::GameObject& collected =
        panelparts::Sprite(Element("Collected", inner, {0.7f, 0.7f}, 0.3f, -0.25f), "iconCheck")->gameObject();
    tile->collectedContainer = engine::Handle<engine::GameObject>(&collected);
    // The flag's offset is measured from the inner frame, which itself sits at -0.14: -0.81 + 0.32
    // - 0.14 = -0.63 from the tile's centre. At 0.36 high its lower edge meets the tile's at
    // -0.81.
    engine::GameObject& today = Element("Today", inner, {kTileSize.x, 0.36f}, 0, -kTileSize.y / 2 + 0.32f).gameObject();
    tile->todayFlagSprite = engine::Handle<engine::SpriteRenderer>(Tinted(today, "Flag", {kTileSize.x, 0.36f}, 0, 0, "frameWhite"));
    tile->todayText = engine::Handle<ZVText>(
        panelparts::Label(Element("Text", tile->todayFlagSprite->gameObject(), {kTileSize.x - 0.1f, 0.32f}), 2.0f, 2.4f));
    tile->todayContainer = engine::Handle<engine::GameObject>(&today);
    // Days without a marker wear the plain frame colours.
    tile->outerFrameBGSprite->color = DailyLoginListItem::kNextColours.outer;
    // An unmarked tile keeps these colours for good, because its Init returns before SetColours.
    // The flag needs none here, since it is hidden on such tiles.
    tile->middleFrameBGSprite->color = DailyLoginListItem::kNextColours.middle;
    tile->innerFrameBGSprite->color = DailyLoginListItem::kNextColours.inner;
    return root;
}

// Creates the object tree and stores a handle to each part that Init fills later. The root is
// switched off before the script is added, so the script does not sit on an active object while
// its handles are still empty. The parent argument is not used.
engine::GameObject* BuildPanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("DailyLoginPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<DailyLoginPanelScript>();
    engine::GameObject& body = panelparts::BuildPanelFrame(*root, *panel, kPanelSize).gameObject();
    // Heights are counted from the panel's centre, so the top edge is 8.5. Going down come the
    // subtitle at 6.5, the countdown at 5.9, the hero strip at 4.7, the grid's first row at 2.6,
    // the card at -4.8 and the button at -7.5. The countdown is built last of the texts but stands
    // above the hero.
    const float top = kPanelSize.y / 2;
    panel->subtitleText = engine::Handle<ZVText>(
        panelparts::Label(Element("Subtitle", body, {kPanelSize.x - 1, 0.6f}, 0, top - 2.0f), kTextPoints - 0.6f, kTextPoints));

    // The hero of the month, between the subtitle and the grid.
    engine::GameObject& hero = Element("HeroOfTheMonth", body, {kPanelSize.x - 1, 1.5f}, 0, top - 3.8f).gameObject();
    panel->heroSprite = engine::Handle<engine::SpriteRenderer>(Tinted(hero, "HeroIcon", {1.4f, 1.4f}, -3.9f, 0, ""));
    panel->heroSprite->SetSprite(heroparts::kHeroIconCollection, "iconHeroDefault");  // until the month's hero is set
    panel->heroText = engine::Handle<ZVText>(
        panelparts::Label(Element("Label", hero, {2.2f, 0.6f}, -1.9f, 0), kTextPoints - 0.6f, kTextPoints));
    panel->heroName = engine::Handle<ZVText>(
        panelparts::Label(Element("Name", hero, {5.2f, 1.4f}, 2.0f, 0), kTextPoints - 1, kTextPoints - 0.4f));

    // Only a parent for the tiles: it arranges nothing, and Init works out each tile's position
    // itself.
    panel->gridLayoutGroup = engine::Handle<engine::GameObject>(&Element("Grid", body, {kPanelSize.x - 0.6f, 7}, 0, 0).gameObject());

    // The card of the reward in focus.
    constexpr engine::Vec2 kCard{kPanelSize.x - 0.8f, 3.0f};
    // With a height of 3.0 the card covers -6.3 to -3.3, between the grid's fourth row and the
    // claim button.
    constexpr float kCardY = -4.8f;
    panel->outerFrameBGSprite = engine::Handle<engine::SpriteRenderer>(Tinted(body, "CardOuter", kCard, 0, kCardY, "frameWhite"));
    engine::GameObject& outer = panel->outerFrameBGSprite->gameObject();
    panel->middleFrameBGSprite =
        engine::Handle<engine::SpriteRenderer>(Tinted(outer, "CardMiddle", {kCard.x - 0.16f, kCard.y - 0.16f}, 0, 0, "frameWhite"));
    engine::GameObject& middle = panel->middleFrameBGSprite->gameObject();
    panel->cardBGSprite =
        engine::Handle<engine::SpriteRenderer>(Tinted(middle, "CardBackground", {kCard.x - 0.34f, kCard.y - 0.34f}, 0, 0, "frameWhite"));
    engine::GameObject& card = panel->cardBGSprite->gameObject();
    // The reward's frame takes the card's left side, from -4.5 to -2.3, and the two texts start at
    // 1.2 - 3.0 = -1.8. Widening either one has to respect that gap of 0.5.
    panel->innerFrameBGSprite =
        engine::Handle<engine::SpriteRenderer>(Tinted(card, "CardInner", {2.2f, 2.2f}, -kCard.x / 2 + 1.4f, 0, "frameWhite"));
    panel->bottomRewardItemScript = engine::Handle<ItemDisplayScript>(
        ItemDisplayScript::Build(panel->innerFrameBGSprite->gameObject(), "CardReward", {1.8f, 1.8f}, 0, 0));
    panel->rewardTypeText = engine::Handle<ZVText>(
        panelparts::Label(Element("CardHeading", card, {6.0f, 0.8f}, 1.2f, 0.8f), kTextPoints - 0.4f, kTextPoints + 0.4f));
    panel->rewardDescText = engine::Handle<ZVText>(
        panelparts::Label(Element("CardDescription", card, {6.0f, 1.4f}, 1.2f, -0.4f), kTextPoints - 1, kTextPoints - 0.4f));

    // The countdown to the new calendar, its ticking clock at the text's left.
    engine::GameObject& reset = Element("ResetCountdown", body, {kPanelSize.x - 1, 0.6f}, 0, top - 2.6f).gameObject();
    panelparts::TimerClock(reset, 0.55f, -3.1f, 0);
    panel->resetText = engine::Handle<ZVText>(
        panelparts::Label(Element("Text", reset, {5.6f, 0.6f}, 0.3f, 0), kTextPoints - 0.6f, kTextPoints));
    const panelparts::Button claim = panelparts::MakeButton(
        "ClaimButton", body, {panelparts::kButtonWidth + 0.6f, panelparts::kButtonHeight}, 0, -kPanelSize.y / 2 + 1.0f, kClaimSprite);
    panel->claimButton = engine::Handle<engine::Clickable>(claim.clickable);
    panel->claimButtonSprite = engine::Handle<engine::SpriteRenderer>(claim.sprite);
    panel->claimButtonText = engine::Handle<ZVText>(claim.caption);
    return root;
}

// The calendar month `nextReset` closes: the month before the reset's own, 1 to 12.
unsigned CurrentCalendarMonth(const DateTimeOffset& nextReset) {
    using namespace std::chrono;
    // Subtracting from a year and month, with no day involved, carries over the year's start: a
    // reset on 1 January gives 12, and one on 1 March gives 2.
    const year_month_day day{floor<days>(nextReset.ClockTime())};
    return unsigned((day.year() / day.month() - months(1)).month());
}

}  // namespace

// Opening does not fill the panel; Init does, and it is called here exactly once. It adds tiles
// and a button subscription without removing earlier ones, so it must not be run again on the same
// panel. The result is null when the panel could not be opened.
DailyLoginPanelScript* StorePanels::CreateDailyLoginPanel() {
    auto* panel = PanelModel::Open<DailyLoginPanelScript>(DailyLoginPanelScript::kTemplate);
    if (panel) panel->Init();
    return panel;
}

void RegisterDailyLoginPanelTemplates() {
    engine::Templates::Register(DailyLoginPanelScript::kTemplate, BuildPanel);
    engine::Templates::Register(DailyLoginPanelScript::kTileTemplate, BuildTile);
}

// ---- a day tile ----------------------------------------------------------------------------

void DailyLoginListItem::Init(const DailyLoginRewardInfo& rewardInfo, bool showCheckMark, const std::string& heroOfTheMonth,
                              bool showTodayContainer, bool showNextContainer) {
    // For a hero of the month entry the id comes from the month's hero and RewardID is ignored.
    // FillCard makes the same substitution, so a change here belongs there too, or tile and card
    // would show different rewards.
    const std::string id =
        rewardInfo.RewardType == DailyLoginRewardsModel::HERO_OF_THE_MONTH ? heroOfTheMonth : rewardInfo.RewardID;
    if (rewardItem)
        rewardItem->Init(Item(DailyLoginRewardsModel::GetItemTypeFromRewardType(rewardInfo.RewardType), rewardInfo.RewardAmount, id),
                         false);
    // Day counts from 0 and the label from 1, so Day 0 is shown as 1.
    if (dayText) dayText->SetText(LocalizationModel::GetFormattedString("DAILY_LOGIN_DAY", rewardInfo.Day + 1));
    if (collectedContainer) collectedContainer->SetActive(showCheckMark);
    const bool marked = showNextContainer || showTodayContainer;
    if (todayContainer) todayContainer->SetActive(marked);
    if (!marked) return;
    // If both flags were set, the next marker would win in text and colours alike. Init never sets
    // both for one tile, as a key cannot equal both day and day + 1.
    if (todayText) todayText->SetText(showNextContainer ? "DAILY_LOGIN_NEXT" : "DAILY_LOGIN_TODAY");
    SetColours(showNextContainer ? kNextColours : kTodayColours);
}

void DailyLoginListItem::SetColours(const FrameColours& colours) {
    if (innerFrameBGSprite) innerFrameBGSprite->color = colours.inner;
    if (middleFrameBGSprite) middleFrameBGSprite->color = colours.middle;
    if (outerFrameBGSprite) outerFrameBGSprite->color = colours.outer;
    if (todayFlagSprite) todayFlagSprite->color = colours.flag;
}

// ---- the panel -----------------------------------------------------------------------------

void DailyLoginPanelScript::Init() {
    const DailyLoginRewardsModel* model = DailyLoginRewardsModel::instance();
    if (!model) return;
    localizedResetText = LocalizationModel::GetLocalizedString("DAILY_LOGIN_RESET");
    // Has to come before FillCard, which looks up rewardPosition and formats with rewardPrefix.
    // Run the other way round, the card would show entry 0 under the today heading whatever the
    // day.
    UpdateBottomColors(*model);
    SetClaimButton(*model);

    const std::string heroId = model->GetHeroOfTheMonth(model->CurrentMonthIndex());
    ShowHeroOfTheMonth(heroId);

    // Every entry but the last, the bonus, which only the card shows.
    const auto& rewards = model->AllRewards();
    const int day = model->CurrentDayIndex();
    const bool claimed = model->ClaimedTodaysReward();
    int index = 0;
    // The size is made an int before 1 is taken off, so an empty calendar gives -1 and the loop
    // stops at once instead of comparing with a huge unsigned number. With 29 entries, 28 tiles
    // are shown.
    const int shown = int(rewards.size()) - 1;
    for (const auto& [key, entry] : rewards) {
        if (index >= shown) break;
        engine::GameObject* object =
            gridLayoutGroup ? engine::Templates::Instantiate(kTileTemplate, &gridLayoutGroup->transform()) : nullptr;
        DailyLoginListItem* tile = object ? object->GetComponent<DailyLoginListItem>() : nullptr;
        if (tile) {
            object->SetLayerRecursively(gridLayoutGroup->Layer());  // drawn by the panel's camera
            const int column = index % kGridColumns, row = index / kGridColumns;
            object->transform().SetLocalPosition({0, 0, panelparts::kFrontZ});
            // The column is centred on the middle one, number 3. Index 9, for example, is column 2
            // of row 1, which gives x = (2 - 3) * 1.44 = -1.44 and y = 2.6 - 1.70 = 0.9.
            engine::RectTransform::On(*object).SetAnchoredPosition(
                {(float(column) - (kGridColumns - 1) / 2.0f) * (kTileSize.x + kTileGap),
                 kGridTopY - float(row) * (kTileSize.y + kTileGap)});
            // With day 4 still unclaimed, keys below 4 are checked and 4 carries the today flag.
            // Once it is claimed, 4 is checked as well and keeps its flag, and 5 gets the next
            // marker.
            tile->Init(entry, key < day || (key == day && claimed), heroId, key == day, key == day + 1 && claimed);
            tiles.emplace_back(tile);
        }
        // Counts entries, not tiles, so a tile that could not be created leaves its place blank
        // and the later ones stay in their columns.
        ++index;
    }

    nextResetTime = ZVTime::GetNextMonthReset();
    // The panel is passed as a parameter, not captured: a coroutine keeps copies of its
    // parameters, while captures would live in the temporary lambda and be gone after the first
    // suspension. The pointer does not keep the panel alive, which is why OnDestroy stops the
    // routine.
    countdown = StartRoutine([](DailyLoginPanelScript* panel) -> engine::Routine {
        for (;;) {
            // The wait comes first, so the countdown text is first written one step after Init.
            co_await engine::WaitSeconds(kCountdownStepSeconds);
            panel->WriteResetText();
        }
    }(this));

    SetTitle(LocalizationModel::GetFormattedString(
        "MONTH_REWARDS", LocalizationModel::GetLocalizedString("MONTH_" + std::to_string(CurrentCalendarMonth(nextResetTime)))));
    if (subtitleText) subtitleText->SetText("DAILY_LOGIN_SUBTITLE");
    FillCard(*model, heroId);
}

// Chooses the card's entry, heading and colours together. The claimed state is tested first, so
// the bonus look can appear only while today's reward is still unclaimed.
void DailyLoginPanelScript::UpdateBottomColors(const DailyLoginRewardsModel& model) {
    const CardColours* colours = &kTodayCard;
    if (model.ClaimedTodaysReward()) {
        // After the last days the following entry would lie past the bonus, so the position stops
        // there. The heading is still the next one, not the bonus one.
        rewardPosition = std::min(model.CurrentDayIndex() + 1, DailyLoginRewardsModel::BONUS_ENTRY_INDEX);
        rewardPrefix = nextPrefix;
        colours = &kNextCard;
    } else if (model.ShowBonusReward()) {
        rewardPosition = DailyLoginRewardsModel::BONUS_ENTRY_INDEX;
        rewardPrefix = bonusPrefix;
        colours = &kBonusCard;
    } else {
        rewardPosition = model.CurrentDayIndex();
        rewardPrefix = todayPrefix;
    }
    if (rewardDescText) rewardDescText->SetColour(colours->description);
    if (rewardTypeText) rewardTypeText->SetColour(colours->rewardType);
    if (cardBGSprite) cardBGSprite->color = colours->cardBackground;
    if (innerFrameBGSprite) innerFrameBGSprite->color = colours->innerFrame;
    if (middleFrameBGSprite) middleFrameBGSprite->color = colours->middleFrame;
    if (outerFrameBGSprite) outerFrameBGSprite->color = colours->outerFrame;
}

void DailyLoginPanelScript::SetClaimButton(const DailyLoginRewardsModel& model) {
    const bool claimed = model.ClaimedTodaysReward();
    if (claimButtonText) claimButtonText->SetText(claimed ? "OKAY" : "OBJECTIVES_CLAIM_BUTTON");
    if (claimButtonSprite) claimButtonSprite->SetSprite(panelparts::kSpriteCollection, claimed ? kClosedSprite : kClaimSprite);
    // Both captions lead to the same handler; the claimed state changes only the button's look.
    if (claimButton) HoldSubscription(claimButton->onClick.Subscribe([this] { ClaimButtonHandler(); }));
}

void DailyLoginPanelScript::ShowHeroOfTheMonth(const std::string& heroId) {
    const HeroModel* heroes = HeroModel::instance();
    const HeroData* hero = heroes ? heroes->GetHeroData(heroId) : nullptr;
    // When the hero is not found, the id itself stands in for the skin, so icon and names are
    // still looked up.
    const std::string skin = hero ? std::string(hero->SkinID()) : heroId;
    if (heroSprite) heroSprite->SetSprite(heroparts::kHeroIconCollection, HeroUISetters::GetHeroIconSpriteName(skin));
    if (heroText) heroText->SetText("MONTH_HERO");
    if (heroName)
        heroName->SetText(HeroUISetters::GetHeroLocalizedName(skin) + "\n" + HeroUISetters::GetHeroLocalizedDescription(skin));
}

void DailyLoginPanelScript::FillCard(const DailyLoginRewardsModel& model, const std::string& heroId) {
    // The lookup goes by the entry's key, the same number the grid compares with the current day.
    auto entry = model.AllRewards().find(rewardPosition);
    if (entry == model.AllRewards().end()) return;  // a calendar shorter than its day: the card stays empty
    const DailyLoginRewardInfo& info = entry->second;
    const ItemType type = DailyLoginRewardsModel::GetItemTypeFromRewardType(info.RewardType);
    const std::string id = info.RewardType == DailyLoginRewardsModel::HERO_OF_THE_MONTH ? heroId : info.RewardID;
    const HeroModel* heroes = HeroModel::instance();
    // Only shards need a hero. For other rewards, or when the hero is unknown, this stays null and
    // the hero's name is empty.
    const HeroData* hero = type == ItemType::Shard && heroes ? heroes->GetHeroData(id) : nullptr;
    const std::string heroLocalizedName = hero ? HeroUISetters::GetHeroLocalizedName(*hero) : std::string();
    const std::string displayName = type == ItemType::Shard
                                        ? heroLocalizedName
                                        : LocalizationModel::GetLocalizedString(BaseItem::GetLocalizedDisplayName(type, id));
    if (rewardTypeText) rewardTypeText->SetText(LocalizationModel::GetFormattedString(rewardPrefix, displayName));
    const std::string description = BaseItem::GetItemDescription(type, id);
    // A shard's description is a pattern that takes the hero's name; other descriptions are passed
    // on as they are.
    if (rewardDescText)
        rewardDescText->SetText(type == ItemType::Shard ? LocalizationModel::GetFormattedString(description, heroLocalizedName)
                                                        : description);
    if (bottomRewardItemScript) bottomRewardItemScript->Init(Item(type, info.RewardAmount, id), false);
}

void DailyLoginPanelScript::ClaimButtonHandler() {
    PlayTapSound();
    // The claimed state is not checked here, so the call is made for the closing button too. The
    // claim goes out before the panel is destroyed.
    if (DailyLoginRewardsModel* model = DailyLoginRewardsModel::instance()) model->ClaimLoginReward();
    DestroyPanel();
}

// The remaining time is taken from the clock at each step, not counted down, so late or skipped
// steps add no error. The pattern was localized once in Init, which spares a lookup ten times a
// second.
void DailyLoginPanelScript::WriteResetText() {
    if (resetText)
        resetText->SetText(ZVTool::Format(localizedResetText, ZVTool::ShowTimeSpan(nextResetTime - ZVTime::CurrentTime())));
}

void DailyLoginPanelScript::OnDestroy() {
    if (!GameController::isGameQuitting()) StopRoutine(countdown);
    PanelScript::OnDestroy();
}
