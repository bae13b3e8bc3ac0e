#pragma once
// The persistent data folder: where preferences, credentials and saved files live.
//
// By default it follows the XDG base directory rules; the game's --data-dir points it
// elsewhere. It is created on first use, readable by its owner only (0700, as are missing
// parents); a folder that was already there keeps its mode, since it may be one the player
// shares. The game checks it once at start (Prepare) and stops there when it is unusable.

#include <filesystem>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

class DataFolder {
public:
    /// The folder: the one given to SetPath, else DefaultPath(). Creates it (and its parents)
    /// the first time a given folder is returned, and tries again on later calls while that
    /// fails; a failure is logged once, and the calls that then write there report their own
    /// errors. Thread-safe.
    static std::filesystem::path Path();

    /// Readies the folder for this run: creates it as Path() does, checks that a file can be
    /// written in it, removes the temporary files that killed runs left there and takes from
    /// its files every permission beyond their owner's read and write (each logged).
    /// Fails with one line naming the folder and why it cannot be used. Once, at start;
    /// O(files in the folder).
    static Result<void> Prepare();

    /// $XDG_DATA_HOME/brackenfall when that variable holds an absolute path, else
    /// $HOME/.local/share/brackenfall (the account's home when HOME is unset). Read from the
    /// environment on every call.
    static std::filesystem::path DefaultPath();

    /// Points the folder at `folder` from now on; an empty path returns to DefaultPath().
    /// Set with no engine alive (the command line), it is where every engine's run starts;
    /// set during a run, it lasts until that engine ends.
    static void SetPath(std::filesystem::path folder);

    /// The path of the file `name` inside Path() (which it creates as Path() does).
    static std::filesystem::path File(std::string_view name);
};

}  // namespace engine
