#include "src/battle/presentation/EnemyView.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyFactory.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/model/EnemyBaseInfo.h"

namespace {

/// The placeholder fills this much of a cell; the view's own scale stretches it to the
/// enemy's footprint.
constexpr float kPlaceholderCellFraction = 0.9f;
/// The order the enemy's view sprite draws at, above the board and its cells.
constexpr int kPlaceholderSortingOrder = 2;

}  // namespace

std::string EnemyView::AnimationPath() const { return "Animations/Enemy/{0}/{0}"; }
std::string EnemyView::FlagsPath() const { return "Animations/Enemy/{0}/{0}_flags"; }
std::string EnemyView::SheetPath() const { return "Animations/Enemy/{0}/Sheets/{1}_sheet"; }

void EnemyView::Init(EnemyScript& enemy, const EnumTable& animationEnumType, std::string_view baseOverride,
                     std::string_view skinOverride) {
    // A simulated battle draws nothing: no player at all, so animations complete at once.
    if (CoreGameController* controller = BattleLink::Of(enemy);
        controller && controller->State().GameType == GameType::Simulation)
        return;
    enemyScript_ = &enemy;
    const EnemyBaseInfo& info = enemy.EnemyBaseInfo();
    const std::string_view baseType = baseOverride.empty() ? std::string_view(info.BaseType()) : baseOverride;
    const std::string_view skin = skinOverride.empty() ? std::string_view(info.Skin()) : skinOverride;
    BaseCharacterView::Init(animationEnumType, SPRITE_SCALE, baseType, skin);
    ShowPlaceholderPicture(info);
}

void EnemyView::Init(const EnemyBaseInfo& enemyBaseInfo, std::string_view skinOverride) {
    BaseCharacterView::Init(EnumTableOf<EnemyAnimation>(), SPRITE_SCALE, enemyBaseInfo.BaseType(),
                            skinOverride.empty() ? std::string_view(enemyBaseInfo.Skin()) : skinOverride);
    ShowPlaceholderPicture(enemyBaseInfo);
}

void EnemyView::ShowPlaceholderPicture(const EnemyBaseInfo& enemyBaseInfo) {
    if (Sprite()->HasMovraData()) return;  // the animation draws the enemy
    auto* picture = Sprite()->gameObject().AddComponent<engine::SpriteRenderer>(
        std::string(EnemyFactory::SpriteCollection), enemyBaseInfo.ID());
    const float size = kPlaceholderCellFraction / SPRITE_SCALE;
    picture->size = {size, size};
    picture->sortingOrder = kPlaceholderSortingOrder;
}
