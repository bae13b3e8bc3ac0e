/*
 * Builds the row of slots with one figure on each and answers which figure rests where. The row
 * holds handles to its slots, and each slot holds one to the row and one to its current figure, so
 * a figure is always reached through its slot. Build makes the slots first and the figures second;
 * after that HeroSlots and ItemAt read the links as they stand, which is how an exchange of two
 * figures shows up as a new team order.
 */
#include "src/features/heroes/TeamSelectSlot.h"

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/features/heroes/HeroTagListItem.h"
#include "src/features/heroes/TeamSelectSlotItem.h"

// ---- the slot -----------------------------------------------------------------------------

void TeamSelectSlot::Init(TeamSelectSlotRow& owner, int slotIndex) {
    row = engine::Handle<TeamSelectSlotRow>(&owner);
    SlotIndex = slotIndex;
}

void TeamSelectSlot::SetSlotItem(TeamSelectSlotItem* slotItem) { item = engine::Handle<TeamSelectSlotItem>(slotItem); }

engine::Vec3 TeamSelectSlot::ItemPosition() const { return transform().Position() + SLOT_ITEM_OFFSET; }

// ---- the row ------------------------------------------------------------------------------

void TeamSelectSlotRow::Build(int slotCount, bool isGauntlet) {
    if (!slots.empty()) return;
    // The centre of the leftmost slot: five slots start at -1.85 * 4 / 2 = -3.7 and end at 3.7,
    // and a single slot sits at 0.
    const float first = -kSlotSpacing * float(slotCount - 1) / 2;
    std::vector<TeamSelectSlotItem*> items;
    for (int i = 0; i < slotCount; ++i) {
        engine::GameObject* slotObject = engine::Templates::Instantiate(TeamSelectSlot::kTemplate, &transform());
        auto* slot = slotObject ? slotObject->GetComponent<TeamSelectSlot>() : nullptr;
        if (!slot) return;
        slotObject->SetName("TeamSlot" + std::to_string(i));
        slotObject->SetLayerRecursively(gameObject().Layer());  // seen through the row's camera
        slotObject->transform().SetLocalPosition({first + kSlotSpacing * float(i), 0, 0});
        slot->Init(*this, i);
        slots.emplace_back(slot);
    }
    // The loop above returns early on a failure, so slots holds slotCount entries here and
    // slots[i] is valid for each figure.
    for (int i = 0; i < slotCount; ++i) {
        engine::GameObject* itemObject = engine::Templates::Instantiate(TeamSelectSlotItem::kTemplate, &transform());
        auto* item = itemObject ? itemObject->GetComponent<TeamSelectSlotItem>() : nullptr;
        if (!item) return;
        itemObject->SetName("TeamSlotItem" + std::to_string(i));
        itemObject->SetLayerRecursively(gameObject().Layer());
        item->Init(*this, *slots[size_t(i)], isGauntlet);
    }
    // ResetSlots goes through the whole row, so calling it on one figure places them all.
    if (TeamSelectSlotItem* any = ItemAt(0)) any->ResetSlots(false);
}

std::vector<TeamSelectSlot*> TeamSelectSlotRow::HeroSlots() const {
    std::vector<TeamSelectSlot*> live;
    for (const engine::Handle<TeamSelectSlot>& slot : slots)
        if (slot) live.push_back(slot.Get());
    return live;
}

TeamSelectSlotItem* TeamSelectSlotRow::ItemAt(int index) const {
    // The index counts destroyed slots too: with slot 1 gone, ItemAt(2) is still the third slot
    // built, while HeroSlots closes the gap.
    if (index < 0 || size_t(index) >= slots.size() || !slots[size_t(index)]) return nullptr;
    return slots[size_t(index)]->Item();
}

void TeamSelectSlotRow::ShowLeaderBonus(engine::GameObject* container, HeroTagListItem* chip,
                                        const std::string& bonusTag, bool hasHero) {
    if (container) container->SetActive(!bonusTag.empty() && hasHero);
    if (bonusTag.empty() || !hasHero || !chip) return;
    chip->Init(bonusTag, true, std::nullopt, LeaderBonusTagAdditiveColour);
}
