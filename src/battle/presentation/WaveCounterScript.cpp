/*
 * Shows the waves remaining, the star rating still within reach and the turns left before the next
 * star is lost. Battle events lead to WaitThenUpdate, which refreshes the stars at once and the
 * wave text a frame later. UpdateStarRequirements compares the turn count with two thresholds,
 * then LoseStar swaps the star pictures and ShakeFlashHandler gives warning on the active one.
 * These methods share the active star's handles and the last shake values, while two flags keep a
 * loss from playing twice. SetUpStars resets this state for a new battle and whenever the
 * component is enabled.
 */
#include "src/battle/presentation/WaveCounterScript.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/app/GameParameterTags.h"
#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/StageGenerator.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreStatsModel.h"
#include "src/battle/presentation/BarParts.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/model/GeneralizedEventStageInfo.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"

namespace {

// Black as an added colour contributes nothing, so the sprite shows its own colours.
constexpr engine::Color kNoFlash{0, 0, 0, 1};

/// The player turns the battle statistics counted.
int PlayerTurnsStarted(const CoreGameController& battle) {
    // Gives 0 while there are no statistics; UpdateStarRequirements raises that to 1.
    const CoreStatsModel* stats = battle.Machinery().Stats();
    return stats ? stats->Counters().PlayerTurnCount : 0;
}

/// Flashes and shakes the active star every frame until stopped: the flash climbs to its
/// brightest over half the period and falls back over the other half.
engine::Routine ShakeFlashRoutine(engine::Handle<engine::GameObject> star, engine::Handle<engine::SpriteRenderer> sprite,
                                  engine::Vec3 rest, float magnitude, float halfPeriod, bool flash, bool shake) {
    float time = 0;
    bool rising = true;
    // The star is resolved anew each frame, and the routine ends by itself once the object is
    // gone. A missing sprite only skips the flash.
    while (engine::GameObject* object = star.Get()) {
        if (flash && halfPeriod > 0) {
            // Time runs up and down between 0 and halfPeriod. With a half period of 0.75 s the
            // grey climbs for 0.75 s and falls for as long; the clamp stops a long frame from
            // overshooting either end. A half period of 0 skips the block and with it the division
            // below.
            time += rising ? engine::Time::Current().DeltaTime() : -engine::Time::Current().DeltaTime();
            if (time >= halfPeriod) rising = false;
            if (time <= 0) rising = true;
            time = std::clamp(time, 0.0f, halfPeriod);
            const float grey = WaveCounterScript::LERP_MAX * std::clamp(time / halfPeriod, 0.0f, 1.0f);
            if (engine::SpriteRenderer* look = sprite.Get()) look->addColor = {grey, grey, grey, 1};
        }
        if (shake && magnitude > 0) {
            // Each offset is taken from the rest position, not from the last shaken one, so the
            // star jitters in place and does not drift away.
            const engine::Vec2 offset = viewparts::InsideUnitCircle() * magnitude;
            object->transform().SetLocalPosition({rest.x + offset.x, rest.y + offset.y, rest.z});
        }
        co_await engine::WaitFrames(1);
    }
}

}  // namespace

void WaveCounterScript::Awake() {
    if (CoreGameController* battle = BattleLink::Of(*this))
        newGame = battle->Events().OnNewGame.Subscribe([this] { OnNewGame(); });
    // A counter hidden here also stays unwritten, because UpdateWaveCounterText returns early when
    // the label is inactive.
    SetShown(waveCounterText, ServerVarsModel::ShowWaveCountObject);
    SetShown(wavesText, ServerVarsModel::ShowWaveCountObject);
}

void WaveCounterScript::OnEnable() { SetUpStars(); }

