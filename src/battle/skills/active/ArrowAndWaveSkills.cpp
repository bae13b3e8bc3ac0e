/*
 * Start-up registration for two active skills, split into one call for the skill classes and one
 * for the templates of the pictures, which takes in objects that other skills show.
 */
#include "src/battle/skills/active/ArrowAndWaveSkills.h"

#include "src/battle/skills/active/TidalWaveSkill.h"
#include "src/battle/skills/active/TrickShotSkill.h"
#include "src/battle/skills/objects/BountyMarkIndicator.h"
#include "src/battle/skills/objects/DeathCurse.h"
#include "src/battle/skills/objects/TrickShotArrowAnimator.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/foundation/ParticleBurst.h"

namespace {

constexpr BurstLook kWaveSplash{"Cleanse", {0.7f, 0.9f, 1, 1}, {0.15f, 0.45f, 0.95f, 0}, 2.2f, 0.35f, 0.6f, 22};

}  // namespace

void RegisterArrowAndWaveSkillClasses() {
    RegisterSkill<ActiveSkillTrickShot>(ActiveSkillTrickShot::Id);
    RegisterSkill<ActiveSkillTidalWave>(ActiveSkillTidalWave::Id);
}

void RegisterArrowAndWaveSkillTemplates() {
    TrickShotArrowAnimator::RegisterTemplates();
    // The splash is the one template built here from a look; the other three classes bring their
    // own registration.
    RegisterBurstTemplate(ActiveSkillTidalWave::tidalWaveParticle, kWaveSplash);
    BountyMarkIndicatorScript::RegisterTemplate();
    DeathCurse::RegisterTemplates();
}
