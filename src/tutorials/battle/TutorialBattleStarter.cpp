#include "src/tutorials/battle/TutorialBattleStarter.h"

#include <memory>
#include <string>
#include <vector>

#include "src/app/GameParameterTags.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StageRef.h"
#include "src/model/Team.h"
#include "src/tutorials/battle/TutorialActiveSkillAoeDamage.h"

namespace Tutorials {

namespace {

/// The script of `battle`: its steps on a component of the battle's root, which goes with it.
engine::Routine PlayTutorialBattle(CoreGameController& controller, TutorialBattle battle,
                                   TutorialGameController::Completed completed) {
    engine::GameObject* root = controller.State().CoreGameGO.Get();
    if (!root) co_return;
    auto* steps = root->AddComponent<TutorialGameController>();
    steps->Init(controller, battle, std::move(completed));
    // The steps' own routine, under the battle's tag: it stops with the battle and with them.
    co_await engine::WaitFor(steps->Play());
}

}  // namespace

bool StartTutorialBattle(GameController& spine, TutorialID id, const engine::Dictionary& parameters,
                         TutorialGameController::Completed completed, TutorialBattleDone done) {
    const std::optional<TutorialBattle> battle = TutorialBattle::Of(id);
    const std::string name = ZVTool::GetEnumString(id);
    if (!battle) {
        ZVDebug::LogError("[TutorialBattle] " + name + " has no tutorial battle");
        return false;
    }
    const std::string stageId = ZVTool::GetValueOrEmpty<std::string>(GameParameterTags::StageIDTag, parameters);
    if (stageId.empty()) {
        ZVDebug::LogError("[TutorialBattle] The parameters of " + name + " name no stage");
        return false;
    }
    HeroModel* heroes = HeroModel::instance();
    const std::shared_ptr<HeroData> record =
        heroes && !ServerVarsModel::DefaultStartingHeroes.empty()
            ? heroes->GetSharedHeroData(ServerVarsModel::DefaultStartingHeroes.front())
            : nullptr;
    if (!record) {
        ZVDebug::LogError("[TutorialBattle] No starting hero to play " + name);
        return false;
    }
    // The tutorial's own copy: what the battle does to its hero never reaches the save. Its
    // active skill is the tutorial's area skill, whatever the hero's own is.
    auto hero = std::make_shared<HeroData>(*record);
    std::vector<std::string> own;
    for (const HeroSkillData* skill : hero->GetAllActiveSkills()) own.emplace_back(skill->ServerSkillID());
    for (const std::string& id : own) hero->RemoveSkill(id);
    hero->AddSkill(std::string(TutorialActiveSkillAoeDamage::ServerSkillID), TutorialActiveSkillAoeDamage::Record());
    const Team team("Tutorial", {hero});
    auto lessonCompleted = std::make_shared<bool>(false);
    TutorialGameController::Completed heard = [lessonCompleted, completed = std::move(completed)] {
        *lessonCompleted = true;
        if (completed) completed();
    };
    BattleStarters::StartCoreGame(
        spine, {.stage = StageRef::Design(stageId),
                .enemyBaseLevel = 1,
                .team = team,
                .gameType = GameType::Tutorial,
                .onComplete =
                    [lessonCompleted, done = std::move(done)](const engine::Dictionary& result) {
                        BattleStarters::EndCoreGameAction()(result);  // the menus, as after every battle
                        if (done) done(*lessonCompleted);
                    },
                .script = [battle = *battle, heard = std::move(heard)](CoreGameController& controller) {
                    return PlayTutorialBattle(controller, battle, heard);
                }});
    return true;
}

}  // namespace Tutorials
