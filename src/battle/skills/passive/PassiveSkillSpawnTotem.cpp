/*
 * Lays one long-lived spawning effect on the owner when the battle starts and builds the skill's
 * description from the same nested parameters. The skill does no spawning itself: it hands its
 * dictionary to the effect, keeps a handle to it, and turns each activation the effect reports
 * into a badge pulse until the handlers are unregistered. The description path is static, so it
 * works from the parameters and the enemy model without a skill object. Registration at the end
 * ties nine ids to classes that share this one behaviour.
 */
#include "src/battle/skills/passive/PassiveSkillSpawnTotem.h"

#include <memory>

#include "src/app/LocalizationModel.h"
#include "src/battle/effects/SpawnTotemHeroEffect.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/EnemyModel.h"

namespace {

constexpr float kPercentThreshold = 10;
constexpr std::string_view kDescKey = "SKILL_DESC_PassiveSkillSpawnTotem";

// A key the dictionary lacks is formatted as 0, so its placeholder in the text is still filled.
std::string Plain(const engine::Dictionary& parameters, std::string_view key) {
    return HeroSkill::FormatSkillValueForDisplay(ZVTool::GetValueOrDefault(key, parameters, 0.0f), true);
}

// Takes a fraction, so a multiplier must have its 1 taken off before it gets here.
std::string Percent(float fraction) {
    return HeroSkill::FormatSkillValueAsPercentageForDisplay(fraction, true, kPercentThreshold);
}

}  // namespace

void PassiveSkillSpawnTotem::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
}

void PassiveSkillSpawnTotem::OnGameStart() {
    ApplyPassiveEffect();
    if (!Owner) return;
    // The effect receives its own dictionary, copied from Parameters at this moment; a key set on
    // the skill afterwards does not reach it.
    SpawnTotemHeroEffect* effect =
        Effect::CreateEffect<SpawnTotemHeroEffect>({.target = Owner,
                                                    .source = Source,
                                                    .duration = -1,
                                                    .removeOnSourceKilled = true,
                                                    .showInUI = false,
                                                    .showViewIcon = true,
                                                    .parameters = std::make_shared<engine::Dictionary>(Parameters)});
    // On failure the handle and the subscription stay as they were, so after a first failed start
    // SpawnEffect() gives null and the badge does not pulse.
    if (!effect) {
        ZVDebug::LogError(std::string(CreationFailed));
        return;
    }
    spawnEffect_ = engine::Handle<SpawnTotemHeroEffect>(effect);
    // The callback captures this, so the subscription lives in a member and is dropped with the
    // skill's other handlers.
    activated_ = effect->OnEffectActivated.Subscribe([this] {
        if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->Pulse(true);
    });
}

void PassiveSkillSpawnTotem::UnregisterHandlers() {
    // Ends the base's handlers and the badge pulse; the effect on the hero is not removed here.
    PassiveSkill::UnregisterHandlers();
    activated_.Reset();
}

SpawnTotemHeroEffect* PassiveSkillSpawnTotem::SpawnEffect() const { return spawnEffect_.Get(); }

