/*
 * Builds a rune slot's widget and derives its look from the hero and rune models. Build creates
 * the parts and leaves the pulse off; Init then stores the slot, hero and callback, hooks up the
 * tap and calls RefreshUI. RefreshUI settles one status, and the frames, colouring, count and
 * pulse all follow from it. A tap passes the stored hero, slot and callback on to the rune
 * information panel.
 */
#include "src/features/heroes/RuneDisplayForHeroInfoPanel.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroData.h"
#include "src/model/RuneModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/ui/PanelScript.h"
#include "src/ui/PulseFadeScript.h"
#include "src/features/heroes/RuneWidgets.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

constexpr float kGreyedAlpha = 0.6f;
constexpr engine::Color kPulseColour{0.35f, 0.3f, 0.1f, 1};

engine::GameObject& Frame(engine::GameObject& parent, const char* name, const char* sprite, float size) {
    // Icons take 45% of the slot's size, so a slot of 2 gets icons of 0.9.
    engine::RectTransform& rect = panelparts::Element(name, parent, {size * 0.45f, size * 0.45f}, 0, 0);
    panelparts::Sprite(rect, sprite);
    return rect.gameObject();
}

}  // namespace

RuneDisplayForHeroInfoPanel* RuneDisplayForHeroInfoPanel::Build(engine::GameObject& parent, const char* name, float size,
                                                                float x, float y) {
    engine::RectTransform& rect = panelparts::Element(name, parent, {size, size}, x, y);
    engine::GameObject& slot = rect.gameObject();
    auto* widget = slot.AddComponent<RuneDisplayForHeroInfoPanel>();
    RuneBaseUISetter* badge = RuneBaseUISetter::Build(slot, size, 0, 0);
    widget->runeBaseUISetter = engine::Handle<RuneBaseUISetter>(badge);
    widget->equipButton = engine::Handle<engine::Clickable>(slot.AddComponent<engine::Clickable>());
    // The add and find frames hang under the badge, while the lock hangs under the slot itself and
    // so doesn't depend on the badge's object.
    widget->runeAddCraftFrame = Frame(badge->gameObject(), "AddCraftFrame", "iconEquipAdd", size).handle();
    widget->runeFindFrame = Frame(badge->gameObject(), "FindFrame", "iconSearch", size).handle();
    widget->runeLockedContainer = Frame(slot, "Locked", "iconLock", size).handle();
    // Placed just below the slot: for a size of 2 the centre is at -1.3 and the 0.5 high text
    // starts at -1.05, under the edge at -1.
    engine::RectTransform& count = panelparts::Element("Count", slot, {size, 0.5f}, 0, -size / 2 - 0.3f);
    ZVText* label = panelparts::Label(count, 2.5f, 3);
    // The label shows a bare number, which must not be looked up as a text key.
    label->skipLocalization = true;
    widget->equipCountText = engine::Handle<ZVText>(label);
    auto* pulse = badge->gameObject().AddComponent<PulseFadeAdditiveScript>();
    // Pulses the badge's background, so the badge has to be built before this.
    pulse->pulseSprite = badge->background;
    pulse->fadeColor2 = kPulseColour;
    pulse->fadeSpeed = 4;
    pulse->SetPulseEnabled(false);
    widget->pulseFadeAdditiveScript = engine::Handle<PulseFadeAdditiveScript>(pulse);
    return widget;
}

void RuneDisplayForHeroInfoPanel::Init(int slot, HeroData& hero, EquipCallback callback) {
    slotIndex = slot;
    // Only the address is kept, so the hero record must outlive the widget or be replaced by
    // another Init.
    heroData = &hero;
    equipCallback = std::move(callback);
    // Init may be called again to redraw, and the check keeps the first subscription. That one is
    // enough, since the handler reads the members and so sees the newest hero, slot and callback.
    if (equipButton && !click_.IsActive()) click_ = equipButton->onClick.Subscribe([this] { EquipButtonClicked(); });
    RefreshUI();
}

void RuneDisplayForHeroInfoPanel::RefreshUI() {
    if (runeLockedContainer) runeLockedContainer->SetActive(false);
    const RuneModel* runes = RuneModel::instance();
    runeID = heroData ? heroData->GetRuneRequirement(slotIndex) : std::string();
    runeBaseInfo = runes && !runeID.empty() ? runes->GetRuneBaseInfo(runeID) : nullptr;
    // Passing this check also proves heroData and runes non-null: rune info is only fetched with a
    // model and a non-empty id, and the id is empty without a hero. The code below relies on that.
    if (!runeBaseInfo) return;
    const int32_t owned = runes->GetRuneCount(runeID);
    const bool craftable = runeBaseInfo->IsCraftable() && runes->RuneCraftingRecipeSatisfied(runeID);
    // A filled slot wins over everything else. Otherwise, owning none but having the recipe's
    // parts gives Available, and owning none without them gives Find.
    if (heroData->IsRuneSlotFilled(slotIndex))
        displayStatus = RuneDisplayStatus::Filled;
    else
        displayStatus = owned > 0 || craftable ? RuneDisplayStatus::Available : RuneDisplayStatus::Find;
    // The level counts for the pulse but not for the status. With an owned rune that needs level
    // 20, a hero at level 15 shows the add frame without pulsing.
    NotificationStatusActive =
        displayStatus == RuneDisplayStatus::Available && heroData->level() >= runeBaseInfo->MinHeroLevel();

    if (runeBaseUISetter) {
        runeBaseUISetter->Init(*runeBaseInfo);
        runeBaseUISetter->SetColouredRune(displayStatus == RuneDisplayStatus::Filled, kGreyedAlpha);
    }
    if (runeAddCraftFrame) {
        runeAddCraftFrame->SetActive(displayStatus == RuneDisplayStatus::Available);
        // One frame serves both cases, and owning wins: with 1 owned and the recipe also
        // satisfied, the icon is the add one.
        if (auto* sprite = runeAddCraftFrame->GetComponent<engine::SpriteRenderer>())
            sprite->SetSprite(sprite->Collection(), owned > 0 ? "iconEquipAdd" : "iconEquipCraft");
    }
    if (runeFindFrame) runeFindFrame->SetActive(displayStatus == RuneDisplayStatus::Find);
    // An open slot shows the count even when it is 0; a filled one shows none.
    if (equipCountText) equipCountText->SetText(displayStatus == RuneDisplayStatus::Filled ? "" : std::to_string(owned));
    PulseFindIcon(NotificationStatusActive);
}

void RuneDisplayForHeroInfoPanel::EquipButtonClicked() {
    // Taps on a hero that isn't unlocked are ignored: no sound, no panel and no event.
    if (!heroData || !heroData->IsUnlocked()) return;
    PanelScript::PlayTapSound();
    HeroPanels::CreateRuneInfoPanel(*heroData, slotIndex, equipCallback);
    EquipButtonOnClick.Invoke();
}

void RuneDisplayForHeroInfoPanel::PulseFindIcon(bool shouldPulse) {
    if (pulseFadeAdditiveScript) pulseFadeAdditiveScript->SetPulseEnabled(shouldPulse);
}

bool RuneDisplayForHeroInfoPanel::IsFindPanel(const std::string& id) const {
    // The status is compared too, so a slot asking for this rune stops matching once it is
    // available or filled.
    return displayStatus == RuneDisplayStatus::Find && runeID == id;
}
