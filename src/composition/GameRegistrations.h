#pragma once
// Everything the game registers, by call: the hooks the layers below call up through, the
// features' panels by id, their offline answers, the templates and the battle classes that
// design data names.

/// Fills this engine run's tables (engine::RunState values) and installs the hooks of the
/// layers below. Once per run, at start-up beside DeclareAllSingletons and before the first
/// scene loads; a second engine in the same process calls it again and starts from empty tables.
void RegisterGame();

/// RegisterGame's two halves: the services (hooks, offline answers, panels by id) and the
/// content that design data names (templates, battle classes). A test that builds its own
/// board and classes starts the services alone.
void RegisterGameServices();
void RegisterGameContent();

/// The hooks alone (part of RegisterGame): the calls up from a lower layer, each answered by
/// the layer that owns the answer. They are functions, the same in every run; the game's test
/// programs install them before their first test (tests/support/GameTestMain.cpp).
void RegisterGameHooks();
