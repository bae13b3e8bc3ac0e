/*
 * Gives a hero's figure a temporary look and takes it back when the effect is destroyed. Init
 * finds the hero and its view through the skill source, starts the sparks and schedules
 * PutOnArmour, which changes the figure once. PutOnArmour saves the scale and position that
 * OnDestroy later puts back, and armoured_ tells OnDestroy whether there is anything to undo.
 */
#include "src/battle/effects/IronDwarfEffect.h"

#include "engine/scene/GameObject.h"
#include "src/app/GameController.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/HeroView.h"
#include "src/battle/presentation/MovraSprite.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/foundation/TweenHelpers.h"

namespace {

constexpr engine::Color kNoTint{1, 1, 1, 1};
/// The sparks stand this much nearer the camera than the hero.
constexpr float kSparksDepth = -10;

void Tint(HeroView& view, engine::Color tint) {
    if (MovraSprite* sprite = view.Sprite()) sprite->SetSpriteColor(tint);
}

}  // namespace

void IronDwarfEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                           bool /*showInUI*/) {
    Effect::Init(owner, std::move(source), duration, parameters, false);
    // The hero comes from the source, not from owner. With another kind of source, no hero or no
    // view, the effect keeps its base behaviour and shows nothing.
    const auto* skill = dynamic_cast<const HeroSkillSource*>(GetSource().get());
    HeroScript* hero = skill ? skill->HeroScript.Get() : nullptr;
    if (!hero || !hero->view.Get()) return;
    heroScript = hero;
    heroView = hero->view;
    PlayTransformation();
    Invoke([this] { PutOnArmour(); }, IRON_DWARF_PS_DELAY_TIMING);
}

void IronDwarfEffect::PlayTransformation() {
    HeroScript* hero = heroScript.Get();
    if (!hero) return;
    engine::Transform& parent = hero->ViewParent();
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), TransformPs,
                                                     parent.Position() + engine::Vec3{0, 0, kSparksDepth},
                                                     TransformPsLife, {}, 1, 1, &parent);
}

void IronDwarfEffect::PutOnArmour() {
    HeroView* view = heroView.Get();
    if (!view || armoured_) return;
    armoured_ = true;
    Tint(*view, ArmouredTint);
    engine::GameObject& figure = view->gameObject();
    previousScale = figure.transform().LocalScale();
    // 1.6 becomes the x and y scale itself, not a factor on the old one, and z is kept.
    // previousScale is read first because the tween overwrites it.
    ZVTool::ScaleTo(&figure, {SCALE_VIEW, SCALE_VIEW, previousScale.z}, SCALE_TIME);
    previousPosition = figure.transform().LocalPosition();
    figure.transform().SetLocalPosition(previousPosition + engine::Vec3{0, Y_OFFSET, 0});
}

void IronDwarfEffect::SetDuration(int turns) {
    PlayTransformation();
    Effect::SetDuration(turns);
}

void IronDwarfEffect::OnDestroy() {
    Effect::OnDestroy();
    // An effect that ends before the 2.35 s delay has saved nothing, so restoring would write the
    // default scale of 1 and position of zero onto the figure.
    if (GameController::isGameQuitting() || !armoured_) return;
    HeroView* view = heroView.Get();
    if (!view) return;
    Tint(*view, kNoTint);
    engine::GameObject& figure = view->gameObject();
    ZVTool::ScaleTo(&figure, previousScale, SCALE_TIME);
    figure.transform().SetLocalPosition(previousPosition);
}
