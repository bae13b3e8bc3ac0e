#pragma once
// Every registration of the game into the tables of the run (engine::RunState), by a call from
// here: the features' panels by id. Called once per engine run at start-up, next to
// DeclareAllSingletons().

void RegisterGame();
