#pragma once
// One reward icon flying from where a reward was shown to its slot in the top player bar
// along a random cubic Bezier path, turning four times on the way, and bursting there. Its
// static functions launch a group of icons per reward (up to 10 for gold, 5 for most
// currencies, else 1; the amount shared out among them) and end every live icon at once.
//
// The live icons are found by their `launchedInGroup` mark rather than kept in a static
// list: a destroyed icon is simply gone, and a restart leaves nothing behind.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/foundation/ZVEnum.h"
#include "src/model/Item.h"
#include "src/model/ItemType.h"

namespace engine {
class SpriteRenderer;
}

class FlyingItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/HUD/FlyingItem";
    static constexpr const char* kAbsorptionTemplate = "ParticleSystem/HUD/FlyingItemAbsorption";
    /// The glow a reward tile gives off as its icons leave it.
    static constexpr const char* kRewardGrowTemplate = "ParticleSystem/HUD/RewardGrowPS";
    /// The icons' depth, in front of the top bar.
    static constexpr float kFlightZ = -91;

    ZV_NESTED_ENUM(FlyingCurve, int, Explode = 0, Magical = 1, Custom = 2)

    /// One key of an ease curve: its time, value and slope (the same in and out).
    struct CurveKey {
        float time, value, slope;
    };

    // ---- settings (set by the template) ----
    FlyingCurve flightEase = FlyingCurve::Magical;
    /// The ease curve; replaced at each flight except for Custom.
    std::vector<CurveKey> a;
    float launchAngle = 0;  ///< degrees: full width of the random turn of the launch direction
    float p1curveIntensity = 0, p2curveIntensity = 0;
    float minTimeToMove = 0, maxTimeToMove = 0;
    engine::Handle<engine::SpriteRenderer> sprite;
    std::string AbsorptionPS = kAbsorptionTemplate;

    // ---- flight ----
    ItemType flyingItemType = ItemType::None;
    int amount = 0;
    bool hasRewarded = false;
    /// Set on icons launched by CreateFlyingItems, which DestroyAll ends.
    bool launchedInGroup = false;
    engine::Vec3 start{}, p1{}, p2{}, destination{};

    /// Records the reward, picks the sprite and starts the flight.
    void Init(ItemType itemType, int amount, engine::Vec3 startPos, engine::Vec3 targetPos);
    /// The type's top-bar icon; a type without one keeps the template's sprite.
    void SetSprite(ItemType itemType);
    /// Builds a random path from `startPos` to `targetPos` and flies it; lands at the end.
    void Fly(engine::Vec3 startPos, engine::Vec3 targetPos);
    /// The value of an ease curve at `t` (cubic Hermite between keys, clamped at the ends).
    static float Evaluate(const std::vector<CurveKey>& curve, float t);

    /// Launches the icons of one reward, all this frame: nothing for an amount below 1.
    static void CreateFlyingItems(ItemType itemType, int amount, engine::Vec3 startingPos, engine::Vec3 endPos);
    /// The number of icons for a reward: the type's icon count, at most `amount`.
    static int GetCreatedItemCount(ItemType itemType, int amount);
    /// Hands a reward to the HUD's top bar, which flies it to its slot; nothing while quitting.
    static void CreateFlyingItemFromReward(const Item& rewardItem, engine::Vec3 startPosition);
    /// Flies every reward of the list from `startPosition` (the HUD camera's position when
    /// none), first rolling the top bar back by them when `rollback`. Null logs an error.
    static void CreateFlyingItemsFromRewardsList(const std::vector<Item>* rewardList,
                                                 std::optional<engine::Vec3> startPosition, bool rollback);
    /// A reward as a tile of a reward screen shows it: the item and where the tile stands.
    struct RewardTile {
        Item item;
        engine::Vec3 position{};
    };
    /// Flies the items of the reward tiles whose kind flies to the top bar from where each
    /// tile stands, with a glow at the tile; tiles of other kinds give neither.
    static void CreateFlyingItemsFromRewardsList(const std::vector<RewardTile>& tiles);
    /// Ends every icon launched by CreateFlyingItems that still flies.
    static void DestroyAll();

private:
    void Land();
};

/// Registers the flying icon and its landing burst. Once at start-up.
void RegisterFlyingItemTemplates();
