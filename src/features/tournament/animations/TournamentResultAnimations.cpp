/*
 * Animates the rank banner, the streak icons and the tier bar of a result screen. Reveal and flash
 * methods start tweens or routines and return at once, so the caller does the timing;
 * AnimTierBarRoutine is the exception, a routine the caller runs itself. The tier bar keeps two
 * numbers: SetBar writes mainAmount_, SetOffsetBarFillAmount writes offsetAmount_, and PlaceTrophy
 * reads their sum, so the main amount has to be set first. AnimTierBarRoutine repeats that
 * sequence for each step that TournamentTierBar::Plan returns.
 */
#include "src/features/tournament/animations/TournamentResultAnimations.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/features/tournament/animations/TournamentTierBarPlan.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVToolGeometry.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/TournamentModel.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Vec3;

constexpr Color kFlashStart{1, 1, 1, 1};
// Black adds nothing to a sprite's colour, so a flash that ends here leaves the sprite looking as
// it did before.
constexpr Color kFlashEnd{0, 0, 0, 1};
constexpr Color kClearWhite{1, 1, 1, 0};
constexpr Vec3 kOne{1, 1, 1};
constexpr Vec3 kZero{0, 0, 0};

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

engine::GameObject* ObjectOf(const engine::Handle<ZVText>& text) { return text ? &text->gameObject() : nullptr; }

}  // namespace

// ---- the rank banner ----

void TournamentRankAnimation::Hide() {
    // Icon and banner are scaled to zero but stay active: RevealBanner grows them with ScaleTo,
    // which is given only the end scale and so relies on this start.
    if (tournamentIcon) tournamentIcon->transform().SetLocalScale(kZero);
    if (banner) banner->transform().SetLocalScale(kZero);
    if (rankText) rankText->SetColour({1, 1, 1, 1});
    Show(glow, false);
}

void TournamentRankAnimation::RevealBanner(float tournamentIconTime, float bannerTime, float rankTextTime, int rank,
                                           const std::string& bannerIconName) {
    Show(glow, true);
    // Ranks come in 0-based, so rank 0 is shown as 1.
    if (rankText) rankText->SetText(LocalizationModel::GetFormattedString("RANK", rank + 1));
    if (tournamentIconSprite) {
        // No name: the finished tournament's design is not known, so no icon, rather than one
        // that is not its own.
        tournamentIconSprite->SetEnabled(!bannerIconName.empty());
        if (!bannerIconName.empty()) tournamentIconSprite->SetSprite(tournamentIconSprite->Collection(), bannerIconName);
    }
    ZVTool::ScaleTo(tournamentIcon.Get(), kOne, tournamentIconTime, Ease::OutBack);
    ZVTool::ScaleTo(banner.Get(), kOne, bannerTime, Ease::OutBack);
    // Besides skipping the blend, this return keeps a time of zero out of the division in the
    // routine below.
    if (rankTextTime <= 0) {
        if (rankText) rankText->SetColour(rankTextEndColour);
        return;
    }
    StartRoutine([](TournamentRankAnimation* self, float seconds) -> engine::Routine {
        float elapsed = 0;
        for (;;) {
            elapsed += float(engine::Engine::Current().time().DeltaTime());
            // The clamp makes the last value exactly 1: with 0.5 seconds and frames of 0.2, t runs
            // 0.4, 0.8, 1, and the loop ends there instead of blending past the end colour.
            const float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
            if (self->rankText) self->rankText->SetColour(Color::Lerp(self->rankTextStartColour, self->rankTextEndColour, t));
            if (t >= 1) break;
            co_await engine::WaitFrames(1);
        }
        if (self->rankText) self->rankText->SetColour(self->rankTextEndColour);
    }(this, rankTextTime));
}

void TournamentRankAnimation::Flash() { ZVTool::FadeAdditiveColor(bannerSprite.Get(), kFlashStart, kFlashEnd, FLASH_TIME); }

Vec3 TournamentRankAnimation::RankTextPosition() const {
    // Without a rank text the component's own position stands in, so a caller still gets a usable
    // point.
    return rankText ? rankText->gameObject().transform().Position() : transform().Position();
}

// ---- the streak ----

