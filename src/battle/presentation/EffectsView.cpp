/*
 * Shows a character's status effects as lasting particle effects and as a cycle of icons. Init
 * ties the view to a hero or an enemy, and from then on the character's delegates drive
 * EffectAdded and EffectRemoved. Both keep two separate counts: one per effect type for the shared
 * particle object, and one per icon string for the icon list. Update cross-fades the two icon
 * sprites by the game clock and sleeps while fewer than two icons are listed.
 */
#include "src/battle/controller/BattleLink.h"
#include "src/battle/effects/BuffListItem.h"
#include "src/battle/presentation/EffectsView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/HeroScript.h"

namespace {

/// Where a kind's lasting effect is placed.
enum class Place { Centre, CentreInFront, LaunchPoint };

// One row of the table below: the template of a kind's lasting effect and where it is spawned.
struct EffectPS {
    EffectType type;
    const char* path;
    Place place;
};

// A kind without a row has no lasting effect. Rows may share a template, as Acid and ArcherAcid
// do, but the objects are counted by type, so both can be present at once.
constexpr EffectPS kEffectPSs[] = {
    {EffectType::Comet, "ParticleSystem/Heroes/Skills/CometAura", Place::Centre},
    {EffectType::DodgeRangedAttacks, "ParticleSystem/Heroes/Skills/ActiveSkillHeightenedSenses/HeightenedSensesAura",
     Place::Centre},
    {EffectType::Enraged, "ParticleSystem/Enemies/BossEffects/EnragedEffect", Place::Centre},
    {EffectType::ExplosiveBall, "ParticleSystem/Heroes/Skills/ActiveSkillExplosiveBall/ExplodingBallSkill_Summon",
     Place::LaunchPoint},
    {EffectType::HuntersMark, "ParticleSystem/Heroes/Skills/PassiveSkillBountyMark/BountyMarkIndicator",
     Place::CentreInFront},
    {EffectType::LightningConductor, "ParticleSystem/Heroes/Skills/ActiveSkillLightningConductor/LightningConductorAura",
     Place::Centre},
    {EffectType::Plague, EffectsView::PlagueLingerPath, Place::CentreInFront},
    {EffectType::SplitShot, "ParticleSystem/Heroes/Skills/ActiveSkillSplitShot/SplitShot_Summon", Place::LaunchPoint},
    {EffectType::Taunted, "ParticleSystem/Enemies/Effect/TauntLooping", Place::CentreInFront},
    {EffectType::ArcherAcid, "ParticleSystem/Enemies/Effect/Acid", Place::CentreInFront},
    {EffectType::Acid, "ParticleSystem/Enemies/Effect/Acid", Place::CentreInFront},
    {EffectType::Burn, "ParticleSystem/Heroes/DamageEffects/OnFireBurningLinger", Place::CentreInFront},
    {EffectType::ArcherChilled, "ParticleSystem/Enemies/Effect/Chilled", Place::CentreInFront},
    {EffectType::Chilled, "ParticleSystem/Enemies/Effect/Chilled", Place::CentreInFront},
    {EffectType::MoltenBurn, "ParticleSystem/Heroes/Skills/ActiveSkillMoltenRain/EnemyFireLinger",
     Place::CentreInFront},
    {EffectType::Poison, "ParticleSystem/Enemies/Effect/Poison", Place::CentreInFront},
};

std::string IconSprite(const std::string& icon) { return BuffListItem::IconSprite(icon); }

const EffectPS* FindEffectPS(EffectType type) {
    for (const EffectPS& entry : kEffectPSs)
        if (entry.type == type) return &entry;
    return nullptr;
}

// Added to the centre for CentreInFront: a centre at (2, 3, 0) spawns the effect at (2, 3, -15).
constexpr engine::Vec3 kParticleSystemZOffset{0, 0, -15};
// The same white as kWhite with alpha 0, so a fade between them changes only the transparency.
constexpr engine::Color kClearWhite{1, 1, 1, 0};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr float kIconSize = 0.45f;
/// Above the character's own sprites and the enemy overlay's bar.
constexpr int kIconSortingOrder = 12;

}  // namespace

// ---- BaseEffectPSScript --------------------------------------------------------------------

void BaseEffectPSScript::Init(Effect* effect) { effect_ = engine::Handle<Effect>(effect); }

// The engine:: prefix is needed: inside this class a bare Destroy means this method.
void BaseEffectPSScript::Destroy() { engine::Destroy(&gameObject()); }

// ---- EffectsView ---------------------------------------------------------------------------

std::string EffectsView::EffectPSPath(EffectType type) {
    const EffectPS* entry = FindEffectPS(type);
    return entry ? entry->path : std::string();
}

