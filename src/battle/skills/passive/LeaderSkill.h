#pragma once
// The base of the leader skills: the passive skill of the team's leader for the battle.

#include "src/battle/skills/passive/PassiveSkill.h"

class LeaderSkill : public PassiveSkill {};
