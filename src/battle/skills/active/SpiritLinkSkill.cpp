/*
 * Links enemies so that damage to one reaches the others, and draws the lines between them.
 * Activate picks the targets, subscribes to each through AddLink and schedules Land, which lays
 * the effect and counts the use down to its completion. From then on the subscriptions drive the
 * skill: a damage event runs ShareDamage and FlashLines, and a lost effect or a destroyed enemy
 * runs Unlink. The linked enemies, their subscriptions and their lines sit in three separate
 * lists, which Unlink keeps in step. Update only moves and colours the lines.
 */
#include "src/battle/skills/active/SpiritLinkSkill.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/ShieldEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/active/ShieldViews.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

// Blends each channel, alpha included. t is not clamped here, so callers pass a value from 0 to 1.
engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// True for a hit dealt by any spirit link skill, not just this one, so two such skills cannot pass
// shared damage back and forth. A null source or one of another kind gives false.
bool IsSpiritLinkHit(const Source* source) {
    const auto* skillSource = dynamic_cast<const HeroSkillSource*>(source);
    return skillSource && dynamic_cast<const ActiveSkillSpiritLink*>(skillSource->HeroSkill.Get());
}

// Drops the depth, so that distances are measured in the board plane only.
engine::Vec2 Planar(engine::Vec3 at) { return {at.x, at.y}; }

}  // namespace

void ActiveSkillSpiritLink::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    // The default of "DamageTakenMult" is 1 (the base's); "MaxStacks" 0 shares nothing.
}

// Dropping the links drops the subscriptions stored in them, whose callbacks point to this skill.
void ActiveSkillSpiritLink::UnregisterHandlers() {
    ActiveSkill::UnregisterHandlers();
    links_.clear();
}

// The effect test also refuses an enemy that carries a link effect without being in this skill's
// own list. The casts are there because the accessors are not const; nothing is changed through
// them.
bool ActiveSkillSpiritLink::CheckIfEnemyIsValid(const EnemyScript* enemy) const {
    if (!enemy || enemy->IsDead) return false;
    if (std::any_of(allLinkedEnemies.begin(), allLinkedEnemies.end(), [enemy](const auto& each) { return each.Get() == enemy; }))
        return false;
    if (const_cast<EnemyScript*>(enemy)->AttachedEffects().ContainsEffect(EffectType::ShareDamage)) return false;
    const ITarget::TagSet& tags = const_cast<EnemyScript*>(enemy)->Tags();
    return !tags.contains("NonEssential") && !tags.contains("Pawn");
}

// The filter is applied while the enemy is looked up; a target without a fitting enemy arrives as
// null and is refused.
bool ActiveSkillSpiritLink::IsValidTarget(ITarget* target) const {
    return CheckIfEnemyIsValid(Targeting::GetEnemyFromTarget(target, false, &targetFilter));
}

std::vector<EnemyScript*> ActiveSkillSpiritLink::Candidates() const {
    std::vector<EnemyScript*> candidates;
    if (!CoreGameInstance) return candidates;
    for (ITarget* target : Targeting::GetTargets(CoreGameInstance, TargetGroup::Enemies, &targetFilter, false))
        if (auto* enemy = dynamic_cast<EnemyScript*>(target); CheckIfEnemyIsValid(enemy)) candidates.push_back(enemy);
    return candidates;
}

// A link needs two ends. A single candidate is enough only if it can join an enemy linked earlier,
// and handles whose enemy is gone do not count as linked.
bool ActiveSkillSpiritLink::CanUseActiveSkill() const {
    if (!ActiveSkill::CanUseActiveSkill()) return false;
    const size_t candidates = Candidates().size();
    const bool linked = std::any_of(allLinkedEnemies.begin(), allLinkedEnemies.end(), [](const auto& each) { return bool(each); });
    return candidates >= 2 || (candidates == 1 && linked);
}

