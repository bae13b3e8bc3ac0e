// Same seed, same shot, same board: the same paths, contact for contact.
#include <algorithm>
#include <utility>
#include <vector>

#include "tests/src/battle/heroes/balls/BallsFixture.h"

namespace ballstest {
namespace {

/// Every ball's position at every frame end, and every contact (ball index, position).
struct Trace {
    std::vector<engine::Vec2> positions;
    std::vector<std::pair<int, engine::Vec2>> contacts;
    bool operator==(const Trace&) const = default;
};

/// One shot of 6 balls with launch width and dispersion into a board with a few enemies.
Trace PlayShot(uint64_t seed) {
    BallBattle battle(seed);
    battle.hero->data->LaunchWidth = 0.4f;
    battle.hero->data->AimerDispersion = 4;
    // Grunts die on their second hit, so the board changes under the shot.
    for (const auto& [column, row] : {std::pair{1, 5}, std::pair{3, 7}, std::pair{4, 4}, std::pair{5, 6}})
        battle.Enemy("Grunt", column, row);
    battle.Frames(1);

    Trace trace;
    std::vector<BallScript*> balls = battle.Shoot(Degrees(70), 6);
    auto collided = battle.controller->Events().OnBallCollided.Subscribe([&](BallScript* ball) {
        const int index = int(std::find(balls.begin(), balls.end(), ball) - balls.begin());
        trace.contacts.emplace_back(index, Position(ball));
    });
    for (int frame = 0; frame < 600 && !battle.controller->State().AllBalls.Empty(); ++frame) {
        battle.Frames(1);
        for (BallScript* ball : battle.controller->State().AllBalls.Live()) trace.positions.push_back(Position(ball));
    }
    EXPECT_TRUE(battle.controller->State().AllBalls.Empty()) << "every ball returns within 10 s";
    return trace;
}

TEST(BallDeterminism, TheSameSeedAndShotGiveTheSamePaths) {
    const Trace first = PlayShot(7);
    const Trace second = PlayShot(7);
    EXPECT_FALSE(first.contacts.empty());
    EXPECT_TRUE(first == second);
    // The launch offsets and dispersion are drawn from the seeded generator.
    EXPECT_FALSE(first == PlayShot(8));
}

}  // namespace
}  // namespace ballstest