void TournamentStreakIconAnimation::Flash() {
    // Set directly as well, so that the white does not depend on when the fade first writes its
    // start value.
    if (sprite) sprite->addColor = kFlashStart;
    ZVTool::FadeAdditiveColor(sprite.Get(), kFlashStart, kFlashEnd, FLASH_TIME);
}

void TournamentStreakIconAnimation::SetGlow(bool isGlowing) { Show(glow, isGlowing); }

void TournamentStreakAnimation::Hide() {
    Show(topTenText, false);
    for (const auto& icon : streakIcons)
        if (icon) icon->gameObject().SetActive(false);
}

void TournamentStreakAnimation::RevealTopTenStreak(int prevStreak, int streak, float time) {
    // This also keeps zero out of the division of `time` by `streak` below.
    if (streak <= 0) return;
    Show(topTenText, true);
    StartRoutine([](TournamentStreakAnimation* self, int before, int now, float interval) -> engine::Routine {
        for (size_t i = 0; i < self->streakIcons.size(); ++i) {
            TournamentStreakIconAnimation* icon = self->streakIcons[i].Get();
            if (!icon) continue;
            // For a previous streak of 2, a streak of 3 and a time of 1.5, icons 0 to 2 appear 0.5
            // seconds apart and only icon 2 glows. Icons past the streak are switched off without
            // a wait, and empty handles take no time either.
            if (int(i) < now) {
                icon->gameObject().SetActive(true);
                icon->Flash();
                icon->SetGlow(int(i) >= before);
                co_await engine::WaitSeconds(interval);
            } else {
                icon->gameObject().SetActive(false);
            }
        }
    }(this, prevStreak, streak, time / float(streak)));
}

void TournamentStreakAnimation::Flash() {
    for (const auto& icon : streakIcons)
        if (icon) icon->Flash();
}

Vec3 TournamentStreakAnimation::GetStreakIconPosition(int streak) const {
    if (streak < 0 || streak > NumStreakIcons()) {
        ZVDebug::LogError("Requested streak position for streak of " + std::to_string(streak) +
                          " is invalid.  There are " + std::to_string(NumStreakIcons()) + " streak icons available.");
        return kZero;
    }
    // Streaks count from 1 and icons from 0: a streak of 3 gives index 2, while 0 and 1 both give
    // index 0.
    const auto& icon = streakIcons[size_t(std::max(streak, 1) - 1)];
    return icon ? icon->transform().Position() : kZero;
}

// ---- the tier bar ----

void TournamentTierBarAnimation::Awake() {
    // The same value FlashTierBar fades the glow to, so the glow starts in its resting state.
    if (barGlow) barGlow->addColor = kClearWhite;
    for (const auto* text : {&basePointsText, &pointsMultiplierText, &totalPointsText})
        if (*text) {
            (*text)->SetText(std::string());
            (*text)->gameObject().transform().SetLocalPosition(kZero);
        }
    // The effects start switched off, since showing them is what sets them going.
    for (const auto* effect : {&baseRewardTrail, &multiplierTrail, &baseRewardBurst, &multiplierBurst, &totalBurst})
        if (*effect) (*effect)->SetActive(false);
}

namespace {

/// Shows `burst` at the world position `at`, bursting afresh if it was shown already.
void ShowBurst(engine::GameObject* burst, engine::Vec3 at) {
    if (!burst) return;
    // The burst is moved before it is switched on, so that it starts at `at` and not where it last
    // played. Switching it off in between restarts one that is still active.
    burst->transform().SetPosition(at);
    burst->SetActive(false);
    burst->SetActive(true);
}

engine::Vec3 PositionOf(const engine::Handle<ZVText>& text) {
    return text ? text->gameObject().transform().Position() : engine::Vec3{};
}

}  // namespace

void TournamentTierBarAnimation::PlayBaseRewardPointsTrail(engine::Vec3 spawnPosition, float travelTime) {
    // The destination is read now, not on landing: if the text moves during the flight, the trail
    // still lands where the text stood at the start.
    StartRoutine(RewardPointsTrailRoutine(baseRewardTrail, baseRewardTrailParticles, baseRewardBurst, spawnPosition,
                                          PositionOf(basePointsText), basePointsTrailCurveDirection, travelTime));
}

