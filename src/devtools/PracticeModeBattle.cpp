#include "src/devtools/PracticeModeBattle.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "src/app/GameController.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroModel.h"
#include "src/model/Team.h"

namespace {

/// A practice copy of the player's hero at the preset's levels: its active and passive skills
/// (not the leader skills) at the preset's skill levels, no xp, shards or runes. Null when the
/// player has no record of the hero (the hero model logs it).
Team::HeroPtr MakePracticeHero(const std::string& heroID, const HeroPreset& preset) {
    HeroModel* heroModel = HeroModel::instance();
    const HeroData* own = heroModel ? heroModel->GetHeroData(heroID) : nullptr;
    const HeroBaseInfo* baseInfo = heroModel ? heroModel->GetHeroBaseInfo(heroID) : nullptr;
    if (!own || !baseInfo) return nullptr;
    HeroData::SkillMap skills;
    for (const HeroSkillData* skill : own->GetAllHeroSkills()) {
        if (skill->SkillType() == HeroSkillType::Active)
            skills.emplace(skill->ServerSkillID(), HeroSkillData(skill->BaseInfo(), preset.ActiveSkillLevel));
        else if (skill->SkillType() == HeroSkillType::Passive)
            skills.emplace(skill->ServerSkillID(), HeroSkillData(skill->BaseInfo(), preset.PassiveSkillLevel));
    }
    return std::make_shared<HeroData>(heroID, "", preset.HeroLevel, preset.HeroRank, 0, 0, preset.StarLevel,
                                      std::vector<bool>(), &skills, *baseInfo);
}

}  // namespace

namespace PracticeModeBattle {

void Start(GameController& spine, const std::string& stageID, const std::vector<std::string>& heroIDs,
           const TeamPreset& teamPreset, SceneryPalette sceneryPalette) {
    engine::Log::Info("[GameController] StartPracticeMode => stageID: " + stageID);
    for (const std::string& heroID : heroIDs) engine::Log::Info("[GameController] StartPracticeMode => heroIDs: " + heroID);
    engine::Log::Info(ZVTool::Format("[GameController] StartPracticeMode => teamPreset: {0}", teamPreset.ToString()));

    Team team;
    for (size_t i = 0; i < heroIDs.size(); ++i) {
        if (heroIDs[i].empty()) continue;
        if (i >= teamPreset.HeroPresets.size()) {
            ZVDebug::LogError(ZVTool::Format("[GameController] StartPracticeMode => preset {0} has no hero entry {1}",
                                             teamPreset.ID, i));
            continue;
        }
        // A slot the preset's team left empty plays the hero at the first levels.
        const HeroPreset preset = teamPreset.HeroPresets[i].value_or(HeroPreset{});
        if (Team::HeroPtr hero = MakePracticeHero(heroIDs[i], preset)) team.SetHero(int(i), hero);
    }

    std::string mainTheme;
    std::string castleTheme;
    if (sceneryPalette != SceneryPalette::None) {
        mainTheme = castleTheme = ZVTool::GetEnumString(sceneryPalette);
    } else {
        // Any palette but None, which is the first; a look, drawn from the cosmetic generator.
        const auto& palettes = EnumTableOf<SceneryPalette>().Members();
        mainTheme = palettes[size_t(engine::Engine::Current().cosmeticRandom().Range(1, int(palettes.size())))].name;
        castleTheme = ZVTool::GetEnumString(SceneryPalette::BossCastle1);
    }
    engine::Log::Info("[GameController] StartPracticeMode => theme: " + mainTheme);

    engine::Dictionary extra;
    BattleStarters::SetThemes(extra, mainTheme, castleTheme);
    BattleStarters::StartCoreGame(spine, {.stage = StageRef::Design(stageID),
                                          .enemyBaseLevel = teamPreset.EnemyLevel,
                                          .team = team,
                                          .gameType = GameType::Offline,
                                          .onComplete = BattleStarters::EndCoreGameAction(),
                                          .extraParameters = std::move(extra)});
}

}  // namespace PracticeModeBattle
