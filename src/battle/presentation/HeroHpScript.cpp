// Index: creation and binding, the update, the heal and damage displays, the previews, the
// template.
#include "src/battle/presentation/HeroHpScript.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/BarParts.h"
#include "src/battle/presentation/AnimTextGenerator.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/model/Bonuses.h"
#include "src/battle/skills/passive/HeroSource.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/battle/presentation/ViewParts.h"

namespace {

constexpr float kBurstSeconds = 0.1f;  ///< changes this close together float one number
// Length of the glow and of the fill's growth on a heal; damage moves the fill in one step.
constexpr float kFillSeconds = 0.75f;
constexpr float kHealGlow = 1.5f;  ///< the fill brightens by this on a heal, then fades back
// Caps the shake of an ordinary hit below the 1 that a killing blow gets.
constexpr float kMaxHitTrauma = 0.8f;
constexpr engine::Color kHurtTint{1, 0, 0, 1};
/// Relative float noise under which a value counts as the whole number it is next to.
constexpr double kFloatNoise = 1e-6;

// Alpha is left alone. Channels are not clamped: a green of 0.85 times 1.5 becomes 1.275.
engine::Color Times(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }

// Stays within 0 to 1 for any input: 150 of 100 gives 1, -5 of 100 gives 0, and a maximum of 0
// gives 0 without dividing.
float Fraction(float hp, float maxHp) { return maxHp > 0 ? std::clamp(hp / maxHp, 0.0f, 1.0f) : 0.0f; }

/// Previews sit just in front of the fill, the eventual one behind the upcoming one.
constexpr float kUpcomingZ = -0.01f, kEventualZ = -0.005f;

/// Spreads a strip (a pivot whose sprite spans its 0..1) over [start, start + width] of its parent.
void PlaceStrip(engine::GameObject* strip, float start, float width, float z) {
    if (!strip) return;
    strip->transform().SetLocalPosition({start, 0, z});
    // Only the x scale carries the width; the strip's height and depth are kept.
    const engine::Vec3 s = strip->transform().LocalScale();
    strip->transform().SetLocalScale({width, s.y, s.z});
}

float Sum(const std::map<std::shared_ptr<Source>, float>& amounts) {
    return std::accumulate(amounts.begin(), amounts.end(), 0.0f, [](float s, const auto& e) { return s + e.second; });
}

}  // namespace

// Rounds down, except that a hero with a little health left reads 1 and not 0. So 12.7 shows 12
// and 0.3 shows 1, while 99.99999 counts as noise and shows 100.
double HeroHpScript::ShownHP(float hp) {
    const double value = hp;
    const double nearest = std::nearbyint(value);  // an exact half to the even neighbour
    // The tolerance grows with the value, about 0.0001 near 100, and never drops below 0.000001,
    // so it still works next to zero.
    if (std::fabs(value - nearest) <= kFloatNoise * std::max(1.0, std::fabs(nearest))) return nearest;
    if (value > 1) return std::floor(value);
    return value > 0 ? 1 : 0;
}

// ---- creation and binding ------------------------------------------------------------------

HeroHpScript* HeroHpScript::CreateFor(HeroScript& owner) {
    // Returns null after logging when the template is not registered or carries no HeroHpScript;
    // callers must expect that.
    engine::GameObject* bar = engine::Templates::Instantiate(TemplatePath, &owner.transform());
    auto* script = bar ? bar->GetComponent<HeroHpScript>() : nullptr;
    if (!script) {
        ZVDebug::LogError(std::string("[HeroHpScript] Missing template ") + TemplatePath, &owner);
        return nullptr;
    }
    bar->transform().SetPosition(owner.transform().Position() + positionOffset);
    // Only the slot number is handed over. The bar looks the hero up by slot itself, and does so
    // again at every new game.
    script->InitHeroHp(owner.HeroSlotIndex);
    return script;
}