// Random numbers are drawn only if the hero's own column offers no valid enemy. May return null,
// which leads to an empty target list.
EnemyScript* ActiveSkillSpiritLink::GetEnemy() const {
    EnemyScript* nearest = GetClosestEnemyInSameColumn(0, -1, &targetFilter);
    if (CheckIfEnemyIsValid(nearest)) return nearest;
    // The lowest row's; within a row the gameplay generator decides (drawn only at a use, so
    // the button's checks never shift the battle's draws).
    engine::Random& random = engine::Engine::Current().gameplayRandom();
    EnemyScript* chosen = nullptr;
    float chosenKey = 0;
    for (EnemyScript* enemy : Candidates()) {
        const float key = random.Value();
        const int row = enemy->BoardPosition().Row();
        // A lower row wins outright and the smaller key decides within a row. For rows 2, 1, 1
        // with keys 0.1, 0.7, 0.4 the first is replaced by the second for its row, and the second
        // by the third for its key.
        if (!chosen || row < chosen->BoardPosition().Row() || (row == chosen->BoardPosition().Row() && key < chosenKey)) {
            chosen = enemy;
            chosenKey = key;
        }
    }
    return chosen;
}

// The result starts with `first` and holds no enemy twice, since each pick is taken out of the
// pool. It is shorter than targetCount if the pool runs dry.
std::vector<EnemyScript*> ActiveSkillSpiritLink::GetEnemyTargets(EnemyScript* first) const {
    std::vector<EnemyScript*> targets;
    if (!first) return targets;
    targets.push_back(first);
    std::vector<EnemyScript*> pool;
    for (EnemyScript* enemy : Candidates())
        if (enemy != first) pool.push_back(enemy);
    engine::Random& random = engine::Engine::Current().gameplayRandom();
    while (int(targets.size()) < targetCount && !pool.empty()) {
        // Scales the draw to an index: with 3 enemies left, 0.5 gives 1. The min keeps a draw that
        // rounds up to the pool's size on the last entry.
        const size_t pick = std::min(size_t(random.Value() * float(pool.size())), pool.size() - 1);
        targets.push_back(pool[pick]);
        pool.erase(pool.begin() + std::ptrdiff_t(pick));
    }
    const engine::Vec2 origin = Planar(first->EnemyViewCenter());
    // Nearest to the first enemy comes first. `first` itself is at distance 0, and the stable sort
    // keeps it ahead of any other at the same spot.
    std::stable_sort(targets.begin(), targets.end(), [origin](EnemyScript* a, EnemyScript* b) {
        const engine::Vec2 pa = Planar(a->EnemyViewCenter()), pb = Planar(b->EnemyViewCenter());
        return std::hypot(pa.x - origin.x, pa.y - origin.y) < std::hypot(pb.x - origin.x, pb.y - origin.y);
    });
    return targets;
}

void ActiveSkillSpiritLink::Activate() {
    // Cancelled before the start is announced, unlike the case further down where no enemy could
    // be linked, which completes the use.
    if (!CoreGameInstance || CoreGameInstance->AllEnemies().empty()) {
        ZVDebug::Log("No enemies on board.");
        FireActiveSkillCancelledDelegate();
        return;
    }
    EnemyScript* first = GetEnemy();
    numEnemiesLinked = 0;
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (view && Owner) view->Activate(Owner->Position());
    FadeInDarkScreen(0.3f);
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillSpiritLinkChargeUp);
    for (EnemyScript* enemy : GetEnemyTargets(first)) {
        if (!enemy || enemy->IsDead) continue;
        AddLink(enemy);
        // Counts the landings still to come in this use, not all linked enemies. Each one counted
        // gets exactly one Land callback, which the completion relies on.
        ++numEnemiesLinked;
        ZVTool::ScheduleCallback(
            waitDuration,
            [self = engine::Handle<ActiveSkillSpiritLink>(this), target = engine::Handle<EnemyScript>(enemy)] {
                if (ActiveSkillSpiritLink* skill = self.Get()) skill->Land(target);
            },
            this);
    }
    // With no landing scheduled, nothing would ever bring the counter to zero, so the use
    // completes here.
    if (numEnemiesLinked == 0) {
        FireActiveSkillCompleteDelegate();
        return;
    }
    // Orders the whole set, older links included, by column and then by row. A handle whose enemy
    // is gone is compared with a default position instead of being dereferenced.
    std::stable_sort(allLinkedEnemies.begin(), allLinkedEnemies.end(), [](const auto& a, const auto& b) {
        const BoardPosition pa = a ? a->BoardPosition() : BoardPosition(), pb = b ? b->BoardPosition() : BoardPosition();
        return pa.Column() != pb.Column() ? pa.Column() < pb.Column() : pa.Row() < pb.Row();
    });
    RebuildLines();
}

