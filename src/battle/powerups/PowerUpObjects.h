#pragma once
// The objects some power-up kinds carry on the board, each animating the sprite of its own
// object: the ale cask, the ore mine and the scatter machine (the coin's view is
// CoinPickupAnimation). Their looks are labelled placeholders where the art lacks a sprite;
// the power-ups rely on when each animation ends.

#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

/// The dwarven ale cask: full, drunk from (once per player turn) and refilled.
class DwarvenAle : public engine::Component {
public:
    static constexpr std::string_view TemplatePath = "Moulds/PowerUps/DwarvenAle";
    /// The sprite of the full bottle, which the cask shows as its power-up icon.
    static constexpr std::string_view FullBottle = "dwarvenAleFull";
    static constexpr std::string_view EmptyBottle = "dwarvenAleEmpty";
    static constexpr float EMPTY_BOTTLE_DROP_TIME = 1.2f;
    static constexpr float SECONDARY_BOUNCE_TIME = 0.35f;
    static constexpr float PopScale = 1.5f;
    /// The toss's turn and the bounce's, degrees.
    static constexpr float TossDegrees = 590, BounceDegrees = 20;

    /// Fills up: the full bottle pops in past its size and wobbles back.
    void SpawnAle();
    /// Drunk from: the empty bottle is tossed up spinning, falls back and bounces once.
    void CollectAle();
};

/// The ore mine that swallows balls.
class OreMineScript : public engine::Component {
public:
    static constexpr float PulseDuration = 0.15f;

    /// The resting look.
    void Init();
    /// Appears on its cell.
    void SpawnOreMine();
    /// The pulse of a swallowed ball.
    void OnBallAbsorb();
    /// The normal look (true) or the faded one of a full mine (false).
    void CanAbsorbBalls(bool canAbsorb);
    /// The pulse before a satchel is thrown, then `onComplete`.
    void OnPowerUpSpawn(std::function<void()> onComplete);
    /// Collapses.
    void ExpireOreMine();
};

/// The machine of the scatter bot that sends balls back up.
class ScatterMachineScript : public engine::Component {
public:
    static constexpr float PulseDuration = 0.1f;

    void StartEngine();
    /// The pulse of a ball sent back up.
    void LaunchBall();
};
