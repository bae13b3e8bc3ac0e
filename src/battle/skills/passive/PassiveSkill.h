#pragma once
// The base of every hero passive skill; its behaviour hangs on the battle events it handles.

#include "src/battle/skills/active/HeroSkill.h"

class PassiveSkill : public HeroSkill {};
