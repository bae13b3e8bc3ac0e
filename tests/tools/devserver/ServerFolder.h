#pragma once
// Test helper: a developer server's own data folder, removed after the test, and the options
// that point a server at it and at the game's design documents.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"
#include "tools/devserver/DevServer.h"

namespace testsupport {

class ServerFolder {
public:
    /// `options` with this data folder and the source tree's documents.
    devserver::Options With(devserver::Options options = {}) const {
        options.data = folder_.Path() / "server";
        options.documents = DEVSERVER_DOCUMENTS;
        return options;
    }
    const std::filesystem::path& Path() const { return folder_.Path(); }
    /// A copy of the source tree's documents in the folder `name` of this folder, for a test to
    /// change.
    std::filesystem::path CopyOfDocuments(const std::string& name = "documents") const {
        const std::filesystem::path copy = folder_.Path() / name;
        std::filesystem::create_directories(copy);
        for (const auto& entry : std::filesystem::directory_iterator(DEVSERVER_DOCUMENTS))
            if (entry.is_regular_file())
                std::filesystem::copy_file(entry.path(), copy / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        return copy;
    }

private:
    TempFolder folder_;
};

/// A fixture's developer server on a data folder of its own, started at once; `started` says
/// whether it came up (a test asserts it first).
class StartedServer {
public:
    StartedServer() {
        std::string problem;
        started = server.Start(problem);
        EXPECT_TRUE(started) << problem;
    }
    ServerFolder data;
    devserver::DevServer server{data.With()};
    bool started = false;
};

}  // namespace testsupport
