#pragma once
// The common base of the boss kinds: what every boss shares beyond an ordinary enemy. Its
// death slows the battle, implodes and explodes the boss and, when it was the last boss on
// the board, zooms the camera and ends the wave; it enrages once (its action ability then
// fires every turn); it spawns minions on random empty cells; and it records whether its
// action ability fired this turn (HasUsedAction, cleared at its turn end).
//
// A boss kind binds its enrage-check ability to a trigger no life event raises and asks it
// itself at its turn start and end (CheckEnrage); it subscribes OnActionActivatedHandler to
// its action ability's activation. The enrage stops the music, roars and, a few seconds
// later, starts the enraged fight's piece; the death cries out once the implosion has passed.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "src/battle/enemies/EnemyScript.h"

class BossEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "BossEnemyScript";

    static constexpr float BOSS_LANDING_CAMERA_SHAKE = 1;
    static constexpr float BOSS_ROAR_CAMERA_SHAKE = 0.5f;
    static constexpr float BOSS_ROAR_DELAY = 0.5f;
    static constexpr float BOSS_ENTER_DELAY = 3.5f;
    static constexpr float ENRAGED_MUSIC_DELAY = 4;
    static constexpr std::string_view implodePS = "ParticleSystem/BossDeathExplodes/BossDeathPSImplode";
    static constexpr std::string_view explodePS = "ParticleSystem/BossDeathExplodes/BossDeathPSExplode";
    /// Seconds from the enrage to its onComplete and to the release of its wait handle.
    static constexpr float ENRAGE_ROAR_DURATION = 2.6f;

    /// Spawns up to `enemyCount` minions of ids drawn uniformly from `spawnableEnemies` on
    /// random empty cells from `startingRow` to the second-highest row, at the boss's level,
    /// never past `maxEnemyCount` living enemies; nothing without cells or ids. O(cells).
    void SpawnEnemies(int enemyCount, int maxEnemyCount, int startingRow,
                      const std::vector<std::string>& spawnableEnemies);
    /// The one-time enrage: the action ability's cooldown zeroed, the roar (`roarAnimation`
    /// looping when given), "ENRAGED" over the boss and a permanent EnemyEnragedEffect of the
    /// damaged ability's source; `onComplete` after ENRAGE_ROAR_DURATION. A no-op when already
    /// enraged.
    void SetEnraged(std::string_view roarAnimation, EnemyAbility* attackAbility, EnemyAbility* damagedAbility,
                    std::function<void()> onComplete);
    /// Fires `damagedAbility` when it can activate: the check of the boss kinds' turn start
    /// and turn end. Nothing for none.
    static void CheckEnrage(EnemyAbility* damagedAbility);
    /// Subscribed to the action ability's OnAbilityActivated: records the action.
    virtual void OnActionActivatedHandler(EnemyAbility* ability);

    /// Clears HasUsedAction, then the common turn end.
    void OnTurnEnd() override;
    /// The boss death: slow motion, implosion, shake, fade to black, and when no other boss
    /// is left a camera zoom and the end of the wave; the explosion and `onComplete` 0.5 s
    /// later. Holds a wait handle of the boss for 1 s; the timers go with the battle root.
    void PlayDeathAnimation(std::function<void()> onComplete) override;

    bool IsEnraged = false;
    bool HasUsedAction = false;
};
