#pragma once
// The drop-in entrance of the bosses that fall onto the board: hidden, lifted 15 units above the
// stage and dropped back onto their place over BOSS_ENTER_DELAY (ease-in exponential); at the
// landing a crash and a shake, at once the roar with the attack-ready pose, the boss-fight
// banner 0.5 s later; the battle is held until 1.05 s after the roar, and 2.6 s after the roar
// the kind's closing animation runs, ending the entrance.

#include <functional>

class EnemyAbility;
class EnemyScript;

namespace BossDropEntrance {

static constexpr float LIFT_HEIGHT = 15;
static constexpr float WAIT_RELEASE_DELAY = 1.05f;
static constexpr float CLOSING_DELAY = 2.6f;

/// The closing animation: it calls `done` when it has ended (or at once without a boss).
using Closing = std::function<void(EnemyScript& boss, std::function<void()> done)>;

/// Runs the entrance for `ability`'s owner: raises the ability's activation, and completes it
/// after `closing`. Without an owner it completes at once.
void Play(EnemyAbility& ability, Closing closing);

}  // namespace BossDropEntrance
