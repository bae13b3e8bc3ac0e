// brackenfall: reads the command line, makes the engine and runs the game from its first scene.
// Every way the run ends is an ExitStatus; nothing that escapes the game ends it without one.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Links.h"
#include "engine/platform/StartHeap.h"
#include "engine/render/InlineSprites.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "src/app/CommandLine.h"
#include "src/app/ExitStatus.h"
#include "src/app/GDPR.h"
#include "src/app/GameParameterTags.h"
#include "src/composition/GameScenes.h"
#include "src/app/HeadlessStartWatch.h"
#include "src/app/InfoDocsUpdater.h"
#include "src/composition/GameRegistrations.h"
#include "src/composition/SingletonCatalog.h"
#include "src/devtools/CampaignAutoplay.h"
#include "src/devtools/DeveloperBattle.h"
#include "src/devtools/DeveloperSimulation.h"
#include "src/devtools/DeveloperStart.h"
#include "src/devtools/UiScript.h"
#include "src/devtools/UiScriptPlayer.h"
#include "src/devtools/editor/StageEditorPanels.h"
#include "src/devtools/editor/StageExport.h"
#include "src/foundation/CryptoController.h"
#include "src/foundation/InstanceManager.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/net/ServerSettings.h"
#include "src/ui/InlineTextSprites.h"

