// The piece of the battle now fought, the rule the audio manager (below the battle) plays by
// when the music is toggled on in a battle: boss wave, dungeon, or any other.
#include "src/battle/presentation/BattleMusic.h"

#include "src/battle/board/StageGenerator.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

MusicEnum BattleMusic() {
    CoreGameController* controller = CoreGameController::instance();
    StageScript* stage = controller ? controller->State().CurrentStage.Get() : nullptr;
    if (stage && stage->Generator() && stage->Generator()->GetIsBossWave()) return MusicEnum::BossMusic;
    if (controller && controller->State().GameType == GameType::Dungeon) return MusicEnum::TowerMusic;
    return MusicEnum::CoreGameMusic;
}

}  // namespace

void RegisterBattleMusicRule() { AudioManager::SetBattleMusicRule(BattleMusic); }
