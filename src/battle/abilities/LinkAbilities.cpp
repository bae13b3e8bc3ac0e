/*
 * Keeps enemies bound to a linker through three things that share one index: the enemy list, the
 * buff list and the visual slots. A renewal ends the old links, picks and tags new enemies, then
 * plays an animation whose callback lays the buffs. Battle and effect events end links early or
 * start a renewal. The dark variant changes only who is picked, which tags are put on and how it
 * looks. The throw ability holds no list of its own but reads the dark link's, so the link must
 * have been renewed before there is anything to throw.
 */
#include "src/battle/abilities/LinkAbilities.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/AnimationCallbacks.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/LinkVisuals.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/TweenHelpers.h"
#include "src/model/BonusType.h"
#include "src/model/ServerVarsModel.h"

void RegisterLinkAbilityClasses() {
    EnemyAbility::RegisterClass<LinkInvincibleAbility>();
    EnemyAbility::RegisterClass<LinkInvincibleDarkAbility>();
    EnemyAbility::RegisterClass<LinkInvincibleDarkThrowAbility>();
}

namespace {

const std::string kInfoPrefix = "ENEMY_ABILITY_INFO_";
constexpr std::string_view kMagicIcon = "iconCoreEnemySkillMagicAbility";
constexpr float kThrowShakeMagnitude = 0.025f;
constexpr float kDeathVisualsLifetime = 2;

bool InRowZero(const EnemyScript& enemy) { return enemy.BoardPosition().Row() == 0; }

using AbilityCallbacks::OnceOnly;

}  // namespace

// ---- link -------------------------------------------------------------------------------------

void LinkInvincibleAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAbility::Init(owner, parameters);
    preferredTag = GetValueOrDefault("PreferredTag", std::string());
    damageTakenMult = GetValueOrDefault("DamageTakenMult", 1.0f);
    maxTargets = GetValueOrDefault("MaxTargets", 1);
    // Copies damageTakenMult, so it must be built after that field is read; a later change to the
    // field does not reach the buffs.
    damageTakenMultParams = engine::Dictionary{
        {std::string(BuffEffectScript::BonusTypeKey), ZVTool::GetEnumString(BonusType::DamageTakenMult)},
        {std::string(BuffEffectScript::AmountKey), damageTakenMult},
        {std::string(Effect::DisableCooldownOnFirstTurnKey), true}};
    // MakeFilter and Look are virtual, so this one Init sets up the dark variant too, with its own
    // filter and look.
    targetFilter = MakeFilter();
    if (CoreGameController* battle = BattleLink::Of(*this))
        subscriptions_.push_back(
            battle->Events().OnEnemyDestroyed.Subscribe([this](EnemyScript* enemy, const CoreGameController::SourcePtr&) {
                ClearLink(enemy);
            }));
    // Without an owner there are no visuals and no effect listeners, which is why later code tests
    // visuals_.Get() before using it. A negative MaxTargets gives zero slots here and zero passes
    // in Activate's loop.
    if (!owner) return;
    visuals_ = engine::Handle<LinkVisuals>(LinkVisuals::AddTo(*owner, Look(), std::max(maxTargets, 0)));
    subscriptions_.push_back(owner->EffectAddedDelegate().Subscribe([this](Effect* effect) { OnOwnerEffectAdded(effect); }));
    subscriptions_.push_back(
        owner->EffectRemovedDelegate().Subscribe([this](Effect* effect) { OnOwnerEffectRemoved(effect); }));
}

const LinkLook& LinkInvincibleAbility::Look() const { return LinkVisuals::Bright; }

// LinkedTag among the excluded tags is what lets Activate pick several enemies in a row. Without
// it the same enemy would still be a candidate on the next pass. An override has to exclude it as
// well.
TargetFilter LinkInvincibleAbility::MakeFilter() const {
    return TargetFilter({}, {"NonEssential", "Intangible", std::string(LinkedTag), "Linker", "Skeleton", "Pawn"});
}

