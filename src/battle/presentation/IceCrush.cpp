/*
 * Drops a ring of spikes around a grid, strikes inward with those on hit cells and ends in an
 * explosion. PlayIceCrush builds the ring and then schedules everything up front from one set of
 * computed times, so the steps do not wait for each other. The delays here therefore have to agree
 * with the tween lengths used in Drop and Strike. BuildRing fills iceCrushers in the order the
 * spikes will fall, and the later steps read that list or copies of its entries. A spike whose
 * object is gone is skipped without shifting the timing.
 */
#include "src/battle/controller/BattleLink.h"
#include "src/battle/presentation/IceCrush.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVToolGeometry.h"

namespace {

using engine::Vec2;

constexpr float kShakeGrowthPerSecond = 0.01f;
constexpr float kLandTrauma = 0.15f, kStrikeTrauma = 1;
constexpr float kStrikeDelay = 0.2f;
constexpr float kWindBack = 0.3f, kStrikeReach = 0.75f;
constexpr float kParticleLife = 2;

// Gives null when the spike or its sprite no longer exists.
engine::GameObject* SpriteObject(const IceCrush::IceCrusher& crusher) {
    const IceSpikeScript* spike = crusher.iceSpike.Get();
    engine::SpriteRenderer* sprite = spike ? spike->sprite.Get() : nullptr;
    return sprite ? &sprite->gameObject() : nullptr;
}

}  // namespace

// ---- a spike ------------------------------------------------------------------------------------

void IceSpikeScript::Start() {
    if (engine::SpriteRenderer* shown = sprite.Get()) spriteObject_ = &shown->gameObject();
}

// The shake overwrites the sprite object's local position around zero, while the drop and strike
// tweens move the spike's own object. The two add up only if the sprite sits on a child object.
void IceSpikeScript::Update() {
    if (isShake)
        if (engine::GameObject* object = spriteObject_.Get()) {
            engine::Random& random = engine::Engine::Current().cosmeticRandom();
            object->transform().SetLocalPosition(
                {random.Range(-currentShake, currentShake), random.Range(-currentShake, currentShake), 0});
        }
    // The amplitude grows even while isShake is false, so a spike begins shaking with what has
    // built up since it appeared: about 0.02 after two seconds. The cap is shakeAmount.
    currentShake = std::min(currentShake + kShakeGrowthPerSecond * engine::Time::Current().DeltaTime(), shakeAmount);
}

// ---- the crush ----------------------------------------------------------------------------------

const std::array<const char*, IceCrush::PlaceCount>& IceCrush::SpikeNames() {
    // The order has to match the Place enum, since the constructor and AddSpike index by Place.
    static const std::array<const char*, PlaceCount> names = {
        "iceSpikeTop",     "iceSpikeBottom",   "iceSpikeLeft",       "iceSpikeRight",
        "iceSpikeTopLeft", "iceSpikeTopRight", "iceSpikeBottomLeft", "iceSpikeBottomRight"};
    return names;
}

IceCrush::IceCrush() {
    for (int place = 0; place < PlaceCount; ++place)
        spikeTemplates[size_t(place)] = std::string(SpikeTemplateFolder) + SpikeNames()[size_t(place)];
}

// With the default times a 3 by 3 area has 8 spikes, so ringTime is 0.8. The last drop starts at
// 0.7 and lands at 1.4, the full-set particles play at 1.5, the strike begins at 1.7 and the
// explosion comes at 2.7 seconds.
void IceCrush::PlayIceCrush(const std::vector<std::vector<bool>>& attackPositions, bool isFullSet,
                            std::function<void()> onComplete) {
    fullSet = isFullSet;
    BuildRing(attackPositions);
    const float ringTime = DropSpacing * float(iceCrushers.size());
    for (size_t k = 0; k < iceCrushers.size(); ++k) Drop(iceCrushers[k], DropSpacing * float(k));
    if (fullSet)
        ZVTool::ScheduleCallback(ringTime + fallTime, [self = engine::Handle<IceCrush>(this)] {
            for (const IceCrusher& crusher : self->iceCrushers)
                if (const IceSpikeScript* spike = crusher.iceSpike.Get())
                    if (engine::ParticleSystem* ps = spike->fullSetPS.Get()) ps->Play();
        }, this);
    // The pause after the ring has landed keeps the wind-back apart from the last fall, as both
    // tween the same object.
    const float strikeAt = ringTime + fallTime + kStrikeDelay;
    ZVTool::ScheduleCallback(strikeAt, [self = engine::Handle<IceCrush>(this)] {
        for (const IceCrusher& crusher : self->iceCrushers)
            if (crusher.canAttack) self->Strike(crusher);
    }, this);
    // Strike spends attackAnticipationTime winding back and attackTime lunging, so this call falls
    // at the end of the lunge. It does not depend on any spike, so completion also comes when none
    // strikes.
    ZVTool::ScheduleCallback(strikeAt + attackAnticipationTime + attackTime,
                             [self = engine::Handle<IceCrush>(this), onComplete = std::move(onComplete)] {
                                 MainCameraScript::ShakeMain(kStrikeTrauma);
                                 // The last two arguments are the distances between the centres of
                                 // the outer spikes: 4 and 2 for an area 5 cells wide and 3 high.
                                 CoreGameUtilities::SpawnParticleSystemInCoreGame(self ? BattleLink::Of(*self.Get()) : nullptr,
                                     self->explodePS, self->transform().Position(), kParticleLife, {},
                                     float(self->width - 1), float(self->height - 1));
                                 if (onComplete) onComplete();
                             },
                             this);
}

