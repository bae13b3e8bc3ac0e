#pragma once
// The HUD's win-condition counters: each win condition of the stage that asks for kills of
// one enemy kind shows that kind's icon and the kills made over the kills needed. A counted
// kill sends a copy of the enemy's icon from the enemy into its counter (TargetEnemyKilledFX);
// the counter pops and counts up by one when the icon lands, so the shown count catches up
// with the condition's own count once every flight has landed. The gauntlet's totem terror
// counter uses the same flight to count down the cursed totems left before the next strike.
//
// The conditions and their counting belong to the battle; these components only show them.
// A condition lives as long as the board that built it: an element reads its condition only
// while that board exists, so a counter left over from a battle never reads a gone one.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/battle/board/GameConditionInfo.h"
#include "src/battle/board/Source.h"
#include "src/foundation/ZVText.h"

class DefeatEnemiesCondition;
class EnemyScript;
class GameCondition;
class StageScript;

class WinConditionDisplayElementScript : public engine::Component {
public:
    static constexpr float SHAKE_DURATION = 1.3f;
    static constexpr float SHAKE_MAGNITUDE = 0.1f;
    static constexpr float AUTO_DESTROY_TIME = 5.0f;
    /// How long the death bolt of a counted kill stays (its life time and a margin).
    static constexpr float DEATH_BOLT_TIME = 1.0f;
    static constexpr float MAX_SCALE_SIZE = 1.5f;
    static constexpr float SCALE_DURATION = 0.6f;
    static constexpr float RANDOM_HALF_UNIT_CIRCLE_SCALE = 0.5f;
    static constexpr engine::Vec3 defaultScale{0.8f, 0.8f, 1};
    static constexpr engine::Vec3 pulseScale{1.2f, 1.2f, 1};
    /// The icon of an enemy kind is this prefix and the kind's id, in SpriteCollection.
    static constexpr const char* SpriteCollection = "HUD";
    static constexpr const char* EnemyIconPrefix = "enemyIcon";
    static constexpr const char* SubIconSprite = "iconMainBattle";

    // ---- parts (set by the template) ----
    std::string enemyDefeatConditionTemplate;
    engine::Handle<engine::SpriteRenderer> enemyIcon, subIcon;
    engine::Handle<ZVText> counterText;

    /// Shows `condition` when it asks for kills of one enemy kind and starts listening to
    /// kills; any other condition destroys this element.
    void Init(GameCondition* condition);
    /// A destroyed enemy: when the condition counted it, its icon flies into this counter.
    void UpdateDefeatEnemiesCondition(EnemyScript* enemy);
    /// The flight of `defeatConditionTemplate` from the board point `enemyViewCenter` to the
    /// world point `endPosition`; it lands with CompleteConditionChange(changeText).
    void PerformConditionChangeAnimation(engine::Vec3 endPosition, engine::Vec3 enemyViewCenter,
                                         const std::string& defeatConditionTemplate, const std::string& changeText);
    /// A flight landed: the icon pulses and shakes, `changeText` floats up, the count pops and
    /// shows one more.
    void CompleteConditionChange(const std::string& changeText);
    /// The jagged bolt from a counted kill at `from` to this counter's icon at `to`.
    void RunDeathBolt(engine::Vec3 from, engine::Vec3 to);
    void AnimateIcon();
    void ExpandAndGlowIcon();
    virtual void UpdateCounterText();

    /// DefeatEnemies once Init kept the element; None before.
    GameConditionType ConditionType() const { return conditionType; }
    int CompleteAmount() const { return completeAmount; }
    int DisplayAmount() const { return displayAmount; }
    int Total() const { return total; }

protected:
    void OnDisable() override;
    /// Where the board point `point` shows in this counter's world.
    engine::Vec3 ToCounterWorld(engine::Vec3 point) const;

    int completeAmount = 0;
    int displayAmount = 0;
    int total = 0;
    GameConditionType conditionType = GameConditionType::None;
    engine::Subscription enemyDestroyed;
    engine::RoutineHandle shakeRoutine;

private:
    /// The condition shown, while the board that owns it exists.
    DefeatEnemiesCondition* Condition() const;

    engine::Handle<StageScript> conditionStage;
    DefeatEnemiesCondition* gameCondition = nullptr;
};

/// The gauntlet's totem terror counter: the cursed totems still to destroy before the stage
/// effect strikes again. Shown only in a gauntlet battle with that stage effect.
class GauntletTotemTerrorKillCountScript : public WinConditionDisplayElementScript {
public:
    /// The kind of the cursed totem, and the ability by which an expired totem goes.
    static constexpr const char* CursedTotemBaseType = "CursedTotem";
    static constexpr const char* TimeOutAbilityName = "TimeOutAbility";

    /// Shows or hides the counter for the new battle and listens to its kills.
    void OnNewGame();
    /// A destroyed cursed totem that did not expire flies into the counter.
    void UpdateKillCount(EnemyScript* enemy, const std::shared_ptr<Source>& source);
    void UpdateCounterText() override;
    /// The totems left before the next strike: a full `activationCount` right after one.
    static int TotemsLeft(int activationCount, int numTotemsKilled);

protected:
    void Awake() override;

private:
    engine::Subscription newGame;
};

class WinConditionsDisplayScript : public engine::Component {
public:
    /// The element template: one copy per win condition.
    static constexpr const char* ElementTemplatePath = "Prefabs/CoreGame/WinConditionDisplayElement";
    /// The distance between the counters shown, left to right.
    static constexpr float ElementSpacing = 1.55f;

    std::string winConditionDisplayElementTemplate = ElementTemplatePath;
    /// The wave counter's bar, hidden when no win condition is about waves or bosses.
    engine::Handle<engine::GameObject> waveCounterBar;
    std::vector<engine::Handle<engine::GameObject>> winConditionDisplayObjects;

    /// The counters shown now, left to right.
    std::vector<WinConditionDisplayElementScript*> Elements() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Build();
    void Clear();

    /// The board the list was built from: a battle start rebuilds it only for another board.
    engine::Handle<StageScript> builtFor;
    engine::Subscription newGame;
};

/// The display under `parent` with its first counter at `position`, the totem terror counter
/// at `totemPosition`; part of the HUD template. `waveCounterBar` is the bar it may hide.
WinConditionsDisplayScript* BuildWinConditionsDisplay(engine::Transform& parent, engine::Vec3 position,
                                                      engine::Vec3 totemPosition, engine::GameObject* waveCounterBar);
/// Registers the element template and the flying icon's. Start-up calls it with the HUD's.
void RegisterWinConditionTemplates();
