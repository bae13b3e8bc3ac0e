/*
 * Fills and shows one result banner, plays its opening and then reports back to the caller.
 * InitStandard and InitTournament store the completion action, play a theme, activate their banner
 * and start PlayOpening, whose routine walks the star slots and ends in InitialAnimationComplete.
 * The star count and the star vectors link the two halves: the template fills the vectors in slot
 * order, InitStandard stores the count, and ShowStarAndPlaySound reads both when the routine
 * reaches a slot. Parts are held by handle, because the waits can outlast them.
 */
#include "src/battle/presentation/VictoryScreenScript.h"

#include <algorithm>
#include <utility>

#include "engine/render/RenderComponent.h"
#include "engine/resources/Templates.h"
#include "engine/scene/World.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/presentation/BannerParts.h"
#include "src/foundation/audio/AudioController.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/battle/presentation/TournamentBanner.h"
#include "src/foundation/TweenHelpers.h"

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

// Activates the label as well as filling it, since the "VICTORY" labels are switched on and off
// according to whether there is a stage name.
void SetLabel(const engine::Handle<ZVText>& label, const std::string& text) {
    if (ZVText* live = label.Get()) {
        live->gameObject().SetActive(true);
        live->SetText(text);
    }
}

void HideLabel(const engine::Handle<ZVText>& label) {
    if (ZVText* live = label.Get()) live->gameObject().SetActive(false);
}

}  // namespace

void VictoryScreenScript::InitStandard(ResultEnum result, int prevStarsEarned, int starsEarned,
                                       const std::string& stageName, std::function<void()> onComplete) {
    // Stored before the opening starts: the routine passes only slot indices, and
    // ShowStarAndPlaySound compares them with this count.
    numStarsEarned = starsEarned;
    initialAnimationComplete = std::move(onComplete);
    switch (result) {
        case ResultEnum::Pass: {
            AudioController::PlaySound(SoundEnum::VictoryTheme);
            Show(victoryBanner, true);
            if (stageName.empty()) {
                SetLabel(victoryBannerCenteredText, "VICTORY");
                HideLabel(victoryBannerUpperText);
                HideLabel(victoryStageNameText);
            } else {
                HideLabel(victoryBannerCenteredText);
                SetLabel(victoryBannerUpperText, "VICTORY");
                SetLabel(victoryStageNameText, stageName);
            }
            // The smallest of the three bounds wins, so the loop stays inside previousStars
            // whatever count comes in: 2 earlier stars with 3 slots light slots 0 and 1, and a
            // count of 5 lights just the 3. Zero or a negative count lights none.
            const int shown = std::min({prevStarsEarned, ServerVarsModel::MaxStarsPerStage, int(previousStars.size())});
            for (int i = 0; i < shown; ++i) Show(previousStars[size_t(i)], true);
            // Passes the number of slots, not of stars earned. The opening therefore lasts equally
            // long for each victory, and a slot that was not earned goes by without star or sound.
            if (victoryBanner) PlayOpening(*victoryBanner, ServerVarsModel::MaxStarsPerStage);
            break;
        }
        case ResultEnum::Fail:
        // Both results share the defeat banner and differ only in theme and wording.
        case ResultEnum::Retired:
            AudioController::PlaySound(result == ResultEnum::Fail ? SoundEnum::FailureTheme : SoundEnum::RetireTheme);
            Show(defeatBanner, true);
            SetLabel(defeatBannerText, result == ResultEnum::Fail ? "DEFEAT" : "RETIRED");
            // With no star slots the routine goes from the banner's pop straight to the completion
            // step.
            if (defeatBanner) PlayOpening(*defeatBanner, 0);
            break;
        default:
            break;
    }
}

void VictoryScreenScript::InitTournament(int previousHighScore, int newScore, std::function<void()> onComplete) {
    initialAnimationComplete = std::move(onComplete);
    AudioController::PlaySound(SoundEnum::VictoryTheme);
    TournamentBanner* banner = tournamentBanner.Get();
    if (!banner) return;
    banner->gameObject().SetActive(true);
    banner->Init(previousHighScore, newScore);
    PlayOpening(banner->gameObject(), 0);
}

