// The game's floating-text kinds: which have pools, and how each looks and moves. Sizes are
// world units of the board (a cell is one unit), speeds units per second. Numbers on the
// board pop up and fall; words rise; the big announcements rock in place.
#include <memory>

#include "src/battle/presentation/AnimTextGenerator.h"

namespace {

using TextType = AnimTextGenerator::TextType;
using PoolSettings = AnimTextGenerator::AnimTextPool;
using engine::Color;
using engine::Ease;

/// A colour a little darker towards the bottom, fading in from `from` and out to clear.
std::shared_ptr<ATColor_FadeInOutSO> Fade(Color top, Color bottom, float fadeIn, float fadeOut) {
    // Both ends start white, so a text flashes white before it takes its own colours. The fade-out
    // colours repeat the middle ones with alpha 0, so the text only turns transparent and its hue
    // doesn't shift. Both times are fractions of the life, not seconds.
    auto fade = std::make_shared<ATColor_FadeInOutSO>();
    fade->fadeInColorTop = Color::White();
    fade->fadeInColorBottom = Color::White();
    fade->colorTop = top;
    fade->colorBottom = bottom;
    fade->fadeOutColorTop = {top.r, top.g, top.b, 0};
    fade->fadeOutColorBottom = {bottom.r, bottom.g, bottom.b, 0};
    fade->fadeInTime = fadeIn;
    fade->fadeOutTime = fadeOut;
    return fade;
}

std::shared_ptr<ATMovement_FountainSO> Fountain(float up, float sideways, float fall) {
    auto fountain = std::make_shared<ATMovement_FountainSO>();
    // `fall` is given as a positive number and negated here. With up 3.2 and fall 9 a text peaks
    // after 3.2 / 9 = 0.36 s, about 0.57 units up, and after 0.9 s it is about 0.77 units below
    // its start.
    fountain->verticalVelocity = up;
    fountain->horizontalOffset = sideways;
    fountain->gravity = {0, -fall};
    return fountain;
}

std::shared_ptr<ATMovement_GravitySO> Rise(float speed, float slowing) {
    auto rise = std::make_shared<ATMovement_GravitySO>();
    // `slowing` works against the rise. At speed 1.6 and slowing 1.2 a text climbs about 1 unit in
    // its first second and would stop at 1.33 s; a longer life lets it sink slightly.
    rise->startVelocity = {0, speed};
    rise->gravity = {0, -slowing};
    return rise;
}

std::shared_ptr<ATMovement_WobbleSO> Wobble(float frequency, float degrees) {
    auto wobble = std::make_shared<ATMovement_WobbleSO>();
    wobble->wobbleFrequency = frequency;
    wobble->wobbleMagnitude = degrees;
    // A random phase for each text keeps several shown together from rocking in unison.
    wobble->isOffsetWobble = true;
    return wobble;
}

/// Pops from `start` past `mid` and settles at `end`.
std::shared_ptr<ATScale_DoubleScaleSO> Pop(float start, float mid, float end, float switchTime) {
    auto pop = std::make_shared<ATScale_DoubleScaleSO>();
    pop->startScale = start;
    pop->midScale = mid;
    pop->endScale = end;
    pop->scaleSwitchTime = switchTime;
    // OutBack overshoots, so the text briefly grows past `mid`; InQuad starts slowly, so it
    // lingers near `mid` before it settles.
    pop->startToMidTweenType = Ease::OutBack;
    pop->midToEndTweenType = Ease::InQuad;
    return pop;
}

PoolSettings Make(TextType type, float fontSize, float duration, int startSize) {
    PoolSettings pool;
    pool.textType = type;
    pool.fontSize = fontSize;
    pool.duration = duration;
    pool.startSize = startSize;
    // Replaces the struct's default of 1, so a pool that runs dry grows by four texts at a time.
    // The presets stay null and maxInstances stays 100 until the caller sets them.
    pool.expandIncrement = 4;
    return pool;
}

PoolSettings Number(TextType type, Color top, Color bottom, float fontSize, float pop) {
    PoolSettings pool = Make(type, fontSize, 0.9f, 8);
    // For the 0.9 s life, the pop reaches its peak at 0.27 s, the white flash ends at 0.09 s and
    // the fade-out starts at 0.585 s, while the text is already falling.
    pool.animTextMovementSo = Fountain(3.2f, 1.2f, 9);
    pool.animTextScaleSo = Pop(0.5f, pop, 0.85f, 0.3f);
    pool.animTextColorSo = Fade(top, bottom, 0.1f, 0.65f);
    pool.maxInstances = 40;
    return pool;
}

PoolSettings Word(TextType type, Color top, Color bottom, float fontSize, float duration) {
    PoolSettings pool = Make(type, fontSize, duration, 2);
    pool.animTextMovementSo = Rise(1.6f, 1.2f);
    // Settles at full size, unlike the numbers, which shrink to 0.85 as they fall.
    pool.animTextScaleSo = Pop(0.6f, 1.15f, 1, 0.25f);
    pool.animTextColorSo = Fade(top, bottom, 0.1f, 0.7f);
    pool.maxInstances = 20;
    return pool;
}

PoolSettings Announcement(TextType type, Color top, Color bottom, float fontSize, float duration) {
    PoolSettings pool = Make(type, fontSize, duration, 1);
    // Swings 4 degrees to each side; sin(4t) repeats every 1.57 s, so a 1.6 s announcement rocks
    // about once.
    pool.animTextMovementSo = Wobble(4, 4);
    pool.animTextScaleSo = Pop(0.3f, 1.2f, 1, 0.2f);
    pool.animTextColorSo = Fade(top, bottom, 0.1f, 0.8f);
    pool.maxInstances = 3;
    return pool;
}

}  // namespace

