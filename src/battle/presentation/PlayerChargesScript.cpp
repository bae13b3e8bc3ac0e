/*
 * Shows the team's charge by scaling the fill along x, with dividers marking the charge points.
 * Waking fixes the width of a segment and subscribes to new games; each new game then connects to
 * the team record, refills the bar and rebuilds the dividers. Charge events go through
 * UpdateCharges, which drops the pending update and the running tween before it schedules its own.
 * The position queries read the team's current charge rather than the fill, so they hold while the
 * fill is still moving.
 */
#include "src/battle/presentation/PlayerChargesScript.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenEngine.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/BarParts.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/TweenHelpers.h"
#include "src/model/FormulasModel.h"

namespace {
/// World units per sprite unit of the fill's width.
constexpr float kUnitsPerSpriteUnit = 0.01f;
constexpr float kParticleTargetZ = -5;
}  // namespace

// At least 1, because both the segment width and the fill's share divide by it.
int PlayerChargesScript::ChargePoints() { return std::max(FormulasModel::GetPlayerChargeAmount(), 1); }

void PlayerChargesScript::Awake() {
    // With 10 charge points a segment is 507 / 10 * 0.01 = 0.507 world units wide.
    singleSpriteWidthWorldSpace = totalSpriteWidth / float(ChargePoints()) * kUnitsPerSpriteUnit;
    if (CoreGameController* controller = BattleLink::Of(*this))
        newGame = controller->Events().OnNewGame.Subscribe([this] { SetUp(); });
}

void PlayerChargesScript::SetUp() {
    const CoreGameController* controller = BattleLink::Of(*this);
    Player* team = controller ? controller->State().Player.Get() : nullptr;
    if (!team) return;
    // The value is taken as the new total, not as a change, so gains and losses can share one
    // handler.
    spent = team->PlayerSpentChargeDelegate.Subscribe([this](int charge) { UpdateCharges(charge); });
    gained = team->PlayerGainedChargeDelegate.Subscribe([this](int charge) { UpdateCharges(charge); });
    oldCharge = team->CurrentCharge();
    if (engine::GameObject* fill = chargeBarFill.Get()) {
        const engine::Vec3 s = fill->transform().LocalScale();
        fill->transform().SetLocalScale({1, s.y, s.z});  // the full width, 507 sprite units
    }
    CreateDividers(ChargePoints());
    // The fill was just set to full, so the bar slides down to the present charge: with 3 of 10 it
    // goes from 1 to 0.3.
    UpdateCharges(oldCharge);
}

void PlayerChargesScript::CreateDividers(int chargePoints) {
    engine::SpriteRenderer* pattern = dividerTemplate.Get();
    if (!pattern) return;
    // The pattern is only copied from, so it stays hidden itself.
    pattern->gameObject().SetActive(false);
    for (const engine::Handle<engine::SpriteRenderer>& divider : chargeDividers)
        if (engine::SpriteRenderer* alive = divider.Get()) engine::Destroy(&alive->gameObject());
    chargeDividers.clear();
    const engine::GameObject* fill = chargeBarFill.Get();
    startX = fill ? fill->transform().LocalPosition().x : 0;
    const engine::Vec3 at = pattern->transform().LocalPosition();
    // Dividers stand between segments, one fewer than the points: 10 points give 9, the first
    // 0.507 to the right of startX, and a single point gives none.
    for (int i = 1; i < chargePoints; ++i) {
        engine::GameObject* copy = engine::GameObject::Create("ChargeDivider", &transform());
        copy->SetLayer(pattern->gameObject().Layer());
        // The look is copied property by property; a further property set on the pattern reaches
        // the dividers only if it is copied here too.
        auto* sprite = copy->AddComponent<engine::SpriteRenderer>(pattern->Collection(), pattern->SpriteName());
        sprite->size = pattern->size;
        sprite->color = pattern->color;
        sprite->sortingOrder = pattern->sortingOrder;
        copy->transform().SetLocalPosition({startX + singleSpriteWidthWorldSpace * float(i), at.y, at.z});
        chargeDividers.emplace_back(sprite);
    }
}

void PlayerChargesScript::UpdateCharges(int newCharge) {
    // Drops an update still waiting out its frame, so only the last of several changes starts a
    // tween.
    StopRoutine(fillUpdate);
    engine::GameObject* fill = chargeBarFill.Get();
    if (!fill) return;
    // An older tween would keep writing the scale alongside the new one.
    engine::TweenEngine::Current().KillTarget(fill);
    // The clamp keeps the fill inside the trough: 12 of 10 shows as full and a negative charge as
    // empty.
    const float fraction = std::clamp(float(newCharge) / float(ChargePoints()), 0.0f, 1.0f);
    // The lambda captures nothing and takes its values as parameters, because those are copied
    // into the coroutine's frame. Captures would live in the lambda object, which is gone before
    // the routine resumes a frame later.
    fillUpdate = StartRoutine([](engine::Handle<engine::GameObject> target, float share) -> engine::Routine {
        co_await engine::WaitFrames(1);
        if (engine::GameObject* bar = target.Get()) ZVTool::ScaleTo(bar, {share, 1, 1}, animationTime);
    }(fill->handle(), fraction));
}

