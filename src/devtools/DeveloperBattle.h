#pragma once
// The developers' battle start, standing in for the test panels' battle buttons: once the
// game has loaded it starts an offline (practice) battle of one stage with the first heroes of the
// roster. With autoplay it aims and fires a seeded shot whenever the aimer is ready, so a
// battle plays to its end unattended; the end prints the battle's final parameters as one
// JSON line on standard output and quits the game.

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Value.h"
#include "engine/scene/Component.h"
#include "src/model/Team.h"

class DeveloperBattle : public engine::Component {
public:
    /// Starts `stageId` after the game has loaded (the spine must exist). O(1).
    static DeveloperBattle* Create(std::string stageId, bool autoplay, uint64_t seed);

    /// The first unlocked heroes of the roster, as many as a team holds. O(heroes).
    static Team FirstHeroes(std::string teamId);
    /// Whether the battle waits for a shot: a player turn with the aimer on and nothing fired.
    static bool AimerIsReady();
    /// The screen point of a seeded shot's finger: `kFingerDistance` from the launch point at
    /// an angle drawn from `aim` between kMinAngle and kMaxAngle. O(1).
    static engine::Vec2 SeededFinger(engine::Random& aim);

    /// The seeded shot: a finger this far from the launch point, at an angle between these
    /// (degrees from the board's horizontal).
    static constexpr float kFingerDistance = 4;
    static constexpr float kMinAngle = 25, kMaxAngle = 155;

    std::string stageId;
    bool autoplay = false;

protected:
    void Update() override;

private:
    /// The end parameters as the autoplay prints them: the team by hero id.
    static engine::Dictionary Printable(const engine::Dictionary& endParameters);
    void StartBattle();
    void FireSeededShot();

    engine::Random aim;
    engine::Subscription loaded;
    bool started = false;
    bool aiming = false;
};