void HeroHpScript::Awake() {
    // The template's colour and scale are kept as the resting look: heals fade back to this colour
    // and SetUp restores this scale.
    if (const engine::SpriteRenderer* sprite = fillSprite.Get()) fillColor = sprite->color;
    if (const engine::GameObject* pivot = fill.Get()) healthBarOriginalScale = pivot->transform().LocalScale();
    cgc = BattleLink::Of(*this);
    if (cgc) newGame = cgc->Events().OnNewGame.Subscribe([this] { SetUp(); });
}

void HeroHpScript::OnDisable() {
    // A hidden bar stops its displays; the turn must not wait on a heal it will never show.
    ReleaseWait();
}

// Binds to whichever hero stands in the slot and remembers the slot for later rebinding. With no
// controller, an empty slot or a number out of range, the bar is left unbound and hidden.
void HeroHpScript::InitHeroHp(int heroPosition) {
    boundSlot = heroPosition;
    // Before the bar first wakes (the template makes it asleep) it has no controller yet.
    const CoreGameController* controller = BattleLink::Of(*this);
    const std::vector<HeroScript*> slots = controller ? controller->AllHeroesPositions() : std::vector<HeroScript*>{};
    // The negative test must come before the cast, which would turn -1 into a huge index.
    HeroScript* bound = heroPosition >= 0 && size_t(heroPosition) < slots.size() ? slots[size_t(heroPosition)] : nullptr;
    hero = engine::Handle<HeroScript>(bound);
    // A simulated battle runs without views.
    gameObject().SetActive(bound && controller->State().GameType != GameType::Simulation);
}

// Runs at each new game. The slot may hold a different hero by then, so the binding, the
// subscriptions and the previews are all renewed.
void HeroHpScript::SetUp() {
    InitHeroHp(boundSlot);
    HeroScript* bound = hero.Get();
    if (!bound) return;
    if (engine::GameObject* pivot = fill.Get()) pivot->transform().SetLocalScale(healthBarOriginalScale);
    SubscribeToHero(*bound);
    // Starting from the maximum makes a hero at full health count as unchanged, so the first
    // update draws the bar without a heal or damage display.
    oldHP = bound->MaxHP();
    upcomingExpectedDamages.clear();
    eventualExpectedDamages.clear();
    UpdateHealth(bound, bound->MaxHP());
}

void HeroHpScript::SubscribeToHero(HeroScript& bound) {
    // Drops the previous hero's subscriptions first; otherwise a rebind would handle each event
    // twice.
    heroEvents.clear();
    heroEvents.push_back(bound.HeroDamagedDelegate.Subscribe(
        [this](HeroScript* h, float, float amount, const ITarget::SourcePtr&) { UpdateHealth(h, amount); }));
    heroEvents.push_back(bound.HeroHealedDelegate.Subscribe([this](HeroScript* h, float, float amount,
                                                                   const ITarget::SourcePtr&) {
        // Has to precede the update, which plays the heal display only on an active bar.
        gameObject().SetActive(true);  // a resurrection shows the bar again
        UpdateHealth(h, amount);
    }));
    heroEvents.push_back(bound.OnBonusUpdated().Subscribe([this](BonusType type, float) { UpdateHealthBonus(type); }));
    heroEvents.push_back(bound.HeroDiedDelegate.Subscribe([this](HeroScript*) { gameObject().SetActive(false); }));
}

// ---- the update ----------------------------------------------------------------------------

void HeroHpScript::UpdateHealth(HeroScript* changed, float amount) {
    HeroScript* bound = hero.Get();
    // Ignores updates raised for a hero this bar is not bound to.
    if (!bound || changed != bound) return;
    // The running display may hold the turn's wait. Stopping it without releasing would leave the
    // turn blocked, since the stopped routine never reaches its own release.
    ReleaseWait();
    // The stopped display's summed amount survives in its member, so quick changes add up: heals
    // of 10 and 5 within 0.1 seconds float a single 15.
    StopRoutine(display);
    if (bound->TrueMaxHP() <= 0) {
        // A bar without a maximum is empty. The hero dies once; its death raises this update
        // again, which then finds it dead and only draws.
        SetFillNow(0);
        WriteNumber(0);
        // All of the bar's state is settled before Kill, because Kill leads back into this method.
        oldHP = 0;
        DrawPreviews();
        if (!bound->IsDead()) bound->Kill(std::make_shared<HeroSource>(bound));
        return;
    }
    const float hp = bound->CurrentHP();
    WriteNumber(hp);
    // A hidden bar plays no display; it takes the new fill at once.
    const bool shown = gameObject().ActiveInHierarchy();
    if (hp > oldHP && shown) {
        display = StartRoutine(HealDisplay(hp, amount));
        oldHP = hp;
        DrawPreviews();
        return;
    }
    // The health before the hit is passed by value, as oldHP is overwritten right after. Equal
    // health, or a hidden bar, just sets the fill.
    if (hp < oldHP && shown)
        display = StartRoutine(DamageDisplay(hp, oldHP, amount));
    else
        SetFillNow(Fraction(hp, bound->MaxHP()));
    oldHP = hp;
    DrawPreviews();
}

