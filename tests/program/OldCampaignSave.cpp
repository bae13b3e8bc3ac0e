// Writes into a data folder the game save of a player from before the game had tutorials: the
// first STAGES Normal stages won with three stars, the second hero's shards gathered but the
// hero not unlocked, some gold and experience, and no tutorial statuses at all. The save goes through the game's own
// writer; only the tutorials' section is taken out again, as such a file never held it.
//
// Usage: old_campaign_save DATA_DIR STAGES. Exits 0 once the file is written, 1 otherwise.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Value.h"
#include "engine/storage/DataFolder.h"
#include "src/app/GameController.h"
#include "src/app/SaveModel.h"
#include "src/composition/GameRegistrations.h"
#include "src/model/HeroModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/PlayerModel.h"
#include "tests/support/GameRun.h"

namespace {

constexpr int kGold = 2000, kPlayerXP = 60, kHeroXP = 500;

int Fail(const std::string& why) {
    std::fprintf(stderr, "old_campaign_save: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: old_campaign_save DATA_DIR STAGES");
    const int stages = std::atoi(argv[2]);
    if (stages < 1) return Fail("STAGES must be at least 1");
    RegisterGameHooks();
    engine::DataFolder::SetPath(argv[1]);
    {
        testsupport::GameRun run;
        // Saving comes on in the frame after the menu's first.
        if (!run.StepUntil([] { return GameController::gameState() == GameState::Menu && SaveModel::CanSave(); }, 600))
            return Fail("the game did not reach its menu");
        for (int stage = 0; stage < stages; ++stage)
            MainCampaignModel::instance()->UpdateStarsInStage(CampaignStageKey{0, 0, stage}, 3, true);
        HeroModel& heroes = *HeroModel::instance();
        const HeroData* second = heroes.GetHeroData("Hero02");
        if (!second || second->IsUnlocked()) return Fail("no locked Hero02 in a fresh game");
        heroes.AddShards("Hero02", heroes.GetShardsRequirementForHero(*second) - second->shards());
        // What six stages paid besides: gold, the player's second level, the first hero's xp.
        PlayerModel::instance()->AddGold(kGold);
        PlayerModel::instance()->AddXP(kPlayerXP);
        heroes.AddXP("Hero01", kHeroXP, heroes.GetHeroData("Hero01")->level());
        SaveModel::Save();
        if (!SaveModel::ProgressIsOnDisk()) return Fail("the save did not reach the disk: " + SaveModel::LastSaveFailure());
    }
    const std::string path = SaveModel::GetSavePathRoot() + SaveModel::GetSaveFileName(SaveCategory::ISavableGame) +
                             std::string(SaveModel::SAVEFILE_EXT);
    auto file = SaveModel::ReadSaveFile(path, SaveCategory::ISavableGame);
    if (!file || !file.Value()) return Fail("the save does not read back: " + (file ? "no file" : file.Error()));
    auto parsed = engine::Value::FromJson(file.Value()->saveString);
    if (!parsed || !parsed.Value().IsDictionary()) return Fail("the save's sections do not parse");
    engine::Dictionary sections = parsed.Value().AsDictionary();
    if (!sections.Remove("TutorialModel")) return Fail("the save holds no tutorial statuses to take out");
    file.Value()->saveString = engine::ToJson(engine::Value(sections));
    if (auto written = SaveModel::WriteSaveFile(*file.Value(), path); !written) return Fail(written.Error());
    // The backup holds the statuses: a start that falls back to it would read them.
    std::remove((path + std::string(SaveModel::BACKUP_EXT)).c_str());
    return 0;
}
