#pragma once
// The game's registrations: what the layers above the spine install into the layers below
// (hooks, openers, lookups), by calls made here rather than by static initializers.

/// Once per engine run at start-up, next to DeclareAllSingletons(), before the first scene loads.
void RegisterGame();
