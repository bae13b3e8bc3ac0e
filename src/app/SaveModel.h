#pragma once
// The save system: every member model of the two save categories (ISavable.h) in two
// enciphered files in the data folder, "ISavableGame_DEVELOP1.adat" and
// "ISavableSettings_DEVELOP1.adat", each with a byte-identical ".bak" backup.
//
// Saving is off from creation until EnableSaving at the end of start-up, and for the rest of
// the run once an exception reached the log; a refused save is remembered and made by the
// next save that is allowed (or at EnableSaving). Files are replaced atomically, so a crash
// mid-save leaves the previous file whole. After a save the backups are refreshed, at most
// once every BACKUP_TIME, from the very bytes just written.
//
// Reading falls back from a file to its backup whenever the file is missing, empty, does not
// decipher, fails its hash check or holds a "saveString" that does not parse; with neither
// readable the category starts empty. A backup is never replaced by a state that did not load:
// when both files of a category failed, its damaged backup stays untouched for the run.
//
// The last login ("PlayerID", "SessionToken") goes to the protected credential store after
// every save while logged in; it is never logged.

#include <array>
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/crypto/Bytes.h"
#include "engine/time/Time.h"
#include "src/app/SaveFile.h"
#include "src/foundation/Singleton.h"

class SaveModel : public Singleton<SaveModel> {
public:
    static constexpr std::string_view SAVEFILE_EXT = ".adat";
    static constexpr std::string_view BACKUP_EXT = ".bak";
    static constexpr std::string_view SAVEFILE_SUFFIX = "_DEVELOP1";
    static constexpr std::chrono::seconds BACKUP_TIME{900};
    /// The categories in save and load order.
    static constexpr std::array<SaveCategory, 2> allISavableTypes = {SaveCategory::ISavableGame,
                                                                    SaveCategory::ISavableSettings};

    // Every operation acts on the one instance and does nothing while there is none (quitting).

    /// Writes every category, then refreshes the backups when due and stores the login.
    /// Refused (and remembered) while saving is off or after an exception. Failures are
    /// logged and end the save; nothing reaches the caller. Costs a cipher pass and an
    /// atomic write (two fsyncs) per file.
    static void Save();
    /// Reads every category, from its file or else its backup, and hands every member its
    /// section. True only when every category came from a file or a backup. Once, at start-up.
    static bool Load();

    /// Switches saving on; a save refused meanwhile is made at once.
    static void EnableSaving();
    static void DisableSaving();
    static bool CanSave();
    /// Stops every save for the rest of the run (an exception reached the log).
    static void SetExceptionFound();
    static bool ExceptionFound();

    /// Deletes the category's file and backup; missing ones are no error.
    static void RemoveSaveFile(SaveCategory category);
    /// Deletes every save file and the stored login. The models in memory are not touched:
    /// the caller restarts the game.
    static void RemoveAllSaveFiles();
    /// What the confirmed wipe of the options panel does: switches saving off, deletes every
    /// save file and the stored login, and opens the restart panel.
    static void WipeSaveConfirmed();

    /// The data folder followed by "/".
    static std::string GetSavePathRoot();
    /// The category's interface name followed by "_DEVELOP1".
    static std::string GetSaveFileName(SaveCategory category);
    /// The category's file as last loaded or saved, or nullptr while quitting.
    static const SaveFile* GetSaveFile(SaveCategory category);
    /// Its saveString, or empty text.
    static std::string GetSaveString(SaveCategory category);
    /// The time of the last successful save; the earliest time before the first.
    static engine::UtcTime GetLastSaveTime();

    /// Writes `saveFile` (hash computed first) enciphered to `path`, atomically, and returns
    /// the bytes written. Fails with "Failed to serialize <path>: ..." and leaves the old file.
    static engine::Result<engine::Bytes> WriteSaveFile(SaveFile& saveFile, const std::string& path);
    /// The file at `path` read as a file of `category`; nullptr when there is none or it is
    /// empty; a failure names the path and why it did not load.
    static engine::Result<std::unique_ptr<SaveFile>> ReadSaveFile(const std::string& path, SaveCategory category);

private:
    struct Category {
        std::unique_ptr<SaveFile> file;
        /// False while the backup on disk holds a state this run neither loaded nor wrote.
        bool mayReplaceBackup = false;
    };

    Category& CategoryOf(SaveCategory category);
    /// The file from `path`, or nullptr when it is missing or did not load (logged with `failure`).
    static std::unique_ptr<SaveFile> LoadFrom(const std::string& path, SaveCategory category, std::string_view failure);
    bool RefreshBackups(const std::array<engine::Bytes, allISavableTypes.size()>& written, engine::UtcTime now);

    std::array<Category, allISavableTypes.size()> allSaveFiles_;
    engine::UtcTime lastSaveTime_ = engine::UtcTime::min();
    engine::UtcTime lastBackupTime_ = engine::UtcTime::min();
    bool canSave_ = false;
    bool exceptionFound_ = false;
    bool saveWhenAvailable_ = false;
};
