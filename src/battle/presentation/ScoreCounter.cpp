/*
 * Keeps the score numbers and animates the texts that show them. Adding to the counter or changing
 * the multiplier only stores a value and raises a flag, which Update turns into one pulse per
 * frame. Settling a turn or adding a flat score raises the exact total at once and the displayed
 * target after a delay, and the raised target then makes the shown total roll up. Texts are
 * animated by tweens and by routines together, so a new animation first stops the ones still
 * running on its text. Routines and callbacks hold handles and look their objects up again after a
 * wait, because these can be destroyed meanwhile.
 */
#include "src/battle/presentation/ScoreCounter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/time/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/presentation/ScoreCounterController.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/NumberFormat.h"
#include "src/foundation/TweenHelpers.h"

namespace {

// Default colours are white at both ends; pulses and the rolling total start from this flash
// before returning to the theme's colours.
constexpr ScoreCounter::ScoreColors kWhite{};

// A pulse has two halves, the routine that fades the colours and the tween on the object. Both
// have to stop, or the old one would keep writing to the text beside the new one.
void StopAnimations(engine::Component& owner, engine::RoutineHandle& routine, ZVText* text) {
    owner.StopRoutine(routine);
    routine = {};
    if (text) ZVTool::StopAnimation(&text->gameObject());
}

// The zero scale hides the text until the next animation, whose scale tween sets its own start
// value. Stop running animations first, or they would scale the emptied text up again.
void Empty(ZVText* text) {
    if (!text) return;
    text->SetText(std::string());
    text->transform().SetLocalPosition({});
    text->transform().SetLocalScale({0, 0, 0});
}

/// Blends a text's gradient from `from` to `to` over `duration`, one step a frame.
engine::Routine FadeTextRoutine(engine::Handle<ZVText> text, ScoreCounter::ScoreColors from,
                                ScoreCounter::ScoreColors to, float duration) {
    float elapsed = 0;
    // The step that passes the end still runs, with t clamped to 1, so the text finishes exactly
    // on `to`. For 0.8 s, an elapsed 0.79 plus a frame of 0.02 gives 0.81, hence t = 1, and the
    // loop then ends.
    while (elapsed <= duration) {
        elapsed += engine::Time::Current().DeltaTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        ZVText* label = text.Get();
        if (!label) co_return;
        SetVertexColors(*label, {engine::Color::Lerp(from.Top, to.Top, t), engine::Color::Lerp(from.Bottom, to.Bottom, t)});
        co_await engine::WaitFrames(1);
    }
}

/// The combined score pops in, is read, then flies into the total and is emptied.
engine::Routine CombinedScoreRoutine(engine::Handle<ScoreCounter> owner, float amount) {
    ScoreCounter* counter = owner.Get();
    ZVText* text = counter ? counter->combinedScoreText.Get() : nullptr;
    if (!text) co_return;
    engine::GameObject* object = &text->gameObject();
    text->transform().SetLocalPosition({});
    text->SetText(ScoreCounter::ScoreText(amount));
    ZVTool::Scale(object, {0, 0, 0}, {1, 1, 1}, ScoreCounter::COMBINED_SCORE_PULSE_DURATION, engine::Ease::OutElastic);
    // Pop and reading time take 0.9 + 0.3 = 1.2 s and the flight 0.2 s. Their sum, 1.4 s, equals
    // TOTAL_COMBINED_SCORE_DURATION, so the total begins to roll as the text arrives; change these
    // constants together.
    co_await engine::WaitSeconds(ScoreCounter::COMBINED_SCORE_PULSE_DURATION + ScoreCounter::COMBINED_SCORE_READ_TIME);
    // The widget or its text may have gone during the wait, so both are checked before `object` is
    // used again.
    counter = owner.Get();
    if (!counter || !counter->combinedScoreText) co_return;
    ZVTool::StopAnimation(object);
    ZVTool::ScaleTo(object, {0, 0, 0}, ScoreCounter::COMBINED_SCORE_TRAVEL_DURATION);
    if (engine::GameObject* total = counter->totalScoreParent.Get())
        ZVTool::MoveTo(object, total->transform().Position(), ScoreCounter::COMBINED_SCORE_TRAVEL_DURATION);
    co_await engine::WaitSeconds(ScoreCounter::COMBINED_SCORE_TRAVEL_DURATION);
    if (ScoreCounter* alive = owner.Get()) {
        ZVText* combined = alive->combinedScoreText.Get();
        if (combined) ZVTool::StopAnimation(&combined->gameObject());
        Empty(combined);
    }
}

/// A flat score's text: a copy of the template that pops in at `position`, then flies to
/// `destination` shrinking and destroys itself.
void AnimateFlatScore(const ZVText& pattern, float value, engine::Vec3 position, float duration,
                      engine::Vec3 destination) {
    // The copy is a new object rather than a clone, so it does not take over the template's
    // inactive state. It shares the template's parent and layer, and its look is copied field by
    // field below.
    engine::GameObject* copy = engine::GameObject::Create("FlatScore", pattern.transform().Parent());
    copy->SetLayer(pattern.gameObject().Layer());
    ZVText* text = ZVText::AddLabel(*copy, "");
    text->skipLocalization = true;
    text->systemText = true;
    if (engine::TextRenderer* words = text->textComponent())
        if (const engine::TextRenderer* look = pattern.textComponent()) {
            // Automatic sizing is turned off so that the copied font size stays in force.
            words->autoSize = false;
            words->fontSize = look->fontSize;
            words->sortingOrder = look->sortingOrder;
            words->enableVertexGradient = look->enableVertexGradient;
            words->colorGradient = look->colorGradient;
        }
    // Rounds to the nearest whole number, halves to even in the default rounding mode: 2.5 shows
    // as 2. ScoreText, in contrast, takes the ceiling.
    text->SetText(ZVTool::FormatNumber(std::nearbyint(value), "F0"));
    copy->transform().SetPosition(position);
    // Half of the duration goes to the pop and the rest to the flight: 1 s gives 0.5 s each.
    const float popTime = ScoreCounter::FlatScoreDisplayShare * duration;
    const float travelTime = duration - popTime;
    const engine::Handle<engine::GameObject> handle = copy->handle();
    // The flight starts from the pop's completion and the destruction from the shrink's. The
    // callbacks capture a handle, since the copy may be destroyed before they run.
    ZVTool::Scale(copy, {0, 0, 0}, {1, 1, 1}, popTime, engine::Ease::OutElastic, {}, [handle, destination, travelTime] {
        engine::GameObject* flying = handle.Get();
        if (!flying) return;
        ZVTool::MoveTo(flying, destination, travelTime);
        ZVTool::ScaleTo(flying, {0, 0, 0}, travelTime, engine::Ease::InBack, {}, [handle] {
            if (engine::GameObject* done = handle.Get()) engine::Destroy(done);
        });
    });
}

}  // namespace

