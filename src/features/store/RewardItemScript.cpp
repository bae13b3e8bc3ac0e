/*
 * Fills a reward tile from an item: picture, amount, owned count, glow and a particle effect that
 * fits the item's worth. Init is the entry and its order matters: it resets the tile,
 * ApplyKindLook picks effect colours and tier from the item's kind, ApplyData overrides them from
 * the item's extra data, and SetRewardPs finally shows the effect they describe. These steps pass
 * their results on through rewardPSTier, the two effect colours and useRewardPs. Fading, the
 * level-up layout and the pop animation are separate calls on a tile that is already set up.
 */
#include "src/features/store/RewardItemScript.h"

#include <array>
#include <string>
#include <utility>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/features/store/RewardItemBackgroundScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ResourceTags.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVText.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/model/HeroModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ScrollModel.h"
#include "src/ui/PulseFadeScript.h"
#include "src/features/heroes/ItemDisplayScript.h"

namespace {

// Used as additive colours: the flash starts at full white and ends at black, which adds nothing,
// so the picture finishes in its own colours.
constexpr engine::Color kFlashStart{1, 1, 1, 1};
constexpr engine::Color kFlashEnd{0, 0, 0, 1};
constexpr engine::Color kFaded{1, 1, 1, 0.4f};
constexpr float kEffectScale = 0.5f, kSmallTileEffectScale = 0.3f;
constexpr float kLevelUpPictureScale = 0.25f;
/// Just behind the tile's own sprites: nearer the camera is negative z here, and a whole unit
/// behind would put the effect behind the panel that holds the tile.
constexpr float kEffectDepth = 0.05f;

// Gives 0 when the key is absent.
int DataInt(const BaseItem& item, const char* key) { return ZVTool::GetValueOrDefault<int>(key, &item.data, 0); }

}  // namespace

// Returns false when the tile is for shards, has an inventory text and the hero is not found. The
// tile is then partly filled, without flash or a newly chosen effect, so the caller must look at
// the result.
bool RewardItemScript::Init(const BaseItem& baseItem, std::function<void()> onClick, Look look) {
    if (displayScript) displayScript->Init(baseItem, look.showAmountRange);
    if (onClick && clickItem) {
        clickItem->SetEnabled(true);
        onClick_ = std::move(onClick);
        clickSubscription = clickItem->onClick.Subscribe([this] {
            if (onClick_) onClick_();
        });
    }
    // The glow has to be switched off before the data is applied: ColorText turns it on when the
    // wanted amount is reached and does not turn it off again.
    SetBgGlowActive(false, std::nullopt, std::nullopt);
    rewardPanelCenterItem = look.isCenterItem;
    // Just an Item carries an amount; for another BaseItem the amount text is shown but not
    // written here.
    const auto* counted = dynamic_cast<const ::Item*>(&baseItem);
    // The copy is kept because SetRewardPs looks in it for the limited-reward mark; clearing it
    // first keeps the previous item's mark from lasting.
    item_.reset();
    if (counted) item_.emplace(*counted);
    itemType = baseItem.itemType;
    // Set before ApplyKindLook, which may clear it again for a chest.
    useRewardPs = look.useRewardPs;
    if (amountText) {
        amountText->gameObject().SetActive(true);
        if (counted) amountText->SetText(std::to_string(counted->amount));
    }
    if (look.isCenterItem) {
        if (itemNameText) itemNameText->gameObject().SetActive(true);
    } else {
        DisableNameAndCollectionText();
    }
    heroparts::SetActive(inventoryDisplayContainerGO, false);
    // Brings back the card that an earlier chest in this tile may have hidden.
    ShowCard(true);
    // The kind goes first because the data has the last word: a rune of Tier1 rarity that carries
    // kItemCountFind ends up as Tier3.
    ApplyKindLook(baseItem);
    ApplyData(baseItem);
    if (baseItem.itemType == ItemType::Shard && !ShowShardInventory(baseItem)) return false;
    if (rewardSprite) ZVTool::FadeAdditiveColor(rewardSprite.Get(), kFlashStart, kFlashEnd, kFlashSeconds);
    SetRewardPs();
    return true;
}

// ---- the look of the kind ------------------------------------------------------------------

void RewardItemScript::SetEffect(const ColourPair& colours) {
    rewardPsColourMin = colours.min;
    rewardPsColourMax = colours.max;
}

// The upper limit is open, the middle one is an exact match. With tier3 = 5 and tier2 = 4, a
// rarity of 5 or 6 gives Tier3, 4 gives Tier2 and 3 gives Tier1.
void RewardItemScript::SetTierByRarity(int rarity, int tier3, int tier2) {
    rewardPSTier = rarity >= tier3 ? RewardTier::Tier3 : rarity == tier2 ? RewardTier::Tier2 : RewardTier::Tier1;
}