// A changed bonus rescales the bar without passing for a heal or a hit: setting oldHP to the
// current health first makes the update see no difference. Health 50 with a maximum going from 100
// to 200 moves the fill from 0.5 to 0.25.
void HeroHpScript::UpdateHealthBonus(BonusType bonusType) {
    HeroScript* bound = hero.Get();
    if (!bound || !Bonuses::IsBonusHP(bonusType)) return;
    oldHP = bound->CurrentHP();
    UpdateHealth(bound, 0);
}

// Text and shadow are written together so they never differ. The number changes at once, even
// while the fill is still catching up.
void HeroHpScript::WriteNumber(float hp) {
    const std::string number = ZVTool::FormatLargeNumber(ShownHP(hp));
    if (engine::TextRenderer* text = healthText.Get()) text->text = number;
    if (engine::TextRenderer* shadow = healthTextShadow.Get()) shadow->text = number;
}

void HeroHpScript::SetFillNow(float fraction) {
    engine::GameObject* pivot = fill.Get();
    if (!pivot) return;
    // A heal's growth may still be running on the pivot; left alive, it would overwrite the scale
    // set here.
    engine::TweenEngine::Current().KillTarget(pivot);
    const engine::Vec3 s = pivot->transform().LocalScale();
    pivot->transform().SetLocalScale({fraction, s.y, s.z});
}

// Safe to call at any time: without a held wait it does nothing.
void HeroHpScript::ReleaseWait() {
    if (!wait) return;
    // The handle is moved out and the member cleared before the call, so a release that leads back
    // here finds nothing to release twice. The explicit null is needed because a moved-from object
    // need not be empty.
    CoreGameController::WaitHandle release = std::move(wait);
    wait = nullptr;
    release();
}

// Reads the scale as it is now, so during a heal it gives a value on the way to the target.
float HeroHpScript::FillFraction() const {
    const engine::GameObject* pivot = fill.Get();
    return pivot ? pivot->transform().LocalScale().x : 0;
}

std::string HeroHpScript::Number() const {
    const engine::TextRenderer* text = healthText.Get();
    return text ? text->text : std::string();
}

// ---- displays ------------------------------------------------------------------------------

engine::Routine HeroHpScript::HealDisplay(float newHp, float amount) {
    // Taken before the first pause, so the turn is already held while the burst gathers. It is
    // given back at the end of this routine, or by ReleaseWait when an update or the bar's hiding
    // cuts it short.
    if (cgc) wait = cgc->Wait();
    healThisFrame += amount;
    co_await engine::WaitSeconds(kBurstSeconds);
    // Looked up after the pause, since the hero may have gone in the meantime.
    HeroScript* bound = hero.Get();
    if (engine::SpriteRenderer* sprite = fillSprite.Get())
        ZVTool::Fade(&sprite->gameObject(), Times(fillColor, kHealGlow), fillColor, kFillSeconds, kBurstSeconds);
    // Only x grows; the movement is tied to the pivot, which is how SetFillNow can stop it.
    if (engine::GameObject* pivot = fill.Get(); pivot && bound) {
        const engine::Vec3 s = pivot->transform().LocalScale();
        ZVTool::ScaleTo(pivot, {Fraction(newHp, bound->MaxHP()), s.y, s.z}, kFillSeconds, engine::Ease::InExpo);
    }
    if (const engine::TextRenderer* text = healthText.Get())
        AnimTextGenerator::Generate(ZVTool::GetShortStringFloor(healThisFrame, 1), AnimTextGenerator::TextType::HealText,
                                    text->transform().Position());
    // Cleared only once the number has floated; an interrupted routine leaves the sum for the next
    // one. The wait then ends without waiting for the 0.75 seconds of fill movement.
    healThisFrame = 0;
    ReleaseWait();
}

