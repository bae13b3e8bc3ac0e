/*
 * Plays a leaderboard row's change of place by moving the animTransform objects of the rows, never
 * the rows themselves. Init checks its input and puts the contents at their start offsets,
 * PlayNewRankAnimation takes the screen blocker, and from there tween callbacks carry control
 * through Shift and Arrived to CleanUp. A rank down skips the scaling and the effects. The
 * offsets, the row handles and the blocker id are the state these steps share, and CleanUp resets
 * all of it but the offsets.
 */
#include "src/features/tournament/animations/TournamentLeaderBoardAnimationScript.h"

#include <cstdlib>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/GameSpine.h"
#include "src/features/tournament/TournamentLeaderboardPanel.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"

namespace {

constexpr engine::Vec3 kZero{0, 0, 0};
constexpr engine::Vec3 kOne{1, 1, 1};

engine::GameObject* AnimOf(const engine::Handle<TournamentLeaderboardListItem>& row) {
    return row && row->animTransform ? row->animTransform.Get() : nullptr;
}

void Rest(engine::GameObject& object) {
    // The tweens go first: one still running would move the object off zero again at its next
    // update.
    engine::TweenEngine::Current().KillTarget(&object, false);
    object.transform().SetLocalPosition(kZero);
}

}  // namespace

void TournamentLeaderBoardAnimationScript::Init(int currentRank, int previousRank, const Rows& rows) {
    const int count = int(rows.size());
    // The range checks must come before the indexing. Only the player's row has to have an
    // animTransform; other rows without one are passed over in the loop below.
    if (rows.empty() || currentRank < 0 || currentRank >= count || previousRank < 0 || previousRank >= count ||
        !AnimOf(rows[size_t(currentRank)])) {
        ZVDebug::LogError("Insufficient leaderboard list provided.");
        return;
    }
    // Ends an earlier run first, so that its tweens cannot move the rows placed below and its
    // blocker is released.
    CleanUp();
    rankingDirection = currentRank < previousRank ? -1 : 1;
    const engine::RectTransform* first = rows.front() ? rows.front()->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    const float h = first ? first->SizeDelta().y : 0;
    // With rows 100 high, a move from rank 5 to 2 gives direction -1, a shiftingOffset of +100 and
    // a playerOffset of -300: the passed rows start one row up, the player three rows down.
    shiftingOffset = {0, -float(rankingDirection) * h, 0};
    playerOffset = {0, float(rankingDirection) * float(std::abs(currentRank - previousRank)) * h, POP_OUT_OFFSET};
    // Walks from the old rank to just before the new one: from 5 to 2 it takes rows 5, 4 and 3.
    for (int i = previousRank; i != currentRank; i += rankingDirection)
        if (engine::GameObject* anim = AnimOf(rows[size_t(i)])) {
            anim->transform().SetLocalPosition(shiftingOffset);
            shiftingRows.push_back(anim->handle());
        }
    engine::GameObject* player = AnimOf(rows[size_t(currentRank)]);
    player->transform().SetLocalPosition(playerOffset);
    playerRow = player->handle();
    isInit = true;
}

void TournamentLeaderBoardAnimationScript::PlayNewRankAnimation() {
    if (!isInit) {
        ZVDebug::LogError("Init must be called before PlayNewRankAnimation!");
        return;
    }
    // Held until the clean-up; the duration only guards against a clean-up that never comes.
    if (screenBlockerId == -1) screenBlockerId = ScreenBlocker::Add(TOTAL_ANIM_TIME + CLEAN_UP_DELAY + 1, false);
    // A rank down is one slide over the whole 1.25 seconds, the same length as a rank up's 0.5 +
    // 0.5 + 0.25.
    if (rankingDirection > 0) {
        Shift(TOTAL_ANIM_TIME, false);
        return;
    }
    if (engine::GameObject* shine = SpawnUnderPlayerRow(shineTemplate)) {
        shine->SetActive(false);  // shown on arrival
        shineEffect = shine->handle();
    }
    // The callback holds a handle instead of a bare pointer, so it does nothing if the script is
    // gone when the tween ends.
    ZVTool::Scale(playerRow.Get(), kOne, itemExpandedScale, SCALE_UP_TIME, engine::Ease::OutQuad, {},
                  [self = engine::Handle<TournamentLeaderBoardAnimationScript>(this)] {
                      if (self) self->Shift(TRAVEL_TIME, true);
                  });
}