void SetVertexColors(ZVText& text, const ScoreCounter::ScoreColors& colors) {
    text.EnableVertexGradient(true);
    text.SetGradient(engine::VertexGradient::Vertical(colors.Top, colors.Bottom));
}

// The ceiling keeps a small positive score from showing as 0: 0.2 is formatted as 1.
std::string ScoreCounter::ScoreText(float score) { return ZVTool::FormatLargeNumber(std::ceil(score)); }

std::string ScoreCounter::MultiplierText(float multiplier) {
    // The multiplier in steps of a tenth: a combo step of 0.5 shows as "1.5x", never rounded up.
    return ZVTool::FormatLargeNumber(std::round(multiplier * 10) / 10) + "x";
}

// The template only supplies looks and a parent for the copies. Its handle has to be set before
// the component wakes, or it stays visible.
void ScoreCounter::Awake() {
    if (ZVText* pattern = flatScoreText.Get()) pattern->gameObject().SetActive(false);
}

// The theme comes first because ResetTotalScore colours its text by the current theme. The flags
// are cleared last, so that no redraw asked for earlier pulses an emptied text.
void ScoreCounter::Init(ThemeName themeName) {
    UpdateTheme(themeName);
    ResetScoreCounter();
    ResetCombinedScoreText();
    ResetTotalScore();
    targetDisplayedTotalScoreNumUpdated = scoreCounterUpdated = multiplierUpdated = false;
}

void ScoreCounter::UpdateTheme(ThemeName themeName) {
    currentTheme = themeName;
    const ScoreTheme& theme = Theme();
    if (ZVText* caption = label.Get()) caption->gameObject().SetActive(theme.ShowTotalScore);
    if (engine::GameObject* total = totalScoreParent.Get()) total->SetActive(theme.ShowTotalScore);
    const std::pair<ZVText*, const ScoreColors*> texts[] = {
        {totalScoreText.Get(), &theme.TotalScoreColors}, {scoreCounterText.Get(), &theme.ScoreCounterColors},
        {multiplierText.Get(), &theme.MultiplierColors}, {combinedScoreText.Get(), &theme.CombinedScoreColors},
        {flatScoreText.Get(), &theme.FlatScoreColors}};
    for (const auto& [text, colors] : texts)
        if (text) SetVertexColors(*text, *colors);
    const std::pair<engine::SpriteRenderer*, engine::Color> glows[] = {
        {scoreCounterGlow.Get(), theme.ScoreCounterGlowColor}, {multiplierGlow.Get(), theme.MultiplierGlowColor},
        {combinedScoreGlow.Get(), theme.CombinedScoreGlowColor}};
    for (const auto& [glow, colour] : glows)
        if (glow) glow->color = colour;
}

