/*
 * Builds one long ability row from sprites and labels and then fills it with an icon, a
 * description and an optional cooldown. Create places the parts once and stores handles to them,
 * and the later setters reach the parts through those handles, skipping one that is empty. The
 * cooldown label hangs under the frame object, which is how Init finds the frame again without a
 * handle of its own.
 */
#include "src/battle/presentation/EnemyAbilityInfoItemScript.h"

#include "engine/render/TextRenderer.h"
#include "src/battle/presentation/EnemyInfoRowParts.h"
#include "src/battle/presentation/ViewParts.h"

EnemyAbilityInfoItemScript* EnemyAbilityInfoItemScript::Create(engine::Transform* parent, float width) {
    engine::GameObject* root = engine::GameObject::Create("LongAbilityInfo", parent);
    auto* row = root->AddComponent<EnemyAbilityInfoItemScript>();
    // The root sits at the row's centre, so x runs from -width / 2 to width / 2.
    const float left = -width / 2;
    engine::SpriteRenderer* icon = viewparts::SpritePart(root->transform(), SpriteCollection, "InfoIcon",
                                                         {enemyinforows::kIconSize, enemyinforows::kIconSize},
                                                         enemyinforows::kOrder);
    icon->transform().SetLocalPosition({left + enemyinforows::kIconSize / 2, 0, -0.01f});
    row->infoSprite = icon;
    const float frameWidth = enemyinforows::kCooldownWidth;
    // The 0.3 taken off the width is the 0.15 gap after the icon plus another 0.15 before the
    // cooldown frame.
    row->infoText = enemyinforows::Label(root->transform(), "InfoText",
                                         {left + enemyinforows::kIconSize + 0.15f, 0},
                                         width - enemyinforows::kIconSize - frameWidth - 0.3f);
    engine::GameObject* frame = engine::GameObject::Create("CooldownFrame", &root->transform());
    frame->transform().SetLocalPosition({width / 2 - frameWidth / 2, 0, -0.01f});
    viewparts::Sprite(*frame, SpriteCollection, "frameBlack", {frameWidth, enemyinforows::kIconSize},
                      enemyinforows::kOrder);
    engine::SpriteRenderer* hourglass = viewparts::SpritePart(frame->transform(), SpriteCollection, "iconHourglass",
                                                              {0.35f, 0.35f}, enemyinforows::kOrder + 1);
    hourglass->transform().SetLocalPosition({-frameWidth / 2 + 0.22f, 0, -0.01f});
    row->cooldownIcon = hourglass;
    // This must stay a direct child of the frame, because Init switches the label's parent on and
    // off.
    row->cooldownText = enemyinforows::Label(frame->transform(), "CooldownText", {-frameWidth / 2 + 0.45f, 0},
                                             frameWidth - 0.5f);
    return row;
}

void EnemyAbilityInfoItemScript::Init(const std::string& icon, const std::string& text, const std::string& cooldown) {
    SetSprite(icon);
    SetText(text);
    const bool hasCooldown = !cooldown.empty();
    if (ZVText* label = cooldownText.Get()) {
        label->SetText(cooldown);
        // Hiding the frame hides the label with it, so a row reused without a cooldown shows no
        // empty box.
        if (engine::Transform* frame = label->transform().Parent()) frame->gameObject().SetActive(hasCooldown);
    }
    if (engine::SpriteRenderer* hourglass = cooldownIcon.Get()) hourglass->gameObject().SetActive(hasCooldown);
}

void EnemyAbilityInfoItemScript::SetSprite(const std::string& icon) {
    if (engine::SpriteRenderer* sprite = infoSprite.Get()) sprite->SetSprite(SpriteCollection, icon);
}

void EnemyAbilityInfoItemScript::SetText(const std::string& text) {
    if (ZVText* label = infoText.Get()) label->SetText(text);
}

void EnemyAbilityInfoItemScript::ForceMeshUpdate() {
    if (ZVText* label = infoText.Get()) label->RefreshText();
}