// With 2 stars earned, indices 0 and 1 pass the first check and index 2 returns at once. The two
// later checks guard separate arrays, so a slot without a star object can still play its sound,
// and one without a sound can still show its star.
void VictoryScreenScript::ShowStarAndPlaySound(int starIndex) {
    static constexpr SoundEnum kStarSounds[] = {SoundEnum::Star1, SoundEnum::Star2, SoundEnum::Star3};
    if (starIndex < 0 || starIndex >= numStarsEarned || starIndex >= ServerVarsModel::MaxStarsPerStage) return;
    if (size_t(starIndex) < stars.size()) Show(stars[size_t(starIndex)], true);
    if (size_t(starIndex) < std::size(kStarSounds)) AudioManager::PlayOneSound(kStarSounds[starIndex]);
}

void VictoryScreenScript::InitialAnimationComplete() {
    // The callback holds a handle and resolves it when it fires, so a screen that has gone in the
    // meantime is skipped. The action is tested too, because calling an empty std::function
    // throws.
    ZVTool::ScheduleCallback(
        ANIMATION_COMPLETE_CALLBACK_DELAY,
        [self = engine::Handle<VictoryScreenScript>(this)] {
            VictoryScreenScript* screen = self.Get();
            if (screen && screen->initialAnimationComplete) screen->initialAnimationComplete();
        },
        this);
}

bool VictoryScreenScript::IsShowing() const {
    const bool tournament = tournamentBanner && tournamentBanner->gameObject().ActiveSelf();
    return (victoryBanner && victoryBanner->ActiveSelf()) || (defeatBanner && defeatBanner->ActiveSelf()) || tournament;
}

// Runs the scale tween and the routine side by side; they stay in step because both use
// BANNER_IN_TIME. With three slots the stars come 0.9, 1.3 and 1.7 s after the start, and the
// caller's action follows at about 1.75 s. With none it follows at about 0.55 s.
void VictoryScreenScript::PlayOpening(engine::GameObject& banner, int starSlots) {
    ZVTool::Scale(&banner, {0, 0, 0}, {1, 1, 1}, BANNER_IN_TIME, engine::Ease::OutBack);
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine frame. Captures would live in the temporary lambda object, which is destroyed at
    // the end of this statement, long before the first wait is over.
    StartRoutine([](engine::Handle<VictoryScreenScript> self, int slots) -> engine::Routine {
        co_await engine::WaitSeconds(BANNER_IN_TIME);
        for (int i = 0; i < slots; ++i) {
            co_await engine::WaitSeconds(STAR_INTERVAL);
            // Resolved again after each wait, as the screen may have been removed during it.
            if (VictoryScreenScript* screen = self.Get()) screen->ShowStarAndPlaySound(i);
        }
        if (VictoryScreenScript* screen = self.Get()) screen->InitialAnimationComplete();
    }(engine::Handle<VictoryScreenScript>(this), starSlots));
}

// ---- template --------------------------------------------------------------------------------