// An enemy already in the list is left alone; a second subscription would share each of its hits
// twice.
void ActiveSkillSpiritLink::AddLink(EnemyScript* enemy) {
    if (std::any_of(allLinkedEnemies.begin(), allLinkedEnemies.end(), [enemy](const auto& each) { return each.Get() == enemy; }))
        return;
    allLinkedEnemies.emplace_back(enemy);
    Link& link = links_.emplace_back();
    link.enemy = enemy;
    link.damaged = enemy->EnemyDamagedDelegate.Subscribe(
        [this](EnemyScript* damaged, const SourcePtr& source, float, float, float sustained) {
            // Shared damage raises this event on its receiver as well. Stopping here keeps it from
            // being passed on again and from flashing the receiver's lines.
            if (IsSpiritLinkHit(source.get())) return;
            ShareDamage(damaged, source, sustained);
            FlashLines(damaged);
        });
    link.effectRemoved = enemy->EffectRemovedDelegate().Subscribe(
        [this, target = engine::Handle<EnemyScript>(enemy)](Effect* effect) { OnLinkEffectRemoved(target.Get(), effect); });
}

// The enemy may have died during the delay. It then gets no effect, but the second callback is
// scheduled all the same, because the counter includes it and the use would otherwise not
// complete.
void ActiveSkillSpiritLink::Land(engine::Handle<EnemyScript> target) {
    if (EnemyScript* enemy = target.Get(); enemy && !enemy->IsDead) {
        AudioManager::PlayOneSound(SoundEnum::ActiveSkillSpiritLinkImpact);
        Effect::CreateEffect<ShareDamageEffect>({.target = enemy, .source = Source, .duration = duration});
    }
    ZVTool::ScheduleCallback(
        waitDuration,
        [self = engine::Handle<ActiveSkillSpiritLink>(this)] {
            if (ActiveSkillSpiritLink* skill = self.Get()) skill->CheckToFireActiveSkillComplete();
        },
        CoreGameInstance ? CoreGameInstance->State().CoreGameGO.Get() : nullptr);
}

void ActiveSkillSpiritLink::CheckToFireActiveSkillComplete() {
    // With three enemies linked, the calls bring the counter to 2, 1 and 0, and only the last one
    // completes the use.
    if (--numEnemiesLinked == 0) FireActiveSkillCompleteDelegate();
}

void ActiveSkillSpiritLink::ShareDamage(EnemyScript* enemy, const SourcePtr& source, float damageSustained) {
    if (IsSpiritLinkHit(source.get())) return;
    // The struck enemy counts too. With 3 linked, a maxStacks of 2 and a damageTakenMult of 0.2, a
    // hit of 100 passes 100 x 0.2 x 2 = 40 to each of the other two.
    const int linked = int(std::count_if(allLinkedEnemies.begin(), allLinkedEnemies.end(), [](const auto& e) { return bool(e); }));
    const float shared = damageSustained * damageTakenMult * float(std::min(linked, maxStacks));
    if (shared <= 0) return;
    // Iterates over a copy: Damage can destroy an enemy, and Unlink then erases from
    // allLinkedEnemies, which would invalidate the loop.
    std::vector<engine::Handle<EnemyScript>> others = allLinkedEnemies;
    for (const engine::Handle<EnemyScript>& each : others)
        if (EnemyScript* other = each.Get(); other && other != enemy && !other->IsDead)
            other->Damage({.amount = shared, .source = Source, .playSound = false});
}

void ActiveSkillSpiritLink::OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& /*source*/) { Unlink(enemy); }

// Only the loss of a ShareDamage effect matters, and an enemy that still carries another one stays
// linked.
void ActiveSkillSpiritLink::OnLinkEffectRemoved(EnemyScript* enemy, Effect* effect) {
    if (!enemy || !effect || effect->EffectType() != EffectType::ShareDamage) return;
    if (enemy->AttachedEffects().ContainsEffect(EffectType::ShareDamage)) return;
    Unlink(enemy);
}

// Also sweeps out entries whose enemy has gone without notice. A line goes as soon as either end
// does, and its object is destroyed before the record holding the handle is erased.
void ActiveSkillSpiritLink::Unlink(const EnemyScript* enemy) {
    std::erase_if(allLinkedEnemies, [enemy](const auto& each) { return !each || each.Get() == enemy; });
    std::erase_if(links_, [enemy](const Link& link) { return !link.enemy || link.enemy.Get() == enemy; });
    std::erase_if(lines_, [enemy](const Line& line) {
        const bool gone = !line.from || !line.to || line.from.Get() == enemy || line.to.Get() == enemy;
        if (gone)
            if (engine::LineRenderer* renderer = line.renderer.Get()) engine::Destroy(&renderer->gameObject());
        return gone;
    });
}