void EffectsView::Init(HeroScript& hero) {
    isHero_ = true;
    // The lambda holds a handle instead of a pointer, so once the hero is gone it returns the
    // origin. It is set before Listen because SpawnEffectPS calls it without a check.
    engine::Handle<HeroScript> owner(&hero);
    getViewCenter_ = [owner] { return owner ? owner->Position() : engine::Vec3{}; };
    Listen(hero);
}

void EffectsView::Init(EnemyScript& enemy) {
    // The smaller side sets the scale, so a 2 by 3 enemy gets effects at scale 2. A hero keeps the
    // default of 1.
    psScale_ = float(std::min(enemy.Width(), enemy.Height()));
    engine::Handle<EnemyScript> owner(&enemy);
    getViewCenter_ = [owner] { return owner ? owner->EnemyViewCenter() : engine::Vec3{}; };
    Listen(enemy);
}

// The last step of both Init methods. With no icon listed yet, both icon sprites end up hidden.
void EffectsView::Listen(IEffectable& target) {
    owner_ = target.gameObject().handle();
    added_ = target.EffectAddedDelegate().Subscribe([this](Effect* effect) { EffectAdded(effect); });
    removed_ = target.EffectRemovedDelegate().Subscribe([this](Effect* effect) { EffectRemoved(effect); });
    SetIconsShown(false);
    if (engine::SpriteRenderer* next = nextEffect.Get()) next->color = kClearWhite;
    UpdateEffectIcon();
}

int EffectsView::effectPSCount(EffectType type) const {
    auto it = effectPSCounts_.find(type);
    return it == effectPSCounts_.end() ? 0 : it->second;
}

engine::GameObject* EffectsView::effectPS(EffectType type) const {
    auto it = effectPSGOs_.find(type);
    return it == effectPSGOs_.end() ? nullptr : it->second.Get();
}

void EffectsView::EffectAdded(Effect* effect) {
    if (!effect) return;
    const EffectType type = effect->EffectType();
    // The first effect of a kind spawns the object and later ones only raise the count. A failed
    // spawn leaves the count at 0, so the next effect of the kind tries again.
    if (effectPSCount(type) > 0 || SpawnEffectPS(*effect)) ++effectPSCounts_[type];

    // Checked after the particle effect is handled, so a buff whose icon is hidden can still bring
    // its lasting effect.
    const bool hiddenBuff = isHero_ && effect->IsBuff() && !ServerVarsModel::ShowHeroEffectBuffIcons;
    if (hiddenBuff || !effect->ShowViewIcon) return;
    const std::string icon = effect->GetIconString();
    auto listed = std::ranges::find(effectIconStrings_, icon, &std::pair<std::string, int>::first);
    // A repeated icon only raises its count; the list and the icon on show stay as they are.
    if (listed != effectIconStrings_.end()) {
        ++listed->second;
        return;
    }
    effectIconStrings_.emplace_back(icon, 1);
    // Update puts itself to sleep with fewer than two icons, so the second one has to wake it or
    // the cycle would never start.
    if (effectIconStrings_.size() >= 2) SetHookAwake(engine::FrameHook::Update, true);
    UpdateEffectIcon();
}

// Returns false, and so leaves the kind uncounted, when it has no row, the owner is gone, the
// template is missing or the spawn gives nothing.
bool EffectsView::SpawnEffectPS(Effect& effect) {
    const EffectPS* entry = FindEffectPS(effect.EffectType());
    engine::GameObject* owner = owner_.Get();
    if (!entry || !owner || !engine::Templates::Expect(entry->path)) return false;
    engine::Vec3 at = getViewCenter_();
    if (entry->place == Place::CentreInFront) at = at + kParticleSystemZOffset;
    // Without a firing script or launcher the effect stays at the view centre.
    if (entry->place == Place::LaunchPoint)
        if (FiringScript* firing = FiringScript::Of(*this); firing && firing->launcherGO)
            at = firing->launcherGO->transform().Position();
    engine::GameObject* ps = CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                                              entry->path, at, 0, {}, psScale_,
                                                                              psScale_, &owner->transform());
    if (!ps) return false;
    if (auto* script = ps->GetComponent<BaseEffectPSScript>()) script->Init(&effect);
    // Filed by type, so that DecrementEffectPSCount can find the object when the last effect of
    // the kind goes.
    effectPSGOs_[effect.EffectType()] = ps->handle();
    return true;
}

void EffectsView::EffectRemoved(Effect* effect) {
    if (!effect) return;
    const std::string icon = effect->GetIconString();
    auto listed = std::ranges::find(effectIconStrings_, icon, &std::pair<std::string, int>::first);
    // An icon leaves the list only with its last effect: a count of 2 drops to 1 and stays, 1
    // drops to 0 and is erased. The erase can leave the current index past the end, which
    // UpdateEffectIcon corrects.
    if (listed != effectIconStrings_.end() && --listed->second < 1) effectIconStrings_.erase(listed);
    UpdateEffectIcon();
    DecrementEffectPSCount(effect->EffectType());
}