void IceCrush::BuildRing(const std::vector<std::vector<bool>>& attackPositions) {
    // A second crush on the same effect first removes the spikes of the previous one, including
    // those merely deactivated.
    for (const IceCrusher& crusher : iceCrushers)
        if (IceSpikeScript* spike = crusher.iceSpike.Get()) engine::Destroy(&spike->gameObject());
    iceCrushers.clear();
    height = int(attackPositions.size());
    width = height > 0 ? int(attackPositions[0].size()) : 0;
    if (height == 0 || width == 0) return;
    // Cells are one unit wide and centred on the effect: with a width of 5, hx is 2 and the
    // columns lie at -2, -1, 0, 1 and 2.
    const float hx = float(width - 1) / 2, hy = float(height - 1) / 2;
    // The width comes from the first row, so a shorter row is allowed and its absent cells count
    // as not hit.
    auto hit = [&](int row, int column) {
        return size_t(column) < attackPositions[size_t(row)].size() && attackPositions[size_t(row)][size_t(column)];
    };
    // The order of the AddSpike calls is the drop order: the bottom row from left to right, then
    // the sides in pairs, then the top row.
    const int bottom = height - 1;  // the grid's rows run from the top
    AddSpike(BottomLeft, {-hx, -hy}, {1, 1}, hit(bottom, 0));
    for (int column = 1; column < width - 1; ++column)
        AddSpike(Bottom, {float(column) - hx, -hy}, {0, 1}, hit(bottom, column));
    AddSpike(BottomRight, {hx, -hy}, {-1, 1}, hit(bottom, width - 1));
    for (int r = 1; r <= height - 2; ++r) {
        const float y = float(height) - hy - 1 - float(r);
        AddSpike(Left, {-hx, y}, {1, 0}, hit(bottom - r, 0));
        AddSpike(Right, {hx, y}, {-1, 0}, hit(bottom - r, width - 1));
    }
    AddSpike(TopLeft, {-hx, hy}, {1, -1}, hit(0, 0));
    for (int column = 1; column < width - 1; ++column)
        AddSpike(Top, {float(column) - hx, hy}, {0, -1}, hit(0, column));
    AddSpike(TopRight, {hx, hy}, {-1, -1}, hit(0, width - 1));
}

void IceCrush::AddSpike(Place place, Vec2 at, Vec2 direction, bool canAttack) {
    IceCrusher crusher{{at, 0}, canAttack, direction, {}};
    const std::string& path = spikeTemplates[size_t(place)];
    engine::GameObject* object = engine::Templates::Instantiate(path, &transform());
    if (IceSpikeScript* spike = object ? object->GetComponent<IceSpikeScript>() : nullptr) {
        object->transform().SetLocalPosition(crusher.position);
        // The spike exists from the start but stays transparent until its turn, when Drop fades it
        // in.
        if (engine::SpriteRenderer* sprite = spike->sprite.Get()) sprite->color = engine::Color::Clear();
        crusher.iceSpike = spike;
    } else {
        ZVDebug::LogError("[IceCrush] Missing spike template " + path, this);
    }
    // The entry is added even without a spike, which keeps its slot in the drop sequence.
    iceCrushers.push_back(crusher);
}

void IceCrush::Drop(const IceCrusher& crusher, float delay) {
    // The entry is captured by value, so rebuilding iceCrushers cannot leave this call with a
    // dangling reference.
    ZVTool::ScheduleCallback(delay, [self = engine::Handle<IceCrush>(this), crusher] {
        IceSpikeScript* spike = crusher.iceSpike.Get();
        if (!spike) return;
        // The fade takes the first half of the fall, 0.35 of 0.7 seconds by default, so the spike
        // is opaque well before it lands.
        ZVTool::Fade(SpriteObject(crusher), engine::Color::Clear(), engine::Color::White(), self->fallTime / 2);
        const engine::Vec3 above = crusher.position + engine::Vec3{0, self->heightDrop, 0};
        ZVTool::MoveLocal(&spike->gameObject(), above, crusher.position, self->fallTime, engine::Ease::InQuad, {},
                          [self, crusher] {
                              IceSpikeScript* landed = crusher.iceSpike.Get();
                              if (!self || !landed) return;
                              // A spike that will attack shakes the camera and stays for Strike;
                              // the others vanish here and leave shatter particles.
                              if (crusher.canAttack) {
                                  MainCameraScript::ShakeMain(kLandTrauma);
                                  return;
                              }
                              landed->gameObject().SetActive(false);
                              ZVTool::SpawnParticleSystem(self->IceSpikeShatter, landed->transform().Position(),
                                                          kParticleLife, {}, 1, 1, &self->transform());
                          });
    }, this);
}

void IceCrush::Strike(const IceCrusher& crusher) {
    IceSpikeScript* spike = crusher.iceSpike.Get();
    if (!spike) return;
    spike->isShake = true;
    const engine::Vec3 direction{crusher.attackDirection, 0};
    engine::Handle<IceCrush> self(this);
    // A left spike at x = -2 points along +x, so it draws back to -2.3 and then lunges to -1.25.
    // Corner directions such as (1, 1) are not normalised, so corner spikes travel about 1.4 times
    // as far.
    ZVTool::MoveLocal(&spike->gameObject(), crusher.position, crusher.position - direction * kWindBack,
                      attackAnticipationTime, engine::Ease::OutExpo, {}, [self, crusher, direction] {
                          IceSpikeScript* striking = crusher.iceSpike.Get();
                          if (!self || !striking) return;
                          ZVTool::MoveToLocal(&striking->gameObject(), crusher.position + direction * kStrikeReach,
                                              self->attackTime, engine::Ease::InExpo, {}, [crusher] {
                                                  if (IceSpikeScript* done = crusher.iceSpike.Get())
                                                      done->gameObject().SetActive(false);
                                              });
                      });
}
