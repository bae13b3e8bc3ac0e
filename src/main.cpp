// brackenfall: parses the command line, makes the engine and runs the game from its first scene.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Links.h"
#include "engine/storage/DataFolder.h"
#include "src/app/GameParameterTags.h"
#include "src/app/GameScenes.h"
#include "src/app/SingletonCatalog.h"
#include "src/devtools/DeveloperBattle.h"
#include "src/foundation/InstanceManager.h"

int main(int argc, char** argv) {
    CLI::App cli{"Brackenfall: aim, launch every hero's balls at once, and clear the board."};
    bool headless = false;
    int64_t frames = -1;
    std::string screenshot;
    uint64_t seed = 0;
    std::string dataDir;
    bool gallery = false;
    std::string battleStage;
    bool autoplay = false;
    cli.add_flag("--headless", headless, "Run without a window on a fixed virtual clock");
    cli.add_option("--frames", frames, "Quit after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", screenshot, "Write the last frame as a PNG to this file");
    cli.add_option("--seed", seed, "Seed of the gameplay and cosmetic random generators");
    cli.add_option("--data-dir", dataDir, "Folder for saves and preferences (default: $XDG_DATA_HOME/brackenfall)");
    cli.add_flag("--gallery", gallery, "Developers: show the layout and visual components instead of the game");
    cli.add_option("--battle", battleStage, "Developers: once loaded, play a battle of this stage with the first heroes");
    cli.add_flag("--autoplay", autoplay, "With --battle: fire a seeded shot whenever the aimer is ready, print the "
                                         "end parameters as one JSON line and quit");
    CLI11_PARSE(cli, argc, argv);

    if (!dataDir.empty()) engine::DataFolder::SetPath(dataDir);
    if (auto ready = engine::DataFolder::Prepare(); !ready) {
        std::fprintf(stderr, "brackenfall: %s\n", ready.Error().c_str());
        return 1;
    }

    engine::EngineConfig config;
    config.headless = headless;
    config.seed = seed;
    engine::Engine engine(config);
    if (!headless && !engine.WindowError().empty()) {
        std::fprintf(stderr, "brackenfall: cannot open a window: %s\n", engine.WindowError().c_str());
        return 1;
    }

    // Links open in the browser only when a player is at the window.
    engine::Links::SetOpeningEnabled(!headless);

    DeclareAllSingletons();
    RegisterGameScenes(engine.scenes());
    // The first scene is there before the first frame, as on a device.
    engine.scenes().LoadScene(std::string(gallery ? kGallerySceneTag : GameParameterTags::LoadingSceneTag));
    engine.scenes().ProcessPendingLoad(engine.world());
    if (!battleStage.empty()) DeveloperBattle::Create(battleStage, autoplay, seed);

    int exitCode = engine.Run(frames);
    // Quit as a device does: components hear it, then the singletons go while the engine lives.
    engine.Quit(exitCode);
    InstanceManager::Reset();

    if (!screenshot.empty()) {
        if (auto written = engine.renderer().SaveScreenshot(screenshot); !written) {
            std::fprintf(stderr, "brackenfall: %s\n", written.Error().c_str());
            return 1;
        }
    }
    return exitCode;
}
