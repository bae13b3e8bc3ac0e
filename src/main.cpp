// brackenfall: the game's entry point.
#include "engine/app/Engine.h"

int main() {
    engine::Engine engine;
    return engine.Run(1);
}
