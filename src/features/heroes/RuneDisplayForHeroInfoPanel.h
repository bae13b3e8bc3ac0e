#pragma once
// One rune slot of the hero information panel: the rune the slot asks for at the hero's
// rank, coloured once equipped, greyed with a plus (owned) or craft frame (its recipe is at
// hand) while the player can fill it, greyed with a find frame otherwise. Tapping it opens
// the rune information panel for that hero and slot, from which the rune is equipped or
// crafted; the hero panel redraws its slots from the hero model's rune events.
//
// The widget keeps its hero, slot and callback (where the design left them unkept, so that
// a slot could never open its panel) and draws the slot's state from the models.

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/foundation/ZVEnum.h"

namespace engine {
class Clickable;
class GameObject;
}  // namespace engine
class HeroData;
class PulseFadeAdditiveScript;
class RuneBaseInfo;
class RuneBaseUISetter;
class ZVText;

class RuneDisplayForHeroInfoPanel : public engine::Component {
public:
    ZV_NESTED_ENUM(RuneDisplayStatus, int, Filled = 0, Available = 1, Find = 2)
    using EquipCallback = std::function<void(const RuneBaseInfo&, int)>;

    engine::Handle<ZVText> equipCountText;
    engine::Handle<engine::GameObject> runeAddCraftFrame;
    engine::Handle<engine::GameObject> runeFindFrame;
    engine::Handle<engine::Clickable> equipButton;
    engine::Handle<engine::GameObject> runeLockedContainer;
    engine::Handle<RuneBaseUISetter> runeBaseUISetter;
    engine::Handle<PulseFadeAdditiveScript> pulseFadeAdditiveScript;

    /// Raised after a tap opened the rune information panel (tutorials follow it).
    engine::Event<> EquipButtonOnClick;

    /// Shows slot `slotIndex` of `heroData` (a record of the hero model) and keeps the three
    /// for the tap; `equipCallback` reaches the rune panel's EquipCallback. Call again to redraw.
    void Init(int slotIndex, HeroData& heroData, EquipCallback equipCallback);
    /// For an owned hero: the rune information panel of this hero and slot, then EquipButtonOnClick.
    void EquipButtonClicked();
    void PulseFindIcon(bool shouldPulse);
    /// True when the slot shows Find for `runeID`.
    bool IsFindPanel(const std::string& runeID) const;

    RuneDisplayStatus DisplayStatus() const { return displayStatus; }
    /// Set while the player can equip or craft into the slot now.
    bool NotificationStatusActive = false;

    /// The widget's parts as a child of `parent` named `name`, `size` wide and tall at (x, y).
    static RuneDisplayForHeroInfoPanel* Build(engine::GameObject& parent, const char* name, float size, float x, float y);

private:
    void RefreshUI();

    std::string runeID;
    const RuneBaseInfo* runeBaseInfo = nullptr;
    int slotIndex = 0;
    HeroData* heroData = nullptr;
    EquipCallback equipCallback;
    RuneDisplayStatus displayStatus = RuneDisplayStatus::Find;
    engine::Subscription click_;
};
