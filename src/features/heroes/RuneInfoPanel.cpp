/*
 * Shows one rune and turns taps on its buttons into calls on the models. Either InitPanel sets the
 * rune id, and the hero if there is one, then Init fills the fixed parts, subscribes to model and
 * button events and calls RefreshData. RefreshData hides the action buttons and picks equip,
 * craft, find and request, or nothing, from the hero's slot and the owned count. Taps on greyed
 * buttons still reach their handlers, which explain the refusal in an alert. Server replies can
 * arrive after the panel has closed, so their callbacks reach it through a handle.
 */
#include "src/features/heroes/RuneInfoPanel.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "src/app/ABTestingModel.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/audio/AudioController.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/model/guild/GuildModel.h"
#include "src/model/guild/GuildRuneDonationModel.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVErrorCode.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/RuneModel.h"
#include "src/ui/PanelModel.h"
#include "src/features/heroes/BottomHeroList.h"
#include "src/features/heroes/HeroItemLayout.h"
#include "src/features/heroes/RuneWidgets.h"
#include "src/ui/AlertPanels.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

// False when there is no guild model, so the panel then offers what it offers a player without a
// guild.
bool InGuild() {
    const GuildModel* guilds = GuildModel::instance();
    return guilds && guilds->HasGuild();
}

bool CanRequestRunes() {
    const GuildRuneDonationModel* donations = GuildRuneDonationModel::instance();
    return donations && donations->CanMakeRequest();
}

// Zero without a donation model, which the callers read as nothing to request for this rarity.
int RequestAmount(int rarity) {
    const GuildRuneDonationModel* donations = GuildRuneDonationModel::instance();
    return donations ? donations->GetRequestAmount(rarity) : 0;
}

constexpr float kFirstStatRowY = 0.85f;  // in the stats container
constexpr float kStatRowStep = 0.75f;
constexpr float kIngredientStep = 2.5f;
constexpr float kRequestBlockerSeconds = 30;
constexpr engine::Color kGreyedCoin{0.55f, 0.55f, 0.55f, 1};

// An alert over two localization ids, or a composed text.
void Alert(const char* title, std::string description) {
    AlertPanels::CreateAlertPanel({.title = title, .description = std::move(description)});
}

// Changes the sprite name and keeps the collection the renderer already has, so the new name has
// to exist in that collection.
void SetSprite(engine::SpriteRenderer* sprite, const char* name) {
    if (sprite) sprite->SetSprite(sprite->Collection(), name);
}

// Ignores null, so parts the template left unset can be passed straight from a handle or from
// ObjectOf.
void Show(engine::GameObject* object, bool show) {
    if (object) object->SetActive(show);
}

// Turns an unset handle into null instead of dereferencing it; Show then skips it.
template <class T>
engine::GameObject* ObjectOf(const engine::Handle<T>& part) {
    return part ? &part->gameObject() : nullptr;
}

}  // namespace

// ---- opening ---------------------------------------------------------------------------------

void RuneInfoPanel::Awake() {
    // The returned id is kept because OnDestroy needs it to take this set of top bar items away
    // again.
    PanelScript::Awake();
    topBarDisplayOptionsId = TopPlayerBarScript::AddHUDDisplayOption(
        TopPlayerBarDisplayOptions({.player = true, .energy = true, .gold = true, .diamond = true}));
}

// The hero and slot are stored before Init runs, because Init ends in RefreshData, which already
// chooses the buttons from them. An empty callback is not subscribed; a given one lives in
// subscriptions_ and ends with the panel's other subscriptions.
void RuneInfoPanel::InitPanel(HeroData& hero, int slotIndex, std::function<void(const RuneBaseInfo&, int)> equipCallback,
                              RuneInfoPanelOptions options) {
    heroData = &hero;
    index = slotIndex;
    runeId = hero.GetRuneRequirement(slotIndex);
    if (equipCallback) subscriptions_.push_back(EquipCallback.Subscribe(std::move(equipCallback)));
    Init(options);
}

// heroData stays null here. RefreshData then goes to ShowCraftOrFind whatever the owned count is,
// and EquipRune refuses.
void RuneInfoPanel::InitPanel(const std::string& runeID, RuneInfoPanelOptions options) {
    runeId = runeID;
    Init(options);
}