engine::Routine HeroHpScript::DamageDisplay(float newHp, float previousHp, float amount) {
    HeroScript* bound = hero.Get();
    // The fallback of 1 keeps the division below defined when the hero is gone.
    const float maxHp = bound ? bound->MaxHP() : 1;
    MainCameraScript* camera = MainCameraScript::instance();
    if (camera) {
        // The shake follows the share of health lost: falling from 100 to 40 of 100 gives 0.6, and
        // a loss of 95 is capped at 0.8. It is applied for every hit, even when the numbers merge.
        camera->ApplyCameraShakeTrauma(std::clamp((previousHp - newHp) / maxHp, 0.0f, kMaxHitTrauma), 1);
        camera->ApplyBorderBlur(1, kHurtTint);
    }
    damageThisFrame += amount;
    // A killing blow skips the pause, because the hero's death hides the bar and would cut off a
    // waiting routine before its number appears.
    if (newHp > 0) co_await engine::WaitSeconds(kBurstSeconds);
    SetFillNow(Fraction(newHp, maxHp));
    if (const engine::TextRenderer* text = healthText.Get())
        AnimTextGenerator::Generate(ZVTool::GetShortStringCeil(damageThisFrame, 1),
                                    AnimTextGenerator::TextType::DamageText, text->transform().Position());
    if (newHp <= 0 && camera) camera->ApplyCameraShakeTrauma(1, 1);
    damageThisFrame = 0;
}

// ---- previews ------------------------------------------------------------------------------

void HeroHpScript::SetExpectedDamage(float upcomingDamage, const std::shared_ptr<Source>& source, float eventualDamage) {
    // A source's new forecast replaces its old one, so repeated calls do not add up. Passing 0 for
    // both amounts withdraws the forecast. The map shares ownership of the source until SetUp
    // clears it.
    upcomingExpectedDamages[source] = upcomingDamage;
    eventualExpectedDamages[source] = eventualDamage;
    DrawPreviews();
}

// The strips lie inside the fill, so their widths are shares of the current health, not of the
// maximum. With 50 health, 20 upcoming and 10 eventual, the upcoming strip covers 0.6 to 1 and the
// eventual one 0.4 to 0.6. A dead or missing hero gets strips of zero width.
void HeroHpScript::DrawPreviews() {
    const HeroScript* bound = hero.Get();
    const bool alive = bound && !bound->IsDead();
    const float hp = alive ? bound->CurrentHP() : 0;
    const float upcoming = alive ? std::clamp(Sum(upcomingExpectedDamages) / hp, 0.0f, 1.0f) : 0;
    // Limited to what the upcoming damage leaves, so the two strips never reach past the fill's
    // left end.
    const float eventual = alive ? std::clamp(Sum(eventualExpectedDamages) / hp, 0.0f, 1 - upcoming) : 0;
    PlaceStrip(upcomingDamageBar.Get(), 1 - upcoming, upcoming, kUpcomingZ);
    PlaceStrip(eventualDamageBar.Get(), 1 - upcoming - eventual, eventual, kEventualZ);
}

// The reverse of PlaceStrip: gives the start and end of a strip in the fill's own 0 to 1 units, or
// (0, 0) without a strip.
std::pair<float, float> HeroHpScript::PreviewSpan(const engine::GameObject* bar) {
    if (!bar) return {0, 0};
    const float start = bar->transform().LocalPosition().x;
    return {start, start + bar->transform().LocalScale().x};
}

void HeroHpScript::ToggleThickFurHealthBarBorder(bool toggle) {
    if (engine::GameObject* border = thickFurHealthBarBorder.Get()) border->SetActive(toggle);
}

