#pragma once
// The team row of the team selection panel:
// - TeamSelectSlot, one fixed place in the row: its index, its collider (the drop target of a
//   dragged figure) and the TeamSelectSlotItem resting on it;
// - TeamSelectSlotRow, the row itself: the slots in order and the figures on them, made
//   from their templates. The panel owns one row and reads the team from it, slot by slot
//   (the team order is the slot order, so a swap of two figures reorders the team).
//
// The figures ask the row, not the panel, for the other slots and for whether hero panels
// may open from them, so the row works the same in every mode of the panel and alone.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}
class HeroTagListItem;
class TeamSelectSlotItem;
class TeamSelectSlotRow;

class TeamSelectSlot : public engine::Component {
public:
    /// The template of one slot: a box collider of the figure's footprint and its pad.
    static constexpr const char* kTemplate = "Moulds/TeamSelectSlot";
    /// Where a figure rests, from the slot's world position: just in front of it.
    static constexpr engine::Vec3 SLOT_ITEM_OFFSET{0, 0, -0.1f};

    int SlotIndex = 0;

    /// Sets the owning row and the index.
    void Init(TeamSelectSlotRow& row, int slotIndex);
    /// The figure resting on the slot from now on (null: none).
    void SetSlotItem(TeamSelectSlotItem* item);
    /// The figure resting on the slot, or null.
    TeamSelectSlotItem* Item() const { return item.Get(); }
    /// The slot's world position plus SLOT_ITEM_OFFSET.
    engine::Vec3 ItemPosition() const;
    TeamSelectSlotRow* Row() const { return row.Get(); }

private:
    engine::Handle<TeamSelectSlotItem> item;
    engine::Handle<TeamSelectSlotRow> row;
};

class TeamSelectSlotRow : public engine::Component {
public:
    /// The template of an empty row; Build fills it.
    static constexpr const char* kTemplate = "Moulds/TeamSelectSlotRow";
    /// Centre-to-centre distance of two slots, in world units: five slots stand inside the
    /// team selection's frame.
    static constexpr float kSlotSpacing = 1.85f;

    /// The tint added to the leader-bonus tag chips of the team selection.
    static constexpr engine::Color LeaderBonusTagAdditiveColour{0.4f, 0.28f, 0, 1};

    /// True in the panel's modes whose hero upgrades are off (gauntlet, generalized event):
    /// the figures' skill button and long press then do nothing. Set by the panel.
    bool upgradesDisabled = false;

    /// Makes `slotCount` slots side by side, centred on the row, each with its figure
    /// (empty, on the slot of the same index): the slots' Init and the figures' Init in slot
    /// order. A second call adds nothing. O(slotCount) object creations.
    void Build(int slotCount, bool isGauntlet);
    /// The slots in slot order (the destroyed ones left out).
    std::vector<TeamSelectSlot*> HeroSlots() const;
    /// The figure on slot `index`, or null.
    TeamSelectSlotItem* ItemAt(int index) const;

    /// The leader-bonus chip of a hero card or figure: hidden without a tag; with one, shown
    /// exactly when there is a hero, then (with a hero) the chip shows the tag in white with
    /// LeaderBonusTagAdditiveColour. Null parts are skipped.
    static void ShowLeaderBonus(engine::GameObject* container, HeroTagListItem* chip, const std::string& bonusTag,
                                bool hasHero);

private:
    std::vector<engine::Handle<TeamSelectSlot>> slots;
};
