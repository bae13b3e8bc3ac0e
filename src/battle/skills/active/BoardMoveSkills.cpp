// The board-moving skills' shared debuff, texts and wobble, and their registration; their
// looks are in BoardMoveSkillLooks.cpp.

#include "src/battle/skills/active/BoardMoveSkills.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/battle/skills/active/HurricaneSkill.h"
#include "src/battle/skills/active/PushbackSkill.h"
#include "src/battle/skills/active/ReversePolaritySkill.h"
#include "src/battle/skills/active/SqueezeSkill.h"
#include "src/battle/skills/active/ThrowSkills.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/TweenHelpers.h"

namespace BoardMoves {

engine::Dictionary DebuffParams(BonusType type, float amount) { return PassiveSkillKit::StatBuffParams(type, amount); }

// Each effect gets its own copy of the parameters, so a caller can lay one dictionary on many
// targets without the effects sharing it. Only a duration of exactly 0 is turned away here; a
// negative one is passed on.
void Debuff(const HeroSkill& skill, IEffectable* target, int duration, const engine::Dictionary& params) {
    if (!target || duration == 0) return;
    Effect::CreateEffect(BuffEffectScript::ClassName, {.target = target,
                                                       .source = skill.Source,
                                                       .duration = duration,
                                                       .removeOnSourceKilled = false,
                                                       .parameters = PassiveSkillKit::CopyOf(params)});
}

std::string Value(const engine::Dictionary& parameters, std::string_view key) {
    return HeroSkill::FormatSkillValueForDisplay(ZVTool::GetValueOrDefault(key, parameters, 0.0f), true);
}

void Wobble(engine::Component& host, engine::GameObject& view, float seconds, float (*amplitude)(float elapsed),
            bool restEveryOtherFrame) {
    const engine::Handle<engine::GameObject> target(&view);
    // The lambda captures nothing and takes its state as parameters. A coroutine copies its
    // parameters into its frame, while captures would die with the temporary lambda at the end of
    // this statement, before the routine's later frames.
    host.StartRoutine([](engine::Handle<engine::GameObject> target, float seconds, float (*amplitude)(float),
                         bool rest) -> engine::Routine {
        // The cosmetic generator keeps these draws out of the gameplay sequence.
        engine::Random& random = engine::Engine::Current().cosmeticRandom();
        bool tilted = false;
        // The step is added after the wait, so it is the new frame's time. With 0.5 seconds and
        // frames of 0.125, the body runs at 0, 0.125, 0.25 and 0.375.
        for (float elapsed = 0; elapsed < seconds; elapsed += engine::Time::Current().DeltaTime()) {
            engine::GameObject* object = target.Get();
            // The view can be destroyed during any wait, so the handle is resolved anew each
            // frame.
            if (!object) co_return;
            // With rest on, the first frame tilts, the second rests, the third tilts again.
            if (rest && tilted) {
                object->transform().SetLocalRotation(0);
            } else {
                const float limit = amplitude(elapsed);
                object->transform().SetRotation(random.Range(-limit, limit));
            }
            tilted = !tilted;
            co_await engine::WaitFrames(1);
        }
        // The loop may end on a tilted frame, so the rotation is reset here; this also runs when
        // seconds is 0.
        if (engine::GameObject* object = target.Get()) ZVTool::RotateToLocal(object, 0, 0);
    }(target, seconds, amplitude, restEveryOtherFrame));
}

}  // namespace BoardMoves

// A further skill of this group needs its line here, and its pictures a line in
// RegisterBoardMoveSkillTemplates.
void RegisterBoardMoveSkillClasses() {
    RegisterSkill<ActiveSkillHurricane>(ActiveSkillHurricane::Id);
    RegisterSkill<ActiveSkillPushback>(ActiveSkillPushback::Id);
    RegisterSkill<ActiveSkillShockwave>(ActiveSkillShockwave::Id);
    RegisterSkill<ActiveSkillToss>(ActiveSkillToss::Id);
    RegisterSkill<ActiveSkillSqueeze>(ActiveSkillSqueeze::Id);
    RegisterSkill<ActiveSkillReversePolarity>(ActiveSkillReversePolarity::Id);
}
