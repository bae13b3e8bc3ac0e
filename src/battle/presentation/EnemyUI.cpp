/*
 * Draws the overlay on an enemy: HP bar and number, effect icons, counter badges and floating
 * texts. BuildEnemyOverlay makes the object tree asleep and hands its parts to the component; Init
 * then ties it to an enemy and subscribes to that enemy's events. HP events only raise a flag,
 * which LateUpdate turns into a single redraw, while moves re-place the overlay at once. Parts are
 * held by handles, and a method skips a part that is gone.
 */
#include "src/battle/presentation/EnemyUI.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/app/GameController.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/EffectsView.h"
#include "src/battle/presentation/widgets/ExpiryUIScript.h"
#include "src/model/Bonuses.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVConst.h"
#include "src/ui/ParticleSpitter.h"

namespace {

// ---- the overlay's look, in the units of one cell (the overlay scales to the enemy) ----
constexpr const char* kSprites = "EnemyUI";
/// The enemy's picture draws at 2; the overlay above it (and above status squares at 5).
constexpr int kOutlineOrder = 6, kFillOrder = 7, kShadowOrder = 8, kNumberOrder = 9;
constexpr engine::Vec3 kBarPosition{0, -0.38f, 0};
// The fill is 0.04 smaller both ways, which leaves a rim of 0.02 on each side when both are
// centred on the bar.
constexpr engine::Vec2 kOutlineSize{0.8f, 0.12f}, kFillSize{0.76f, 0.08f};
constexpr engine::SpriteBorder kOutlineBorder{6, 6, 6, 6}, kFillBorder{4, 4, 4, 4};
/// Above the bar; hiding the bar moves it down onto the bar's place.
constexpr engine::Vec3 kNumberPosition{0, -0.26f, 0};
constexpr float kNumberFontSize = 0.24f;
constexpr engine::Vec3 kShadowOffset{0.015f, -0.015f, 0};
constexpr engine::Color kShadowColor{0, 0, 0, 0.75f};
constexpr engine::Vec3 kIconsPosition{0, 0.36f, 0};
constexpr engine::Vec3 kCooldownPosition{0, -0.5f, 0};
/// Unhurt white, through yellow, to red at no HP left.
const EnemyUI::ColorGradient kHpTextColor{{{0, {1, 1, 1, 1}}, {0.5f, {1, 0.85f, 0.3f, 1}}, {1, {1, 0.3f, 0.25f, 1}}}};

/// Skill damage numbers are drawn this much nearer the camera, over the plain ones.
constexpr float kSkillDamageNearer = 2;
/// Relative float noise under which a value counts as the whole number it is next to.
constexpr double kFloatNoise = 1e-6;

/// The whole HP a player reads: the ceiling, except that float noise above a whole number
/// (an HP bonus of 1.1 on 30 HP gives 33.000002) reads as that number, not the next one.
double ShownHP(float hp) {
    // 33.000002 is within 33 * 1e-6 of 33 and reads 33, while 33.4 reads 34 and 0.2 reads 1, so an
    // enemy with a sliver of HP does not show 0. The floor of 1.0 keeps the tolerance from
    // vanishing near zero.
    const double nearest = std::nearbyint(double(hp));
    return std::fabs(double(hp) - nearest) <= kFloatNoise * std::max(1.0, nearest) ? nearest : std::ceil(double(hp));
}

engine::SpriteRenderer* AddSlicedSprite(engine::Transform& parent, const char* name, engine::Vec2 size,
                                        engine::SpriteBorder border, int order) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    // `name` serves twice, as the object's name and as the sprite's name in the collection, so
    // renaming the object changes its picture.
    auto* sprite = object->AddComponent<engine::SpriteRenderer>(kSprites, name);
    sprite->drawMode = engine::SpriteDrawMode::Sliced;
    sprite->border = border;
    sprite->size = size;
    sprite->sortingOrder = order;
    return sprite;
}

engine::TextRenderer* AddNumberText(engine::GameObject& object, int order) {
    auto* text = object.AddComponent<engine::TextRenderer>();
    text->fontSize = kNumberFontSize;
    text->alignment = engine::TextAlign::Center;
    text->sortingOrder = order;
    return text;
}

}  // namespace

// ---- gradient ------------------------------------------------------------------------------

engine::Color EnemyUI::ColorGradient::Evaluate(float time) const {
    // Keys must be in ascending time. Times before the first key or after the last take that key's
    // colour. With the HP colours, 0.25 lies halfway between the keys at 0 and 0.5 and gives (1,
    // 0.925, 0.65).
    if (keys.empty()) return engine::Color::White();
    if (time <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& to = keys[i];
        // The first key not earlier than `time` ends the segment; the key before it starts it.
        if (time > to.time) continue;
        const Key& from = keys[i - 1];
        const float span = to.time - from.time;
        return engine::Color::Lerp(from.color, to.color, span > 0 ? (time - from.time) / span : 1);
    }
    return keys.back().color;
}

