/*
 * Shows the summed health of the team as a text and two strips, a fill and a trail behind it that
 * makes the latest change visible. Health events lead to UpdateHealth, which compares the new sum
 * with oldHP and starts the heal or the damage routine, or sets the strips directly. The routines
 * wait a moment before they show a number, and a further change stops the waiting one and starts
 * afresh. The amounts gathered meanwhile are kept in two members, each cleared by the routine that
 * shows it.
 */
#include "src/battle/presentation/PlayerHealthScript.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/AnimTextGenerator.h"
#include "src/battle/presentation/BarParts.h"
#include "src/battle/presentation/HeroHpScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"

namespace {

// The time in which changes are gathered into one number, counted anew from each change; it also
// serves as the delay of two of the colour fades.
constexpr float kBurstSeconds = 0.1f;
constexpr float kFillSeconds = 0.75f;
constexpr float kHealGlow = 1.5f;
constexpr engine::Color kTrailHealColor{0.5f, 0.5f, 0.5f, 0.5f};
constexpr engine::Color kHurtTint{1, 0, 0, 1};
/// Heal numbers float this much nearer the camera than the bar.
constexpr float kHealNearer = 20;
constexpr const char* kTeamHpId = "TEAM_HP";

engine::Color Times(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
// A team without a maximum gives an empty bar instead of a division by zero.
float Fraction(float hp, float maxHp) { return maxHp > 0 ? std::clamp(hp / maxHp, 0.0f, 1.0f) : 0.0f; }
std::string Shown(float hp) { return ZVTool::FormatLargeNumber(HeroHpScript::ShownHP(hp)); }

}  // namespace

TeamHP ReadTeamHP(const CoreGameController& controller) {
    TeamHP team;
    for (const HeroScript* hero : controller.AllHeroes()) {
        // A hero without a positive maximum is left out of both sums.
        if (!hero || hero->TrueMaxHP() <= 0) continue;
        // Counted as 0 when negative, so that one hero's excess damage does not lower the others'
        // share: 50 of 100 and -30 of 100 give 50 of 200.
        team.current += std::max(hero->CurrentHP(), 0.0f);
        team.max += hero->TrueMaxHP();
    }
    return team;
}

// The leading :: picks the free function above; without it the name would mean this member, which
// takes no arguments.
float TeamHP::Fraction() const { return ::Fraction(current, max); }

std::string TeamHpText(const TeamHP& team) {
    // Shown whether or not the language is loaded yet: the bar is up from the first battle on.
    // A pool below nothing reads as nothing.
    return ZVTool::Format(LocalizationModel::GetLocalizedString(kTeamHpId, true), Shown(std::max(team.current, 0.0f)),
                          Shown(std::max(team.max, 0.0f)));
}

void PlayerHealthScript::Awake() {
    // Taken before any fade runs, as this is the resting colour to which the heal glow returns.
    if (const engine::SpriteRenderer* sprite = fillSprite.Get()) fillColor = sprite->color;
    if (const engine::SpriteRenderer* sprite = fillEffectSprite.Get()) backGroundColor = sprite->color;
    if (const engine::GameObject* strip = fill.Get()) healthBarOriginalScale = strip->transform().LocalScale();
    if (CoreGameController* controller = BattleLink::Of(*this))
        newGame = controller->Events().OnNewGame.Subscribe([this] { SetUp(); });
}

void PlayerHealthScript::SetUp() {
    for (engine::GameObject* strip : {fill.Get(), fillEffect.Get()})
        if (strip) strip->transform().SetLocalScale(healthBarOriginalScale);
    CoreGameController* controller = BattleLink::Of(*this);
    if (!controller) return;
    // The event's own values are ignored and the whole team is summed again, so the bar does not
    // depend on which hero changed.
    heroHpChanged = controller->Events().OnHeroHPChanged.Subscribe([this, controller](HeroScript*, float, float, float) {
        UpdateHealth(ReadTeamHP(*controller).current);
    });
    // A maximum-HP bonus rescales the bar without effects.
    bonusesChanged = controller->Events().OnHeroPlayerBonusUpdated.Subscribe([this, controller] {
        // With oldHP already at the new value, UpdateHealth sees no change and sets the text and
        // the strips at once, without a number or a shake.
        oldHP = ReadTeamHP(*controller).current;
        UpdateHealth(oldHP);
    });
    const TeamHP team = ReadTeamHP(*controller);
    // Starting from the maximum, a team at full health takes the silent branch, while a visible
    // bar that begins at 70 of 100 plays the damage display for 30.
    oldHP = team.max;
    UpdateHealth(team.current);
}

void PlayerHealthScript::UpdateHealth(float newHealth) {
    const CoreGameController* controller = BattleLink::Of(*this);
    const float maxHp = controller ? ReadTeamHP(*controller).max : 0;
    // Stops the earlier display but not its gathered amount: hits of 30 and 20 within 0.1 s end as
    // a single number, 50.
    StopRoutine(display);
    // The text changes at once; only the strips and the floating number wait.
    WriteText(newHealth, maxHp);
    const bool shown = gameObject().ActiveInHierarchy();
    if (newHealth > oldHP && shown)
        display = StartRoutine(HealDisplay(newHealth, maxHp));
    else if (newHealth < oldHP && shown)
        display = StartRoutine(DamageDisplay(newHealth, oldHP, maxHp));
    else {
        SetFractionNow(fill.Get(), Fraction(newHealth, maxHp));
        // Read back from the fill just set, so both strips end at the same place and no trail
        // shows.
        SetFractionNow(fillEffect.Get(), FillFraction());
    }
    // The gain or loss of this change joins the burst being summed.
    if (newHealth > oldHP) healThisFrame += newHealth - oldHP;
    // Adding after the routine has started is in time, since it reads the sum only after its wait.
    if (newHealth < oldHP) damageThisFrame += oldHP - newHealth;
    // Last, because the comparisons and the amounts above need the previous value.
    oldHP = newHealth;
}

void PlayerHealthScript::WriteText(float hp, float maxHp) {
    if (ZVText* text = healthText.Get()) text->SetText(TeamHpText({hp, maxHp}));
}

void PlayerHealthScript::SetFractionNow(engine::GameObject* strip, float fraction) {
    if (!strip) return;
    // A tween still running on the strip would overwrite the scale set here.
    engine::TweenEngine::Current().KillTarget(strip);
    const engine::Vec3 s = strip->transform().LocalScale();
    strip->transform().SetLocalScale({fraction, s.y, s.z});
}

float PlayerHealthScript::FillFraction() const {
    const engine::GameObject* strip = fill.Get();
    return strip ? strip->transform().LocalScale().x : 0;
}

float PlayerHealthScript::TrailFraction() const {
    const engine::GameObject* strip = fillEffect.Get();
    return strip ? strip->transform().LocalScale().x : 0;
}

engine::Routine PlayerHealthScript::HealDisplay(float newHp, float maxHp) {
    co_await engine::WaitSeconds(kBurstSeconds);
    const float fraction = Fraction(newHp, maxHp);
    // The trail jumps ahead and the fill grows to meet it: healing from 0.5 to 0.8 shows the trail
    // between the two until the fill arrives.
    SetFractionNow(fillEffect.Get(), fraction);
    if (engine::SpriteRenderer* trail = fillEffectSprite.Get())
        ZVTool::Fade(&trail->gameObject(), kTrailHealColor, engine::Color::White(), 0.25f);
    if (engine::SpriteRenderer* sprite = fillSprite.Get())
        ZVTool::Fade(&sprite->gameObject(), Times(fillColor, kHealGlow), fillColor, kFillSeconds, kBurstSeconds);
    if (engine::GameObject* strip = fill.Get()) {
        const engine::Vec3 s = strip->transform().LocalScale();
        // InExpo holds back at first, with only about 3% of the way done at half time, so the
        // trail stays visible for most of the 0.75 s.
        ZVTool::ScaleTo(strip, {fraction, s.y, s.z}, kFillSeconds, engine::Ease::InExpo);
    }
    // Heals use the floor form and damage the ceiling form, so a gain is not overstated and a loss
    // not understated.
    AnimTextGenerator::Generate(ZVTool::GetShortStringFloor(healThisFrame, 1), AnimTextGenerator::TextType::HealText,
                                transform().Position() - engine::Vec3{0, 0, kHealNearer}, {.forceHud = true});
    // Cleared once shown, so the next burst counts from nothing.
    healThisFrame = 0;
}

engine::Routine PlayerHealthScript::DamageDisplay(float newHp, float previousHp, float maxHp) {
    // Before the wait, so the camera answers every hit that starts this routine, even one whose
    // number is later merged into the next.
    if (MainCameraScript* camera = MainCameraScript::instance()) {
        const float lost = maxHp > 0 ? (previousHp - newHp) / maxHp : 0;
        // Twice the lost share, kept within 0.3 and 1: losing 20 of 100 gives 0.4, losing 5 is
        // raised to 0.3, and half the pool or more gives the full 1.
        camera->ApplyCameraShakeTrauma(std::clamp(2 * lost, 0.3f, 1.0f), 1);
        camera->ApplyBorderBlur(1, kHurtTint);
    }
    co_await engine::WaitSeconds(kBurstSeconds);
    // The reverse of healing: the fill drops at once and the trail keeps its old length, showing
    // what was lost.
    SetFractionNow(fill.Get(), Fraction(newHp, maxHp));
    if (engine::SpriteRenderer* trail = fillEffectSprite.Get()) {
        engine::GameObject* trailObject = &trail->gameObject();
        // The callback runs after this routine may have ended and the bar may be gone, so it takes
        // a handle and a copied fraction instead of the script.
        const engine::Handle<engine::GameObject> effect = fillEffect;
        // Read back from the fill, so the trail shrinks to exactly where the fill now ends.
        const float fraction = FillFraction();
        ZVTool::Fade(trailObject, startDamageColor, damageColor, 0.2f, kBurstSeconds, false, {}, [effect, fraction] {
            engine::GameObject* strip = effect.Get();
            if (!strip) return;
            const engine::Vec3 s = strip->transform().LocalScale();
            // Begins only when the colour fade is over, which takes 0.2 s after a delay of 0.1 s.
            ZVTool::ScaleTo(strip, {fraction, s.y, s.z}, kFillSeconds, engine::Ease::InExpo);
        });
    }
    AnimTextGenerator::Generate(ZVTool::GetShortStringCeil(damageThisFrame, 1), AnimTextGenerator::TextType::DamageText,
                                transform().Position(), {.forceHud = true});
    damageThisFrame = 0;
}

// ---- the parts -----------------------------------------------------------------------------

namespace {
constexpr const char* kSprites = "HUD";
// The frame is 3.76 wide and the fill 3.6, which leaves a rim of 0.08 on either side.
constexpr float kBarWidth = 3.6f, kFillHeight = 0.26f;
constexpr engine::Vec2 kFrameSize{3.76f, 0.4f};
// The trail lies under the fill, so it can be seen only where it is the longer of the two.
constexpr int kFrameOrder = 10, kTrailOrder = 11, kFillOrder = 12, kTextOrder = 14;
constexpr engine::Color kFillColor{0.35f, 0.85f, 0.3f, 1};
constexpr engine::Color kTrailColor{1, 1, 1, 1};
constexpr float kTextSize = 0.28f;
}  // namespace

PlayerHealthScript* BuildTeamHealthBar(engine::Transform& parent, engine::Vec3 position) {
    engine::GameObject* root = engine::GameObject::Create("TeamHealthBar", &parent);
    root->SetActive(false);  // the script reads its parts as it wakes
    root->transform().SetLocalPosition(position);
    engine::Transform& t = root->transform();
    engine::Transform& area = barparts::FramedFillArea(t, kSprites, "teamHpBarFrame", kFrameSize, kFrameOrder, kBarWidth);
    // Both strips share the area and the height, so equal x scales end at the same point.
    engine::GameObject* trail = barparts::Strip(area, "FillEffect", kSprites, "teamHpBarTrail", {}, kFillHeight, kTrailOrder);
    engine::GameObject* fill = barparts::Strip(area, "Fill", kSprites, "teamHpBarFill", {0, 0, -0.01f}, kFillHeight, kFillOrder);
    // The colours have to be set before the root is switched on, because Awake remembers them.
    barparts::StripSprite(*fill)->color = kFillColor;
    barparts::StripSprite(*trail)->color = kTrailColor;
    engine::GameObject* label = engine::GameObject::Create("HealthText", &t);
    label->transform().SetLocalPosition({0, 0, -0.03f});
    ZVText* text = ZVText::AddLabel(*label, "");
    text->skipLocalization = true;  // the bar formats its localized text itself
    text->systemText = true;
    if (engine::TextRenderer* words = text->textComponent()) {
        // With automatic sizing off, the fixed font size below holds however long the numbers get.
        words->autoSize = false;
        words->fontSize = kTextSize;
        words->sortingOrder = kTextOrder;
    }

    auto* script = root->AddComponent<PlayerHealthScript>();
    script->healthText = engine::Handle<ZVText>(text);
    script->fill = fill->handle();
    script->fillEffect = trail->handle();
    script->fillSprite = engine::Handle<engine::SpriteRenderer>(barparts::StripSprite(*fill));
    script->fillEffectSprite = engine::Handle<engine::SpriteRenderer>(barparts::StripSprite(*trail));
    // Wakes the script with its handles filled; the text stays empty until the first new game.
    root->SetActive(true);
    return script;
}
