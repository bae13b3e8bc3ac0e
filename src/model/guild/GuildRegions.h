#pragma once
// The guild regions, from the built-in document "GuildRegions" (a JSON array of region codes).
// "ANY" stands for no region and is not listed.

#include <string>
#include <string_view>
#include <vector>

class GuildRegions {
public:
    /// The run's region codes in document order, the document read at the first call of the
    /// run; empty when the document is missing or unreadable.
    static const std::vector<std::string>& OfRun();
    /// The codes of a document's text; empty (logged) for anything but an array of strings.
    static std::vector<std::string> Parse(std::string_view text);

    GuildRegions();

private:
    std::vector<std::string> regionList_;
};
