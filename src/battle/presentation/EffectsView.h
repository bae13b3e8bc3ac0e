#pragma once
// The effects shown over one battle character (a hero or an enemy). It listens to the
// character's effect container: an added effect may bring a lasting particle effect of its
// kind (one per kind, shared by every effect of the kind, ended with the last of them), and
// its icon joins a list that the view shows one icon at a time, cross-fading to the next every
// two seconds of game time (every view in step, since all share the clock).

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "src/model/EffectType.h"

class Effect;
class EnemyScript;
class HeroScript;
class IEffectable;

/// The base of a particle effect that shows a status effect on a character: the effects
/// view hands it the effect after spawning it, and ends it through Destroy.
class BaseEffectPSScript : public engine::Component {
public:
    virtual void Init(Effect* effect);
    /// Ends the effect object; a derived one may end itself its own way.
    virtual void Destroy();
    Effect* effect() const { return effect_.Get(); }

protected:
    void OnDestroy() override { Cleanup(); }
    /// Runs when the object goes; nothing in the base.
    virtual void Cleanup() {}

private:
    engine::Handle<Effect> effect_;
};

class EffectsView : public engine::Component {
public:
    static constexpr float totalDuration = 2.0f;    ///< seconds per icon cycle
    static constexpr float displayDuration = 1.0f;  ///< seconds an icon shows alone
    static constexpr float fadeDuration = 1.0f;     ///< the cross-fade window plus the buffer
    static constexpr float bufferDuration = 0.1f;   ///< quiet time at the ends of the cycle
    static constexpr const char* spriteCollection = "EffectIcons";
    static constexpr const char* spritePrefix = "effectIcon";
    /// The icon shown for an icon string without its own sprite.
    static constexpr const char* defaultIcon = "Default";
    /// The plague's lasting look on an infected enemy.
    static constexpr const char* PlagueLingerPath = "ParticleSystem/Heroes/Skills/ActiveSkillPlague/PlagueLinger";

    /// The two icon sprites, set by AddEffectIcons.
    engine::Handle<engine::SpriteRenderer> currentlyDisplayedEffect;
    engine::Handle<engine::SpriteRenderer> nextEffect;

    /// Listens to `hero`'s effects; lasting effects hang on the hero at its position.
    void Init(HeroScript& hero);
    /// Listens to `enemy`'s effects; lasting effects at its view centre, scaled by its smaller side.
    void Init(EnemyScript& enemy);

    void EffectAdded(Effect* effect);
    void EffectRemoved(Effect* effect);
    /// Shows the icon at the current index and the next one (transparent) behind it; an icon
    /// string without a sprite shows the default icon.
    void UpdateEffectIcon();

    /// The icons cycled through, in the order of first addition, with their counts.
    const std::vector<std::pair<std::string, int>>& effectIconStrings() const { return effectIconStrings_; }
    int effectPSCount(EffectType type) const;
    engine::GameObject* effectPS(EffectType type) const;
    int currentSpriteIndex() const { return currentSpriteIndex_; }
    /// The template of a kind's lasting effect; empty for a kind without one.
    static std::string EffectPSPath(EffectType type);

protected:
    void Update() override;

private:
    void Listen(IEffectable& target);
    bool SpawnEffectPS(Effect& effect);
    void DecrementEffectPSCount(EffectType type);
    void SetIconsShown(bool shown);

    std::vector<std::pair<std::string, int>> effectIconStrings_;
    std::map<EffectType, int> effectPSCounts_;
    std::map<EffectType, engine::Handle<engine::GameObject>> effectPSGOs_;
    int currentSpriteIndex_ = 0;
    bool firstSwitch_ = true;
    bool isHero_ = false;
    float psScale_ = 1;
    engine::Handle<engine::GameObject> owner_;  // parent of the lasting effects
    std::function<engine::Vec3()> getViewCenter_;
    engine::Subscription added_, removed_;
};

/// Adds the two icon sprites and an EffectsView to `holder`; the view.
EffectsView* AddEffectIcons(engine::GameObject& holder);
