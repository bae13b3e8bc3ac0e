#pragma once
// What the board-moving active skills share (the hurricane, the push-back, the shockwave and
// the toss, the squeeze and the reverse polarity): the damage-taken debuff they lay on the
// enemies they move, the text of a plain number, the wobble of a view about to fly, and the
// one start-up call that registers them with the objects they show.
//
// Each of them moves objects on the board at once (GridObject::SetBoardPosition without
// repositioning: the object's view keeps its place under its new cell) and lets the views
// catch up in their own time, so the board a player's next shot meets is the moved one
// however long the pictures take.

#include <string>
#include <string_view>

#include "engine/core/Value.h"
#include "engine/scene/Component.h"
#include "src/model/BonusType.h"

class HeroSkill;
class IEffectable;

namespace BoardMoves {

/// {"BonusType": type, "Amount": amount} of a damage-taken debuff.
engine::Dictionary DebuffParams(BonusType type, float amount);
/// A debuff of `duration` turns with a copy of `params` from `skill`'s source on `target`,
/// shown with its icon and kept when the source dies; nothing without a target or for a
/// duration of 0 (an effect of no turns would only be refused).
void Debuff(const HeroSkill& skill, IEffectable* target, int duration, const engine::Dictionary& params);
/// The number under `key` (default 0), highlighted as skill values are.
std::string Value(const engine::Dictionary& parameters, std::string_view key);

/// For `seconds`, each frame (every other frame with `restEveryOtherFrame`, the frames between
/// at rest), the view's world rotation becomes a z angle drawn from the cosmetic generator
/// within +-amplitude(elapsed); then its local rotation goes back to 0. Runs on `host`, so it
/// ends with it.
void Wobble(engine::Component& host, engine::GameObject& view, float seconds, float (*amplitude)(float elapsed),
            bool restEveryOtherFrame);

}  // namespace BoardMoves

/// Registers the board-moving skills; start-up calls it once, from the skill catalogue.
void RegisterBoardMoveSkillClasses();
/// Registers the templates of their effects and objects; start-up calls it once.
void RegisterBoardMoveSkillTemplates();
