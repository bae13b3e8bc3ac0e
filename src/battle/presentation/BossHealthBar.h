#pragma once
// The boss bar of the battle HUD: the boss's name over one fill that shows the living bosses'
// HP over their maximum, with the HP as a number. It appears with the boss-fight banner (the
// battle's OnBossSpawned), follows every HP change of a boss, and goes when the last boss has
// fallen, at the battle's end and at the next battle's start. With two bosses on the board it
// names the first to have come and sums the HP of both.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVText.h"

class EnemyScript;

class BossHealthBar : public engine::Component {
public:
    static constexpr std::string_view EnemyNamePrefix = "ENEMY_NAME_";

    /// The shown part of the bar; hidden until a boss fight.
    engine::Handle<engine::GameObject> content;
    /// The fill's left end, scaled by the bosses' HP share.
    engine::Handle<engine::GameObject> fill;
    engine::Handle<ZVText> nameText, healthText;

    /// Redraws from the living bosses: hidden when none is left.
    void Refresh();
    bool IsShown() const;
    /// The fill's share of its full width.
    float FillFraction() const;
    /// The name and HP number shown.
    std::string ShownName() const;
    std::string ShownHealth() const;

protected:
    void Awake() override;

private:
    void Show();
    void Hide();
    /// The living bosses of the battle, in board order.
    std::vector<EnemyScript*> Bosses() const;

    std::string bossName;
    std::vector<engine::Subscription> listeners_;
};

/// Builds the bar's parts under `parent` at `position`; part of the HUD template.
BossHealthBar* BuildBossHealthBar(engine::Transform& parent, engine::Vec3 position);
