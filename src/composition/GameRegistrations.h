#pragma once
// The game's registrations: what the layers above the spine install into the layers below
// (hooks, openers, lookups) and the features' panels by id, by calls made here rather than by
// static initializers, into tables that last one engine run.

/// Once per engine run at start-up, next to DeclareAllSingletons(), before the first scene loads.
void RegisterGame();