// Meant to run once per panel: it appends bonus rows and subscriptions without removing earlier
// ones.
void RuneInfoPanel::Init(RuneInfoPanelOptions options) {
    options_ = options;
    const RuneModel* runes = RuneModel::instance();
    runeBaseInfo = runes ? runes->GetRuneBaseInfo(runeId) : nullptr;
    // An unknown rune leaves the panel without subscriptions, so its buttons do nothing, and
    // RefreshData also returns early.
    if (!runeBaseInfo) return;  // logged by the model
    if (runeBaseUISetter) runeBaseUISetter->Init(*runeBaseInfo);
    // The recipe is copied into an indexed list because SetUpRecipe places each tile by its
    // position and the total.
    recipeCraftingIngredients.assign(runeBaseInfo->craftingRecipes.begin(), runeBaseInfo->craftingRecipes.end());

    // A material shows the bonuses of the rune it is named after.
    const RuneBaseInfo* bonusSource = runeBaseInfo;
    if (runeBaseInfo->IsMaterial())
        bonusSource = runes->GetRuneBaseInfo(
            std::string_view(runeId).substr(0, runeId.size() - RuneModel::MATERIAL_STRING.size()));
    // If the rune behind a material is not found, bonusSource is null and the panel simply has no
    // bonus rows.
    if (bonusSource && statsContainer)
        for (size_t i = 0; i < bonusSource->bonuses.size(); ++i) {
            engine::GameObject* row = engine::Templates::Instantiate(RuneStatItem::kTemplate, &statsContainer->transform());
            // Rows run downwards from the first: three bonuses land at y 0.85, 0.10 and -0.65.
            heroitems::Place(*row, {0, kFirstStatRowY - kStatRowStep * float(i)});
            row->GetComponent<RuneStatItem>()->Init(bonusSource->bonuses[i]);
        }

    if (rarityBanner) rarityBanner->color = RuneModel::RarityToColour(runeBaseInfo->rarity);
    SetTitle("RUNE_NAME_" + runeId);
    if (rarityText) rarityText->SetText("RUNE_RARITY_" + std::to_string(runeBaseInfo->rarity));
    if (descriptionText) descriptionText->SetText("RUNE_DESC_" + runeId);
    // Subscribing comes before the first draw, so a later model change triggers a redraw on top of
    // it.
    Subscribe();
    RefreshData();
}

// The callbacks hold a bare this, so they must not outlive the panel; subscriptions_ owns them all
// and OnDestroy empties it.
void RuneInfoPanel::Subscribe() {
    if (HeroModel* heroes = HeroModel::instance()) {
        // These events are raised for any hero. Comparing ids keeps changes to other heroes from
        // redrawing the panel, and without a hero nothing here redraws.
        auto heroModified = [this](HeroData& hero) {
            if (heroData && hero.id() == heroData->id()) RefreshData();
        };
        for (HeroModel::HeroEvent* event :
             {&heroes->HeroShardChangedDelegate, &heroes->HeroStarsChangedDelegate, &heroes->HeroRankChangedDelegate,
              &heroes->HeroRuneChangedDelegate, &heroes->HeroXPLevelChangedDelegate})
            subscriptions_.push_back(event->Subscribe(heroModified));
    }
    // Reacts to a change in any rune, not just the one shown, because the recipe tiles depend on
    // the counts of other runes.
    if (RuneModel* runes = RuneModel::instance())
        subscriptions_.push_back(runes->RuneChangeDelegate.Subscribe([this](const std::string&) { RefreshData(); }));
    // Pairs each button with its handler; a button the template did not set is null and gets
    // skipped.
    const std::pair<engine::Clickable*, void (RuneInfoPanel::*)()> buttons[] = {
        {equipButton.Get(), &RuneInfoPanel::EquipRune},
        {findButton.Get(), &RuneInfoPanel::FindRune},
        {craftButton.Get(), &RuneInfoPanel::CraftButtonHandler},
        {requestButton.Get(), &RuneInfoPanel::RequestRune}};
    for (const auto& [button, handler] : buttons)
        if (button) subscriptions_.push_back(button->onClick.Subscribe([this, handler = handler] { (this->*handler)(); }));
}

