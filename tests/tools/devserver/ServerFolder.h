#pragma once
// Test helper: a developer server's own data folder, removed after the test, and the options
// that point a server at it and at the game's design documents.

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

private:
    TempFolder folder_;
};

}  // namespace testsupport
