#pragma once
// The guild regions, from the built-in document "GuildRegions" (a JSON array of region codes),
// read once the game has loaded. "ANY" stands for no region and is not listed.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "src/foundation/Singleton.h"

class GuildRegions : public MonoSingleton<GuildRegions> {
public:
    /// The codes in document order; empty before the game has loaded or when the document is
    /// missing or unreadable.
    const std::vector<std::string>& Regions() const { return regionList_; }
    /// Reads the document; the component does so once the game has loaded.
    void ReadDocument();
    /// The codes of a document's text; empty (logged) for anything but an array of strings.
    static std::vector<std::string> Parse(std::string_view text);

    void Awake() override;

private:
    std::vector<std::string> regionList_;
    engine::Subscription gameLoaded_;
};