// ---- set-up --------------------------------------------------------------------------------

void EnemyUI::Init(EnemyScript& enemy) {
    CoreGameController* controller = BattleLink::Of(enemy);
    // In a simulation the overlay is left as inactive as it was built, though the rest of the
    // set-up still runs. Without a controller it is shown.
    if (!controller || controller->State().GameType != GameType::Simulation) gameObject().SetActive(true);

    enemyScript = engine::Handle<EnemyScript>(&enemy);
    if (engine::GameObject* icons = effectsViewContainer.Get())
        if (auto* effects = icons->GetComponent<EffectsView>()) effects->Init(enemy);
    PlaceAndScale();
    DrawHP();

    // Cleared first so that a second Init does not leave handlers from the first. The handlers
    // capture `this`, so they must not outlive the component.
    subscriptions.clear();
    subscriptions.push_back(enemy.OnBoardPositionChanged.Subscribe(
        [this](GridObject*, ::BoardPosition, ::BoardPosition) { PlaceAndScale(); }));
    if (controller) subscriptions.push_back(controller->Events().OnPostMoveEnemy.Subscribe([this] { PlaceAndScale(); }));
    // Only a flag is set here, so several hits in one frame cost one redraw.
    subscriptions.push_back(enemy.HPChangedDelegate.Subscribe([this](float, float, float) { hpUpdated = true; }));
    // HP bonuses can change what the bar and number show; other bonus types cause no redraw.
    subscriptions.push_back(enemy.OnBonusUpdated().Subscribe([this](BonusType type, float) {
        if (Bonuses::IsBonusHP(type)) hpUpdated = true;
    }));
}

// The local scale for a child of the overlay whose total size should not grow in step with the
// enemy. Multiplied by the root's scale d it comes to d * UI_SCALE_MULT + UI_SCALE_OFFSET. It
// divides by smallestDimension, which PlaceAndScale keeps at 1 or more.
float EnemyUI::DampedScale() const {
    return (smallestDimension * UI_SCALE_MULT + UI_SCALE_OFFSET) / smallestDimension;
}

// Scales by the enemy's shorter side and centres on its cells, counting from the centre of its
// corner cell. A 3 by 2 enemy gets scale 2 and local position (1, 0.5).
void EnemyUI::PlaceAndScale() {
    EnemyScript* enemy = enemyScript.Get();
    if (!enemy) return;
    const int width = enemy->Width(), height = enemy->Height();
    smallestDimension = float(std::max(1, std::min(width, height)));
    engine::Transform& t = transform();
    t.SetLocalScale({smallestDimension, smallestDimension, smallestDimension});
    t.SetLocalPosition({float(width) * 0.5f - 0.5f, float(height) * 0.5f - 0.5f, 0});
    // Depth is set in world space, after the local placement, so the overlay lies at the same z
    // whatever the enemy's own depth. Setting the local position later would undo it.
    const engine::Vec3 at = t.Position();
    t.SetPosition({at.x, at.y, ZVConst::ENEMY_UI_Z_POS});
    // Needs the smallestDimension set above.
    const float iconScale = DampedScale();
    if (engine::GameObject* icons = effectsViewContainer.Get())
        icons->transform().SetLocalScale({iconScale, iconScale, iconScale});
}

// ---- HP display ----------------------------------------------------------------------------

void EnemyUI::LateUpdate() {
    // Running after the frame's updates lets the redraw take in HP changes made during them.
    if (!hpUpdated) return;
    hpUpdated = false;
    DrawHP();
}

void EnemyUI::DrawHP() {
    const EnemyScript* enemy = enemyScript.Get();
    if (!enemy) return;
    // Clamped so that HP above the maximum or below zero can't stretch the fill past the outline
    // or flip it.
    const float fraction = std::clamp(enemy->PercentHP(), 0.0f, 1.0f);
    if (engine::SpriteRenderer* fill = hpBarFill.Get()) {
        // The sprite is centred on its object: moving it keeps its left end in place.
        engine::Transform& t = fill->transform();
        t.SetLocalScale({fraction, 1, 1});
        // At a quarter HP the 0.76 wide fill is drawn 0.19 wide and moved by -0.285, so its left
        // end stays at -0.38, where the full bar's is.
        t.SetLocalPosition({-fill->size.x * (1 - fraction) * 0.5f, t.LocalPosition().y, t.LocalPosition().z});
    }
    if (engine::TextRenderer* number = hpText.Get()) {
        // The gradient runs over HP lost, so full health is time 0.
        number->color = hpTextColor.Evaluate(1 - fraction);
        number->text = ZVTool::FormatLargeNumber(ShownHP(enemy->CurrentHP()));
        if (engine::TextRenderer* shadow = hpTextShadow.Get()) shadow->text = number->text;
    }
}

