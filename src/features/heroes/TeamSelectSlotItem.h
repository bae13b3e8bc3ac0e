#pragma once
// The hero figure standing on a slot of the team selection's team row: the hero as an
// animated view with its level, HP and damage, rarity sprites, leader marks, the leader-bonus
// chip, the dungeon bonus frame and, in the gauntlet, the hero's stamina. The panel owns one
// figure per slot, decides which hero goes where (SetHero) and reads each slot's figure when
// it saves the team.
//
// Touches come from TouchManager (the figure is an ITouchableObject on its own collider):
// a quick tap opens the hero's information panel and raises OnClick; holding still for
// HOLD_TIME opens it with the hero alone in its list; a drag carries the figure with the
// finger, previews the swap with the figure of the slot below (that figure slides to the
// dragged one's home) and on release exchanges the two figures' slots. A swap never loses or
// duplicates a hero; an empty figure can be swapped into but cannot itself be touched.
//
// The figure names its hero by id and uuid and reads the record when it draws (TeamHeroLookup.h).

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/foundation/ITouchableObject.h"
#include "src/model/HeroData.h"
#include "src/features/heroes/RaritySpriteDisplay.h"

namespace engine {
class BoxCollider2D;
class Clickable;
class GameObject;
class RectTransform;
class SpriteRenderer;
}  // namespace engine
class HeroTagListItem;
class HeroView;
class NotificationBadgeScript;
class TeamSelectSlot;
class TeamSelectSlotRow;
class ZVText;

/// What TeamSelectSlotItem::SetHero puts on a slot.
struct SlotHeroRequest {
    const HeroData* hero = nullptr;  ///< null empties the slot
    float hpMult = 1;                ///< the dungeon bonus the panel found for this hero
    float dmgMult = 1;
    std::string bonusTag;   ///< the dungeon bonus's hero tag, empty without one
    std::string dungeonId;  ///< the dungeon of that bonus, empty without one
    bool waitOneFrame = false;  ///< true while the panel is open, false while it fills the row
    std::function<void()> onComplete;  ///< after the slot is drawn (the panel's skill refresh)
};

class TeamSelectSlotItem : public engine::Component, public ITouchableObject {
public:
    static constexpr const char* kTemplate = "Moulds/TeamSelectSlotItem";
    static constexpr float ANIM_SPEED = 30.0f;       ///< world units per second of a slide
    static constexpr float ANIM_MAX_TIME = 0.1f;     ///< the longest slide, seconds
    static constexpr float CLICK_TIME = 0.2f;        ///< a tap ends within this time
    static constexpr float CLICK_THRESHOLD = 0.1f;   ///< squared world distance of a finger at rest
    static constexpr float HOLD_TIME = 1.0f;         ///< long-press time
    static constexpr float VIEW_SCALE = 1.2f;
    static constexpr float LEADER_BONUS_Y_POS_BOTTOM = 0.1f;
    static constexpr float LEADER_BONUS_Y_POS_MIDDLE = 0.75f;
    /// In front of the other figures while dragged.
    static constexpr engine::Vec3 DRAG_OFFSET{0, 0, -1};
    /// The additive flash on a hero's arrival.
    static constexpr engine::Color kArrivalFlash{0.6f, 0.6f, 0.6f, 0.6f};

    // ---- set by the template ----
    engine::Handle<ZVText> levelText;
    engine::Handle<ZVText> statsText;
    engine::Handle<engine::SpriteRenderer> skillIcon;
    engine::Handle<engine::SpriteRenderer> heroPortraitIcon;
    engine::Handle<engine::SpriteRenderer> heroShadow;
    engine::Handle<engine::Clickable> skillButton;
    engine::Handle<engine::GameObject> heroMovraParent;
    std::vector<engine::Handle<engine::GameObject>> disableWhenEmpty;
    engine::Handle<engine::GameObject> dungeonBonusFrame;
    std::vector<RaritySpriteDisplay> spriteDisplays;
    engine::Handle<NotificationBadgeScript> notificationBadge;
    engine::Handle<ZVText> upgradeAvailableText;
    engine::Handle<engine::GameObject> gauntletStaminaContainer;
    engine::Handle<ZVText> staminaText;
    engine::Handle<engine::GameObject> leaderBonusContainerGo;
    engine::Handle<engine::RectTransform> leaderBonusContainerRectTransform;
    engine::Handle<HeroTagListItem> leaderBonusHeroTagListItem;
    std::vector<engine::Handle<engine::GameObject>> leaderGos;