namespace {

// A headless run ends here once the singletons are gone: the world and the run's state would
// take a few milliseconds to free what the exit frees at once, and no destructor there has an
// effect beyond the process but the device preferences' flush, made first. (The tests' engines
// still tear down whole, under the leak checker.) A window's run tears down, so that SDL gives
// the display back as it found it.
[[noreturn]] void ExitWithoutTeardown(int status) {
    if (auto flushed = engine::Preferences::Default().Flush(); !flushed)
        engine::Log::Error(flushed.Error(), "Preferences");
    std::fflush(nullptr);
    std::_Exit(status);
}

// The stage export reads the built-in designs and writes its one file: no data folder, no
// save, no scene.
int ExportStage(const CommandLine& options) {
    engine::EngineConfig config;
    config.headless = true;
    config.seed = options.seed;
    engine::Engine engine(config);
    DeclareAllSingletons();
    RegisterGame();
    const ExitStatus status = StageEditor::ExportStageToFile(options.exportStage, options.exportFile);
    InstanceManager::Reset();
    return int(status);
}

int Run(const CommandLine& options, std::vector<UiStep> uiSteps) {
    // Before any save is read: a key that cannot encipher would move every save aside.
    if (auto key = CryptoController::CheckKey(); !key) {
        std::fprintf(stderr, "brackenfall: %s; no save was touched\n", key.Error().c_str());
        return int(ExitStatus::Usage);
    }
    if (!options.dataDir.empty()) engine::DataFolder::SetPath(options.dataDir);
    if (auto ready = engine::DataFolder::Prepare(); !ready) {
        std::fprintf(stderr, "brackenfall: %s\n", ready.Error().c_str());
        return int(ExitStatus::DataFolderUnusable);
    }

    engine::EngineConfig config;
    config.headless = options.headless;
    config.seed = options.seed;
    config.quitOnSignals = true;
    engine::Engine engine(config);
    if (!options.headless && !engine.WindowError().empty()) {
        std::fprintf(stderr, "brackenfall: cannot show a window: %s; run with --headless to play without one\n",
                     engine.WindowError().c_str());
        return int(ExitStatus::NoWindow);
    }

    // The consent is kept in the preferences, which live with the engine.
    if (options.acceptPrivacy) GDPR::AcceptPrivacyStatement();
    // A first start waits at the consent panel, which no one can answer without a window.
    // The gallery starts from another scene, which does not ask.
    if (options.headless && !options.gallery && !GDPR::IsPrivacyStatementAccepted()) {
        std::fprintf(stderr,
                     "brackenfall: the privacy statement is not accepted in this data folder and a headless run "
                     "cannot ask: accept it with --accept-privacy (or once in the window)\n");
        return int(ExitStatus::PrivacyNotAccepted);
    }
    // Once the run is sure to play: a start refused above says only why.
    if (options.seedDrawn)
        engine::Log::Info("[Run] no --seed: the battles' seeds start from " + std::to_string(options.seed) +
                          ", drawn at random (--seed " + std::to_string(options.seed) + " plays this run's battles again)");

    // Links open in the browser only when a player is at the window.
    engine::Links::SetOpeningEnabled(!options.headless);
    // No one reads the error panel of a headless start that failed.
    std::optional<HeadlessStartWatch> startWatch;
    if (options.headless) startWatch.emplace(engine);

    ServerSettings::Configure(options.serverUrl);
    if (options.infoDocSync) {
        // The check is the server's: offline there is nothing to compare the documents with.
        if (!ServerSettings::IsConfigured()) {
            std::fprintf(stderr, "brackenfall: --infodoc-sync needs a game server (--server or $%s)\n",
                         std::string(ServerSettings::ENVIRONMENT_VARIABLE).c_str());
            return int(ExitStatus::Usage);
        }
        InfoDocsUpdater::syncEnabled() = true;
    }
    DeclareAllSingletons();
    RegisterGame();
    // A developer's battle, simulation or editor starts where it was asked to, not on a lesson.
    TutorialModel::OfRun().SetStartsTutorials(options.tutorials && options.battleStage.empty() &&
                                              options.simulateStage.empty() && !options.stageEditor);
    engine::InlineSpriteTable textSprites;
    InstallInlineTextSprites(textSprites);
    RegisterGameScenes(engine.scenes());
    // The first scene is there before the first frame, as on a device.
    engine.scenes().LoadScene(std::string(options.gallery ? kGallerySceneTag : GameParameterTags::LoadingSceneTag));
    engine.scenes().ProcessPendingLoad(engine.world());
    if (!options.battleStage.empty())
        DeveloperBattle::Create({.stageId = options.battleStage,
                                 .autoplay = options.autoplay,
                                 .seed = options.seed,
                                 .battles = options.battles,
                                 .team = options.team,
                                 .mana = options.mana,
                                 .ballDurability = options.ballDurability});
    if (options.autoplayCampaign > 0)
        CampaignAutoplay::Create({.stages = options.autoplayCampaign});
    if (!options.simulateStage.empty())
        DeveloperSimulation::Create({.stageId = options.simulateStage,
                                     .mode = options.simMode == "Sim2" ? SimMode::Sim2 : SimMode::Sim1,
                                     .positions = options.simPositions,
                                     .angles = options.simAngles,
                                     .iterations = options.simIterations,
                                     .balls = options.simBalls,
                                     .fileName = options.simFile,
                                     .seed = options.seed});

    engine::Subscription stageEditor;
    if (options.stageEditor) stageEditor = StageEditorPanels::OpenOnceGameLoaded();
    if (!uiSteps.empty()) UiScriptPlayer::Create({.steps = std::move(uiSteps)});
    // The spine reaches its menu in the frame it has loaded; the quit ends that frame.
    engine::Subscription quitAtMenu;
    if (options.quitAtMenu) quitAtMenu = DeveloperStart::RunOnceGameLoaded("--quit-at-menu", [&engine] { engine.Quit(0); });

    int exitCode = engine.Run(options.frames);
    // The last frame as the run left it: headless, a frame is drawn when asked for, so before
    // the quit changes the world.
    const engine::Result<void> shot =
        options.screenshot.empty() ? engine::Result<void>() : engine.renderer().SaveScreenshot(options.screenshot);
    // Quit as a device does: components hear it, then the singletons go while the engine lives.
    engine.Quit(exitCode);
    InstanceManager::Reset();

    if (!shot) {
        std::fprintf(stderr, "brackenfall: %s\n", shot.Error().c_str());
        exitCode = int(ExitStatus::Failed);
    }
    if (options.headless) ExitWithoutTeardown(exitCode);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything is built: the start's larger blocks, its file buffers among them, come
    // from this heap (the small ones from engine/platform/SmallBlockHeap); the 4 MiB a start
    // to the menu builds are made present at once.
    engine::ReserveStartHeap(size_t(8) << 20, size_t(4) << 20);
    try {
        auto parsed = CommandLine::Parse(argc, argv);
        if (const ExitStatus* status = std::get_if<ExitStatus>(&parsed)) return int(*status);
        const CommandLine& options = std::get<CommandLine>(parsed);
        // A malformed script is a bad command line: refused before anything starts.
        std::vector<UiStep> uiSteps;
        if (!options.uiScript.empty()) {
            auto script = UiScript::Load(options.uiScript);
            if (const std::string* problem = std::get_if<std::string>(&script)) {
                std::fprintf(stderr, "brackenfall: --ui-script: %s (see --help)\n", problem->c_str());
                return int(ExitStatus::Usage);
            }
            uiSteps = std::move(std::get<std::vector<UiStep>>(script));
        }
        if (!options.exportStage.empty()) return ExportStage(options);
        return Run(options, std::move(uiSteps));
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Stopped by an unexpected error: ") + error.what(), "main");
    } catch (...) {
        engine::Log::Error("Stopped by an unexpected error of unknown kind", "main");
    }
    return int(ExitStatus::Failed);
}
