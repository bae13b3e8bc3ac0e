/*
 * Builds and updates one row of an effect list: icon, description and turns left. Create assembles
 * the scene objects and stores handles to them; Init then binds an effect, fills the parts and
 * subscribes to both turn-end events. From then on OnTurnEnd reads the count again from the
 * effect. Parts and effect are reached through handles tested before use, so a row whose effect
 * has gone keeps its last text.
 */
#include "src/battle/effects/BuffListItem.h"

#include "engine/render/SpriteLibrary.h"

#include "src/app/LocalizationModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/Effect.h"
#include "src/foundation/ZVConst.h"

namespace {

ZVText* Label(engine::Transform& parent, std::string_view name, engine::Vec2 position) {
    engine::GameObject* object = engine::GameObject::Create(std::string(name), &parent);
    object->transform().SetLocalPosition({position, 0});
    ZVText* label = ZVText::AddLabel(*object, "");
    label->skipLocalization = true;  // the row shows texts already localized
    return label;
}

}  // namespace

// Puts the prefix before the icon string and looks the result up: "Submerged" becomes
// "effectIconSubmerged", or "effectIconDefault" when the collection has no such sprite. The
// fallback name is returned without a lookup.
std::string BuffListItem::IconSprite(std::string_view icon) {
    std::string name = std::string(spritePrefix).append(icon);
    if (engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(spriteCollection, name))) return name;
    return std::string(spritePrefix).append(defaultIcon);
}

BuffListItem* BuffListItem::Create(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("BuffListItem", parent);
    auto* row = root->AddComponent<BuffListItem>();
    engine::GameObject* icon = engine::GameObject::Create("EffectIcon", &root->transform());
    auto* sprite = icon->AddComponent<engine::SpriteRenderer>();
    sprite->size = {0.6f, 0.6f};
    row->effectIcon = sprite;
    row->effectName = Label(root->transform(), "EffectName", {2.5f, 0});
    engine::GameObject* frame = engine::GameObject::Create("CooldownFrame", &root->transform());
    frame->transform().SetLocalPosition({5.5f, 0, 0});
    row->cooldownObject = frame;
    // The turns label hangs below the frame, so hiding the frame hides the count with it.
    row->effectTurns = Label(frame->transform(), "EffectTurns", {0, 0});
    return row;
}

// A null effect leaves the row's texts untouched and subscribes to nothing. isEnemy has to be set
// before SetTurnsText runs, which chooses between the plain count and the localized text by it.
void BuffListItem::Init(Effect* effect, bool enemyRow) {
    effect_ = effect;
    isEnemy = enemyRow;
    if (!effect) return;
    if (ZVText* name = effectName.Get()) name->SetText(effect->GetDescriptionString());
    SetTurnsText(std::to_string(effect->TurnsRemaining), effect->TurnsRemaining);
    if (engine::SpriteRenderer* icon = effectIcon.Get())
        icon->SetSprite(std::string(spriteCollection), IconSprite(effect->GetIconString()));
    if (isEnemy) {
        const engine::Color colour = effect->IsBuff() ? ZVConst::COLOUR_BUFF_BLUE : ZVConst::COLOUR_DEBUFF_RED;
        for (ZVText* text : {effectName.Get(), effectTurns.Get()})
            if (text) text->SetColour(colour);
    }
    // The row may sit in a panel outside the battle's tree: the effect's carrier is in it.
    if (CoreGameController* controller = BattleLink::Of(*effect)) {
        playerTurnEnd_ = controller->Events().OnTurnEndPlayer.Subscribe([this] { OnTurnEnd(); });
        enemyTurnEnd_ = controller->Events().OnTurnEndEnemy.Subscribe([this] { OnTurnEnd(); });
    }
}

void BuffListItem::OnTurnEnd() {
    if (Effect* effect = effect_.Get()) SetTurnsText(std::to_string(effect->TurnsRemaining), effect->TurnsRemaining);
}

void BuffListItem::SetTurnsText(const std::string& text, int turns) {
    ZVText* turnsText = effectTurns.Get();
    engine::GameObject* frame = cooldownObject.Get();
    if (engine::SpriteRenderer* icon = effectIcon.Get()) icon->gameObject().SetActive(true);
    // An enemy frame is hidden first and shown again at the end, past the check for negative
    // turns, so a permanent effect leaves no empty frame.
    if (isEnemy && frame) frame->SetActive(false);
    if (!turnsText) return;
    turnsText->gameObject().SetActive(turns >= 0);
    if (turns < 0) return;
    if (isEnemy) {
        turnsText->SetText(text);
    } else {
        // Negative counts have returned by now: 0 and 1 give "TURN", 2 to 100 "TURNS", and 101 or
        // more "PERMANENT".
        const char* id = turns < 2 ? "TURN" : (turns <= MAX_TURNS_DISPLAY ? "TURNS" : "PERMANENT");
        turnsText->SetText(LocalizationModel::GetFormattedString(id, turns));
    }
    if (frame) frame->SetActive(true);
}

void BuffListItem::RefreshText() {
    if (ZVText* name = effectName.Get())
        if (Effect* effect = effect_.Get()) name->SetText(effect->GetDescriptionString());
}