void TournamentTierBarAnimation::PlayPointsMultiplierTrail(engine::Vec3 spawnPosition, float travelTime) {
    StartRoutine(RewardPointsTrailRoutine(multiplierTrail, multiplierTrailParticles, multiplierBurst, spawnPosition,
                                          PositionOf(pointsMultiplierText), multiplierTrailCurveDirection, travelTime));
}

engine::Routine TournamentTierBarAnimation::RewardPointsTrailRoutine(engine::Handle<engine::GameObject> trail,
                                                                     engine::Handle<engine::ParticleSystem> particles,
                                                                     engine::Handle<engine::GameObject> burst,
                                                                     engine::Vec3 spawn, engine::Vec3 destination,
                                                                     engine::Vec3 curve, float travelTime) {
    // Both control points are shifted by `curve`, which bows the path to one side. By the cubic's
    // weights the middle of the path is displaced by three quarters of it, so a curve of -2.5 in x
    // gives -1.875.
    const engine::Vec3 points[] = {spawn, spawn + curve, destination + curve, destination};
    if (trail) {
        trail->transform().SetPosition(spawn);
        trail->SetActive(true);
        // The streak of its last flight would join where it landed to where it sets off.
        if (auto* streak = trail->GetComponent<engine::TrailRenderer>()) streak->Clear();
    }
    if (particles) {
        particles->Clear();
        particles->Play();
    }
    float elapsed = 0;
    // A travel time of zero or less skips the loop, and with it the division, and goes straight to
    // the landing.
    while (travelTime > 0 && elapsed < travelTime) {
        co_await engine::WaitFrames(1);
        elapsed += float(engine::Engine::Current().time().DeltaTime());
        if (trail) trail->transform().SetPosition(ZVTool::GetPointAlongBezierCurve(elapsed / travelTime, points));
    }
    if (particles) particles->Stop();
    // The last frame usually overshoots travelTime, so the exact end is written here, before
    // another frame can pass. The trail object stays active, which lets its streak run out.
    if (trail) trail->transform().SetPosition(destination);
    ShowBurst(burst.Get(), destination);
}

void TournamentTierBarAnimation::SetTierBarText(const TournamentTierPointsInfo& info) {
    if (minTierPointsText) minTierPointsText->SetText(std::to_string(info.MinPoints));
    // Tiers are 0-based, so the last one is TournamentNumTiers - 1. It has no next tier to reach
    // and gets an empty upper limit.
    if (maxTierPointsText)
        maxTierPointsText->SetText(info.Tier + 1 < ServerVarsModel::TournamentNumTiers ? std::to_string(info.MaxPoints)
                                                                                       : std::string());
    if (tierNumberText) tierNumberText->SetText(LocalizationModel::GetFormattedString("TIER", info.Tier + 1));
}

void TournamentTierBarAnimation::SetBar(const TournamentTierPointsInfo& info, int tournamentPoints) {
    if (barFill) barFill->color = barColour;
    if (offsetFill) offsetFill->color = barColour;
    SetTierBarText(info);
    if (tierPointsText) tierPointsText->SetText(std::to_string(tournamentPoints));
    // Must be set before SetOffsetBarFillAmount at the end, which places the offset fill and the
    // trophy relative to it.
    mainAmount_ = TournamentTierBar::Fill(info, float(tournamentPoints));
    if (barFill) {
        engine::Transform& fill = barFill->gameObject().transform();
        fill.SetLocalScale({mainAmount_, 1, 1});
        // Keeps the left end of a centred sprite fixed while its length changes. With barWidth 4
        // and an amount of 0.5 the fill is 2 long and centred at -1, so it spans -2 to 0.
        fill.SetLocalPosition({-barWidth / 2 + barWidth * mainAmount_ / 2, fill.LocalPosition().y, fill.LocalPosition().z});
    }
    // Clears the change left by an earlier step and moves the trophy to the tip of the main fill.
    SetOffsetBarFillAmount(0);
}

void TournamentTierBarAnimation::SetOffsetBarFillAmount(float amount) {
    offsetAmount_ = amount;
    if (offsetFill) {
        // The sprite is centred on its object: its middle sits halfway along the change.
        engine::Transform& fill = offsetFill->gameObject().transform();
        // The length takes the absolute value, while the sign decides the side of the tip. With
        // barWidth 4, a main amount of 0.5 and a change of -0.25, the fill is 1 long and centred
        // at -0.5, reaching back from the tip at 0 to -1, where the trophy then stands.
        fill.SetLocalScale({std::abs(amount), 1, 1});
        fill.SetLocalPosition({-barWidth / 2 + barWidth * (mainAmount_ + amount / 2), fill.LocalPosition().y,
                               fill.LocalPosition().z});
    }
    PlaceTrophy();
}