// Each call builds new presets. The pools hold them as pointers to const, so a preset is fixed
// once it is in the table.
std::vector<AnimTextGenerator::AnimTextPool> AnimTextGenerator::DefaultPools() {
    const Color white{1, 1, 1, 1};
    std::vector<PoolSettings> pools;
    pools.push_back(Number(TextType::DamageText, white, {1, 0.72f, 0.6f, 1}, 0.52f, 1.15f));
    pools.push_back(Number(TextType::CritText, {1, 0.95f, 0.35f, 1}, {1, 0.45f, 0.1f, 1}, 0.66f, 1.5f));
    pools.push_back(Number(TextType::SkillDamageText, {0.85f, 0.9f, 1, 1}, {0.55f, 0.6f, 1, 1}, 0.56f, 1.25f));
    pools.push_back(Number(TextType::BlockedText, {0.8f, 0.8f, 0.85f, 1}, {0.55f, 0.55f, 0.6f, 1}, 0.44f, 1.05f));
    pools.push_back(Number(TextType::HealText, {0.7f, 1, 0.6f, 1}, {0.25f, 0.85f, 0.3f, 1}, 0.52f, 1.15f));
    // Heals rise instead of falling like damage: this replaces the fountain that Number set.
    // back() means the pool pushed just above, so the two lines must stay together.
    pools.back().animTextMovementSo = Rise(1.4f, 0.8f);
    pools.push_back(Word(TextType::MissedText, white, {0.75f, 0.8f, 0.9f, 1}, 0.34f, 1.0f));
    pools.push_back(Word(TextType::Generic, white, {0.85f, 0.9f, 1, 1}, 0.38f, 1.5f));
    pools.push_back(Word(TextType::GoldPickup, {1, 0.93f, 0.45f, 1}, {0.95f, 0.65f, 0.15f, 1}, 0.38f, 1.2f));
    pools.push_back(Word(TextType::HpAndDamageIncrease, {0.75f, 1, 0.6f, 1}, {0.3f, 0.8f, 0.35f, 1}, 0.3f, 1.5f));
    pools.back().isHUD = true;  // hero upgrades happen in the menus, drawn by the HUD camera
    pools.push_back(Word(TextType::HpAndDamageIncreaseCore, {1, 0.75f, 0.5f, 1}, {0.9f, 0.35f, 0.2f, 1}, 0.32f, 1.3f));
    pools.push_back(Announcement(TextType::StageClearedText, {1, 0.95f, 0.5f, 1}, {1, 0.6f, 0.15f, 1}, 1.0f, 2.0f));
    pools.push_back(Announcement(TextType::StagePopUpText, white, {0.7f, 0.85f, 1, 1}, 0.8f, 1.6f));
    pools.push_back(Announcement(TextType::FinalWaveText, {1, 0.85f, 0.4f, 1}, {1, 0.35f, 0.15f, 1}, 0.9f, 2.0f));
    // HeroDamage has no user and no pool.
    return pools;
}