namespace {

constexpr engine::Vec2 kBannerSize{8.4f, 2.4f};
constexpr float kStarSize = 1.1f, kStarSpacing = 1.3f, kStarsY = 1.7f;

/// A row of star slots above the banner: the empty slot under the star of each.
void BuildStars(VictoryScreenScript& screen, engine::Transform& banner) {
    for (int i = 0; i < ServerVarsModel::MaxStarsPerStage; ++i) {
        // Centres the row on the banner: with three slots the factors are -1, 0 and 1, so the
        // stars stand at x = -1.3, 0 and 1.3.
        const float x = (float(i) - float(ServerVarsModel::MaxStarsPerStage - 1) / 2) * kStarSpacing;
        const float y = kStarsY + (i == 1 ? 0.25f : 0);  // the middle star stands higher
        bannerparts::Sprite(banner, "StarSlot", {"UI", "iconStarEmpty"}, {kStarSize, kStarSize}, {x, y, -0.01f}, 12);
        engine::SpriteRenderer* previous =
            bannerparts::Sprite(banner, "PreviousStar", {"UI", "iconStar"}, {kStarSize, kStarSize}, {x, y, -0.02f}, 13);
        previous->color = {0.8f, 0.8f, 0.8f, 1};  // earned before: a little dimmer than a new one
        // The new star is a tenth larger than the earlier one (1.21 against 1.1) and lies in front
        // of it, so it covers the dimmer star when both are shown in a slot.
        engine::SpriteRenderer* star =
            bannerparts::Sprite(banner, "Star", {"UI", "iconStar"}, {kStarSize * 1.1f, kStarSize * 1.1f}, {x, y, -0.03f}, 14);
        previous->gameObject().SetActive(false);
        star->gameObject().SetActive(false);
        // Both vectors grow by one entry per slot, so the index in either is the slot number that
        // InitStandard and ShowStarAndPlaySound use.
        screen.previousStars.push_back(previous->gameObject().handle());
        screen.stars.push_back(star->gameObject().handle());
    }
}

// Pass `localized` as false for text that is data, such as a stage name or a score, so that it is
// not looked up for translation.
ZVText* Text(engine::Transform& parent, const char* name, engine::Vec3 at, float size, bool localized = true) {
    ZVText* label = bannerparts::Label(parent, name, at, size, 13);
    label->skipLocalization = !localized;
    return label;
}

engine::GameObject* BuildVictoryScreen(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("VictoryScreen", parent);
    root->SetActive(false);  // the script takes its parts as it wakes
    engine::Transform& t = root->transform();
    auto* screen = root->AddComponent<VictoryScreenScript>();

    engine::GameObject* victory = engine::GameObject::Create("VictoryBanner", &t);
    bannerparts::Sprite(victory->transform(), "Background", {"HUD", "bannerVictoryGold"}, kBannerSize, {}, 11);
    screen->victoryBanner = victory->handle();
    screen->victoryBannerCenteredText = engine::Handle<ZVText>(Text(victory->transform(), "CentredText", {0, 0.3f, -0.01f}, 0.8f));
    screen->victoryBannerUpperText = engine::Handle<ZVText>(Text(victory->transform(), "UpperText", {0, 0.55f, -0.01f}, 0.6f));
    screen->victoryStageNameText =
        engine::Handle<ZVText>(Text(victory->transform(), "StageName", {0, -0.05f, -0.01f}, 0.35f, false));
    BuildStars(*screen, victory->transform());

    engine::GameObject* defeat = engine::GameObject::Create("DefeatBanner", &t);
    bannerparts::Sprite(defeat->transform(), "Background", {"HUD", "bannerDefeatGrey"}, kBannerSize, {}, 11);
    screen->defeatBanner = defeat->handle();
    screen->defeatBannerText = engine::Handle<ZVText>(Text(defeat->transform(), "Text", {0, 0.3f, -0.01f}, 0.8f));

    engine::GameObject* tournament = engine::GameObject::Create("TournamentBanner", &t);
    bannerparts::Sprite(tournament->transform(), "Background", {"HUD", "bannerVictoryGold"}, kBannerSize, {}, 11);
    auto* scoreBanner = tournament->AddComponent<TournamentBanner>();
    scoreBanner->tournamentNameText =
        engine::Handle<ZVText>(Text(tournament->transform(), "Name", {0, 0.75f, -0.01f}, 0.35f, false));
    scoreBanner->scoreText = engine::Handle<ZVText>(Text(tournament->transform(), "Score", {0, 0.3f, -0.01f}, 0.8f, false));
    scoreBanner->bestScoreText =
        engine::Handle<ZVText>(Text(tournament->transform(), "Best", {0, -0.3f, -0.01f}, 0.32f, false));
    screen->tournamentBanner = engine::Handle<TournamentBanner>(scoreBanner);

    // Every banner starts hidden: InitStandard or InitTournament shows the one of the result.
    for (engine::GameObject* banner : {victory, defeat, tournament}) banner->SetActive(false);

    // The screen lies in the end-of-battle panel: drawn by the panel's depth like the rest of
    // it, not above every layer, so the reward screen and the level-up panel opened later cover it.
    for (engine::RenderComponent* part : root->GetComponentsInChildren<engine::RenderComponent>(true)) {
        // Replaces the orders 11 to 14 given to the parts while they were built. What still
        // separates background, slots, stars and labels inside a banner is their small z offsets,
        // so a new part needs a z of its own.
        part->sortingLayer = 0;
        part->sortingOrder = 0;
    }
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterVictoryScreenTemplates() {
    engine::Templates::Register(VictoryScreenScript::TemplatePath, BuildVictoryScreen);
}
