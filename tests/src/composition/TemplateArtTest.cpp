// Every template the game registers draws with art the generator made: a sprite the data
// folder lacks is drawn as a placeholder, and the generator's lists must name it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "src/foundation/LayoutGallery.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(TemplateArt, EveryTemplateDrawsWithGeneratedArt) {
    testsupport::TempFolder folder;
    engine::DataFolder::SetPath(folder.Path());
    {
        testsupport::GameRun run;
        ASSERT_TRUE(run.StepUntil([] { return GameController::isGameLoaded(); }, 60));
        testsupport::LogCapture log;
        const std::vector<std::string> paths = engine::Templates::Paths();
        // A few at a time: each drawing of the frame looks every sprite up once.
        constexpr size_t kBatch = 20;
        for (size_t first = 0; first < paths.size(); first += kBatch) {
            std::vector<engine::Handle<engine::GameObject>> made;
            for (size_t i = first; i < std::min(paths.size(), first + kBatch); ++i) {
                // The gallery shows its layout with placeholder tiles on purpose.
                if (paths[i] == kLayoutGalleryTemplate) continue;
                if (engine::GameObject* object = engine::Templates::Instantiate(paths[i])) {
                    object->SetActive(true);
                    made.push_back(object->handle());
                }
            }
            run.engine.RunFrames(1);
            ASSERT_TRUE(run.engine.renderer().SaveScreenshot(folder.Path() / "frame.png"));
            for (const auto& object : made)
                if (object) engine::Destroy(object.Get());
            run.engine.RunFrames(1);
        }
        std::vector<std::string> missing;
        for (const engine::LogMessage& message : log.messages)
            if (message.text.find("Missing sprite") != std::string::npos) missing.push_back(message.text);
        EXPECT_EQ(missing, std::vector<std::string>{});
    }
    engine::DataFolder::SetPath({});
}

}  // namespace
