/*
 * Shows one bar for all living bosses together, with a name, a fill strip and their summed health.
 * Battle events drive it: a boss's spawn shows it, a change in a boss's health or its destruction
 * refreshes it, and a new game or the end of one hides it. Each refresh counts the bosses afresh
 * from the controller's enemies, so no health is stored between events. BuildBossHealthBar makes
 * the objects and hands them to the script before it wakes.
 */
#include "src/battle/presentation/BossHealthBar.h"

#include <algorithm>
#include <cmath>

#include "src/app/LocalizationModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/BarParts.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/Formatting.h"

void BossHealthBar::Awake() {
    CoreGameController* battle = BattleLink::Of(*this);
    if (!battle) return;
    Hide();
    listeners_.push_back(battle->Events().OnNewGame.Subscribe([this] { Hide(); }));
    listeners_.push_back(battle->Events().OnGameEndInitiated.Subscribe([this] { Hide(); }));
    listeners_.push_back(battle->Events().OnBossSpawned.Subscribe([this] { Show(); }));
    listeners_.push_back(battle->Events().OnEnemyHPChanged.Subscribe([this](EnemyScript* enemy, float, float, float) {
        // A refresh does not show the bar, so a hit on a boss after the bar was hidden cannot
        // bring it back; only a spawn does.
        if (enemy && enemy->IsBoss() && IsShown()) Refresh();
    }));
    listeners_.push_back(battle->Events().OnEnemyDestroyed.Subscribe([this](EnemyScript* enemy, const auto&) {
        if (enemy && enemy->IsBoss() && IsShown()) Refresh();
    }));
}

// Collected anew at each call, and the plain pointers are meant for use at once, not for keeping.
std::vector<EnemyScript*> BossHealthBar::Bosses() const {
    std::vector<EnemyScript*> bosses;
    if (const CoreGameController* battle = BattleLink::Of(*this))
        for (EnemyScript* enemy : battle->AllEnemies())
            if (enemy->IsBoss() && !enemy->IsDead) bosses.push_back(enemy);
    return bosses;
}

void BossHealthBar::Show() {
    const std::vector<EnemyScript*> bosses = Bosses();
    if (bosses.empty()) return;
    // With several bosses, the bar carries the name of the first in the enemy list, chosen at each
    // spawn. A refresh does not change it, even when that boss dies first.
    bossName = LocalizationModel::GetLocalizedString(std::string(EnemyNamePrefix) + bosses.front()->EnemyBaseInfo().Skin());
    if (ZVText* name = nameText.Get()) name->SetText(bossName);
    if (engine::GameObject* shown = content.Get()) shown->SetActive(true);
    Refresh();
}

void BossHealthBar::Hide() {
    if (engine::GameObject* shown = content.Get()) shown->SetActive(false);
}

bool BossHealthBar::IsShown() const {
    const engine::GameObject* shown = content.Get();
    return shown && shown->ActiveSelf();
}

void BossHealthBar::Refresh() {
    float current = 0, max = 0;
    for (const EnemyScript* boss : Bosses()) {
        // Health below zero counts as 0, so an overkilled boss takes nothing from the others' sum.
        // Bosses at 500 and 250 of 1000 each fill 750 / 2000 = 0.375; once the second is dead its
        // maximum drops out too, and the bar rises to 0.5.
        current += std::max(boss->CurrentHP(), 0.0f);
        max += boss->MaxHP();
    }
    // Covers the case of no boss left, where both sums are 0, and keeps the division below from
    // dividing by zero.
    if (max <= 0 || current <= 0) {
        Hide();
        return;
    }
    if (engine::GameObject* strip = fill.Get()) {
        engine::Vec3 scale = strip->transform().LocalScale();
        scale.x = std::clamp(current / max, 0.0f, 1.0f);
        strip->transform().SetLocalScale(scale);
    }
    // Rounded up, so a boss with 0.4 health left reads 1 and not 0.
    if (ZVText* text = healthText.Get()) text->SetText(ZVTool::FormatLargeNumber(std::ceil(current)));
}

float BossHealthBar::FillFraction() const {
    const engine::GameObject* strip = fill.Get();
    // Reads the strip's scale back, so it gives what is drawn, and 0 when there is no strip.
    return strip ? strip->transform().LocalScale().x : 0;
}

std::string BossHealthBar::ShownName() const {
    const ZVText* name = nameText.Get();
    return name ? name->text() : std::string();
}

std::string BossHealthBar::ShownHealth() const {
    const ZVText* text = healthText.Get();
    return text ? text->text() : std::string();
}

// ---- the parts -----------------------------------------------------------------------------

namespace {
constexpr const char* kSprites = "HUD";
constexpr float kBarWidth = 3.2f, kFillHeight = 0.22f;
constexpr engine::Vec2 kFrameSize{3.36f, 0.36f};
constexpr int kFrameOrder = 10, kFillOrder = 12, kTextOrder = 14;
constexpr engine::Color kFillColor{0.85f, 0.2f, 0.2f, 1};
constexpr float kNameSize = 0.26f, kHealthSize = 0.24f, kNameAbove = 0.34f;
}  // namespace

BossHealthBar* BuildBossHealthBar(engine::Transform& parent, engine::Vec3 position) {
    engine::GameObject* root = engine::GameObject::Create("BossHealthBar", &parent);
    root->SetActive(false);  // the script reads its parts as it wakes
    root->transform().SetLocalPosition(position);
    engine::GameObject* shown = engine::GameObject::Create("Content", &root->transform());
    engine::Transform& t = shown->transform();
    viewparts::SpritePart(t, kSprites, "teamHpBarFrame", kFrameSize, kFrameOrder);
    engine::GameObject* area = engine::GameObject::Create("FillArea", &t);
    // The area starts at the bar's left edge, x = -1.6, and is stretched to the bar's width, so
    // the strip's own x scale can run from 0 to 1. At 0.5 the strip is 1.6 wide and ends in the
    // middle.
    area->transform().SetLocalPosition({-kBarWidth / 2, 0, -0.01f});
    area->transform().SetLocalScale({kBarWidth, 1, 1});
    engine::GameObject* fill = barparts::Strip(area->transform(), "Fill", kSprites, "teamHpBarFill", {0, 0, -0.01f},
                                               kFillHeight, kFillOrder);
    barparts::StripSprite(*fill)->color = kFillColor;
    ZVText* name = barparts::Label(t, "BossName", {0, kNameAbove, -0.03f}, kNameSize, kTextOrder);
    ZVText* health = barparts::Label(t, "BossHealth", {0, 0, -0.03f}, kHealthSize, kTextOrder);

    auto* bar = root->AddComponent<BossHealthBar>();
    bar->content = shown->handle();
    bar->fill = fill->handle();
    bar->nameText = engine::Handle<ZVText>(name);
    bar->healthText = engine::Handle<ZVText>(health);
    // Comes last because Awake hides the content through the handles set above; waking earlier, it
    // would find them empty and the bar would stay visible.
    root->SetActive(true);
    return bar;
}