void ScoreCounter::SetLabel(const std::string& totalScoreLabel) {
    if (ZVText* caption = label.Get()) caption->SetText(totalScoreLabel);
}

void ScoreCounter::AddToScoreCounter(float score) {
    scoreCounterNum += score;
    scoreCounterUpdated = true;
}

void ScoreCounter::SetScoreMultiplier(float multiplier) {
    multiplierNum = multiplier;
    multiplierUpdated = true;
}

// Steps are added, not multiplied: from 1, two steps of 0.5 give 2.
void ScoreCounter::AddScoreMultiplier(float multiplier) { SetScoreMultiplier(multiplierNum + multiplier); }

float ScoreCounter::CombineScoreCountAndAddToTotal() {
    // Taken before the reset, which puts the counter at 0 and the multiplier at 1. A counter of
    // 120 at 1.5 settles as 180.
    const float amount = scoreCounterNum * multiplierNum;
    ResetScoreCounter();
    // Written as a negated comparison so that NaN is refused along with 0 and negative amounts.
    // The counter and multiplier have been reset by then in either case.
    if (!(amount > 0)) return 0;
    UpdateTotalAndDisplayedScore(amount, TOTAL_COMBINED_SCORE_DURATION);
    StopAnimations(*this, combinedScoreRoutine, combinedScoreText.Get());
    combinedScoreRoutine = StartRoutine(CombinedScoreRoutine(engine::Handle<ScoreCounter>(this), amount));
    return amount;
}

void ScoreCounter::AddFlatScore(float score, engine::Vec3 position, float duration) {
    const float time = duration > 0 ? duration : FLAT_SCORE_DEFAULT_DURATION;
    const engine::GameObject* total = totalScoreParent.Get();
    // Without a total to fly to, the text shrinks where it popped up. Without a template nothing
    // flies, but the score still counts.
    if (const ZVText* pattern = flatScoreText.Get())
        AnimateFlatScore(*pattern, score, position, time, total ? total->transform().Position() : position);
    // The delay equals the text's whole animation, so the total starts to roll when the text
    // lands.
    UpdateTotalAndDisplayedScore(score, time);
}

engine::Dictionary ScoreCounter::GetScoreDictionary() const {
    const ScoreCounterController* controller = scoreCounterController.Get();
    return controller ? controller->GetScoreDictionary() : engine::Dictionary();
}

// ---- redisplay ----------------------------------------------------------------------------

void ScoreCounter::Update() {
    // Each flag is cleared as it is read, so several additions in a frame cause one redraw.
    if (std::exchange(scoreCounterUpdated, false)) ShowScoreCounter();
    if (std::exchange(multiplierUpdated, false)) ShowMultiplier();
    if (std::exchange(targetDisplayedTotalScoreNumUpdated, false)) ShowTotal();
}

void ScoreCounter::Pulse(ZVText& text, engine::RoutineHandle& routine, float scale, float duration,
                         const ScoreColors& colors) {
    StopAnimations(*this, routine, &text);
    ZVTool::Scale(&text.gameObject(), {scale, scale, scale}, {1, 1, 1}, duration, engine::Ease::OutQuad);
    routine = StartRoutine(FadeTextRoutine(engine::Handle<ZVText>(&text), kWhite, colors, duration));
}

void ScoreCounter::ShowScoreCounter() {
    ZVText* text = scoreCounterText.Get();
    // A turn can be settled in the same frame as an addition, which leaves the flag raised with
    // the counter at 0; the emptied text then stays hidden.
    if (!text || !(scoreCounterNum > 0)) return;
    text->SetText(ScoreText(scoreCounterNum));
    Pulse(*text, scoreCounterRoutine, NEW_SCORE_PULSE_SCALE, NEW_SCORE_PULSE_DURATION, Theme().ScoreCounterColors);
}