// ---- the template --------------------------------------------------------------------------

namespace {

constexpr const char* kSprites = "HUD";
constexpr float kBarWidth = 1.6f, kFillHeight = 0.2f;
// Both are centred on the bar, so the frame stands out 0.06 beyond the fill on each side and the
// border 0.12.
constexpr engine::Vec2 kFrameSize{1.72f, 0.32f}, kBorderSize{1.84f, 0.44f};
constexpr float kNumberFontSize = 0.3f;
/// Above the board's pictures and the enemy overlays, below the floating texts.
constexpr int kFrameOrder = 20, kFillOrder = 21, kPreviewOrder = 22, kBorderOrder = 19, kNumberOrder = 24;
constexpr engine::Color kFillColor{0.35f, 0.85f, 0.3f, 1};
constexpr engine::Color kUpcomingColor{1, 0.25f, 0.2f, 1}, kEventualColor{1, 0.6f, 0.25f, 0.85f};

engine::GameObject* BuildHeroHpBar(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("HeroHpBar", parent);
    root->SetActive(false);  // the bar reads its parts as it wakes, when bound
    engine::Transform& t = root->transform();
    // The root's origin is the bar's left end, so centred parts are shifted right by half the
    // width, 0.8.
    const engine::Vec3 centre{kBarWidth / 2, 0, 0};
    viewparts::SpritePart(t, kSprites, "heroHpBarFrame", kFrameSize, kFrameOrder)->transform().SetLocalPosition(centre);
    engine::SpriteRenderer* border = viewparts::SpritePart(t, kSprites, "heroHpBarThickFur", kBorderSize, kBorderOrder);
    border->transform().SetLocalPosition(centre + engine::Vec3{0, 0, 0.01f});
    border->gameObject().SetActive(false);

    engine::GameObject* area = engine::GameObject::Create("FillArea", &t);
    area->transform().SetLocalPosition({0, 0, -0.01f});
    // Stretching the area by the bar's width lets the fill's x scale be a plain fraction: 0.5
    // covers 0.8 units.
    area->transform().SetLocalScale({kBarWidth, 1, 1});
    engine::GameObject* fill = barparts::Strip(area->transform(), "Fill", kSprites, "heroHpBarFill", {}, kFillHeight, kFillOrder);
    barparts::StripSprite(*fill)->color = kFillColor;
    auto preview = [&](const char* name, const char* sprite, engine::Color colour) {
        // As children of the fill the previews shrink and grow with it. They start at its right
        // end.
        engine::GameObject* strip = barparts::Strip(fill->transform(), name, kSprites, sprite, {1, 0, -0.01f}, kFillHeight, kPreviewOrder);
        // Zero width keeps a preview invisible until DrawPreviews places it.
        strip->transform().SetLocalScale({0, 1, 1});
        barparts::StripSprite(*strip)->color = colour;
        return strip;
    };
    engine::GameObject* upcoming = preview("UpcomingDamage", "heroHpBarUpcomingDamage", kUpcomingColor);
    engine::GameObject* eventual = preview("EventualDamage", "heroHpBarEventualDamage", kEventualColor);
    const barparts::ShadowedText number = barparts::Number(t, "HealthText", centre + engine::Vec3{0, 0, -0.03f}, kNumberFontSize, kNumberOrder);

    auto* script = root->AddComponent<HeroHpScript>();
    script->fill = fill->handle();
    script->fillSprite = engine::Handle<engine::SpriteRenderer>(barparts::StripSprite(*fill));
    script->upcomingDamageBar = upcoming->handle();
    script->eventualDamageBar = eventual->handle();
    script->thickFurHealthBarBorder = border->gameObject().handle();
    script->healthText = engine::Handle<engine::TextRenderer>(number.text);
    script->healthTextShadow = engine::Handle<engine::TextRenderer>(number.shadow);
    return root;
}

}  // namespace

// Has to run before CreateFor, which instantiates the bar by this template path.
void RegisterHeroHpTemplates() { engine::Templates::Register(HeroHpScript::TemplatePath, BuildHeroHpBar); }
