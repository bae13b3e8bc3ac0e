#pragma once
// Keys of the battle parameter dictionary and the scene names.

#include <string_view>

struct GameParameterTags {
    static constexpr std::string_view PlaySceneTag = "PlayScene";
    static constexpr std::string_view LoadingSceneTag = "LoadingScene";
    static constexpr std::string_view EmptySceneTag = "EmptyScene";
};
