/*
 * Shows the HP the current shot has cost the enemies and moves that figure into a running total on
 * the HUD. Waking subscribes to the new-battle event, and Init then hooks the battle's other
 * events. During a shot, enemy events raise waveDamage and lerpAmount, and Update turns the latter
 * into a fading glow. When the balls return, a tween carries the floater across, and its
 * completion callback clears the shot's count and rereads the total from the battle statistics.
 */
#include "src/battle/presentation/WavePlayerDamageText.h"

#include <algorithm>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreStatsModel.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/BarParts.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"

namespace {

/// Below this a shown damage keeps one decimal (as the end-of-battle panel's figures do).
constexpr double kDecimalBelow = 10;
constexpr engine::Color kTotalFlashColor{1, 0, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Vec3 kFlashOffset{0, 0, 0.1f};

void SetShown(const engine::Handle<ZVText>& text, bool shown) {
    if (ZVText* live = text.Get()) live->gameObject().SetActive(shown);
}

}  // namespace

std::string WavePlayerDamageText::DamageText(float damage) {
    // Written as the end-of-battle panel writes its damage figures: one decimal below ten,
    // whole to 10000, then short with a unit, so a long battle's total stays in its frame.
    return ZVTool::GetShortString(double(damage), kDecimalBelow);
}

// Takes just the new-battle event here; Init takes the others, so they are renewed with each
// battle.
void WavePlayerDamageText::Awake() {
    if (CoreGameController* battle = BattleLink::Of(*this))
        newGame = battle->Events().OnNewGame.Subscribe([this] { Init(); });
    SetShown(waveDamageTextFloater, false);
}

void WavePlayerDamageText::Init() {
    CoreGameController* battle = BattleLink::Of(*this);
    if (!battle) return;
    // Without this the list would go on growing from battle to battle with listeners of enemies
    // long gone.
    enemySubscriptions.clear();
    ballsReturned = battle->Events().OnBallsReturned.Subscribe([this] { OnTurnEndPlayer(); });
    ballsReady = battle->Events().OnBallsReady.Subscribe([this] { OnBallsLaunched(); });
    enemySpawned = battle->Events().OnEnemySpawned.Subscribe([this](EnemyScript* enemy) { OnEnemySpawned(enemy); });
    // What fell after the last shot's float (an enemy turn's poison, a bomb) still reaches the total.
    gameEnd = battle->Events().OnGameEndInitiated.Subscribe([this] {
        ReadTotal();
        if (ZVText* total = totalDamageText.Get()) total->SetText(DamageText(totalDamage));
    });
    ResetUIText();
    // Comes after ResetUIText, which writes a bare 0: the shot's number carries a plus sign, as in
    // AddDamageDone.
    if (ZVText* shot = waveDamageText.Get()) shot->SetText("+0");
    if (ZVText* total = totalDamageText.Get()) total->SetText("0");
}

void WavePlayerDamageText::ResetUIText() {
    waveDamage = totalDamage = 0;
    if (ZVText* total = totalDamageText.Get()) total->SetText("0");
    if (ZVText* shot = waveDamageText.Get()) shot->SetText("0");
    lerpAmount = 0;
}

void WavePlayerDamageText::OnEnemySpawned(EnemyScript* enemy) {
    if (!enemy) return;
    enemySubscriptions.push_back(enemy->EnemyCriticalDelegate.Subscribe([this](float damage) { PlayCriticalAnimation(damage); }));
    enemySubscriptions.push_back(enemy->EnemyDamagedDelegate.Subscribe(
        [this](EnemyScript* hit, const std::shared_ptr<Source>& source, float currentHp, float previousHp, float damage) {
            AddDamageDone(hit, source, currentHp, previousHp, damage);
        }));
}

void WavePlayerDamageText::AddDamageDone(EnemyScript* /*enemy*/, const std::shared_ptr<Source>& /*source*/,
                                         float currentHp, float previousHp, float /*enemyDamageSustained*/) {
    // Works from the HP before and after the hit, not from the damage the event reports. The count
    // is raised before the text is looked up, so it stays right even when the text is gone.
    waveDamage += CoreStatsModel::HpLost(currentHp, previousHp);
    ZVText* shot = waveDamageText.Get();
    if (!shot) return;
    // OnBallsLaunched also comes through here with a loss of zero: it has +0 written but leaves a
    // hidden number hidden until something is hurt.
    if (waveDamage > 0) shot->gameObject().SetActive(true);
    shot->SetText("+" + DamageText(waveDamage));
    // Taking the larger value keeps a plain hit from dimming a critical hit's glow: with the
    // default 0.4, a glow at 0.7 stays at 0.7, while one faded to 0.1 rises to 0.4.
    lerpAmount = std::max(lerpAmount, damageLerpAmount);
}

// Adds nothing to the count, as the HP loss arrives through the enemy's damage event. The glow is
// set outright, whatever was left of the last one.
void WavePlayerDamageText::PlayCriticalAnimation(float /*damage*/) {
    if (ZVText* shot = waveDamageText.Get()) {
        shot->transform().SetLocalScale({1, 1, 1});
        ZVTool::Scale(&shot->gameObject(), {CritPopScale, CritPopScale, 1}, {1, 1, 1}, CritPopDuration,
                      engine::Ease::InCubic);
    }
    lerpAmount = critLerpAmount;
}

// Passes equal HP values, a loss of zero, so that the reset is written by the same code as a hit.
// The enemy and source may be null because AddDamageDone reads neither.
void WavePlayerDamageText::OnBallsLaunched() {
    waveDamage = 0;
    AddDamageDone(nullptr, nullptr, 0, 0, 0);
}

void WavePlayerDamageText::OnTurnEndPlayer() {
    if (!(waveDamage > 0)) return;
    ZVText* floater = waveDamageTextFloater.Get();
    ZVText* shot = waveDamageText.Get();
    ZVText* total = totalDamageText.Get();
    if (!floater || !shot || !total) return;
    floater->gameObject().SetActive(true);
    floater->SetText("+" + DamageText(waveDamage));
    // The callback runs half a second later with the default floatDuration, when the HUD may
    // already be gone. The handle then yields null where a captured this would dangle.
    const engine::Handle<WavePlayerDamageText> owner(this);
    ZVTool::Move(&floater->gameObject(), shot->transform().Position(), total->transform().Position(), floatDuration,
                 engine::Ease::Linear, {}, [owner] {
                     if (WavePlayerDamageText* display = owner.Get()) display->ResetFloatText();
                 });
    ZVTool::Scale(&floater->gameObject(), {1, 1, 1}, {FloaterEndScale, FloaterEndScale, 1}, floatDuration);
    // The floater now takes the number's place; the next hit that costs HP switches the number on
    // again in AddDamageDone.
    shot->gameObject().SetActive(false);
}

void WavePlayerDamageText::ResetFloatText() {
    SetShown(waveDamageTextFloater, false);
    ReadTotal();
    // With the count at zero, a further ball return before the next hit starts no second float.
    waveDamage = 0;
    ZVText* total = totalDamageText.Get();
    if (!total) return;
    total->SetText(DamageText(totalDamage));
    FlashTotal();
    ZVTool::Scale(&total->gameObject(), {TotalPulseScale, TotalPulseScale, 1}, {1, 1, 1}, floatDuration);
    ZVTool::Fade(&total->gameObject(), kTotalFlashColor, kWhite, floatDuration);
    lerpAmount = 0;
}

// Replaces the figure instead of adding to it, so reading at the landing and again at the battle's
// end cannot count a shot twice.
void WavePlayerDamageText::ReadTotal() {
    const CoreGameController* battle = BattleLink::Of(*this);
    const CoreStatsModel* stats = battle ? battle->Machinery().Stats() : nullptr;
    if (stats) totalDamage = stats->Counters().TotalObjectDamageTaken;
}

// The first call makes the effect as a child of the total and keeps a handle to it; later calls
// replay it. If the effect has been destroyed meanwhile, the handle is null and a new one is made.
void WavePlayerDamageText::FlashTotal() {
    if (engine::ParticleSystem* flash = totalDamageTextPS.Get()) {
        flash->gameObject().SetActive(true);
        flash->Play();
        return;
    }
    ZVText* total = totalDamageText.Get();
    engine::GameObject* made = total ? engine::Templates::Instantiate(FlashTemplatePath, &total->transform()) : nullptr;
    if (!made) return;
    made->SetLayerRecursively(total->gameObject().Layer());
    made->transform().SetLocalPosition(kFlashOffset);
    totalDamageTextPS = engine::Handle<engine::ParticleSystem>(made->GetComponent<engine::ParticleSystem>());
}

// From a plain hit's 0.4, in steps of 0.05, the glow lasts about 8 frames, and from a critical
// hit's 1 about 20. While the number is hidden the value is held, not lowered.
void WavePlayerDamageText::Update() {
    ZVText* shot = waveDamageText.Get();
    if (!shot || !shot->IsActiveAndEnabled() || !(lerpAmount > 0)) return;
    shot->SetFadeGradient(WaveDamageTextTopLeft, WaveDamageTextTopRight, WaveDamageTextBottomLeft,
                          WaveDamageTextBottomRight, lerpAmount);
    lerpAmount -= lerpAmount > critLerpAmount ? SlowLerpStep : LerpStep;
}

// ---- the parts --------------------------------------------------------------------------------

namespace {

constexpr const char* kSprites = "HUD";
constexpr int kFrameOrder = 10, kTextOrder = 14;
/// The caption reads at 12 pixels and shrinks, down to 9, to stay one line inside its frame.
constexpr float kShotSize = 0.42f, kTotalSize = 0.28f, kCaptionSize = 0.24f, kCaptionSizeMin = 0.18f;
constexpr const char* kCaption = "DAMAGE_DEALT";
constexpr engine::Vec2 kTotalFrameSize{1.9f, 0.72f};
/// The caption across the frame's top; the icon and the total side by side below it.
constexpr engine::Vec3 kCaptionAt{0, 0.18f, 0}, kTotalAt{0.22f, -0.15f, 0}, kIconAt{-0.62f, -0.15f, 0};
constexpr float kIconSize = 0.36f;
constexpr BurstLook kFlash{.sprite = "Sparkle", .start = {1, 0.85f, 0.5f, 1}, .end = {1, 0.3f, 0.1f, 0},
                           .speed = 1.6f, .size = 0.26f, .lifetime = 0.4f, .particles = 12};

}  // namespace

WavePlayerDamageText* BuildWavePlayerDamageText(engine::Transform& parent, engine::Vec3 shotPosition,
                                                engine::Vec3 totalPosition) {
    engine::GameObject* root = engine::GameObject::Create("WavePlayerDamage", &parent);
    root->SetActive(false);  // the script reads its parts as it wakes
    engine::Transform& t = root->transform();
    engine::GameObject* totalGroup = engine::GameObject::Create("TotalDamage", &t);
    totalGroup->transform().SetLocalPosition(totalPosition);
    viewparts::SpritePart(totalGroup->transform(), kSprites, "scoreFrame", kTotalFrameSize, kFrameOrder)
        ->transform().SetLocalPosition({0, 0, 0.02f});
    ZVText* caption =
        barparts::Label(totalGroup->transform(), "TotalDamageCaption", kCaptionAt, kCaptionSize, kTextOrder);
    // Must come before SetText: the caption is passed as a localization id, not as the words to
    // show.
    caption->skipLocalization = false;
    if (engine::TextRenderer* words = caption->textComponent()) {
        words->autoSize = true;
        words->fontSizeMin = kCaptionSizeMin;
        words->fontSizeMax = kCaptionSize;
        words->maxWidth = kTotalFrameSize.x - 0.2f;
        words->maxHeight = kCaptionSize * 1.3f;
    }
    caption->SetText(kCaption);
    ZVText* total = barparts::Label(totalGroup->transform(), "TotalDamageText", kTotalAt, kTotalSize, kTextOrder);
    if (engine::TextRenderer* words = total->textComponent()) {
        // A long total shrinks to stay inside its frame.
        words->autoSize = true;
        words->fontSizeMin = kTotalSize / 2;
        words->fontSizeMax = kTotalSize;
        // 1.9 - 0.75 leaves 1.15 units for the number, which keeps it clear of the icon at its
        // left.
        words->maxWidth = kTotalFrameSize.x - 0.75f;
        words->maxHeight = kTotalFrameSize.y / 2;
    }
    viewparts::SpritePart(totalGroup->transform(), kSprites, "iconDamageTotal", {kIconSize, kIconSize}, kTextOrder)
        ->transform().SetLocalPosition(kIconAt);
    ZVText* shot = barparts::Label(t, "WaveDamageText", shotPosition, kShotSize, kTextOrder);
    ZVText* floater = barparts::Label(t, "WaveDamageTextFloater", shotPosition, kShotSize, kTextOrder);

    auto* script = root->AddComponent<WavePlayerDamageText>();
    script->waveDamageText = engine::Handle<ZVText>(shot);
    script->waveDamageTextFloater = engine::Handle<ZVText>(floater);
    script->totalDamageText = engine::Handle<ZVText>(total);
    script->WaveDamageTextTopLeft = script->WaveDamageTextTopRight = {1, 0.95f, 0.55f, 1};
    script->WaveDamageTextBottomLeft = script->WaveDamageTextBottomRight = {1, 0.5f, 0.15f, 1};
    shot->EnableVertexGradient(true);
    shot->SetFadeGradient(script->WaveDamageTextTopLeft, script->WaveDamageTextTopRight,
                          script->WaveDamageTextBottomLeft, script->WaveDamageTextBottomRight, 0);
    // Wakes the script, so it has to follow the handle assignments: Awake hides the floater
    // through one of them.
    root->SetActive(true);
    shot->gameObject().SetActive(false);  // shown by the first hit of a shot
    return script;
}

// FlashTotal asks for the effect by this path, so the registration must come before the first
// float lands.
void RegisterWavePlayerDamageTemplates() {
    engine::Templates::Register(WavePlayerDamageText::FlashTemplatePath,
                                [](engine::Transform* parent) { return BuildParticleBurst(kFlash, true, parent); });
}