void RewardItemScript::ApplyKindLook(const BaseItem& baseItem) {
    const std::string& id = baseItem.itemId;
    switch (baseItem.itemType) {
        case ItemType::ChestKey:
        case ItemType::DungeonToken:
        case ItemType::EnergyToken:
        case ItemType::GauntletToken:
        case ItemType::Gold:
        case ItemType::QuestPoint:
        case ItemType::ShardDust:
        case ItemType::TournamentAttemptToken:
        case ItemType::TournamentToken:
        case ItemType::TowerAttemptToken:
            SetEffect(goldColour);
            rewardPSTier = RewardTier::Tier1;
            break;
        case ItemType::CampaignMedal:
        case ItemType::GuildToken:
            SetEffect(guildPointsColour);
            rewardPSTier = RewardTier::Tier1;
            break;
        case ItemType::Diamond:
            SetEffect(diamondColour);
            rewardPSTier = RewardTier::Tier1;
            break;
        case ItemType::Energy:
            SetEffect(energyColour);
            rewardPSTier = RewardTier::Tier1;
            break;
        case ItemType::HeroXP:
        case ItemType::PlayerXP:
            SetEffect(playerXpColour);
            rewardPSTier = RewardTier::Tier1;
            break;
        case ItemType::Potion:
            SetEffect(potionColour);
            // Potions have no rarity to compare here, so two ids are picked out by name and the
            // others are Tier1.
            rewardPSTier = id == potionRarityTier3   ? RewardTier::Tier3
                           : id == potionRarityTier2 ? RewardTier::Tier2
                                                     : RewardTier::Tier1;
            break;
        case ItemType::Rune: {
            SetEffect(runeColour);
            const RuneModel* runes = RuneModel::instance();
            const RuneBaseInfo* rune = runes ? runes->GetRuneBaseInfo(id, true) : nullptr;
            // An unknown rune counts as rarity 0.
            SetTierByRarity(rune ? rune->rarity : 0, runeRarityTier3, runeRarityTier2);
            break;
        }
        case ItemType::Scroll: {
            SetEffect(scrollColour);
            const ScrollModel* scrolls = ScrollModel::instance();
            // Without a scroll model the rarity counts as -1.
            SetTierByRarity(scrolls ? scrolls->GetScrollRarity(id) : -1, scrollRarityTier3, scrollRarityTier2);
            break;
        }
        case ItemType::Shard: {
            SetEffect(shardColour);
            HeroModel* heroes = HeroModel::instance();
            // An unknown hero leaves the tier as it was, though the colours are already those of
            // shards.
            if (const HeroData* hero = heroes ? heroes->GetHeroData(id) : nullptr)
                SetTierByRarity(hero->GetUnlockStar(), heroRarityTier3, heroRarityTier2);
            break;
        }
        case ItemType::Chest:
            HideChestParts();
            break;
        default:  // the kinds that leave the tier and colours as they were
            break;
    }
}

// Switches the renderer and not its object, so whatever else hangs on the background's object
// stays active.
void RewardItemScript::ShowCard(bool shown) {
    if (auto* frame = gameObject().GetComponent<RewardItemBackgroundScript>())
        if (engine::SpriteRenderer* card = frame->stageRewardBG.Get()) card->SetEnabled(shown);
}

// With centerRewardItem empty just the amount is hidden. SetRewardPs points that handle at the
// tile itself when it first makes the effects.
void RewardItemScript::HideChestParts() {
    if (amountText) amountText->gameObject().SetActive(false);
    if (!centerRewardItem) return;
    // The reward panel's own chest stands in the centre tile's place, on no card of its own.
    useRewardPs = false;
    ShowCard(false);
    if (rewardSprite) rewardSprite->gameObject().SetActive(false);
    if (itemNameText) itemNameText->gameObject().SetActive(false);
}

void RewardItemScript::ApplyData(const BaseItem& baseItem) {
    // The presence of the key marks a sought item; for a rune its value is also the amount wanted.
    // Owning 3 with 10 wanted shows "3/10" in the not-reached colour.
    if (baseItem.data.Contains(kItemCountFind)) {
        if (baseItem.itemType == ItemType::Rune && inventoryText) {
            const RuneModel* runes = RuneModel::instance();
            const int owned = runes ? runes->GetRuneCount(baseItem.itemId) : 0;
            const int wanted = DataInt(baseItem, kItemCountFind);
            inventoryText->SetText(std::to_string(owned) + "/" + std::to_string(wanted));
            if (collectedText) collectedText->SetText("COLLECTED");
            ColorText(*inventoryText, owned, wanted);
            if (collectedText) ColorText(*collectedText, owned, wanted);
        }
        // The centre tile gets its texts and colours as well, but the container that holds the
        // count stays hidden there.
        if (baseItem.itemType == ItemType::Rune && !rewardPanelCenterItem)
            heroparts::SetActive(inventoryDisplayContainerGO, true);
        rewardPSTier = RewardTier::Tier3;
    }
    // Replaces the colours of the kind and leaves the tier alone, so a limited reward can still
    // show any of the three effects.
    if (baseItem.data.Contains(kLimitedReward)) {
        rewardPsColourMin = LimitedRewardMinColour;
        rewardPsColourMax = LimitedRewardMaxColour;
    }
    if (baseItem.data.Contains(kChestBonus)) rewardPSTier = RewardTier::Tier3;
}