// The early return matters because the number is moved relative to where it is: a repeated hide
// would lower it twice. At scale 1 hiding lowers it by the outline's 0.12, from -0.26 to the bar's
// own -0.38.
void EnemyUI::ShowHPBar(bool show) {
    if (show == hpBarShowing) return;
    hpBarShowing = show;
    if (engine::GameObject* bar = hpBarContainer.Get()) bar->SetActive(show);
    engine::TextRenderer* number = hpText.Get();
    if (!number) return;
    if (const engine::SpriteRenderer* outline = hpBarOutline.Get()) {
        // The drawn height is a world height: move the number in world space.
        const float height = outline->size.y * std::fabs(outline->transform().LossyScale().y);
        engine::Transform& t = number->transform();
        // Hiding and showing move by the same height, so they cancel out as long as the scale has
        // not changed in between.
        t.SetPosition(t.Position() + engine::Vec3{0, show ? height : -height, 0});
    }
    // On overlays larger than one cell the number gets the same damped scale as the effect icons.
    // Its shadow, being a child, follows.
    if (transform().LocalScale().x > 1) {
        const float scale = DampedScale();
        number->transform().SetLocalScale({scale, scale, scale});
    }
}

void EnemyUI::ShowHPText(bool show) {
    engine::TextRenderer* number = hpText.Get();
    if (number && number->gameObject().ActiveSelf() != show) number->gameObject().SetActive(show);
}

void EnemyUI::SetEffectsViewPosition(engine::Vec3 pos) {
    if (engine::GameObject* icons = effectsViewContainer.Get()) icons->transform().SetLocalPosition(pos);
}

// Sets an absolute local position, replacing any shift made by ShowHPBar; a later toggle moves the
// number from this new place.
void EnemyUI::SetHPTextPosition(engine::Vec3 pos) {
    if (engine::TextRenderer* number = hpText.Get()) number->transform().SetLocalPosition(pos);
}

engine::Vec3 EnemyUI::HpTextPosition() const {
    const engine::TextRenderer* number = hpText.Get();
    return number ? number->transform().Position() : transform().Position();
}

// ---- floating texts ------------------------------------------------------------------------

void EnemyUI::DamageEffect(float damageAmount, AnimTextGenerator::TextType textType) {
    const engine::TextRenderer* number = hpText.Get();
    if (!number) return;
    // The text's height is in its own units, so the world scale turns it into the distance by
    // which the popup is lifted off the number.
    const float drawnHeight = number->RenderedHeight() * std::fabs(number->transform().LossyScale().y);
    engine::Vec3 position = HpTextPosition() + engine::Vec3{0, drawnHeight, 0} + popupTextOffset;
    // Smaller z is nearer the camera.
    if (textType == AnimTextGenerator::TextType::SkillDamageText) position.z -= kSkillDamageNearer;
    AnimTextGenerator::Generate(ZVTool::GetShortStringFloor(damageAmount, 1), textType, position);
}

// Starts at the number itself, not lifted by its height as damage is, and falls back to the
// overlay's position when there is no number.
void EnemyUI::HealEffect(float /*newHealth*/, float /*oldHP*/, float healAmount) {
    AnimTextGenerator::Generate(ZVTool::GetShortStringCeil(healAmount, 1), AnimTextGenerator::TextType::HealText,
                                HpTextPosition() + popupTextOffset);
}

engine::Vec3 EnemyUI::AboveEnemy() const {
    const EnemyScript* enemy = enemyScript.Get();
    const engine::Vec3 centre = enemy ? enemy->EnemyViewCenter() : transform().Position();
    // A one-cell-high enemy gets the text at its view centre; one three cells high gets it 2 units
    // further up.
    const float raise = enemy ? float(enemy->Height() - 1) : 0;
    return centre + engine::Vec3{0, raise, 0} + ZVConst::ParticleSystemZOffset;
}

void EnemyUI::EnragedEffect(const std::string& str) {
    AnimTextGenerator::Generate(str, AnimTextGenerator::TextType::HealText, AboveEnemy());
}

void EnemyUI::DamageBonusEffect(const std::string& str) {
    AnimTextGenerator::Generate(str, AnimTextGenerator::TextType::HpAndDamageIncreaseCore, AboveEnemy());
}

// ---- cooldown bar, contacts, destruction ---------------------------------------------------

void EnemyUI::ShowCooldownBar(bool /*show*/) {
    if (engine::GameObject* cooldown = cooldownContainer.Get()) cooldown->SetActive(false);
}

void EnemyUI::SetAbilityToTrack(EnemyAbility* /*ability*/) {}