std::vector<EnemyScript*> LinkInvincibleAbility::Candidates() const {
    std::vector<EnemyScript*> candidates = Targeting::GetEnemies(BattleLink::Of(*this), &targetFilter, false);
    // The filter works on tags, so the dead and the linker itself are taken out here. Both
    // selection methods can then read their candidates without null checks.
    std::erase_if(candidates, [this](const EnemyScript* enemy) { return !enemy || enemy->IsDead || enemy == Owner; });
    return candidates;
}

EnemyScript* LinkInvincibleAbility::DrawOne(const std::vector<EnemyScript*>& pool) {
    if (pool.empty()) return nullptr;
    // Relies on the integer Range leaving out its upper bound: a pool of 3 gives index 0, 1 or 2.
    // The empty pool is turned away first because it has no valid index.
    return pool[size_t(engine::Engine::Current().gameplayRandom().Range(0, int(pool.size())))];
}

// Sorts by HP, then row, narrows to the preferred tag, and draws among those level with the first.
// With HP 30 in row 2, HP 10 in row 3 and two with HP 10 in row 1, one of the last two is drawn.
// If only the HP 30 enemy has the preferred tag, it is chosen instead.
EnemyScript* LinkInvincibleAbility::SelectLinkEnemy() const {
    std::vector<EnemyScript*> candidates = Candidates();
    std::stable_sort(candidates.begin(), candidates.end(), [](const EnemyScript* a, const EnemyScript* b) {
        // HP is compared exactly here and approximately only when ties are gathered. A tolerance
        // inside the comparator would not be transitive, and the sort needs a consistent order.
        if (a->CurrentHP() != b->CurrentHP()) return a->CurrentHP() < b->CurrentHP();
        return a->BoardPosition().Row() < b->BoardPosition().Row();
    });
    if (candidates.empty()) return nullptr;
    // The narrowing is skipped when nobody has the tag. Otherwise it would empty the list and
    // front() below would have nothing to read. Erasing keeps the order, so the front is still the
    // lowest HP.
    if (!preferredTag.empty() && std::any_of(candidates.begin(), candidates.end(), [this](const EnemyScript* enemy) {
            return enemy->HasAnyTag({preferredTag});
        }))
        std::erase_if(candidates, [this](const EnemyScript* enemy) { return !enemy->HasAnyTag({preferredTag}); });
    const EnemyScript* reference = candidates.front();
    std::vector<EnemyScript*> ties;
    for (EnemyScript* enemy : candidates)
        if (engine::Approximately(enemy->CurrentHP(), reference->CurrentHP()) &&
            enemy->BoardPosition().Row() == reference->BoardPosition().Row())
            ties.push_back(enemy);
    return DrawOne(ties);
}

void LinkInvincibleAbility::Activate() {
    if (!Owner || Owner->IsDead) {
        // Nothing renews and no cooldown restarts, but whoever waits hears the end.
        CallCompleteDelegate();
        return;
    }
    CallActivateDelegate();
    // The links must end before the lists are cleared, since Deactivate finds each enemy's buff
    // through its index in them.
    for (EnemyScript* enemy : LinkedEnemies()) ClearLink(enemy);
    // Slots of enemies gone since the last renewal are hidden too.
    if (LinkVisuals* visuals = visuals_.Get()) visuals->HideAll();
    linkedEnemies.clear();
    linkEffects.clear();
    // Tested after the old links have ended, so a linker in row 0 loses its links and gets no new
    // ones.
    if (InRowZero(*Owner)) {
        Complete();
        return;
    }
    // Each pick is tagged at once, so the next one never returns it again.
    for (int k = 0; k < maxTargets; ++k) {
        // Running out of candidates is normal: with MaxTargets 3 and two candidates, two links are
        // made and the loop stops.
        EnemyScript* chosen = SelectLinkEnemy();
        if (!chosen) break;
        for (const std::string& tag : LinkTags()) chosen->AddTag(tag, Source);
        linkedEnemies.emplace_back(chosen);
    }
    if (linkedEnemies.empty()) {
        Complete();
        return;
    }
    // From here on the battle waits for this handle, so the callbacks below call it even when the
    // ability or its owner is gone by then.
    CoreGameController::WaitHandle wait = Owner->Wait();
    const engine::Handle<LinkInvincibleAbility> self(this);
    using PlayType = EnemyScript::PlayType;
    // A renewal that comes while this one animates replaces it: this one lays no buffs.
    const int renewal = ++renewal_;
    Owner->PlayAnimation("LinkStart", PlayType::PlayOnce, 0, -1, true, 1, OnceOnly([self, wait, renewal] {
        LinkInvincibleAbility* ability = self.Get();
        if (!ability || !ability->Owner) {
            if (wait) wait();
            return;
        }
        // If renewal 2 starts while renewal 1 still plays LinkStart, renewal_ is 2 when the first
        // callback runs. It then skips the buffs, but still goes on to LinkEnd and releases the
        // wait it took itself.
        if (renewal == ability->renewal_) ability->LinkChosen();
        ability->Owner->PlayAnimation("LinkEnd", PlayType::PlayOnce, 0, -1, true, 1, OnceOnly([self, wait] {
            LinkInvincibleAbility* done = self.Get();
            if (done && done->Owner) done->Owner->PlayAnimation("Idle", PlayType::Loop);
            if (wait) wait();
            if (done) done->Complete();
        }));
    }));
}