void TournamentTierBarAnimation::PlaceTrophy() {
    if (!trophyIcon) return;
    engine::Transform& trophy = trophyIcon->gameObject().transform();
    trophy.SetLocalPosition({-barWidth / 2 + barWidth * (mainAmount_ + offsetAmount_), trophy.LocalPosition().y,
                             trophy.LocalPosition().z});
}

void TournamentTierBarAnimation::Hide() {
    // Scaled away, not deactivated, so that Reveal can grow the container back from zero.
    if (barContainer) barContainer->transform().SetLocalScale(kZero);
}

void TournamentTierBarAnimation::Reveal() { ZVTool::ScaleTo(barContainer.Get(), kOne, BAR_REVEAL_TIME, Ease::OutBack); }

void TournamentTierBarAnimation::RevealBaseRewardPointsText(int basePoints) {
    if (!basePointsText) return;
    // A negative number brings its own minus from to_string, so 5 reads "+5", -5 reads "-5" and 0
    // has no sign.
    basePointsText->SetText(GetSignString(basePoints) + std::to_string(basePoints));
    ZVTool::Scale(ObjectOf(basePointsText), kZero, kOne, POINTS_PULSE_TIME, Ease::OutElastic);
}

void TournamentTierBarAnimation::RevealPointsMultiplierText(int pointsMultiplier) {
    if (pointsMultiplierText) {
        pointsMultiplierText->SetText(LocalizationModel::GetFormattedString("MULTIPLIER", pointsMultiplier));
        ZVTool::Scale(ObjectOf(pointsMultiplierText), kZero, kOne, POINTS_PULSE_TIME, Ease::OutElastic);
        ZVTool::MoveLocal(ObjectOf(pointsMultiplierText), kZero, {POINTS_TEXT_OFFSET_POS, 0, 0}, POINTS_PULSE_TIME,
                          Ease::OutQuad);
    }
    // Outside the check above: the base points move left even when there is no multiplier text.
    // Both texts start from the middle and end one unit to either side.
    ZVTool::MoveLocal(ObjectOf(basePointsText), kZero, {-POINTS_TEXT_OFFSET_POS, 0, 0}, POINTS_PULSE_TIME, Ease::OutQuad);
}

void TournamentTierBarAnimation::RevealTotalPointsText(int totalPoints) {
    engine::TweenEngine& tweens = engine::TweenEngine::Current();
    for (engine::GameObject* text : {ObjectOf(basePointsText), ObjectOf(pointsMultiplierText)})
        if (text) {
            // The reveal's move lasts a full second and may still be pushing the text outward. It
            // is ended first so that two tweens do not write the same position.
            tweens.KillTarget(text, false);
            ZVTool::MoveToLocal(text, kZero, POINTS_COLLIDE_TIME, Ease::InBack);
        }
    // The texts meet in the middle and become the total.
    StartRoutine([](TournamentTierBarAnimation* self, int total) -> engine::Routine {
        // Waits exactly as long as the texts take to meet, so they are blanked in the middle and
        // the total takes their place.
        co_await engine::WaitSeconds(POINTS_COLLIDE_TIME);
        for (const auto* text : {&self->basePointsText, &self->pointsMultiplierText})
            if (*text) (*text)->SetText(std::string());
        if (!self->totalPointsText) co_return;
        ZVText& shown = *self->totalPointsText;
        shown.SetText(GetSignString(total) + std::to_string(total));
        // An earlier total ends faded to alpha 0, so the colour has to be made opaque again before
        // the text is shown.
        shown.SetColour({1, 1, 1, 1});
        ShowBurst(self->totalBurst.Get(), shown.gameObject().transform().Position());
        ZVTool::Scale(&shown.gameObject(), kZero, kOne, POINTS_TOTAL_SCALE_TIME, Ease::OutElastic);
        ZVTool::MoveLocal(&shown.gameObject(), kZero, {0, 0.7f, 0}, POINTS_TOTAL_ON_SCREEN_TIME, Ease::OutQuad);
        // Captures the text's handle and tests it on each update, because the fade runs for three
        // seconds and the text may be gone before it ends.
        ZVTool::TweenValue(0, 1, POINTS_TOTAL_ON_SCREEN_TIME, [text = self->totalPointsText](float t) {
            if (text) text->SetColour(Color::Lerp({1, 1, 1, 1}, kClearWhite, t));
        });
    }(this, totalPoints));
}