    /// Raised after a tap, once the hero's panel has opened.
    engine::Event<> OnClick;

    /// Once per slot, in slot order: the row, the home slot (whose Item becomes this figure),
    /// the gauntlet flag; hides the hero parts and starts following the hero model's events.
    void Init(TeamSelectSlotRow& row, TeamSelectSlot& initialSlot, bool isGauntlet);
    /// Destroys the hero view at once, then draws the request's hero (one frame later when
    /// asked): view, stats, bonus frame, rarity, stamina, then the completion.
    void SetHero(SlotHeroRequest request);
    /// The leader-bonus chip of `bonusTag` (empty: hidden).
    void SetLeaderBonus(const std::string& bonusTag);
    /// SetSprite(rarity) on every rarity sprite.
    void SetRarity(HeroData::RarityEnum rarity);
    /// The HP and damage lines (cyan where a bonus applies), the level and the skill icon.
    void RefreshStats();
    /// The hero view (made once per hero), the portrait and the parts shown only with a hero
    /// or a leader.
    void RefreshHeroView();
    /// The upgrade hint shows exactly when the hero can upgrade anything.
    void SetUpgradeNotification();

    void HandleTouch(int touchIndex, TouchType touchType, engine::Vec2 position) override;
    /// Every figure of the row placed on its slot at once (this one left where it is when
    /// `skipSelf`).
    void ResetSlots(bool skipSelf);
    /// Stops the figure's tweens, then puts it at `targetPos`: a linear slide of
    /// min(distance / ANIM_SPEED, ANIM_MAX_TIME) seconds with `useAnimation` and a hero, at
    /// once otherwise.
    static void MoveSlotItem(TeamSelectSlotItem& slotItem, engine::Vec3 targetPos, bool useAnimation);

    /// The slot's hero in the model, or null for an empty slot.
    HeroData* Hero() const;
    const std::string& HeroID() const { return heroID; }
    bool IsEmpty() const { return Hero() == nullptr; }
    /// The slot the figure belongs to (null before Init).
    TeamSelectSlot* CurrentSlot() const { return currentSlot.Get(); }
    /// The slot previewed as the drop target during a drag.
    TeamSelectSlot* PreviewSlot() const { return previewSlot.Get(); }
    bool IsDragging() const { return isDragging; }
    /// The hero view, or null.
    HeroView* View() const { return heroView.Get(); }

protected:
    void Awake() override;

private:
    void ApplyHero(const SlotHeroRequest& request);
    void ShowBonusFrame(const SlotHeroRequest& request);
    void ShowStamina();
    void OnHeroChanged(const HeroData& changed);
    void OnSkillButton();
    bool UpgradesDisabled() const;
    /// The touch-protocol steps of HandleTouch.
    void BeginTouch(int touchIndex, engine::Vec2 position);
    bool CheckLongPress(int touchIndex, engine::Vec2 position);
    void FollowFinger(engine::Vec2 position);
    TeamSelectSlot* DropTarget() const;
    void Preview(TeamSelectSlot* target);
    void EndTouch(int touchIndex, engine::Vec2 position, TeamSelectSlot* target);
    void SwapWith(TeamSelectSlot& target);
    float SquaredMove(engine::Vec2 position) const;

    std::string heroID;
    std::string heroUuid;  // a tavern recruit may share its id with one of the player's heroes
    float bonusHPMult = 1;
    float bonusDMGMult = 1;
    bool isGauntlet = false;
    engine::Handle<engine::BoxCollider2D> thisCollider;
    engine::Handle<TeamSelectSlotRow> teamSelectScript;
    engine::Handle<TeamSelectSlot> currentSlot;
    engine::Handle<TeamSelectSlot> previewSlot;
    engine::Handle<HeroView> heroView;
    engine::Vec2 startingTouchPos{};
    engine::Vec3 startingWorldPos{};
    float touchStartTime = 0;
    std::set<int> validTouches;
    bool isDragging = false;
    std::vector<engine::Subscription> subscriptions;
};