// Takes x and y from the contact but z from the overlay, so the effect appears at the overlay's
// depth. The spitter sits on the battle controller's object; without a battle or a spitter nothing
// is spawned.
void EnemyUI::SpawnBallCollsionPS(engine::Vec3 pos) {
    const CoreGameController* battle = BattleLink::Of(*this);
    if (ParticleSpitter* spitter = battle ? battle->gameObject().GetComponent<ParticleSpitter>() : nullptr)
        spitter->Spit(ParticleSpitter::ParticleType::BallBounceEffect, {pos.x, pos.y, transform().Position().z},
                      engine::Vec3::One());
}

void EnemyUI::OnDestroy() {
    if (GameController::isGameQuitting()) return;
    // Ends the callbacks into this component before it goes away.
    subscriptions.clear();
}

// ---- template ------------------------------------------------------------------------------

// ---- counter badges ------------------------------------------------------------------------

ExpiryUIScript* EnemyUI::CreateExpiryUI(int initialExpiry) {
    // The three badge makers differ only in which counter they set, and each returns null when the
    // badge could not be made, so callers must check.
    ExpiryUIScript* badge = CreateBadge();
    if (badge) badge->SetExpiryTurnCount(initialExpiry);
    return badge;
}

ExpiryUIScript* EnemyUI::CreateLifeCountUI(int initialExpiry) {
    ExpiryUIScript* badge = CreateBadge();
    if (badge) badge->SetLifeCount(initialExpiry);
    return badge;
}

ExpiryUIScript* EnemyUI::CreateStealCount(int initialExpiry) {
    ExpiryUIScript* badge = CreateBadge();
    if (badge) badge->SetHighPriorityTurnCount(initialExpiry);
    return badge;
}

// The badge becomes a child of the overlay, so it moves, scales and hides with it.
ExpiryUIScript* EnemyUI::CreateBadge() {
    // A missing template is logged by Instantiate.
    engine::GameObject* object = engine::Templates::Instantiate(ExpiryUIScript::TemplatePath, &transform());
    auto* badge = object ? object->GetComponent<ExpiryUIScript>() : nullptr;
    if (!badge) return nullptr;
    object->transform().SetLocalPosition(expiryUIOffset);
    // With a local scale of 1 the badge's size follows from the overlay's scale alone.
    object->transform().SetLocalScale({1, 1, 1});
    return badge;
}

// The tree comes back asleep and bound to no enemy, so the caller has to run Init on its EnemyUI.
// Part positions are in cell units, since PlaceAndScale scales the root.
engine::GameObject* BuildEnemyOverlay(engine::Transform& enemy) {
    engine::GameObject* root = engine::GameObject::Create("UI", &enemy);
    // Inactive from the start, so the overlay wakes only when Init shows it.
    root->SetActive(false);
    engine::Transform& t = root->transform();
    auto* ui = root->AddComponent<EnemyUI>();

    engine::GameObject* icons = engine::GameObject::Create("EffectsView", &t);
    icons->transform().SetLocalPosition(kIconsPosition);
    // Init looks for the EffectsView component on this very object, and PlaceAndScale rescales it.
    ui->effectsViewContainer = icons->handle();
    AddEffectIcons(*icons);

    engine::GameObject* bar = engine::GameObject::Create("HPBar", &t);
    bar->transform().SetLocalPosition(kBarPosition);
    ui->hpBarContainer = bar->handle();
    ui->hpBarOutline =
        engine::Handle<engine::SpriteRenderer>(AddSlicedSprite(bar->transform(), "hpBarOutline", kOutlineSize,
                                                               kOutlineBorder, kOutlineOrder));
    ui->hpBarFill = engine::Handle<engine::SpriteRenderer>(
        AddSlicedSprite(bar->transform(), "hpBarFill", kFillSize, kFillBorder, kFillOrder));

    engine::GameObject* numberObject = engine::GameObject::Create("HPText", &t);
    numberObject->transform().SetLocalPosition(kNumberPosition);
    auto* number = AddNumberText(*numberObject, kNumberOrder);
    ui->hpText = engine::Handle<engine::TextRenderer>(number);
    // A child, so that it moves, scales and hides with the number.
    engine::GameObject* shadowObject = engine::GameObject::Create("HPTextShadow", &numberObject->transform());
    shadowObject->transform().SetLocalPosition(kShadowOffset);
    auto* shadow = AddNumberText(*shadowObject, kShadowOrder);
    // Stays fixed: DrawHP recolours the number but copies only its text to the shadow.
    shadow->color = kShadowColor;
    ui->hpTextShadow = engine::Handle<engine::TextRenderer>(shadow);
    ui->hpTextColor = kHpTextColor;

    engine::GameObject* cooldown = engine::GameObject::Create("Cooldown", &t);
    cooldown->transform().SetLocalPosition(kCooldownPosition);
    cooldown->SetActive(false);
    ui->cooldownContainer = cooldown->handle();
    return root;
}
