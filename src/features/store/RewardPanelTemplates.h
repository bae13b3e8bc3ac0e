#pragma once
// The templates of the reward tile and its effects, the reward screen, the level-up panel and
// the end-of-battle panel.

/// Registers them all. Once at start-up.
void RegisterRewardPanelTemplates();

void RegisterStageRewardTiles();
