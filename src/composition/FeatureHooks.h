#pragma once
// The hooks through which a feature reaches the features above it in the order of
// docs/layers.txt: the hero screens' team selection and auto battle play the campaign's, the
// dungeons' and the events' stages (StageModeHooks), the store's reward finder lists their stage
// rows (RewardFindRows). The composition includes them all and installs the hooks.

/// Installs the features' hooks; called by RegisterGameHooks, once before any run.
void RegisterFeatureHooks();