engine::Vec3 PlayerChargesScript::GetChargePosition() const {
    const engine::GameObject* fill = chargeBarFill.Get();
    const engine::Vec3 at = fill ? fill->transform().Position() : transform().Position();
    const CoreGameController* controller = BattleLink::Of(*this);
    const Player* team = controller ? controller->State().Player.Get() : nullptr;
    const int charge = team ? team->CurrentCharge() : 0;
    // Segments count from 0, so the charge is also the index of the next one to fill; a full bar
    // stays on the last. With 10 points and a charge of 3, the target lies (0.507 - 0.0485) * 3,
    // about 1.375 units, right of the fill's left end.
    const int segment = std::min(charge, ChargePoints() - 1);
    return {at.x + (singleSpriteWidthWorldSpace - offset) * float(segment), at.y, kParticleTargetZ};
}

engine::Vec3 PlayerChargesScript::GetManaIconPosition() const {
    const engine::SpriteRenderer* icon = chargeIcon.Get();
    return icon ? icon->transform().Position() : transform().Position();
}

float PlayerChargesScript::FillFraction() const {
    const engine::GameObject* fill = chargeBarFill.Get();
    // The scale on screen, so during a tween it lies between the old share and the new one.
    return fill ? fill->transform().LocalScale().x : 0;
}

// ---- the parts -----------------------------------------------------------------------------

namespace {
constexpr const char* kSprites = "HUD";
// 5.07 world units, from the same two constants as the segment width, so that the dividers divide
// exactly this length.
constexpr float kFillWidth = PlayerChargesScript::totalSpriteWidth * kUnitsPerSpriteUnit;
constexpr float kFillHeight = 0.24f;
constexpr engine::Vec2 kBackgroundSize{kFillWidth + 0.16f, 0.4f}, kDividerSize{0.05f, 0.3f}, kIconSize{0.6f, 0.6f};
constexpr int kBackgroundOrder = 10, kFillOrder = 11, kDividerOrder = 12, kIconOrder = 13;
constexpr engine::Color kFillColor{0.3f, 0.6f, 1, 1};
constexpr engine::Color kDividerColor{0.1f, 0.12f, 0.25f, 1};
}  // namespace

PlayerChargesScript* BuildChargeBar(engine::Transform& parent, engine::Vec3 position) {
    engine::GameObject* root = engine::GameObject::Create("ChargeBar", &parent);
    root->SetActive(false);  // the script reads its parts as it wakes
    root->transform().SetLocalPosition(position);
    engine::Transform& t = root->transform();
    engine::SpriteRenderer* background = viewparts::SpritePart(t, kSprites, "chargeBarBackground", kBackgroundSize, kBackgroundOrder);
    // The trough is placed by its centre and the fill by its left end, so it moves right by half
    // the fill's width. Its extra 0.16 then leaves a rim of 0.08 at either end.
    background->transform().SetLocalPosition({kFillWidth / 2, 0, 0});
    engine::GameObject* fill = barparts::Strip(t, "ChargeBarFill", kSprites, "chargeBarFill", {0, 0, -0.01f}, kFillHeight,
                                               kFillOrder, kFillWidth);
    barparts::StripSprite(*fill)->color = kFillColor;
    engine::SpriteRenderer* divider = viewparts::SpritePart(t, kSprites, "chargeBarDivider", kDividerSize, kDividerOrder);
    // Only y and z matter here: CreateDividers takes them for the copies and works out x itself.
    divider->transform().SetLocalPosition({0, 0, -0.02f});
    divider->color = kDividerColor;
    engine::SpriteRenderer* icon = viewparts::SpritePart(t, kSprites, "chargeIcon", kIconSize, kIconOrder);
    icon->transform().SetLocalPosition({kFillWidth + 0.35f, 0, -0.02f});

    auto* script = root->AddComponent<PlayerChargesScript>();
    script->dividerTemplate = engine::Handle<engine::SpriteRenderer>(divider);
    script->chargeBarBackground = engine::Handle<engine::SpriteRenderer>(background);
    script->chargeBarFill = fill->handle();
    script->chargeIcon = engine::Handle<engine::SpriteRenderer>(icon);
    // Awake runs now that the handles are set; the dividers and the charge follow with the first
    // new game.
    root->SetActive(true);
    return script;
}