// Runs when LinkStart ends, so an enemy chosen in Activate, or the linker, may have died since and
// is tested again. Slot i of the visuals, linkedEnemies[i] and linkEffects[i] all belong to the
// same link, and Deactivate depends on that.
void LinkInvincibleAbility::LinkChosen() {
    for (size_t i = 0; i < linkedEnemies.size(); ++i) {
        EnemyScript* enemy = linkedEnemies[i].Get();
        Effect* buff = nullptr;
        if (enemy && !enemy->IsDead && Owner && !Owner->IsDead) {
            // The link's sound plays with its visuals.
            if (LinkVisuals* visuals = visuals_.Get()) visuals->Show(i, enemy);
            // Each buff gets its own copy of the parameters. It lasts one turn and goes with its
            // source, so a link that is not renewed runs out by itself.
            buff = Effect::CreateEffect<BuffEffectScript>(
                {.target = enemy,
                 .source = Source,
                 .duration = 1,
                 .removeOnSourceKilled = true,
                 .parameters = std::make_shared<engine::Dictionary>(damageTakenMultParams)});
        }
        // Kept in step with the enemies, a missing buff too.
        linkEffects.emplace_back(buff);
    }
}

// Enemies that are gone stay in the result as null, so callers must test each entry; ClearLink and
// IsThrowable both do.
std::vector<EnemyScript*> LinkInvincibleAbility::LinkedEnemies() const {
    std::vector<EnemyScript*> enemies;
    for (const engine::Handle<EnemyScript>& enemy : linkedEnemies) enemies.push_back(enemy.Get());
    return enemies;
}

void LinkInvincibleAbility::ClearLink(EnemyScript* enemy) {
    if (!enemy) return;
    for (size_t i = 0; i < linkedEnemies.size(); ++i)
        if (linkedEnemies[i] == enemy) {
            // The first match is enough, because a tagged enemy is not picked a second time in the
            // same renewal. The entry stays in the list, so the indices of the other links do not
            // shift.
            Deactivate(i, enemy);
            return;
        }
}

void LinkInvincibleAbility::Deactivate(size_t index, EnemyScript* linkedEnemy) {
    if (!linkedEnemy) return;
    // Removed with the same Source that Activate added them with.
    for (const std::string& tag : LinkTags()) linkedEnemy->RemoveTag(tag, Source);
    if (LinkVisuals* visuals = visuals_.Get()) visuals->Hide(index);
    // While LinkStart plays, the enemies are tagged but linkEffects is still empty. Ending a link
    // at that point takes off tags and visuals only.
    if (index >= linkEffects.size()) return;
    Effect* buff = linkEffects[index].Get();
    if (!buff || buff->IsDestroyRequested()) return;
    // The buff may have run out or been taken off already, so it is removed only while the enemy
    // still lists it.
    const std::vector<Effect*> attached = linkedEnemy->AttachedEffects().GetAllEffects();
    if (std::find(attached.begin(), attached.end(), buff) != attached.end()) linkedEnemy->RemoveEffect(buff, false);
}