// False means that the hero is unknown, and Init stops on it. A tile without an inventory text has
// nothing to fill and counts as success.
bool RewardItemScript::ShowShardInventory(const BaseItem& baseItem) {
    if (!inventoryText) return true;
    HeroModel* heroes = HeroModel::instance();
    const HeroData* hero = heroes ? heroes->GetHeroData(baseItem.itemId) : nullptr;
    if (!hero) return false;
    // The goal is the hero's current requirement from the model, not the kItemCountFind value that
    // runes use.
    const int required = heroes->GetShardsRequirementForHero(*hero);
    inventoryText->SetText(ZVTool::FormatLargeNumber(hero->shards()) + "/" +
                           ZVTool::FormatLargeNumber(required));
    ColorText(*inventoryText, hero->shards(), required);
    if (collectedText) ColorText(*collectedText, hero->shards(), required);
    if (inventoryDisplayContainerGO && !rewardPanelCenterItem) {
        inventoryDisplayContainerGO->SetActive(true);
        if (collectedText) {
            // Shards show their count in any tile that is not the centre one, but the "COLLECTED"
            // label just for a sought item.
            collectedText->gameObject().SetActive(baseItem.data.Contains(kItemCountFind));
            collectedText->SetText("COLLECTED");
        }
    }
    return true;
}

// Also lights the glow, not just the text: 49 of 50 stays in the not-reached colour, 50 of 50
// changes colour and glows.
void RewardItemScript::ColorText(ZVText& text, int current, int required) {
    if (current < required) {
        text.SetColour(inventoryNotReachedColor);
        return;
    }
    text.SetColour(inventoryReachedColor);
    if (bgGlowSprite) bgGlowSprite->gameObject().SetActive(true);
}

// ---- the effect -----------------------------------------------------------------------------

void RewardItemScript::SetRewardPs() {
    // Pointers to the member handles, so that the loop below can fill them. The order must follow
    // RewardTier, whose value is the index into this list.
    const std::array<engine::Handle<engine::GameObject>*, 3> effects = {&rewardPsTier1, &rewardPsTier2, &rewardPsTier3};
    // The effects are hidden and not destroyed, so a later Init with effects can use them again.
    // finalReward is emptied because no effect is on show.
    if (!useRewardPs) {
        heroparts::SetActive(limitedRewardRingPs, false);
        if (addedRewardPs)
            for (auto* effect : effects) heroparts::SetActive(*effect, false);
        finalReward = {};
        return;
    }
    // The three effects are made once, on the first call that wants one. Their scale is chosen at
    // that moment and is not changed if the tile later becomes a centre tile or stops being one.
    if (!addedRewardPs) {
        addedRewardPs = true;
        centerRewardItem = gameObject().handle();
        const std::string_view paths[] = {RewardPSStrings::RewardPsStringTier1, RewardPSStrings::RewardPsStringTier2,
                                          RewardPSStrings::RewardPsStringTier3};
        int i = 0;
        for (auto* effect : effects) {
            // The index moves on even when a template yields nothing, so the following effects
            // still match their paths.
            engine::GameObject* made = engine::Templates::Instantiate(std::string(paths[i++]), &transform());
            if (!made) continue;
            // The effect takes over the tile's layer, children included, so that it is drawn along
            // with the tile.
            made->SetLayerRecursively(gameObject().Layer());
            const float scale = rewardPanelCenterItem ? kEffectScale : kSmallTileEffectScale;
            made->transform().SetLocalScale({scale, scale, scale});
            made->transform().SetLocalPosition({0, 0, kEffectDepth});
            *effect = made->handle();
        }
    }
    heroparts::SetActive(limitedRewardRingPs, false);
    // Cleared before one is chosen: a tile that goes from Tier3 to Tier1 would otherwise show
    // both.
    for (auto* effect : effects) heroparts::SetActive(*effect, false);
    if (item_ ? item_->data.Contains(kLimitedReward) : false) heroparts::SetActive(limitedRewardRingPs, true);
    engine::Handle<engine::GameObject>& shown = *effects[size_t(rewardPSTier)];
    heroparts::SetActive(shown, true);
    finalReward = shown;
    // The handle is empty when its template could not be made; the tile then simply has no effect.
    if (!shown) return;
    // Inactive children are searched too. The first system whose name contains
    // rewardParticleString is coloured and the search ends there, so the other systems keep their
    // own colours.
    for (engine::ParticleSystem* system : shown->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        if (system->gameObject().Name().find(rewardParticleString) == std::string::npos) continue;
        system->SetRandomStartColor(rewardPsColourMin, rewardPsColourMax);
        break;
    }
}

