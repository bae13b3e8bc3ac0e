#pragma once
// The methods of a call to the game's server, as the transports send them and the rules that
// answer them match them.

#include "src/foundation/ZVEnum.h"

ZV_ENUM(HttpVerb, int, GET = 0, POST = 1, PUT = 2, DELETE = 3)