void EffectsView::DecrementEffectPSCount(EffectType type) {
    auto count = effectPSCounts_.find(type);
    // Goes on only when the count falls from 1 to 0. A kind that was never spawned, or is already
    // at 0, is left alone, so the count can't become negative.
    if (count == effectPSCounts_.end() || count->second <= 0 || --count->second > 0) return;
    auto found = effectPSGOs_.find(type);
    if (found == effectPSGOs_.end()) return;
    // The object may already be gone; its entry is erased either way. One with a
    // BaseEffectPSScript ends through the virtual Destroy, so a derived script can take its own
    // way out.
    if (engine::GameObject* ps = found->second.Get()) {
        if (auto* script = ps->GetComponent<BaseEffectPSScript>())
            script->Destroy();
        else
            engine::Destroy(ps);
    }
    effectPSGOs_.erase(found);
}

void EffectsView::SetIconsShown(bool shown) {
    for (engine::SpriteRenderer* sprite : {currentlyDisplayedEffect.Get(), nextEffect.Get()})
        if (sprite) sprite->gameObject().SetActive(shown);
}

void EffectsView::UpdateEffectIcon() {
    const int n = int(effectIconStrings_.size());
    SetIconsShown(n > 0);
    if (n == 0) return;
    // Covers both an index that has just run past the end and a list that has become shorter.
    if (currentSpriteIndex_ >= n) currentSpriteIndex_ = 0;
    engine::SpriteRenderer* shown = currentlyDisplayedEffect.Get();
    engine::SpriteRenderer* next = nextEffect.Get();
    if (shown) {
        shown->SetSprite(spriteCollection, IconSprite(effectIconStrings_[size_t(currentSpriteIndex_)].first));
        shown->color = kWhite;
    }
    if (next) {
        // The remainder wraps the last icon to the first: with 3 icons and index 2, the next is 0.
        // With a single icon both sprites get the same one.
        next->SetSprite(spriteCollection, IconSprite(effectIconStrings_[size_t((currentSpriteIndex_ + 1) % n)].first));
        next->color = kClearWhite;
    }
}

void EffectsView::Update() {
    // The place in the 2 s cycle comes from the game clock, not from a timer of this view: at 5.3
    // s it is 1.3. The clamp catches rounding at the ends of the range.
    const double time = engine::Time::Current().GameTime();
    const float currentTime =
        std::clamp(float(time - totalDuration * std::floor(time / totalDuration)), 0.0f, totalDuration);
    // One icon or none shows still: nothing to cycle until a second one comes.
    if (effectIconStrings_.size() < 2) {
        SetHookAwake(engine::FrameHook::Update, false);
        return;
    }
    // Arms the one switch of this cycle, during its first 0.1 s.
    if (currentTime < bufferDuration) firstSwitch_ = true;
    // The fade runs from 1.0 to 1.9 s, and the divisor is that length, 0.9. At 1.45 s t is 0.5 and
    // both icons are half transparent; near 1.9 s the next one is almost opaque.
    if (currentTime > displayDuration && currentTime < totalDuration - bufferDuration) {
        const float t = (currentTime - displayDuration) / (fadeDuration - bufferDuration);
        if (engine::SpriteRenderer* shown = currentlyDisplayedEffect.Get()) shown->color = {1, 1, 1, 1 - t};
        if (engine::SpriteRenderer* next = nextEffect.Get()) next->color = {1, 1, 1, t};
        return;
    }
    // Several frames can fall in the last 0.1 s, and firstSwitch_ lets only one of them advance
    // the index. By then the next icon has faded in, so making it the current one at full alpha
    // shows no jump.
    if (currentTime > totalDuration - bufferDuration && firstSwitch_) {
        ++currentSpriteIndex_;
        UpdateEffectIcon();
        firstSwitch_ = false;
    }
}

// Only builds the view and its sprites; one of the Init methods has to follow to tie it to a
// character.
EffectsView* AddEffectIcons(engine::GameObject& holder) {
    auto* view = holder.AddComponent<EffectsView>();
    auto icon = [&holder](const char* name, int order) {
        engine::GameObject* object = engine::GameObject::Create(name, &holder.transform());
        auto* sprite = object->AddComponent<engine::SpriteRenderer>();
        sprite->size = {kIconSize, kIconSize};
        sprite->sortingOrder = order;
        return engine::Handle<engine::SpriteRenderer>(sprite);
    };
    view->currentlyDisplayedEffect = icon("CurrentEffect", kIconSortingOrder);
    // One sorting order above the current icon, 13 against 12, so the two overlapping sprites have
    // a fixed drawing order during the fade.
    view->nextEffect = icon("NextEffect", kIconSortingOrder + 1);
    return view;
}
