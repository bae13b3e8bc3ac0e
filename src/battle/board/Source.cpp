/*
 * Gives the stage's source record its handle to the board.
 */
#include "src/battle/board/Source.h"

#include "src/battle/board/StageScript.h"

StageSource::StageSource(::StageScript* stageScript) : StageScript(stageScript) {}