void TournamentTierBarAnimation::FlashTierBar() {
    for (const auto* text : {&minTierPointsText, &maxTierPointsText, &tierNumberText})
        ZVTool::Scale(ObjectOf(*text), {2, 2, 2}, kOne, TIER_BAR_TEXT_PULSE_TIME, Ease::OutCubic);
    ZVTool::FadeAdditiveColor(trophyIcon.Get(), kFlashStart, kFlashEnd, TIER_BAR_TEXT_PULSE_TIME);
    ZVTool::FadeAdditiveColor(barGlow.Get(), kFlashStart, kClearWhite, TIER_BAR_TEXT_PULSE_TIME);
    // The spread plays where it already stands; ShowBurst is used here just to restart it.
    if (particleSpread) ShowBurst(particleSpread.Get(), particleSpread->transform().Position());
}

engine::Routine TournamentTierBarAnimation::AnimTierBarRoutine(TournamentTierBarAnimation* bar, int prevTier, int tier,
                                                                int prevTierPoints, int tierPoints) {
    TournamentModel* model = TournamentModel::instance();
    // Gives null both without a model and for a tier the design does not have, and the loop below
    // stops the routine on null.
    const auto lookup = [model](int t) { return model ? model->Design().GetTournamentTierPointsInfo(t) : nullptr; };
    const std::vector<TournamentTierBar::Step> steps =
        TournamentTierBar::Plan(prevTier, tier, prevTierPoints, tierPoints, ServerVarsModel::TournamentNumTiers, lookup);
    for (const TournamentTierBar::Step& step : steps) {
        const TournamentTierPointsInfo* info = lookup(step.tier);
        if (!info) co_return;  // the plan has logged it
        if (step.flash) bar->FlashTierBar();
        // The main fill stays at the step's starting points for the whole step, and only the
        // offset fill moves. The next step's SetBar takes the change into the main fill; after the
        // last step the offset stays on show.
        bar->SetBar(*info, step.fromPoints);
        const float offset = step.toFill - step.fromFill;
        // Only a gain takes the increment colour; a loss, or a step without change, takes the
        // other.
        if (bar->offsetFill) bar->offsetFill->color = step.toPoints > step.fromPoints ? bar->incrementColour : bar->decrementColour;
        // In the top tier the count may pass the bar's end: the fill reaches it as the count
        // passes MaxPoints.
        const bool top = info->Tier + 1 >= ServerVarsModel::TournamentNumTiers;
        const int assign = step.toPoints - step.fromPoints;
        // With MaxPoints 1000, a step from 900 to 1100 gives 200 / 100 = 2, so the fill is
        // complete at half time, just as the count reads 1000. Losses and lower tiers use 1, and
        // the test against fromPoints avoids a division by zero.
        const float speed =
            top && assign >= 1 && info->MaxPoints != step.fromPoints ? float(assign) / float(info->MaxPoints - step.fromPoints) : 1.0f;
        float elapsed = 0;
        while (step.seconds > 0 && elapsed < step.seconds) {
            elapsed += float(engine::Engine::Current().time().DeltaTime());
            const float progress = elapsed / step.seconds;
            bar->SetOffsetBarFillAmount(offset * std::clamp(progress * speed, 0.0f, 1.0f));
            // The count uses the plain progress without `speed`, so it goes on rising after the
            // fill has reached the end of the bar.
            if (bar->tierPointsText)
                bar->tierPointsText->SetText(std::to_string(
                    int(std::lround(step.fromPoints + (step.toPoints - step.fromPoints) * std::clamp(progress, 0.0f, 1.0f)))));
            co_await engine::WaitFrames(1);
        }
        // Writes the exact end values, whatever the last frame rounded to. A step of zero seconds
        // skips the loop and gets its result only from here.
        bar->SetOffsetBarFillAmount(offset);
        if (bar->tierPointsText) bar->tierPointsText->SetText(std::to_string(step.toPoints));
    }
}
