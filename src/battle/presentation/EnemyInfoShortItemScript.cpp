/*
 * Create builds a row with its icon and a blank label and keeps handles to both; Init fills them
 * afterwards through those handles.
 */
#include "src/battle/presentation/EnemyInfoShortItemScript.h"

#include "src/battle/presentation/EnemyAbilityInfoItemScript.h"
#include "src/battle/presentation/EnemyInfoRowParts.h"
#include "src/battle/presentation/ViewParts.h"

EnemyInfoShortItemScript* EnemyInfoShortItemScript::Create(engine::Transform* parent, float width) {
    engine::GameObject* root = engine::GameObject::Create("ShortAbilityStats", parent);
    auto* row = root->AddComponent<EnemyInfoShortItemScript>();
    // The row is centred on its origin. At width 2.6 the left edge is -1.3, the icon's centre
    // -1.05 and the text starts at -0.7, with 2.0 left to wrap in.
    const float left = -width / 2;
    engine::SpriteRenderer* icon =
        viewparts::SpritePart(root->transform(), EnemyAbilityInfoItemScript::SpriteCollection, "InfoIcon",
                              {enemyinforows::kIconSize, enemyinforows::kIconSize}, enemyinforows::kOrder);
    icon->transform().SetLocalPosition({left + enemyinforows::kIconSize / 2, 0, -0.01f});
    row->infoSprite = icon;
    row->infoText = enemyinforows::Label(root->transform(), "InfoText", {left + enemyinforows::kIconSize + 0.1f, 0},
                                         width - enemyinforows::kIconSize - 0.1f);
    return row;
}

void EnemyInfoShortItemScript::Init(const std::string& icon, const std::string& text) {
    // Each part is looked up anew, so a row that has lost its icon still gets its text.
    if (engine::SpriteRenderer* sprite = infoSprite.Get())
        sprite->SetSprite(EnemyAbilityInfoItemScript::SpriteCollection, icon);
    if (ZVText* label = infoText.Get()) label->SetText(text);
}