std::string PassiveSkillSpawnTotem::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int,
                                                           const HeroData* heroData, const HeroScript* heroScript) {
    // The values sit two levels deep: "SpawnedEnemies" holds "Random" (kind ids as keys) and
    // "Parameters" (the totem's numbers). A missing level becomes an empty dictionary, so the
    // later reads fall back to their defaults.
    const auto spawned = ZVTool::GetValueOrDefault("SpawnedEnemies", cumulativeParameters, engine::Dictionary());
    const auto random = ZVTool::GetValueOrDefault("Random", spawned, engine::Dictionary());
    const auto totem = ZVTool::GetValueOrDefault("Parameters", spawned, engine::Dictionary());
    const EnemyModel* model = EnemyModel::instance();
    const EnemyBaseInfo* kind = nullptr;
    // The first key in the dictionary's own order names the kind; the weights stored under the
    // keys play no part in the text.
    if (model && !random.Empty()) kind = model->GetEnemyBaseInfo(random.begin()->first);
    // With no model, no "Random" entry or an id the model does not know, the plain text is
    // returned with no values filled in.
    if (!kind) return LocalizationModel::GetLocalizedString(std::string(kDescKey));

    const std::string name = LocalizationModel::GetLocalizedString("ENEMY_NAME_" + kind->Skin());
    // Tested before the ids, because a crate's text takes the name alone and no totem numbers.
    if (kind->Tags().contains("Crate"))
        return LocalizationModel::GetFormattedString(std::string(kDescKey) + "_Crate", name);
    // For a StompTotem this gives "SKILL_DESC_PassiveSkillSpawnTotem_StompTotem"; a new kind needs
    // a localised text under its own id.
    const std::string key = std::string(kDescKey) + "_" + kind->ID();
    const std::string duration = Plain(totem, "Duration");
    const auto value = [&](std::string_view k) { return ZVTool::GetValueOrDefault(k, totem, 0.0f); };
    // The argument order below must match the placeholders of the localised text. The damage share
    // is a product: 2 times 0.5 is passed on as 1, and a missing factor makes it 0.
    if (kind->ID() == Totem::WindFuryTotem)
        return LocalizationModel::GetFormattedString(key, name, duration,
                                                     Percent(value("BaseDamageMult") * value("DamageMult")),
                                                     Plain(totem, "AreaX"), Plain(totem, "AreaY"));
    // Here the damage follows the area, while the lightning text takes it before the area.
    if (kind->ID() == Totem::GroundingTotem)
        return LocalizationModel::GetFormattedString(key, name, duration, Plain(totem, "AreaX"), Plain(totem, "AreaY"),
                                                     SkillUtils::GetFormattedSkillDamage(totem, heroData, heroScript));
    if (kind->ID() == Totem::StompTotem) {
        if (value("DamageMult") > 1)
            return LocalizationModel::GetFormattedString(key, name, duration, Plain(totem, "TargetCount"),
                                                         Percent(value("DamageTakenMult") - 1),
                                                         HeroSkill::FormatSkillValueForDisplay(1.0f, true));
        // The "2" text has no place for the two extra values. A missing "DamageMult" reads as 0
        // and so ends here.
        return LocalizationModel::GetFormattedString(key + "2", name, duration, Plain(totem, "TargetCount"));
    }
    if (kind->ID() == Totem::LightningTotem)
        return LocalizationModel::GetFormattedString(key, name, duration, Plain(totem, "ProjectileCount"),
                                                     SkillUtils::GetFormattedSkillDamage(totem, heroData, heroScript),
                                                     Plain(totem, "AreaX"), Plain(totem, "AreaY"));
    // Any other kind still gets a text of its own, filled with the name alone.
    return LocalizationModel::GetFormattedString(key, name);
}

void RegisterSpawnTotemSkillClasses() {
    // The id string is what selects the class, and the eight subclasses add nothing to the base,
    // so a change to PassiveSkillSpawnTotem reaches all nine skills.
    RegisterSkill<PassiveSkillSpawnTotem>("PassiveSkillSpawnTotem");
    RegisterSkill<PassiveSkillSpawnLightningTotem>("PassiveSkillSpawnLightningTotem");
    RegisterSkill<PassiveSkillSpawnLightningTotemCrate>("PassiveSkillSpawnLightningTotemCrate");
    RegisterSkill<PassiveSkillSpawnStompTotem>("PassiveSkillSpawnStompTotem");
    RegisterSkill<PassiveSkillSpawnStompTotemCrate>("PassiveSkillSpawnStompTotemCrate");
    RegisterSkill<PassiveSkillSpawnWindFuryTotem>("PassiveSkillSpawnWindFuryTotem");
    RegisterSkill<PassiveSkillSpawnWindFuryTotemCrate>("PassiveSkillSpawnWindFuryTotemCrate");
    RegisterSkill<PassiveSkillSpawnGroundingTotem>("PassiveSkillSpawnGroundingTotem");
    RegisterSkill<PassiveSkillSpawnGroundingTotemCrate>("PassiveSkillSpawnGroundingTotemCrate");
}