void LinkInvincibleAbility::DeactivateAll() {
    for (size_t i = 0; i < linkedEnemies.size(); ++i) Deactivate(i, linkedEnemies[i].Get());
}

void LinkInvincibleAbility::OnOwnerEffectAdded(Effect* effect) {
    if (!effect || !::StatusEffects::IsStunOrSilenceEffect(effect->EffectType())) return;
    for (EnemyScript* enemy : LinkedEnemies()) ClearLink(enemy);
}

// A renewal rather than a restoration: Activate chooses afresh, so other enemies may be linked
// than before.
void LinkInvincibleAbility::OnOwnerEffectRemoved(Effect* effect) {
    if (!effect || !::StatusEffects::IsStunOrSilenceEffect(effect->EffectType()) || !Owner) return;
    // With a stun and a silence both on the linker, the end of the stun stops here, and the end of
    // the silence brings the links back.
    if (Owner->StatusEffects().IsStunned() || Owner->StatusEffects().IsSilenced()) return;
    Activate();
}

// Shows the reduction, not the multiplier: a DamageTakenMult of 0 reads as 100%, 0.25 as 75%.
std::vector<AbilityDisplayInfo> LinkInvincibleAbility::GetAbilityDisplayInfos() const {
    const std::string text = LocalizationModel::GetFormattedString(
        kInfoPrefix + GetClassName() + "1", FormatSkillValueForDisplay(float(maxTargets), true),
        FormatSkillValueAsPercentageForDisplay(1 - damageTakenMult, true, 10));
    return {AbilityDisplayInfo::Make(std::string(kMagicIcon), text, false, 0)};
}

// ---- dark link --------------------------------------------------------------------------------

const LinkLook& LinkInvincibleDarkAbility::Look() const { return LinkVisuals::Dark; }

TargetFilter LinkInvincibleDarkAbility::MakeFilter() const {
    return TargetFilter({"Pawn"}, {"Intangible", std::string(LinkedTag), "Linker"});
}

std::vector<std::string> LinkInvincibleDarkAbility::LinkTags() const {
    return {std::string(LinkedTag), std::string(NoSelfDestructTag)};
}

// Narrows the candidates test by test, so an earlier test outweighs a later one. Take open-column
// pawns in rows 0, 2 and 3, and a blocked pawn in row 1 with the preferred tag. The blocked one
// drops out first, then row 0. The preferred tag now matches nobody and changes nothing, and the
// row 2 pawn is chosen.
EnemyScript* LinkInvincibleDarkAbility::SelectLinkEnemy() const {
    std::vector<EnemyScript*> candidates = Candidates();
    std::stable_sort(candidates.begin(), candidates.end(), [](const EnemyScript* a, const EnemyScript* b) {
        return a->BoardPosition().Row() < b->BoardPosition().Row();
    });
    if (candidates.empty()) return nullptr;
    // A test that no candidate passes is ignored, so the list never becomes empty and front()
    // below stays valid.
    auto keepIfAny = [&candidates](auto&& test) {
        if (std::any_of(candidates.begin(), candidates.end(), test))
            std::erase_if(candidates, [&test](EnemyScript* enemy) { return !test(enemy); });
    };
    keepIfAny([](EnemyScript* enemy) { return Targeting::IsColumnOpenBelowEnemy(enemy); });
    keepIfAny([](EnemyScript* enemy) { return enemy->BoardPosition().Row() > 0; });
    if (!preferredTag.empty()) keepIfAny([this](EnemyScript* enemy) { return enemy->HasAnyTag({preferredTag}); });
    // The list was sorted by row and erasing keeps that order, so the front holds the lowest row
    // left.
    const int lowestRow = candidates.front()->BoardPosition().Row();
    std::erase_if(candidates, [lowestRow](EnemyScript* enemy) { return enemy->BoardPosition().Row() != lowestRow; });
    return DrawOne(candidates);
}

// ---- dark link throw --------------------------------------------------------------------------

void LinkInvincibleDarkThrowAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    MeleeAttackAbility::Init(owner, parameters);
    throwDamageMult = GetValueOrDefault("ThrowDamageMult", 1.0f);
}

// Asked twice for each throw: in Activate to see whether there is anything to do, and again when
// LinkStart ends, as the board can change in between.
bool LinkInvincibleDarkThrowAbility::IsThrowable(const EnemyScript* enemy) {
    return enemy && !enemy->IsDead && Targeting::IsColumnOpenBelowEnemy(enemy);
}

LinkInvincibleDarkAbility* LinkInvincibleDarkThrowAbility::DarkLink() const {
    if (!Owner) return nullptr;
    for (const auto& [trigger, ability] : Owner->AllAbilities())
        if (auto* link = dynamic_cast<LinkInvincibleDarkAbility*>(ability)) return link;
    return nullptr;
}

// Being able to act in row 0 overrides the cooldown. Activate makes the same test first, so an
// activation let through that way is the melee strike and not a throw.
bool LinkInvincibleDarkThrowAbility::CanActivate() {
    return Owner && (CooldownTimer() <= 0 || Owner->CanActivateRowZero());
}

void LinkInvincibleDarkThrowAbility::Activate() {
    if (!Owner || Owner->IsDead) {
        CallCompleteDelegate();
        return;
    }
    if (Owner->CanActivateRowZero()) {
        MeleeAttackAbility::Activate();
        return;
    }
    // A dead hero is never the target: the query offers living heroes only.
    auto* target = dynamic_cast<HeroScript*>(
        Targeting::GetClosestHero(BattleLink::Of(*this), Owner->transform().Position(), Source));
    LinkInvincibleDarkAbility* link = DarkLink();
    std::vector<EnemyScript*> throwable;
    if (link)
        for (EnemyScript* pawn : link->LinkedEnemies())
            if (IsThrowable(pawn)) throwable.push_back(pawn);
    if (!target || target->IsDead() || throwable.empty()) {
        // Nothing to throw at or with: no cooldown restarts, and the wait ends.
        CallCompleteDelegate();
        return;
    }
    CallActivateDelegate();
    CoreGameController::WaitHandle wait = Owner->Wait();
    // Hit animations stay off until the LinkEnd callback turns them on again, so a blow does not
    // cut into the throw's animations.
    Owner->AllowHitAnimation = false;
    const engine::Handle<LinkInvincibleDarkThrowAbility> self(this);
    const engine::Handle<HeroScript> hero(target);
    // A random delay before the animation, so that several throwers acting together do not move in
    // step. The wait is already held, so the battle does not run on during it.
    const float stagger = engine::Engine::Current().gameplayRandom().Range(0.0f, ServerVarsModel::EnemyAttackDuration);
    Invoke(
        [self, hero, wait] {
            LinkInvincibleDarkThrowAbility* ability = self.Get();
            if (!ability || !ability->Owner) {
                if (wait) wait();
                return;
            }
            using PlayType = EnemyScript::PlayType;
            ability->Owner->PlayAnimation("LinkStart", PlayType::PlayOnce, 0, -1, true, 1, OnceOnly([self, hero, wait] {
                LinkInvincibleDarkThrowAbility* thrower = self.Get();
                if (!thrower || !thrower->Owner) {
                    if (wait) wait();
                    return;
                }
                // The link and its pawns are read again here instead of being carried over from
                // Activate, because some may have died or been blocked during the delay and
                // LinkStart. Each throw takes a wait of its own, so the battle also waits for
                // pawns still falling after LinkEnd has completed the ability.
                if (LinkInvincibleDarkAbility* link = thrower->DarkLink())
                    for (EnemyScript* pawn : link->LinkedEnemies())
                        if (IsThrowable(pawn)) thrower->Throw(pawn, hero, thrower->Owner->Wait());
                thrower->Owner->PlayAnimation("LinkEnd", PlayType::PlayOnce, 0, -1, true, 1, OnceOnly([self, wait] {
                    LinkInvincibleDarkThrowAbility* done = self.Get();
                    if (done && done->Owner) {
                        done->Owner->PlayAnimation("Idle", PlayType::Loop);
                        done->Owner->AllowHitAnimation = true;
                    }
                    if (wait) wait();
                    if (done) done->Complete();
                }));
            }));
        },
        stagger);
}

