#pragma once
// The tag test of the target queries: a target passes when it carries every include tag and
// none of the exclude tags. Skills, abilities and effects build one from their design data;
// the queries only read it, except where one says it changes the caller's filter.

#include <set>
#include <string>
#include <utility>

class TargetFilter {
public:
    using TagSet = std::set<std::string, std::less<>>;

    TargetFilter() = default;
    TargetFilter(TagSet includeTags, TagSet excludeTags, bool onlyEmptyCells = false)
        : IncludeTags(std::move(includeTags)), ExcludeTags(std::move(excludeTags)), OnlyEmptyCells(onlyEmptyCells) {}

    void SetOnlyEmptyCells(bool value) { OnlyEmptyCells = value; }

    /// A target must carry every one of these (none: no test).
    TagSet IncludeTags;
    /// A target carrying any one of these is left out.
    TagSet ExcludeTags;
    /// Cell pools skip the cells an enemy stands on; nothing else reads it.
    bool OnlyEmptyCells = false;
};