void ScoreCounter::ShowMultiplier() {
    ZVText* text = multiplierText.Get();
    if (!text) return;
    text->SetText(MultiplierText(multiplierNum));
    Pulse(*text, multiplierRoutine, MULTIPLIER_PULSE_SCALE, MULTIPLIER_PULSE_DURATION, Theme().MultiplierColors);
}

/// Rolls the shown total from its value now to the target over 0.4 s, growing a little.
void ScoreCounter::ShowTotal() {
    StopAnimations(*this, totalScoreRoutine, totalScoreText.Get());
    // The lambda captures nothing and takes the handle as a parameter. Parameters are copied into
    // the coroutine, whereas captures would die with the temporary lambda at the end of this
    // statement.
    totalScoreRoutine = StartRoutine([](engine::Handle<ScoreCounter> owner) -> engine::Routine {
        ScoreCounter* counter = owner.Get();
        if (ZVText* text = counter->totalScoreText.Get()) SetVertexColors(*text, kWhite);
        // A restarted roll continues from the number on screen, so it does not jump back. From 100
        // to 300, 0.2 s of the 0.4 s gives progress 0.5, a shown 200 and a scale of 1.05.
        const float start = counter->displayedTotalScoreNum;
        float elapsed = 0, progress = 0;
        // A target that is not above the shown value skips the roll and is written at once below.
        while (progress < 1 && counter->targetDisplayedTotalScoreNum > counter->displayedTotalScoreNum) {
            elapsed += engine::Time::Current().DeltaTime();
            progress = std::clamp(elapsed / TOTAL_SCORE_UPDATE_TIME, 0.0f, 1.0f);
            counter->displayedTotalScoreNum = start + (counter->targetDisplayedTotalScoreNum - start) * progress;
            if (ZVText* text = counter->totalScoreText.Get()) {
                text->SetText(ScoreText(counter->displayedTotalScoreNum));
                const float grow = 1 + TOTAL_SCORE_GROW_SCALE * progress;
                text->transform().SetLocalScale({grow, grow, grow});
            }
            co_await engine::WaitFrames(1);
            counter = owner.Get();
            if (!counter) co_return;
        }
        // Ends on the exact target and undoes the growth and the white flash.
        counter->displayedTotalScoreNum = counter->targetDisplayedTotalScoreNum;
        if (ZVText* text = counter->totalScoreText.Get()) {
            text->SetText(ScoreText(counter->displayedTotalScoreNum));
            text->transform().SetLocalScale({1, 1, 1});
            SetVertexColors(*text, counter->Theme().TotalScoreColors);
        }
    }(engine::Handle<ScoreCounter>(this)));
}

// ---- resets and the total -----------------------------------------------------------------

void ScoreCounter::ResetScoreCounter() {
    StopAnimations(*this, scoreCounterRoutine, scoreCounterText.Get());
    StopAnimations(*this, multiplierRoutine, multiplierText.Get());
    Empty(scoreCounterText.Get());
    Empty(multiplierText.Get());
    scoreCounterNum = 0;
    // 1 is the neutral factor, so a turn without a multiplier settles at its plain count.
    multiplierNum = 1;
}

void ScoreCounter::ResetCombinedScoreText() {
    ZVText* text = combinedScoreText.Get();
    if (text) ZVTool::StopAnimation(&text->gameObject());
    Empty(text);
}

void ScoreCounter::ResetTotalScore() {
    StopAnimations(*this, totalScoreRoutine, totalScoreText.Get());
    // The exact total, the target and the shown value normally differ while scores are in flight;
    // here they are brought level.
    totalScoreNum = targetDisplayedTotalScoreNum = displayedTotalScoreNum = 0;
    if (ZVText* text = totalScoreText.Get()) {
        text->SetText(ZVTool::FormatLargeNumber(0));
        text->transform().SetLocalScale({1, 1, 1});
        SetVertexColors(*text, Theme().TotalScoreColors);
    }
}

void ScoreCounter::UpdateTotalAndDisplayedScore(float amountToAdd, float displayedScoreDelay) {
    totalScoreNum += amountToAdd;
    const engine::Handle<ScoreCounter> owner(this);
    // Each callback adds its own amount instead of copying totalScoreNum, so scores with different
    // delays arrive separately. With 100 due in 1.4 s and 50 due in 1 s, the target rises by 50
    // first, then by 100.
    ZVTool::ScheduleCallback(displayedScoreDelay, [owner, amountToAdd] {
        ScoreCounter* counter = owner.Get();
        if (!counter) return;
        counter->targetDisplayedTotalScoreNum += amountToAdd;
        counter->targetDisplayedTotalScoreNumUpdated = true;
    }, &gameObject());
}
