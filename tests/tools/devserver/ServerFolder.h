#pragma once
// GCC 12 at -O3 warns of an uninitialised std::string inside the server's options built by
// designated initializers (the guild rules' defaulted fee item): a false positive, silenced for
// the server's tests, which all build their options through this header.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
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
    /// `With(options)`, each account made given what the tests' players found guilds, give
    /// runes and buy with.
    devserver::Options Funded(devserver::Options options = {}) const {
        auto item = [](std::string type, int amount, engine::Value modelObject = {}) {
            return engine::Value(engine::Dictionary{
                {"item_type", std::move(type)}, {"amount", amount}, {"model_object", std::move(modelObject)}});
        };
        auto runes = [&](std::string id) {
            return item("rune", 100, engine::Dictionary{{"rune_id", std::move(id)}});
        };
        options.gift = engine::List{item("soft_currency", 1'000'000), item("hard_currency", 100'000),
                                    item("tournament_attempt_tokens", 1000), runes("RuneVitalityCommon"),
                                    runes("RuneVitalityUncommon"), runes("RuneVitalityRare")};
        return With(std::move(options));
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
    /// `funded`: each account made holds what Funded gives.
    explicit StartedServer(bool funded = false) : server(funded ? data.Funded() : data.With()) {
        std::string problem;
        started = server.Start(problem);
        EXPECT_TRUE(started) << problem;
    }
    ServerFolder data;
    devserver::DevServer server;
    bool started = false;
};

}  // namespace testsupport