void WaveCounterScript::SetUpStars() {
    InitWaveCounter();
    SetShown(starRequirementContainer, ServerVarsModel::ShowStarCountObject && ShowsStars());
    StopRoutine(shakeRoutine);
    shakeRoutine = {};
    activeStarGO = starGO3;
    engine::GameObject* star = starGO3.Get();
    activeStarSprite = engine::Handle<engine::SpriteRenderer>(star ? star->GetComponent<engine::SpriteRenderer>() : nullptr);
    if (star) initialPosition = star->transform().LocalPosition();
    flashStarSprite = activeStarSprite && ServerVarsModel::FlashStarCountSprite;
    shakeStarSprite = ServerVarsModel::ShakeStarCountSprite;
    // Matches the idle state after the routine was stopped: a first ShakeFlashHandler(0, 0) then
    // counts as no change, and any real warning as a new one.
    lastMagnitude = lastPeriod = 0;
    ResetActiveStar();
    // A pop still running from the last battle would show its star when it ends.
    for (const engine::Handle<engine::GameObject>& each : {starGO3, starGO2, starGO1})
        if (engine::GameObject* star = each.Get()) {
            ZVTool::StopAnimation(star);
            // A pop stopped halfway leaves the star at the scale it had reached, so full size is
            // set by hand.
            star->transform().SetLocalScale({1, 1, 1});
        }
    // Hides all three stars. The right one appears with the first UpdateStarRequirements that
    // finds the thresholds set.
    ShowOnly(nullptr);
    if (engine::ParticleSystem* explosion = starExplosion.Get()) explosion->gameObject().SetActive(false);
    // Allows each loss animation to play once more in the coming battle.
    did3to2StarSwitch = did2to1StarSwitch = false;
    if (ZVText* turns = turnsToGetStarsText.Get()) turns->SetText(std::string());
}

void WaveCounterScript::InitWaveCounter() {
    if (ZVText* counter = waveCounterText.Get()) counter->SetText(std::string());
    if (ZVText* caption = wavesText.Get()) caption->SetText(WavesId);
}

// Clears the display first, then listens to the three events after which the row or turn counts
// may differ.
void WaveCounterScript::OnNewGame() {
    SetUpStars();
    CoreGameController* battle = BattleLink::Of(*this);
    if (!battle) return;
    nextRow = battle->Events().OnGenerateNextRow.Subscribe([this] { WaitThenUpdate(); });
    gameStart = battle->Events().OnGameStart.Subscribe([this] { WaitThenUpdate(); });
    turnStart = battle->Events().OnTurnStartPlayer.Subscribe([this] { WaitThenUpdate(); });
}

void WaveCounterScript::WaitThenUpdate() {
    if (!gameObject().ActiveInHierarchy()) return;
    // The stars are refreshed now and again at the end of UpdateWaveCount a frame later. The
    // repeat can be made because the switch flags and the last shake values stop it from
    // restarting an animation.
    UpdateStarRequirements();
    StartRoutine([](engine::Handle<WaveCounterScript> owner) -> engine::Routine {
        co_await engine::WaitFrames(1);
        if (WaveCounterScript* counter = owner.Get()) counter->UpdateWaveCount();
    }(engine::Handle<WaveCounterScript>(this)));
}

void WaveCounterScript::UpdateWaveCount() {
    const CoreGameController* battle = BattleLink::Of(*this);
    const StageScript* stage = battle ? battle->State().CurrentStage.Get() : nullptr;
    const StageGenerator* generator = stage ? stage->Generator() : nullptr;
    if (generator) {
        const int remaining = generator->RowsRemainingCount();
        const int starting = generator->RowsStartingRemainingCount();
        const bool bossWave = generator->IsBossWave();
        // A boss wave with no rows left blanks the counter, while an ordinary wave never shows
        // less than "0". Otherwise the starting count is the ceiling: 7 rows remaining with a
        // starting count of 5 show "5", and 3 remaining show "3".
        if (bossWave && remaining <= 0) UpdateWaveCounterText(std::string());
        else if (!bossWave && remaining < 0) UpdateWaveCounterText("0");
        else UpdateWaveCounterText(std::to_string(std::min(remaining, starting)));
    }
    UpdateStarRequirements();
}

