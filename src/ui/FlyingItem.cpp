/*
 * Splits a reward's amount over a few icons and flies each one along its own random curve. Init
 * stores an icon's share and calls Fly, which starts a tween from 0 to 1; the tween eases its
 * value before placing the icon, and its completion calls Land, which bursts and destroys the
 * icon. Reward lists create no icons directly but pass each reward to the HUD's top bar.
 * CreateFlyingItems instantiates by template name, so RegisterFlyingItemTemplates has to run
 * first.
 */
#include "src/ui/FlyingItem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/GameController.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVToolGeometry.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/model/Item.h"
#include "src/ui/TopPlayerBarCalls.h"
#include "src/ui/TopPlayerBarScript.h"

namespace {

constexpr const char* kCollection = "HUD";
constexpr float kBurstSeconds = 2;
// Four full turns, 4 x 360. It is multiplied by the eased progress, so the spin follows the pace
// of the movement and ends upright.
constexpr float kTurnsDegrees = -1440;
// A vector this short counts as having no direction, which keeps NormalizedOrZero from dividing by
// zero when start and destination coincide.
constexpr float kNearZero = 0.00001f;

struct IconRule {
    ItemType type;
    const char* sprite;
    int icons;
};

// Gives both the sprite and the largest icon count of a type. A type missing here flies as a
// single icon.
constexpr IconRule kIcons[] = {
    {ItemType::Diamond, "iconTopDiamond", 5},
    {ItemType::DungeonToken, "iconTopDungeonToken", 5},
    {ItemType::Energy, "iconTopEnergy", 5},
    {ItemType::EnergyToken, "iconTopEnergyToken", 1},
    {ItemType::GauntletToken, "iconTopGauntletToken", 5},
    {ItemType::Gold, "iconTopCoin", 10},
    {ItemType::GuildToken, "iconTopGuildToken", 5},
    {ItemType::HolidayEventEnergy, "iconTopGeneralizedEnergy", 5},
    {ItemType::LegendaryHeroEventEnergy, "iconTopLegendaryEnergy", 5},
    {ItemType::PlayerXP, "iconTopPlayerEXP", 5},
    {ItemType::ShardDust, "iconTopShardDust", 5},
    {ItemType::TimeStone, "iconTopTimeStone", 5},
    {ItemType::TournamentAttemptToken, "iconTopTournamentAttemptToken", 1},
    {ItemType::TournamentToken, "iconTopTournamentToken", 5},
    {ItemType::TowerAttemptToken, "iconTopTowerAttemptToken", 1},
};

const IconRule* IconOf(ItemType type) {
    auto it = std::find_if(std::begin(kIcons), std::end(kIcons), [type](const IconRule& r) { return r.type == type; });
    return it == std::end(kIcons) ? nullptr : &*it;
}

// Keys must stay in ascending time, since Evaluate takes the first key later than t. This curve
// draws back before its final rush: at t = 0.895, halfway between the last two keys, it gives
// about 0.906, less than the 0.934 of the key before.
const std::vector<FlyingItem::CurveKey> kMagical = {
    {0, 0, 2.579015f}, {0.7902567f, 0.9339657f, -0.0442813f}, {1, 1, 2.283509f}};
const std::vector<FlyingItem::CurveKey> kExplode = {
    {0, 0, 0.3691298f}, {0.05611026f, 0.05330608f, 2.744278f}, {0.0824248f, 0.1152204f, 0.9691715f}, {1, 1, 1.158052f}};

engine::Vec3 NormalizedOrZero(engine::Vec3 v) {
    const float length = v.Length();
    return length <= kNearZero ? engine::Vec3{} : v * (1 / length);
}

// The direction turned by `degrees` about the axis toward the viewer (0, 0, -1): clockwise
// on screen for a positive angle.
engine::Vec3 TurnedTowardViewer(engine::Vec3 d, float degrees) {
    // The sign is flipped because the formula below turns counterclockwise for a positive angle.
    // With 90 degrees, (0, 1) becomes (1, 0): up turns to the right.
    const float r = -degrees * 3.14159265f / 180;
    return {d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r), d.z};
}