void LinkInvincibleDarkThrowAbility::Throw(EnemyScript* pawn, engine::Handle<HeroScript> target,
                                           std::function<void()> onLanded) {
    HeroScript* hero = target.Get();
    // The hero can be gone by the time LinkStart ends. The pawn then stays where it is, but its
    // wait must still be released.
    if (!pawn || !hero) {
        if (onLanded) onLanded();
        return;
    }
    const engine::Vec3 from = pawn->transform().Position();
    // Only the height comes from the hero; the pawn falls straight down its own column. A fall of
    // 8 units takes 8 x 0.075 = 0.6 seconds.
    const engine::Vec3 to{from.x, hero->transform().Position().y, from.z};
    const float fallTime = std::abs(from.y - to.y) * FallTimePerUnit;
    pawn->Shake(std::nullopt, fallTime, kThrowShakeMagnitude, false);
    AudioManager::PlayOneSound(SoundEnum::EnemiesMoveDown);
    pawn->ShowHPText(false);
    const engine::Handle<LinkInvincibleDarkThrowAbility> self(this);
    const engine::Handle<EnemyScript> thrown(pawn);
    ZVTool::MoveTo(&pawn->gameObject(), to, fallTime, engine::Ease::InQuad, {}, [self, thrown, target, onLanded] {
        LinkInvincibleDarkThrowAbility* ability = self.Get();
        EnemyScript* landed = thrown.Get();
        // A pawn that died during its fall deals no damage and is not killed a second time.
        if (ability && landed && !landed->IsDead) {
            HeroScript* hero = target.Get();
            // The hero's column is worked out at landing, so a hero who has moved since the throw
            // is judged by the new place. With the hero in column 2, a pawn from column 2 strikes
            // and one from column 4 only dies. A self-destruct damage of 40 with a multiplier of
            // 1.5 deals 60.
            CoreGameController* battle = BattleLink::Of(*ability);
            // A hero that fell during the throw is struck no more.
            if (hero && !hero->IsDead() &&
                SkillUtils::GetClosestColumn(battle, hero->transform().Position().x) == landed->BoardPosition().Column())
                hero->Damage({.amount = ability->throwDamageMult *
                                        landed->GetDamageFromFormulas(landed->EnemyBaseInfo().DestructMult()),
                              .source = ability->Source,
                              .ignoreEvasion = true});
            // Set before Kill, so whatever reacts to the death already sees it as the pawn's own
            // doing.
            landed->IsSelfKilled = true;
            // Read before Kill, as the pawn may no longer be usable afterwards.
            const engine::Vec3 at = landed->transform().Position();
            landed->Kill(ability->Source);
            CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*ability),
                                                             ability->deathVisuals, at, kDeathVisualsLifetime);
        }
        // Outside the test above, so the wait ends even when the ability or the pawn has gone.
        if (onLanded) onLanded();
    });
}

// The second row shows only the bonus over normal self-destruct damage: a multiplier of 1.5 reads
// as 50%. The melee rows follow the ability's own two.
std::vector<AbilityDisplayInfo> LinkInvincibleDarkThrowAbility::GetAbilityDisplayInfos() const {
    const std::string id = kInfoPrefix + GetClassName();
    std::vector<AbilityDisplayInfo> rows = {
        AbilityDisplayInfo::Make(std::string(kMagicIcon), LocalizationModel::GetLocalizedString(id + "1"), false, 0),
        AbilityDisplayInfo::Make(std::string(kMagicIcon),
                                 LocalizationModel::GetFormattedString(
                                     id + "2", FormatSkillValueAsPercentageForDisplay(throwDamageMult - 1, true, 10)),
                                 false, 0)};
    for (AbilityDisplayInfo& row : MeleeAttackAbility::GetAbilityDisplayInfos()) rows.push_back(std::move(row));
    return rows;
}