void WaveCounterScript::UpdateWaveCounterText(const std::string& text) {
    ZVText* counter = waveCounterText.Get();
    if (!counter || !counter->gameObject().ActiveSelf()) return;
    ZVText* caption = wavesText.Get();
    counter->SetText(text);
    // An empty count blanks the caption too, so it never stands without a number; a later count
    // puts the id back.
    if (caption) caption->SetText(text.empty() ? std::string() : std::string(WavesId));
}

// Only `show` true has an effect. The number returns with the next UpdateWaveCount that has one to
// show.
void WaveCounterScript::SwitchToBossBar(bool show) {
    if (show) UpdateWaveCounterText(std::string());
}

void WaveCounterScript::WaitThenSwitch(bool show) {
    StartRoutine([](engine::Handle<WaveCounterScript> owner, bool showBoss) -> engine::Routine {
        co_await engine::WaitSeconds(SWITCH_DELAY);
        if (WaveCounterScript* counter = owner.Get()) counter->SwitchToBossBar(showBoss);
    }(engine::Handle<WaveCounterScript>(this), show));
}

// True only when the battle's parameters hold an event stage record and that stage is no bonus
// stage; a missing battle or record gives false.
bool WaveCounterScript::ShouldShowStarsForGeneralizedEvent() const {
    const CoreGameController* battle = BattleLink::Of(*this);
    const engine::Value* record = battle ? battle->GameParameters().Find(GameParameterTags::StageInfo) : nullptr;
    const std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo> stage =
        record ? record->TryGetObject<GeneralizedEvents::GeneralizedEventStageInfo>() : nullptr;
    return stage && !stage->IsBonusStage;
}

bool WaveCounterScript::ShowsStars() const {
    const CoreGameController* battle = BattleLink::Of(*this);
    return battle && (battle->State().GameType == GameType::MainGame || ShouldShowStarsForGeneralizedEvent());
}

// ---- stars ------------------------------------------------------------------------------------

void WaveCounterScript::UpdateStarRequirements() {
    engine::GameObject* container = starRequirementContainer.Get();
    if (!ShowsStars() || !container || !container->ActiveSelf()) return;
    // Not tested for null here, because ShowsStars returned true and it does so only with a
    // battle. Keep that check first.
    const CoreGameController* battle = BattleLink::Of(*this);
    // The first wave's rows come before the battle sets its star thresholds (at least 1 turn
    // each): read before that, every star would count as lost.
    if (battle->State().ShotsFor2Stars <= 0) return;
    if (engine::ParticleSystem* explosion = starExplosion.Get()) explosion->gameObject().SetActive(true);
    // Before the first player turn the count is 0 but is read as turn 1, so the turns left are the
    // same before and during that turn.
    const int turns = std::max(1, PlayerTurnsStarted(*battle));
    int left = 0;
    // A threshold is the first turn on which its star is lost. With thresholds of 10 and 15, turn
    // 9 still shows three stars with 1 turn left, turn 10 drops to two stars with 5 left, and turn
    // 15 drops to one star.
    if (turns < battle->State().ShotsFor3Stars) {
        activeStarGO = starGO3;
        activeStarSprite = engine::Handle<engine::SpriteRenderer>(
            starGO3 ? starGO3->GetComponent<engine::SpriteRenderer>() : nullptr);
        ShowOnly(starGO3.Get());
        left = battle->State().ShotsFor3Stars - turns;
    } else if (turns >= battle->State().ShotsFor2Stars) {
        // The exchange returns the flag's old value and sets it, so the pop starts only on the
        // first update in this range, though updates come several times a turn.
        if (!std::exchange(did2to1StarSwitch, true)) LoseStar(starGO2, starGO1);
        ShakeFlashHandler(0, 0);
        // One star cannot be lost any more, so there is no countdown to show.
        SetShown(turnsToGetStarsText, false);
        return;
    } else {
        // LoseStar makes the next star the active one, so it has to run before ShakeFlashHandler
        // picks the star to animate.
        if (!std::exchange(did3to2StarSwitch, true)) LoseStar(starGO3, starGO2);
        left = battle->State().ShotsFor2Stars - turns;
    }
    const char* id = left > 1 ? TurnsId : TurnId;
    // `left` is at least 1, as both branches that reach this point have the turn count below their
    // threshold. Two turns left give a slow flash without a shake; the last turn adds a slight
    // shake and flashes faster.
    if (left == 2) {
        ShakeFlashHandler(0, 1.5f);
        id = TurnsId;
    } else if (left == 1) {
        ShakeFlashHandler(0.01f, 1);
        id = TurnId;
    } else {
        ShakeFlashHandler(0, 0);
    }
    if (ZVText* text = turnsToGetStarsText.Get()) text->SetText(ZVTool::Format(LocalizationModel::GetLocalizedString(id), left));
    SetShown(turnsToGetStarsText, ServerVarsModel::ShowStarCountTurnText);
}

