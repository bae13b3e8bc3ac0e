#include "src/battle/abilities/PreHitArmour.h"

#include <optional>
#include <string>

#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallScript.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/CharacterTags.h"
#include "src/foundation/DictionaryReaders.h"

namespace {

/// The armour's ring: ShieldHit2 at volume 0.5 and a random pitch.
void PlayShieldHitSound() { AudioManager::PlayRandomPitchSound(SoundEnum::ShieldHit2, AudioGroup::SFX, 0.5f); }

/// A sentence row of the info panel without arguments.
AbilityDisplayInfo SentenceRow(const std::string& id, std::string_view icon) {
    return {.InfoIcon = std::string(icon), .Description = LocalizationModel::GetLocalizedString(id)};
}

const std::string kInfoPrefix = "ENEMY_ABILITY_INFO_";

}  // namespace

// ---- armour -------------------------------------------------------------------------------------

void EnemyArmouredAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    OnPreHitAbility::Init(owner, parameters);
    DamageMult = ReadSideFactors(Parameters);
    if (!DamageMult.empty() && Owner) Owner->AddTag(std::string(EnemyTags::Shielded), Source);
}

bool EnemyArmouredAbility::IsArmouredHit(const BallHitInfo& hitInfo, ::Side side) const {
    const bool ignoresShield = hitInfo.Ball && hitInfo.Ball->AttachedEffects().ContainsEffect(EffectType::BallIgnoreShield);
    return !ignoresShield && DamageMult.contains(side);
}

void EnemyArmouredAbility::OnPreHit(BallHitInfo& hitInfo) {
    const ::Side side = GetSide(hitInfo.Hit);
    if (!IsArmouredHit(hitInfo, side)) return;
    PlayShieldHitSound();
    // A bright flash of the shield parts of the view.
    if (Owner && Owner->GetSprite())
        Owner->FadeSprite("Shield", engine::Color{1, 1, 1, 1}, engine::Color{0, 0, 0, 1}, flashDuration, 0, true);
    hitInfo.DamageMult = DamageMult.at(side);
}

// The margin rule, from the bounds (left, right, bottom, top) and the point p of the bounds
// closest to the contact, m = shieldSizeOffset:
// 1. bottom band (p.y on the bottom edge or within m above it): Right when Right is armoured
//    and p.x is within m of the right edge, else Left likewise, else Bottom;
// 2. top band: the same corner test, else Top;
// 3. p.x on the left edge: Top when Top is armoured and p.y within m of the top, else Bottom
//    likewise, else Left; 4. the right edge the same, else Right;
// 5. otherwise the contact lies inside the bounds (a slanted face): Hypotenuse.
::Side EnemyArmouredAbility::GetSide(const engine::CastHit2D& hit) const {
    const std::optional<HitBounds> bounds = HitBounds::Of(hit);
    if (!bounds) return ::Side::None;
    // Plain copies rather than structured bindings: lambdas below capture them.
    const float left = bounds->left, right = bounds->right, bottom = bounds->bottom, top = bounds->top;
    const engine::Vec2 p = bounds->p;
    const float m = shieldSizeOffset;
    auto has = [this](::Side side) { return DamageMult.contains(side); };
    auto cornerOr = [&](::Side band) {
        if (has(::Side::Right) && p.x >= right - m) return ::Side::Right;
        if (has(::Side::Left) && p.x <= left + m) return ::Side::Left;
        return band;
    };
    auto endOr = [&](::Side edge) {
        if (has(::Side::Top) && p.y >= top - m) return ::Side::Top;
        if (has(::Side::Bottom) && p.y <= bottom + m) return ::Side::Bottom;
        return edge;
    };
    if (engine::Approximately(p.y, bottom) || p.y < bottom + m) return cornerOr(::Side::Bottom);
    if (engine::Approximately(p.y, top) || p.y > top - m) return cornerOr(::Side::Top);
    if (engine::Approximately(p.x, left)) return endOr(::Side::Left);
    if (engine::Approximately(p.x, right)) return endOr(::Side::Right);
    return ::Side::Hypotenuse;
}

// ---- the two bottom armours ---------------------------------------------------------------------

std::vector<AbilityDisplayInfo> BottomArmourAbility::GetAbilityDisplayInfos() const {
    return {SentenceRow(kInfoPrefix + std::string(ClassName), "iconCoreEnemySkillMagicAttack")};
}

void FrontBlockerPreHitAbility::OnPreHit(BallHitInfo& hitInfo) {
    if (hitInfo.Ball && DamageMult.contains(GetSide(hitInfo.Hit))) {
        BallScript& ball = *hitInfo.Ball;
        for (Effect* piercing : ball.AttachedEffects().GetAllEffects(EffectType::PiercingShot))
            ball.RemoveEffect(piercing, true);
    }
    EnemyArmouredAbility::OnPreHit(hitInfo);
}

std::vector<AbilityDisplayInfo> FrontBlockerPreHitAbility::GetAbilityDisplayInfos() const {
    const std::string id = kInfoPrefix + std::string(ClassName);
    return {SentenceRow(id + "1", "iconCoreEnemySkillMagicAbility"),
            SentenceRow(id + "2", "iconCoreEnemySkillMagicAbility")};
}

// ---- rotating shield ----------------------------------------------------------------------------

void RotatingShieldAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyArmouredAbility::Init(owner, parameters);
    numHitsToRotateShield = GetValueOrDefault(NUM_HITS_TO_ROTATE_KEY, DEFAULT_NUM_HITS_TO_ROTATE);
    const std::string orientation = ZVTool::GetValueOrDefault(STARTING_ORIENTATION_KEY, Parameters, "");
    if (!ZVTool::TryGetEnum(orientation, startingOrientation)) startingOrientation = DEFAULT_SHIELD_ORIENTATION;
    if (startingOrientation == ShieldOrientation::Vertical) {
        DamageMult[::Side::Left] = 0;
        DamageMult[::Side::Right] = 0;
    } else {
        DamageMult[::Side::Top] = 0;
        DamageMult[::Side::Bottom] = 0;
    }
    hitCountToRotate = 0;
}

void RotatingShieldAbility::OnPreHit(BallHitInfo& hitInfo) {
    EnemyArmouredAbility::OnPreHit(hitInfo);
    const ::Side side = GetSide(hitInfo.Hit);
    const auto armoured = DamageMult.find(side);
    // Hits on a blocking side never count, not even from balls that ignore shields.
    if (armoured != DamageMult.end() && armoured->second <= 0) return;
    if (++hitCountToRotate < numHitsToRotateShield) return;
    hitCountToRotate = 0;
    RotateShield();
}

void RotatingShieldAbility::RotateShield() {
    // A quarter turn counter-clockwise; Hypotenuse and None entries are dropped.
    static constexpr std::pair<::Side, ::Side> kTurn[] = {{::Side::Top, ::Side::Left},
                                                           {::Side::Left, ::Side::Bottom},
                                                           {::Side::Bottom, ::Side::Right},
                                                           {::Side::Right, ::Side::Top}};
    SideFactors turned;
    for (const auto& [from, to] : kTurn)
        if (const auto entry = DamageMult.find(from); entry != DamageMult.end()) turned[to] = entry->second;
    DamageMult = std::move(turned);
    OnRotate.Invoke();
}