// ---- the public looks ------------------------------------------------------------------------

void RewardItemScript::DisableNameAndCollectionText() {
    if (itemNameText) itemNameText->gameObject().SetActive(false);
    heroparts::SetActive(inventoryDisplayContainerGO, false);
}

// A colour that is not given leaves the present one in place. The start colour goes to the sprite
// and to the pulse's first colour, so that the two agree; the end colour concerns the pulse alone.
void RewardItemScript::SetBgGlowActive(bool isActive, std::optional<engine::Color> startColour,
                                       std::optional<engine::Color> endColour) {
    if (bgGlowSprite) {
        bgGlowSprite->gameObject().SetActive(isActive);
        if (startColour) bgGlowSprite->color = *startColour;
    }
    if (bgGlowPulseFadeScript) {
        if (startColour) bgGlowPulseFadeScript->fadeColor1 = *startColour;
        if (endColour) bgGlowPulseFadeScript->fadeColor2 = *endColour;
    }
}

void RewardItemScript::SetRewardSprite(const std::string& spriteCollection, const std::string& spriteID) {
    if (displayScript) displayScript->SetRewardSprite(spriteCollection, spriteID);
}

void RewardItemScript::SetRewardSprite(const std::string& spriteID) {
    if (displayScript) displayScript->SetRewardSprite(spriteID);
}

// The amount is rebuilt from amountColour with an alpha of 0.4, so UnfadeRewardSprite can restore
// it exactly. The picture goes back to plain white.
void RewardItemScript::FadeRewardSprite() {
    if (rewardSprite) rewardSprite->color = kFaded;
    if (amountText) amountText->SetColour({amountColour.r, amountColour.g, amountColour.b, kFaded.a});
}

void RewardItemScript::UnfadeRewardSprite() {
    if (rewardSprite) rewardSprite->color = engine::Color::White();
    if (amountText) amountText->SetColour(amountColour);
}

void RewardItemScript::InitPlayerLevelUp() {
    if (itemNameText) itemNameText->gameObject().SetActive(false);
    // Multiplies the present scale, so it must run once per tile: a second call would shrink the
    // picture to a sixteenth instead of a quarter.
    if (rewardSprite) rewardSprite->transform().SetLocalScale(rewardSprite->transform().LocalScale() * kLevelUpPictureScale);
    if (amountText) amountText->transform().SetLocalPosition(AMOUNT_TEXT_POS_PLAYER_LEVEL_UP);
}

// Runs three steps of kPopStepSeconds: the tile goes from its first scale to the second, then
// back, then the labels grow in. Any scale the tile had before is overwritten.
engine::Routine RewardItemScript::PlayGetItemAnimation() {
    const float initial = rewardPanelCenterItem ? TRANSFORM_SCALE_INITIAL_CENTER : TRANSFORM_SCALE_INITIAL_NON_CENTER;
    const float second = rewardPanelCenterItem ? TRANSFORM_SCALE_SECOND_CENTER : TRANSFORM_SCALE_SECOND_NON_CENTER;
    engine::GameObject* tile = &gameObject();
    tile->transform().SetLocalScale({initial, initial, initial});
    ZVTool::ScaleTo(tile, {second, second, second}, kPopStepSeconds);
    // Each wait lasts as long as the tween before it, so the next tween starts from a finished
    // scale.
    co_await engine::WaitSeconds(kPopStepSeconds);
    ZVTool::ScaleTo(tile, {initial, initial, initial}, kPopStepSeconds);
    co_await engine::WaitSeconds(kPopStepSeconds);
    for (const engine::Handle<ZVText>* text : {&amountText, &itemNameText}) {
        // Tested after the waits, since the label may be unlinked or gone by then.
        if (!*text) continue;
        engine::GameObject* label = &(*text)->gameObject();
        label->transform().SetLocalScale({0, 0, 0});
        ZVTool::ScaleTo(label, {1, 1, 1}, kPopStepSeconds);
    }
    // Lets a caller that awaits the routine go on just when the labels have reached full size.
    co_await engine::WaitSeconds(kPopStepSeconds);
}