void WaveCounterScript::LoseStar(engine::Handle<engine::GameObject> lost, engine::Handle<engine::GameObject> next) {
    // Has to come before the handles change: it clears the flash and offset of the star being
    // lost, which is still the active one.
    ResetActiveStar();
    activeStarGO = next;
    activeStarSprite = engine::Handle<engine::SpriteRenderer>(next ? next->GetComponent<engine::SpriteRenderer>() : nullptr);
    engine::GameObject* popped = lost.Get();
    if (!popped) return;
    const engine::Handle<WaveCounterScript> owner(this);
    const engine::Vec3 big{SCALE_MULT, SCALE_MULT, 1};
    // The lost star grows to SCALE_MULT, shrinks back, and only then bursts and gives way to the
    // next, so the swap comes 2 * SCALE_TIME after the loss. The callbacks keep handles because
    // the star or the counter may be gone by then.
    ZVTool::Scale(popped, {1, 1, 1}, big, SCALE_TIME, engine::Ease::Linear, {}, [owner, lost, next, big] {
        engine::GameObject* star = lost.Get();
        if (!star) return;
        ZVTool::Scale(star, big, {1, 1, 1}, SCALE_TIME, engine::Ease::Linear, {}, [owner, next] {
            WaveCounterScript* counter = owner.Get();
            if (!counter) return;
            if (engine::ParticleSystem* explosion = counter->starExplosion.Get()) explosion->Play();
            counter->ShowOnly(next.Get());
        });
    });
}

void WaveCounterScript::ShakeFlashHandler(float magnitude, float flashPeriod) {
    if (!shakeStarSprite && !flashStarSprite) return;
    // Updates often repeat the same warning. Returning here lets the running flash go on instead
    // of starting again from dark.
    if (magnitude == lastMagnitude && flashPeriod == lastPeriod) return;
    if (!activeStarGO || !activeStarSprite) return;
    lastMagnitude = magnitude;
    lastPeriod = flashPeriod;
    ResetActiveStar();
    // The old routine would move and tint the star again on its next frame, so it is stopped
    // before a new one starts or the star is left at rest.
    StopRoutine(shakeRoutine);
    shakeRoutine = {};
    if (magnitude <= 0 && flashPeriod <= 0) return;
    // The routine counts in half periods: a flash period of 1.5 s is passed as 0.75.
    shakeRoutine = StartRoutine(ShakeFlashRoutine(activeStarGO, activeStarSprite, initialPosition, magnitude,
                                                  flashPeriod / 2, flashStarSprite, shakeStarSprite));
}

void WaveCounterScript::ResetActiveStar() {
    if (engine::GameObject* star = activeStarGO.Get()) star->transform().SetLocalPosition(initialPosition);
    if (engine::SpriteRenderer* look = activeStarSprite.Get()) look->addColor = kNoFlash;
}

// Activates the given star and hides the other two. Null matches no live star and so hides them
// all.
void WaveCounterScript::ShowOnly(const engine::GameObject* star) {
    for (const engine::Handle<engine::GameObject>& each : {starGO3, starGO2, starGO1})
        if (engine::GameObject* object = each.Get()) object->SetActive(object == star);
}