void RuneInfoPanel::OnDestroy() {
    // While the game is quitting, the shared top bar is left alone; the base class clean-up runs
    // either way.
    if (!GameController::isGameQuitting()) {
        subscriptions_.clear();
        TopPlayerBarScript::RemoveHUDDisplayOption(topBarDisplayOptionsId);
    }
    PanelScript::OnDestroy();
}

// ---- what the panel offers -------------------------------------------------------------------

bool RuneInfoPanel::HeroBelowLevel() const {
    // The minimum itself is enough: with a minimum of 20, level 19 is below and level 20 is not.
    // Without a hero the answer is false.
    return heroData && runeBaseInfo && heroData->level() < runeBaseInfo->MinHeroLevel();
}

// Can be called at any time and as often as events arrive, since it works everything out again
// from the models.
void RuneInfoPanel::RefreshData() {
    const RuneModel* runes = RuneModel::instance();
    if (!runeBaseInfo || !runes) return;
    const int32_t owned = runes->GetRuneCount(runeId);
    if (levelRequirementText)
        levelRequirementText->SetText(
            LocalizationModel::GetFormattedString("REQUIRED_HERO_LEVEL", runeBaseInfo->MinHeroLevel()));
    if (ownedText) ownedText->SetText(LocalizationModel::GetFormattedString("RUNE_OWNED", owned));

    // Everything is hidden first, so the branches below only have to switch on what they offer and
    // nothing from the previous state stays visible.
    for (engine::GameObject* part : {buttonSection.Get(), ObjectOf(equipButton), ObjectOf(findButton),
                                     ObjectOf(requestButton), craftingSection.Get()})
        Show(part, false);

    // A filled slot wins over the owned count: no action is offered and the level line says the
    // rune is equipped. That text has to be set after the requirement text above, which it
    // replaces.
    const bool slotFilled = heroData && heroData->IsRuneSlotFilled(index);
    if (slotFilled) {
        if (levelRequirementText) levelRequirementText->SetText(LocalizationModel::GetLocalizedString("EQUIPPED"));
    } else if (!heroData || owned == 0) {
        ShowCraftOrFind();
    } else {
        ShowEquip();
    }

    // The warning colours need a hero, an empty slot and too low a level. A bare rune or an
    // equipped one keeps the normal colours.
    const bool unmet = heroData && !slotFilled && HeroBelowLevel();
    if (levelRequirementText) levelRequirementText->SetColour(unmet ? requiredLevelUnmetColour : requiredLevelMetColour);
    if (levelRequirementBackground)
        levelRequirementBackground->color = unmet ? requiredLevelBackgroundUnmetColour : requiredLevelBackgroundMetColour;
    if (BottomHeroList* strip = bottomHeroList.Get()) strip->DisplayHeroesNeedingRune(runeId);
}

// Relies on runeBaseInfo and the rune model being present, which RefreshData has checked. A
// craftable rune gets the recipe alone; find and request are for the others.
void RuneInfoPanel::ShowCraftOrFind() {
    if (runeBaseInfo->IsCraftable()) {
        Show(craftingSection.Get(), true);
        // Must run before the lines below, because it works out canCraft, which decides the
        // button's sprite, coin and price colour.
        SetUpRecipe();
        const int32_t cost = RuneModel::instance()->GetCraftRuneGoldRequirements(runeId);
        const PlayerModel* player = PlayerModel::instance();
        const bool tooLittleGold = player && player->Gold() < cost;
        SetSprite(craftButtonSprite.Get(), canCraft ? "buttonGreenCurrency" : "buttonCurrencyDisabled");
        if (craftCoinIcon) craftCoinIcon->color = canCraft ? engine::Color::White() : kGreyedCoin;
        if (craftCostText) {
            // The text renderer draws no inline sprites: the coin beside the price is the
            // button's own icon, greyed with the button when the rune cannot be crafted.
            craftCostText->SetText(ZVTool::FormatLargeNumber(cost));
            // Red means that gold is the one thing lacking. With ingredients missing the price
            // stays white on a greyed button, even if the gold is short too.
            craftCostText->SetColour(canCraft && tooLittleGold ? kCostTooHighColour : engine::Color::White());
        }
        return;
    }
    Show(buttonSection.Get(), true);
    // Outside a guild the find button is the only way to the rune, so it always shows.
    Show(ObjectOf(findButton), !InGuild() || !options_.forceHideFindButton);
    // RefreshData has already hidden the request button, so returning here keeps it hidden outside
    // a guild.
    if (!InGuild()) return;
    const int amount = RequestAmount(runeBaseInfo->rarity);
    Show(ObjectOf(requestButton), true);
    // Greying changes the look alone; RequestRune repeats both checks and names the reason.
    SetSprite(requestButtonSprite.Get(),
              amount > 0 && CanRequestRunes() ? "buttonOrange" : "buttonDisabled");
    if (requestCountText) requestCountText->SetText(std::to_string(amount));
}

