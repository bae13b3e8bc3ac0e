#pragma once
// The hero card of the hero grid and of the screens that pick heroes: the portrait in a
// frame of the hero's rarity, the name, the level of an owned hero, the shard bar, the stat
// of the sort in force, an upgrade badge, a highlight for a wanted tag, and for a hero not
// owned yet the lock and, when its shards suffice, the unlock button with its gold cost and
// a glow. A tap calls the card's listeners with the card. The card serves every hero grid:
// the hero tab, the team cards (TeamListItem) and the single hero selection.
//
// The card names its hero by id and reads the record from the hero model when it draws, so
// it never keeps a record across a load or a sync.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/HeroData.h"
#include "src/features/heroes/RaritySpriteDisplay.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class NotificationBadgeScript;
class ZVText;

/// How a hero card shows: without its upgrade buttons, as moving between lists.
struct HeroCardLook {
    bool hideUpgradeButtons = false;
    bool isListItemInTransition = false;
};

class HeroListItem : public engine::Component {
public:
    /// The template of a card.
    static constexpr const char* kTemplate = "Moulds/HeroListItem";
    /// A portrait that does not exist shows this sprite of the portraits' collection.
    static constexpr const char* kDefaultIcon = "iconHeroDefault";
    /// The damage text and icon while the card is highlighted.
    static constexpr engine::Color kHighlightColour{1, 0.4117647f, 0, 1};
    /// The local z of the card's content, and while the unlock glow shows in front of it.
    static constexpr float originalUIPosition = 0.0f;
    static constexpr float glowingUIPosition = -0.5f;
    /// The unlock button's sprites: free, and with a gold cost.
    static constexpr const char* kUnlockFreeSprite = "buttonLighterBlue";
    static constexpr const char* kUnlockCostSprite = "buttonBlueCurrency";

    engine::Handle<engine::Clickable> button;
    engine::Handle<engine::SpriteRenderer> heroIcon;
    /// The frame and the other sprites that follow the hero's rarity.
    std::vector<RaritySpriteDisplay> spriteDisplays;
    engine::Handle<engine::GameObject> highlight;
    engine::Handle<engine::SpriteRenderer> damageIcon;
    engine::Handle<ZVText> heroName;
    engine::Handle<ZVText> levelText;
    engine::Handle<engine::GameObject> shardSection;
    engine::Handle<engine::SpriteRenderer> shardProgress;
    engine::Handle<ZVText> shardText;
    engine::Handle<ZVText> statText;
    engine::Handle<engine::GameObject> lockedOverlay;
    engine::Handle<engine::GameObject> heroAllUI;
    engine::Handle<engine::GameObject> heroUnlockablePS;
    engine::Handle<engine::GameObject> legendaryHeroUnlockablePS;
    engine::Handle<engine::GameObject> unlockButtonWithCostContainer;
    engine::Handle<engine::SpriteRenderer> unlockButtonSprite;
    engine::Handle<ZVText> unlockText;
    engine::Handle<ZVText> unlockTextSmall;
    engine::Handle<ZVText> unlockCostText;
    engine::Handle<NotificationBadgeScript> notificationBadgeScript;

    using Look = HeroCardLook;
    /// Sets the card up for the hero (null: the default look) and draws it: name, portrait,
    /// rarity frame, a highlight when one of its tags is highlighted, then UpdateView.
    void Init(const HeroData* heroData, HeroSortingType sortingType,
              const std::set<std::string, std::less<>>& highlightTags = {}, Look look = {});
    /// Redraws the card's hero; an `id` that is not the card's hero is logged and refused.
    void UpdateView(std::string_view id, HeroSortingType sortingType, bool hideUpgradeButtons);
    /// `callback` is called with the card on every tap, for the card's life.
    void AddListener(std::function<void(HeroListItem&)> callback);
    /// The locked overlays shown (false) or hidden (true), the portrait greyed accordingly.
    void SetActive(bool isActive);
    void SetButtonActive(bool active);
    /// The highlight frame shown, the stat text and the damage icon tinted kHighlightColour
    /// (white when off).
    void SetHighlightActive(bool isActive);
    /// SetSprite(rarity) on every rarity sprite of the card.
    void SetRarity(HeroData::RarityEnum rarity);
    /// The default portrait.
    void SetToDefault();
    /// The upgrade badge off.
    void HideUpgradeButtons();
    void ShowHeroLevel(bool show);
    void ShowHeroName(bool show);

    /// The hero's id, or empty.
    const std::string& HeroID() const { return heroID; }
    /// The card's hero in the model, or null.
    HeroData* GetHeroData() const;

private:
    void DrawProgress(const HeroData& hero, HeroSortingType sortingType);
    void DrawStat(const HeroData& hero, HeroSortingType sortingType);
    /// The unlock button, its texts and the glow, offered when `setPossibleActive` (a hero
    /// not owned) and the hero's shards reach the unlock requirement.
    void SetHeroUnlockAvailableUI(const HeroData& hero, bool setPossibleActive);

    std::string heroID;
    bool inTransition = false;
    std::vector<engine::Subscription> listeners;
};

/// Registers the card's template.
void RegisterHeroListItemTemplate();
