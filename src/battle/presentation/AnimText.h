#pragma once
// One floating text of AnimTextGenerator's pools: the component on each text object. It
// keeps its own copies of its pool's presets, made once when the text is made, so each text
// animates from its own state; every frame while shown it advances them, and when its life
// is over it hands itself back to its pool. The label's drop shadow follows its words and
// its opacity, so the text stays readable over any board colour.

#include <memory>
#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/scene/Component.h"
#include "src/battle/presentation/AnimTextGenerator.h"
#include "src/battle/presentation/AnimTextPresets.h"
#include "src/foundation/ZVText.h"

class AnimText : public engine::Component {
public:
    using TextType = AnimTextGenerator::TextType;

    std::unique_ptr<AnimTextMovementSO> movement;
    std::unique_ptr<AnimTextScaleSO> scale;
    std::unique_ptr<AnimTextColorSO> color;
    float totalDuration = 0;
    float elapsedTime = 0;
    TextType storedTextType = TextType::DamageText;
    engine::Handle<ZVText> zvText;
    /// The darker copy of the words drawn just behind them.
    engine::Handle<engine::TextRenderer> shadow;

    /// Once, when the pool makes the text: its generator, its kind, its font size, its life and
    /// copies of the pool's presets.
    void Init(AnimTextGenerator& generator, const AnimTextGenerator::AnimTextPool& pool);
    /// Starts one life: the presets from the start, then `text`, with the clock at 0.
    void Begin(const std::string& text);
    /// The words shown now (translated).
    std::string Text() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void FollowWithShadow();

    engine::Handle<AnimTextGenerator> generator_;  // the pool's owner, which takes the text back
};