// Reached with a hero, an empty slot and at least one rune owned. Too low a level greys the button
// but leaves it tappable, so EquipRune can explain.
void RuneInfoPanel::ShowEquip() {
    Show(buttonSection.Get(), true);
    Show(ObjectOf(equipButton), true);
    SetSprite(equipButtonSprite.Get(), HeroBelowLevel() ? "buttonDisabled" : "buttonOrange");
}

// Rebuilds the ingredient tiles and works out canCraft along the way. Without a container it
// returns early and canCraft keeps its previous value, false at first.
void RuneInfoPanel::SetUpRecipe() {
    if (!ingredientContainer) return;
    // The children are copied into a separate list, so destroying tiles does not disturb the loop
    // over them.
    const std::vector<engine::Transform*> oldTiles = ingredientContainer->transform().Children();
    for (engine::Transform* child : oldTiles) engine::Destroy(&child->gameObject());
    const RuneModel* runes = RuneModel::instance();
    // Starts true and falls to false at the first shortage. Needing 3 and 2 while owning 3 and 1
    // gives false, and later ingredients cannot turn it back.
    canCraft = true;
    for (size_t i = 0; i < recipeCraftingIngredients.size(); ++i) {
        const auto& [id, count] = recipeCraftingIngredients[i];
        const int32_t owned = runes->GetRuneCount(id);
        engine::GameObject* tile =
            engine::Templates::Instantiate(RuneCraftingIngredient::kTemplate, &ingredientContainer->transform());
        heroitems::Place(*tile, {heroitems::CentredX(i, recipeCraftingIngredients.size(), kIngredientStep), 0});
        tile->GetComponent<RuneCraftingIngredient>()->Init(id, count, owned);
        canCraft = canCraft && owned >= count;
    }
}

// ---- the buttons -----------------------------------------------------------------------------

void RuneInfoPanel::EquipRune() {
    // The equip button is not shown without a hero, but the method is public, so the case is
    // caught here.
    if (!heroData) {
        PlayTapSound();
        ZVDebug::LogError("Trying to equip rune " + runeId + " to a hero when no hero is specified.");
        return;
    }
    if (HeroBelowLevel()) {
        PlayTapSound();
        Alert("RUNE_TOO_LOW_LEVEL_TITLE", "RUNE_TOO_LOW_LEVEL");
        return;
    }
    AudioController::PlaySound(SoundEnum::EquipRune);
    HeroModel* heroes = HeroModel::instance();
    // The slot fills when the server accepts the rune; the reply may come after the panel has
    // gone: the handle tells.
    const bool sent =
        heroes && heroes->EquipRuneServer(*heroData, index, [self = engine::Handle<RuneInfoPanel>(this),
                                                             heroID = heroData->id(), slot = index](const ServerResponse& reply) {
            // The hero is looked up again by id, as the reply may arrive much later than the
            // request.
            const HeroModel* model = HeroModel::instance();
            const HeroData* hero = model ? model->GetHeroData(heroID) : nullptr;
            // A successful reply is not enough on its own: the slot must also be filled in the
            // model before the equip counts as done.
            if (!reply.IsSuccess() || !hero || !hero->IsRuneSlotFilled(slot)) {
                AlertPanels::CreateErrorPanel(reply.ErrorCode(), {});
                return;
            }
            if (RuneInfoPanel* panel = self.Get()) panel->Equipped();
        });
    // Covers both a missing hero model and a request that HeroModel did not send.
    if (!sent) Alert("ERROR", "ERROR_GENERAL");
}