void TournamentLeaderBoardAnimationScript::Shift(float time, bool rankUp) {
    // Rows may have been destroyed while the player's row was growing. If one is gone, the whole
    // move is dropped and everything goes to rest.
    bool gone = !playerRow;
    for (const auto& row : shiftingRows) gone = gone || !row;
    if (gone) {
        CleanUp();
        return;
    }
    for (const auto& row : shiftingRows) ZVTool::MoveLocal(row.Get(), shiftingOffset, kZero, time, engine::Ease::Linear);
    // The row ends at zero in x and y but keeps its z of POP_OUT_OFFSET until CleanUp rests it.
    ZVTool::MoveLocal(playerRow.Get(), playerOffset, itemPoppedOutRestPosition, time, engine::Ease::InOutQuad, {},
                      [self = engine::Handle<TournamentLeaderBoardAnimationScript>(this), rankUp] {
                          if (self) self->Arrived(rankUp);
                      });
}

void TournamentLeaderBoardAnimationScript::Arrived(bool rankUp) {
    if (!rankUp || !playerRow) {
        CleanUp();
        return;
    }
    ZVTool::Scale(playerRow.Get(), itemExpandedScale, kOne, SCALE_DOWN_TIME, engine::Ease::InBack, {},
                  [self = engine::Handle<TournamentLeaderBoardAnimationScript>(this)] {
                      if (!self) return;
                      if (engine::GameObject* burst = self->SpawnUnderPlayerRow(self->explosionTemplate))
                          self->explosionEffect = burst->handle();
                      if (self->shineEffect) self->shineEffect->SetActive(true);
                      self->StopRoutine(self->cleanUp);
                      // The script is passed as a parameter because a coroutine copies its
                      // parameters into its frame, while captures would die with the temporary
                      // lambda.
                      self->cleanUp = self->StartRoutine([](TournamentLeaderBoardAnimationScript* script) -> engine::Routine {
                          co_await engine::WaitSeconds(CLEAN_UP_DELAY);
                          script->CleanUp();
                      }(self.Get()));
                  });
}

// Can be called repeatedly and from any state, since each step tests its handle or id before
// acting and then clears it.
void TournamentLeaderBoardAnimationScript::CleanUp() {
    StopRoutine(cleanUp);
    for (const auto& row : shiftingRows)
        if (row) Rest(*row);
    shiftingRows.clear();
    if (engine::GameObject* player = playerRow.Get()) {
        Rest(*player);
        player->transform().SetLocalScale(kOne);
    }
    playerRow = {};
    for (engine::Handle<engine::GameObject>* effect : {&shineEffect, &explosionEffect}) {
        if (engine::GameObject* made = effect->Get()) engine::Destroy(made);
        *effect = {};
    }
    if (screenBlockerId != -1) ScreenBlocker::Remove(screenBlockerId);
    screenBlockerId = -1;
    isInit = false;
}

engine::GameObject* TournamentLeaderBoardAnimationScript::SpawnUnderPlayerRow(const std::string& path) const {
    engine::GameObject* row = playerRow.Get();
    if (path.empty() || !row) return nullptr;
    engine::GameObject* made = engine::Templates::Instantiate(path, &row->transform());
    if (made) made->transform().SetLocalPosition(psSpawnPosition);
    return made;
}

void TournamentLeaderBoardAnimationScript::OnDestroy() {
    // Releases the blocker if the script dies in mid-play, except while the game is quitting, when
    // just the id is reset.
    if (screenBlockerId != -1 && !GameSpine::isGameQuitting()) ScreenBlocker::Remove(screenBlockerId);
    screenBlockerId = -1;
}
