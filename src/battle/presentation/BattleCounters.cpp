#include "src/battle/presentation/BattleCounters.h"

#include "src/battle/presentation/TeamDamageScript.h"
#include "src/battle/presentation/WaveCounterScript.h"
#include "src/battle/presentation/WavePlayerDamageText.h"
#include "src/battle/presentation/WinConditionsDisplay.h"

namespace {

// Above the top bar's start: the green strip holds the team HP bar at its middle, the team
// damage on its left and the damage total on its right; the stars sit in the corner above
// the menu button. Below it, over the board's top wall: the wave bar, the win-condition
// counters and the shot's damage.
constexpr float kStripY = 0.8f, kCornerY = 2.15f, kWallY = -0.55f;
constexpr float kTeamDamageX = -3.55f, kDamageTotalX = 3.0f, kStarsX = 4.05f;
constexpr float kWaveBarX = -4.45f, kWinConditionsX = -3.4f, kTotemTerrorX = -3.4f + 4 * WinConditionsDisplayScript::ElementSpacing;

}  // namespace

void BuildBattleCounters(engine::Transform& hud, float topBarY) {
    WaveCounterScript* waves =
        BuildWaveCounter(hud, {kWaveBarX, topBarY + kWallY, 0}, {kStarsX, topBarY + kCornerY, 0});
    BuildWinConditionsDisplay(hud, {kWinConditionsX, topBarY + kWallY, 0}, {kTotemTerrorX, topBarY + kWallY, 0},
                              waves->waveCounterBar.Get());
    BuildWavePlayerDamageText(hud, {kDamageTotalX, topBarY + kWallY, 0}, {kDamageTotalX, topBarY + kStripY, 0});
    BuildTeamDamage(hud, {kTeamDamageX, topBarY + kStripY, 0});
}

void RegisterBattleCounterTemplates() {
    RegisterWavePlayerDamageTemplates();
    RegisterWinConditionTemplates();
}
