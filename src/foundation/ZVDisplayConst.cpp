/*
 * Returns a board size of one by one as the default.
 */
#include "src/foundation/ZVDisplayConst.h"

#include "src/battle/board/BoardPosition.h"

BoardVector ZVDisplayConst::DEFAULT_ENEMY_SIZE() { return {1, 1}; }