void RuneInfoPanel::Equipped() {
    if (ABTestingModel* tests = ABTestingModel::instance()) tests->SignalUpgradingHeroThroughFlow();
    // Equipping a rune by hand teaches what the rune-equip tutorial would: it is skipped.
    TutorialModel::OfRun().SkipTutorial(TutorialID::RuneEquip);
    // Listeners are told before DestroyPanel, while the panel and its rune data are still in
    // place.
    EquipCallback.Invoke(*runeBaseInfo, index);
    DestroyPanel();
}

void RuneInfoPanel::FindRune() {
    PlayTapSound();
    PanelRegistry::OfRun().Open(HeroPanels::kRewardFindPanel, {.itemType = ItemType::Rune,
                                                              .id = runeId,
                                                              .numRequired = 1,
                                                              .shouldFarmIndefinitely = options_.shouldFarmIndefinitely});
}

void RuneInfoPanel::RequestRune() {
    PlayTapSound();
    // The time lock is tested before the amount, so a player held back by both sees the time
    // message.
    if (!CanRequestRunes()) {
        Alert("GUILD_REQUEST_TIME_LOCKED_TITLE", "GUILD_REQUEST_TIME_LOCKED_DESC");
        return;
    }
    if (RequestAmount(runeBaseInfo->rarity) < 1) {
        Alert("GUILD_REQUEST_NO_RARITY_THIS_LEVEL_TITLE",
              "GUILD_REQUEST_NO_RARITY_THIS_LEVEL_DESC");
        return;
    }
    GuildRuneDonationModel* donations = GuildRuneDonationModel::instance();
    if (!donations) return;
    // Blocks input while the request is under way. The id is captured by the reply, which lifts
    // this blocker first, whether the request succeeded and whether or not the panel still exists.
    const int blocker = ScreenBlocker::Add(kRequestBlockerSeconds, true);
    donations->CreateRuneRequest(*runeBaseInfo, [self = engine::Handle<RuneInfoPanel>(this),
                                                 blocker](const ZVErrorCode& error) {
        ScreenBlocker::Remove(blocker);
        if (error.IsError())
            AlertPanels::CreateErrorPanel(error, {});
        // Redraws after failure as well as success, so the request button matches the donation
        // model again.
        if (self) self->RefreshData();
    });
}

// Uses canCraft as the last RefreshData left it. Ingredients are checked before gold, so a player
// short of both is told about the ingredients.
void RuneInfoPanel::CraftButtonHandler() {
    if (!canCraft) {
        PlayTapSound();
        Alert("CRAFT_RUNE_MISSING_INGREDIENTS_TITLE",
              "CRAFT_RUNE_MISSING_INGREDIENTS");
        return;
    }
    const int32_t cost = RuneModel::instance()->GetCraftRuneGoldRequirements(runeId);
    const PlayerModel* player = PlayerModel::instance();
    // Without a player model the gold counts as 0, so any positive cost is refused.
    const int gold = player ? player->Gold() : 0;
    // Exactly enough gold is accepted, and no diamonds are spent on this path.
    if (gold >= cost) {
        CraftRune(0);
        return;
    }
    // The red price already says it; the tap tells how much gold is missing, never nothing.
    PlayTapSound();
    // The message carries the difference: a cost of 500 with 300 gold asks for 200 more.
    Alert("NOT_ENOUGH_SOFT_CURRENCY_TITLE", LocalizationModel::GetFormattedString("NEED_GOLD_DESC", cost - gold));
}

void RuneInfoPanel::CraftRune(int diamondsToSpend) {
    AudioManager::PlayOneSound(SoundEnum::CraftRune);
    // Success does not redraw here; the rune change event subscribed to in Subscribe leads to
    // RefreshData.
    if (RuneModel::instance()->CraftItem(runeId, diamondsToSpend)) {
        if (ABTestingModel* tests = ABTestingModel::instance()) tests->SignalUpgradingHeroThroughFlow();
        return;
    }
    ZVDebug::LogError("Rune Model was unable to craft rune: " + runeId);
    Alert("ERROR", "ERROR_GENERAL");
}