engine::GameObject* BuildFlyingItem(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("FlyingItem", parent);
    // The object stays inactive until the sprite handle and the flight settings are in place, so
    // the component does not wake half set up.
    root->SetActive(false);
    auto* icon = root->AddComponent<engine::SpriteRenderer>(kCollection, "iconTopChestKey");
    icon->size = {0.6f, 0.6f};
    auto* item = root->AddComponent<FlyingItem>();
    item->sprite = engine::Handle<engine::SpriteRenderer>(icon);
    // Fly draws the turn from half of this to either side, here -60 to 60 degrees.
    item->launchAngle = 120;
    item->p1curveIntensity = 3;
    item->p2curveIntensity = 1.5f;
    item->minTimeToMove = 0.7f;
    item->maxTimeToMove = 1.1f;
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterFlyingItemTemplates() {
    engine::Templates::Register(FlyingItem::kTemplate, BuildFlyingItem);
    engine::Templates::Register(FlyingItem::kAbsorptionTemplate, [](engine::Transform* parent) {
        return BuildParticleBurst({"RewardSpark", {1, 0.95f, 0.6f, 1}, {1, 0.8f, 0.3f, 0}, 1.6f, 0.16f, 0.35f, 10},
                                  true, parent);
    });
    engine::Templates::Register(FlyingItem::kRewardGrowTemplate, [](engine::Transform* parent) {
        return BuildParticleBurst({"Sparkle", {1, 1, 0.85f, 1}, {1, 0.9f, 0.5f, 0}, 1.2f, 0.3f, 0.5f, 14}, true, parent);
    });
}

// ---- one icon -----------------------------------------------------------------------------

void FlyingItem::Init(ItemType itemType, int itemAmount, engine::Vec3 startPos, engine::Vec3 targetPos) {
    flyingItemType = itemType;
    amount = itemAmount;
    hasRewarded = false;
    SetSprite(itemType);
    Fly(startPos, targetPos);
}

void FlyingItem::SetSprite(ItemType itemType) {
    if (const IconRule* rule = IconOf(itemType); rule && sprite) sprite->SetSprite(sprite->Collection(), rule->sprite);
}

float FlyingItem::Evaluate(const std::vector<CurveKey>& curve, float t) {
    // Without keys, as for a Custom ease whose curve was never filled, progress is linear.
    if (curve.empty()) return t;
    if (t <= curve.front().time) return curve.front().value;
    if (t >= curve.back().time) return curve.back().value;
    // The two checks above leave t strictly between the first and last key times, so a later key
    // exists and has one before it. That also makes dt greater than zero.
    auto next = std::find_if(curve.begin(), curve.end(), [t](const CurveKey& k) { return k.time > t; });
    const CurveKey& k0 = *(next - 1);
    const CurveKey& k1 = *next;
    const float dt = k1.time - k0.time;
    // s is the position within the segment, from 0 to 1. Slopes are per unit of curve time, so
    // they are multiplied by dt to fit that range.
    const float s = (t - k0.time) / dt, s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * dt * k0.slope + (-2 * s3 + 3 * s2) * k1.value +
           (s3 - s2) * dt * k1.slope;
}

void FlyingItem::Fly(engine::Vec3 startPos, engine::Vec3 targetPos) {
    chromecalls::PlayTapSound();
    // Custom matches neither case and keeps whatever keys `a` already holds.
    if (flightEase == FlyingCurve::Magical) a = kMagical;
    else if (flightEase == FlyingCurve::Explode) a = kExplode;
    transform().SetPosition(startPos);
    start = startPos;
    destination = targetPos;

    engine::Random& random = engine::Engine::Current().cosmeticRandom();
    // One factor scales both control points, so an icon bends either widely or hardly at all. With
    // the template's settings, s = 0.5 puts p1 1.5 units from the start and p2 0.75 units from the
    // destination.
    const float s = random.Value();
    const float angle = random.Range(-launchAngle / 2, launchAngle / 2);
    const engine::Vec3 d = NormalizedOrZero(TurnedTowardViewer(destination - start, angle));
    p1 = start + d * (s * p1curveIntensity);
    // Half of the flights mirror the launch direction for the arrival. Flying from (0, 0) to (10,
    // 0) with d = (0.5, 0.87), u is (-1, 0), along is -0.5 and r is (-0.5, 0.87), so p2 lies short
    // of the destination on the same side as p1. The other half use d itself, which puts p2 beyond
    // the destination.
    if (random.Value() < 0.5f) {
        const engine::Vec3 u = NormalizedOrZero(start - destination);
        const float along = d.x * u.x + d.y * u.y + d.z * u.z;
        const engine::Vec3 r = NormalizedOrZero(d - u * (2 * along));
        p2 = destination + r * (s * p2curveIntensity);
    } else {
        p2 = destination + d * (s * p2curveIntensity);
    }
    // A separate duration for each icon spreads out the landings of a group launched in one frame.
    const float seconds = random.Range(minTimeToMove, maxTimeToMove);

    // The tween captures this array by value, so changing p1 or p2 later does not bend a flight
    // under way.
    const std::array<engine::Vec3, 4> path = {start, p1, p2, destination};
    engine::Engine::Current()
        .tweens()
        .ValueTo(0, 1, seconds,
                 [this, path](float t) {
                     const float eased = Evaluate(a, t);
                     transform().SetPosition(ZVTool::GetPointAlongBezierCurve(eased, path));
                     transform().SetLocalRotation(kTurnsDegrees * eased);
                 },
                 &gameObject())
        .OnComplete([this] { Land(); });
}

void FlyingItem::Land() {
    AudioManager::PlayOneSound(SoundEnum::FlyingItems);
    // The burst takes the icon's position, so it is spawned before the icon is destroyed.
    ZVTool::SpawnParticleSystem(AbsorptionPS, transform().Position(), kBurstSeconds, nullptr);
    engine::Destroy(&gameObject());
}

// ---- groups -------------------------------------------------------------------------------

int FlyingItem::GetCreatedItemCount(ItemType itemType, int amount) {
    const IconRule* rule = IconOf(itemType);
    // A small amount gets one icon per unit: 3 gold fly as 3 icons, 250 gold as 10. An amount of
    // zero or less is returned as it is, and CreateFlyingItems turns it away.
    return std::min(rule ? rule->icons : 1, amount);
}

void FlyingItem::CreateFlyingItems(ItemType itemType, int amount, engine::Vec3 startingPos, engine::Vec3 endPos) {
    const int n = GetCreatedItemCount(itemType, amount);
    if (amount < 1 || n < 1) return;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* made = engine::Templates::Instantiate(kTemplate);
        FlyingItem* item = made ? made->GetComponent<FlyingItem>() : nullptr;
        // If the template cannot be made, the rest of the group is dropped too.
        if (!item) return;
        made->SetLayerRecursively(ZVConst::LAYER_HUD);
        item->launchedInGroup = true;
        // The last icon also carries the remainder so that the shares add up: 57 gold over 10
        // icons gives nine icons 5 each and the last one 5 + 7 = 12.
        const int share = amount / n + (i == n - 1 ? amount % n : 0);
        // Both ends get the same depth, so the whole path stays in one plane whatever z the caller
        // passed.
        item->Init(itemType, share, {startingPos.x, startingPos.y, kFlightZ}, {endPos.x, endPos.y, kFlightZ});
    }
}

