#pragma once
// The mixer groups and the four levels each can stand at.

#include "src/foundation/ZVEnum.h"

/// Sound level of an audio group.
ZV_ENUM(AudioVolume, int, Mute = 0, Low = 1, Medium = 2, High = 3)
/// The mixer groups; every group but Master plays through Master.
ZV_ENUM(AudioGroup, int, Master = 0, Music = 1, SFX = 2)
