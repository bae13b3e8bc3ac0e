#pragma once
// The persistent data folder: where preferences, credentials and saved files live.
//
// By default it follows the XDG base directory rules; the game's --data-dir points it
// elsewhere. It is created on first use rather than at start-up, so a run that stores
// nothing leaves no trace.

#include <filesystem>
#include <string_view>

namespace engine {

class DataFolder {
public:
    /// The folder: the one given to SetPath, else DefaultPath(). Creates it (and its parents)
    /// the first time a given folder is returned; a failure is logged, and the calls that
    /// then write there report their own errors. Thread-safe.
    static std::filesystem::path Path();

    /// $XDG_DATA_HOME/brackenfall when that variable holds an absolute path, else
    /// $HOME/.local/share/brackenfall (the account's home when HOME is unset). Read from the
    /// environment on every call.
    static std::filesystem::path DefaultPath();

    /// Points the folder at `folder` from now on; an empty path returns to DefaultPath().
    static void SetPath(std::filesystem::path folder);

    /// The path of the file `name` inside Path() (which it creates as Path() does).
    static std::filesystem::path File(std::string_view name);
};

}  // namespace engine