void FlyingItem::CreateFlyingItemFromReward(const Item& rewardItem, engine::Vec3 startPosition) {
    if (GameController::isGameQuitting()) return;
    if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) bar->FlyToBarAndRoll(rewardItem, startPosition);
}

void FlyingItem::CreateFlyingItemsFromRewardsList(const std::vector<Item>* rewardList,
                                                  std::optional<engine::Vec3> startPosition, bool rollback) {
    if (!rewardList) {
        ZVDebug::LogError("rewardList is null");
        return;
    }
    if (rewardList->empty()) return;
    if (!startPosition) {
        const engine::Camera* hudCamera = ZVTool::GetHUDCamera();
        // Without a HUD camera the icons start from the world origin.
        startPosition = hudCamera ? hudCamera->transform().Position() : engine::Vec3{};
    }
    if (rollback)
        if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) bar->UiValueRollback(rewardList);
    for (const Item& item : *rewardList) CreateFlyingItemFromReward(item, *startPosition);
}

void FlyingItem::CreateFlyingItemsFromRewardsList(const std::vector<RewardTile>& tiles) {
    // Narrower than the icon table: EnergyToken, TournamentAttemptToken and TowerAttemptToken have
    // sprites there, but their tiles are skipped here.
    static constexpr ItemType kFlying[] = {
        ItemType::Diamond,  ItemType::DungeonToken,       ItemType::Energy,   ItemType::GauntletToken,
        ItemType::Gold,     ItemType::GuildToken,         ItemType::HolidayEventEnergy,
        ItemType::LegendaryHeroEventEnergy, ItemType::PlayerXP, ItemType::ShardDust, ItemType::TimeStone,
        ItemType::TournamentToken};
    for (const RewardTile& tile : tiles) {
        if (std::find(std::begin(kFlying), std::end(kFlying), tile.item.itemType) == std::end(kFlying)) continue;
        ZVTool::SpawnParticleSystem(kRewardGrowTemplate, tile.position, kBurstSeconds, nullptr);
        CreateFlyingItemFromReward(tile.item, tile.position);
    }
}

void FlyingItem::DestroyAll() {
    // These icons are destroyed without going through Land, so they end with no sound and no
    // burst.
    for (FlyingItem* item : engine::World::Current().FindObjectsOfType<FlyingItem>())
        if (item->launchedInGroup) engine::Destroy(&item->gameObject());
}