// Starts over instead of adding the missing lines, so the older lines fade in again as well. Each
// pair is met once because j starts after i: 4 enemies give 6 lines.
void ActiveSkillSpiritLink::RebuildLines() {
    for (Line& line : lines_)
        if (engine::LineRenderer* renderer = line.renderer.Get()) engine::Destroy(&renderer->gameObject());
    lines_.clear();
    if (!Owner) return;
    for (size_t i = 0; i < allLinkedEnemies.size(); ++i)
        for (size_t j = i + 1; j < allLinkedEnemies.size(); ++j) {
            engine::GameObject* shown = engine::Templates::Instantiate(shieldviews::SpiritLinkLinePath, &Owner->transform());
            auto* renderer = shown ? shown->GetComponent<engine::LineRenderer>() : nullptr;
            if (!renderer) continue;
            // The line hangs under the hero's transform but gets its points in world coordinates,
            // so the hero's own position must not be added to them.
            renderer->useWorldSpace = true;
            renderer->color = fadedOutLine;
            lines_.push_back({allLinkedEnemies[i], allLinkedEnemies[j], engine::Handle<engine::LineRenderer>(renderer)});
        }
}

// Setting the clock to 0 restarts the flash, even one still running; Update plays it from there.
void ActiveSkillSpiritLink::FlashLines(const EnemyScript* enemy) {
    for (Line& line : lines_)
        if (line.from.Get() == enemy || line.to.Get() == enemy) line.flash = 0;
}

int ActiveSkillSpiritLink::LiveLineCount() const {
    return int(std::count_if(lines_.begin(), lines_.end(), [](const Line& line) { return bool(line.renderer); }));
}

// Lines whose renderer or either enemy is gone are skipped here and left for Unlink or
// RebuildLines to remove.
void ActiveSkillSpiritLink::Update() {
    if (lines_.empty()) return;
    const float step = engine::Time::Current().DeltaTime();
    for (Line& line : lines_) {
        engine::LineRenderer* renderer = line.renderer.Get();
        const EnemyScript* from = line.from.Get();
        const EnemyScript* to = line.to.Get();
        if (!renderer || !from || !to) continue;
        const engine::Vec3 a = from->EnemyViewCenter() + ZVConst::ParticleSystemZOffset;
        const engine::Vec3 b = to->EnemyViewCenter() + ZVConst::ParticleSystemZOffset;
        renderer->points = {{a.x, a.y}, {b.x, b.y}};
        line.fadeIn += step;
        // Stops at FlashSeconds, which is also the starting value and means "not flashing", so a
        // new line fades in without a flash.
        line.flash = std::min(line.flash + step, FlashSeconds);
        const float flashT = line.flash / FlashSeconds;
        // fadeIn keeps growing, hence the clamp. The two colours differ in alpha only: 0.25 s
        // after it appeared a line is half opaque.
        engine::Color colour = Lerp(fadedOutLine, undamagedLine, std::clamp(line.fadeIn / waitDuration, 0.0f, 1.0f));
        // The flash fades from white to whatever colour the fade-in has reached. Halfway, at 0.25
        // s, the width is 0.4 + (0.05 - 0.4) x 0.5 = 0.225.
        if (flashT < 1) colour = Lerp(damagedLine, colour, flashT);
        renderer->color = colour;
        renderer->width = flashT < 1 ? damagedWidth + (undamagedWidth - damagedWidth) * flashT : undamagedWidth;
    }
}

// The last value is the most that one hit passes to another enemy, reached once "MaxStacks"
// enemies are linked: a share of 0.1 with 3 stacks gives 0.3.
std::string ActiveSkillSpiritLink::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int /*skillLevel*/,
                                                          const HeroData* /*heroData*/, const HeroScript* /*heroScript*/) {
    const float share = ZVTool::GetValueOrDefault("DamageTakenMult", cumulativeParams, 0.0f);
    const float stacks = float(ZVTool::GetValueOrDefault("MaxStacks", cumulativeParams, 0));
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillSpiritLink",
        FormatSkillValueForDisplay(float(ZVTool::GetValueOrDefault("TargetCount", cumulativeParams, 0)), true),
        FormatSkillValueAsPercentageForDisplay(share, true, 10),
        FormatSkillValueAsPercentageForDisplay(share * stacks, true, 10));
}