void WaveCounterScript::SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

void WaveCounterScript::SetShown(const engine::Handle<ZVText>& text, bool shown) {
    if (ZVText* live = text.Get()) live->gameObject().SetActive(shown);
}

// ---- the parts --------------------------------------------------------------------------------

namespace {

constexpr const char* kSprites = "HUD";
// Frame behind stars behind text; keep the three values in this order.
constexpr int kBackOrder = 10, kStarOrder = 12, kTextOrder = 14;
constexpr engine::Vec2 kStarsSize{1.5f, 0.55f};
constexpr float kCounterSize = 0.42f, kCaptionSize = 0.22f, kTurnsSize = 0.26f;
// Listed from three stars down to one. BuildWaveCounter assigns them by index, so entry 0 has to
// stay the picture for starGO3.
const char* const kStarSprites[] = {"iconStars3", "iconStars2", "iconStars1"};
constexpr BurstLook kExplosion{.sprite = "Sparkle", .start = {1, 0.9f, 0.4f, 1}, .end = {1, 0.6f, 0.1f, 0},
                               .speed = 2.2f, .size = 0.3f, .lifetime = 0.5f, .particles = 14};

}  // namespace

WaveCounterScript* BuildWaveCounter(engine::Transform& parent, engine::Vec3 barPosition, engine::Vec3 starsPosition) {
    engine::GameObject* root = engine::GameObject::Create("WaveCounter", &parent);
    root->SetActive(false);  // the script reads its parts as it wakes
    engine::Transform& t = root->transform();
    engine::GameObject* bar = engine::GameObject::Create("WaveCounterBar", &t);
    bar->transform().SetLocalPosition(barPosition);
    ZVText* counter = barparts::Label(bar->transform(), "WaveCounter", {0, 0.08f, 0}, kCounterSize, kTextOrder);
    ZVText* caption = barparts::Label(bar->transform(), "Waves", {0, -0.25f, 0}, kCaptionSize, kTextOrder);
    caption->skipLocalization = false;  // the caption is an id, translated as the language changes

    engine::GameObject* stars = engine::GameObject::Create("StarRequirements", &t);
    stars->transform().SetLocalPosition(starsPosition);
    viewparts::SpritePart(stars->transform(), kSprites, "scoreFrame", {1.9f, 1.05f}, kBackOrder)
        ->transform().SetLocalPosition({0, -0.2f, 0.02f});
    engine::GameObject* starObjects[3] = {};
    // The three stars are created at the same place, one over another, which lets a single rest
    // position serve whichever is active.
    for (int i = 0; i < 3; ++i)
        starObjects[i] = &viewparts::SpritePart(stars->transform(), kSprites, kStarSprites[i], kStarsSize, kStarOrder)
                              ->gameObject();
    ZVText* turns = barparts::Label(stars->transform(), "TurnsToGetStars", {0, -0.45f, 0}, kTurnsSize, kTextOrder);
    // Placed under the star container, so hiding the container hides the burst with the stars.
    engine::GameObject* explosion = BuildParticleBurst(kExplosion, false, &stars->transform());

    auto* script = root->AddComponent<WaveCounterScript>();
    script->waveCounterBar = bar->handle();
    script->waveCounterText = engine::Handle<ZVText>(counter);
    script->wavesText = engine::Handle<ZVText>(caption);
    script->starRequirementContainer = stars->handle();
    script->starGO3 = starObjects[0]->handle();
    script->starGO2 = starObjects[1]->handle();
    script->starGO1 = starObjects[2]->handle();
    script->turnsToGetStarsText = engine::Handle<ZVText>(turns);
    script->starExplosion = engine::Handle<engine::ParticleSystem>(explosion->GetComponent<engine::ParticleSystem>());
    // Comes last, because waking the script runs SetUpStars, which works through the handles
    // assigned above.
    root->SetActive(true);
    return script;
}
