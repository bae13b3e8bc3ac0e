/*
 * Sets the visible state of three effects from values handed in by their callers: a sprite hidden
 * after a time, arrows switched by direction, and particle start colours. Only the missile does
 * work per frame.
 */
#include "src/battle/presentation/SkillEffectMarks.h"

#include "engine/time/Time.h"

void TurtleBossMissile::Update() {
    elapsedTime += engine::Time::Current().DeltaTime();
    if (elapsedTime < missileDuration) return;
    // The alpha test avoids rewriting the colour every frame once the sprite is hidden.
    if (engine::SpriteRenderer* sprite = missileSprite.Get(); sprite && sprite->color.a != 0)
        sprite->color = sprite->color.WithAlpha(0);
}

void PlagueTransfer::Init(const std::set<TransferDirections>& spreadDirections) {
    const std::pair<TransferDirections, const engine::Handle<engine::GameObject>*> arrows[] = {
        {TransferDirections::Up, &upArrow},
        {TransferDirections::Down, &downArrow},
        {TransferDirections::Left, &leftArrow},
        {TransferDirections::Right, &rightArrow}};
    // Switches every arrow on or off, so a second call leaves nothing from the first: {Up, Left}
    // shows two arrows, an empty set none.
    for (const auto& [direction, arrow] : arrows)
        if (engine::GameObject* object = arrow->Get()) object->SetActive(spreadDirections.count(direction) > 0);
}

void ActiveSkillSummonPSScript::Init(engine::Color outerColour, engine::Color midColour, engine::Color innerColour,
                                     engine::Color underSquareColour) {
    // Shared by the three layers; empty handles are skipped.
    auto tint = [](const std::vector<engine::Handle<engine::ParticleSystem>>& layer, engine::Color colour) {
        for (const auto& system : layer)
            if (engine::ParticleSystem* ps = system.Get()) ps->colorStart = colour;
    };
    tint(outerPS, outerColour);
    tint(midPS, midColour);
    tint(innerPS, innerColour);
    if (engine::ParticleSystem* ps = underSquare.Get()) ps->colorStart = underSquareColour;
}
