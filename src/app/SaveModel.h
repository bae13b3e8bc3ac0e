#pragma once
// The save system: every member model of the two save categories (ISavable.h) in two
// enciphered files in the data folder, "ISavableGame_DEVELOP1.adat" and
// "ISavableSettings_DEVELOP1.adat", each with a byte-identical ".bak" backup.
//
// Saving is off from creation until EnableSaving at the end of start-up, and for the rest of
// the run once an exception reached the log; a refused save is remembered and made by the
// next save that is allowed (or at EnableSaving).
// Files are replaced atomically, so a crash mid-save leaves the previous file whole. The
// backups are refreshed at the first save of a run, then at the first save once BACKUP_TIME
// has passed since, and at the first save after a campaign stage's end (BackUpAtNextSave):
// each from its main file just written, read back from the disk, only when it reads back whole
// and holds the same state. A backup is never replaced by a state that lacks a section saved
// in every file which the loaded file held.
//
// The start reads each file's text without checking its hash, and checks it in the frame
// after the first menu frame, or at a save that comes sooner (CheckLoadedDigests): a file
// that fails it did not load, nothing is saved, and the game restarts to read it again,
// checking as it reads.
// Reading falls back from a file to its backup whenever the file is missing, empty, not a
// regular file, does not decipher, fails its hash check, holds a "saveString" that does not
// parse, holds none of the sections saved in every file, or a section that does not convert to
// what its model reads; every member is then loaded again from the next file, or fresh, so a
// rejected file leaves nothing behind; with neither readable, to the files kept aside
// (below), newest first; with none of them the category starts empty.
//
// Nothing a player made is overwritten by an empty or reset state. A file that is there, not
// empty and unreadable (damaged, or written under another save key) is never written over or
// deleted by a load or a save: before anything is saved, it is moved aside as
// "<file>.unreadable-<UTC stamp>[-n]" in the same folder and kept, so that once it can be read
// again (the key restored) a start whose own files do not read finds the progress there. The
// newest four copies kept aside of each file stay; older ones go (logged), never the one a
// start loaded. When a category starts empty that way, the player is told
// (GetUnreadableSaveNotice). A backup that had to replace its main file is left as it is for
// the run: only a run that loaded the main file may replace the backup.
//
// The last login ("PlayerID", "SessionToken") goes to the protected credential store after
// every save while logged in, written only when it changed; it is never logged. Every file of
// a save is synced on its own before its rename, and the data folder once, at the save's end.
// A file whose state is what it holds already (as read at the start or last written) is not
// written again, nor is a backup that holds its main file's state, so a save that changes
// nothing touches the disk not at all. The saves asked for during a frame (RequestSave) are
// one save at its end; Save itself writes at once.

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "engine/routine/Routine.h"
#include "engine/crypto/Bytes.h"
#include "engine/storage/Files.h"
#include "engine/time/Time.h"
#include "src/app/SaveFile.h"
#include "src/foundation/Singleton.h"

class SaveModel : public Singleton<SaveModel> {
public:
    static constexpr std::string_view SAVEFILE_EXT = ".adat";
    static constexpr std::string_view BACKUP_EXT = ".bak";
    static constexpr std::string_view SAVEFILE_SUFFIX = "_DEVELOP1";
    /// Follows the name of a file kept aside, before the UTC stamp of the moment it was moved.
    static constexpr std::string_view UNREADABLE_MARK = ".unreadable-";
    /// Follows the name of a file a wipe moved, before the stamp: no start loads such a file.
    static constexpr std::string_view WIPED_MARK = ".wiped-";
    static constexpr std::chrono::seconds BACKUP_TIME{900};
    /// The categories in save and load order.
    static constexpr std::array<SaveCategory, 2> allISavableTypes = {SaveCategory::ISavableGame,
                                                                    SaveCategory::ISavableSettings};

    // Every operation acts on the one instance and does nothing while there is none (quitting).

    /// What a call of Save did: wrote the files, held them for later (saving off, an exception),
    /// or failed (logged).
    enum class SaveOutcome { Written, Held, Failed };

    /// Writes every category whose state changed since it was read or written, then refreshes
    /// the backups when due and stores the login, at once. Refused (and remembered) while
    /// saving is off or after an exception. Failures end the save and are logged, the same
    /// failure once until a save works again; nothing reaches the caller. Costs a cipher pass
    /// and an atomic write (one fsync) per file that changed, and one fsync of the data folder
    /// when any did; a save that changes nothing writes nothing. For callers that need the
    /// files on disk now (quitting, pausing, a restart, a tool that reports the save).
    /// Server calls waiting in the queue do not hold it: the player's progress reaches the disk
    /// as it does offline, and the queue asks for a save once its last reply is applied (or the
    /// calls are dropped), which writes what the replies changed.
    static SaveOutcome Save();
    /// Asks for a save at the end of this frame: every request of a frame is one save. O(1).
    static void RequestSave();
    /// Saves a tutorial's completion. Outside a battle at once (Save). Inside one it is held for
    /// the battle's own saves, its start's or its end's with the rewards, so that a stage writes
    /// the game save at most twice; a battle that leaves without a save of its own makes it as
    /// it leaves (SaveHeldCompletion), and a quit saves it as it saves the rest.
    static void SaveCompletion();
    /// Asks for the save of a completion held by SaveCompletion, if no save has made it since:
    /// the battle is over.
    static void SaveHeldCompletion();
    /// Makes the save asked for by RequestSave now, if one is pending.
    static void SaveIfRequested();
    /// True while a save asked for by RequestSave has not been made.
    static bool SaveRequested();
    /// Reads every category, from its file, else its backup, else the files kept aside, and
    /// hands every member its section; moves the unreadable ones aside first (logged). True
    /// only when no category started empty. Once, at start-up. With `digest` Deferred (the
    /// start's), the hash of each file loaded is left for CheckLoadedDigests, unless this
    /// run's last check found one that failed: then each file is checked as it is read, and
    /// one that fails falls back as above.
    static bool Load(SaveFile::Digest digest = SaveFile::Digest::Checked);
    /// Checks the hash of each file Load left unchecked, once; every save checks first. True
    /// when every one matches. A file that fails is one that did not load: logged as Load logs
    /// it, saving is off for the rest of the run (EnableSaving refuses), and the run's next
    /// Load checks each file as it reads it. O(size of the texts loaded) the first time, then
    /// O(1).
    static bool CheckLoadedDigests();
    /// What the player is to be told after Load when a category started empty although save
    /// files were there that could not be read; empty otherwise. Until the panel framework can
    /// show it, Load logs it as a warning.
    static std::string GetUnreadableSaveNotice();

    /// True when what every category's members hold now is what its file on disk holds, as
    /// this run read or wrote it: a crash now would lose nothing. For a tool that reports
    /// whether the progress of its run was kept. O(state).
    static bool ProgressIsOnDisk();
    /// The last save's failure as it was logged; empty when the last save that was made worked
    /// (or none was made yet).
    static std::string LastSaveFailure();
    /// Raised once per run, at the first save that fails, with its failure: for the player's
    /// notice. Nothing while there is no instance.
    engine::Event<const std::string&> OnFirstSaveFailure;
    /// Makes the next save refresh the backups (a campaign stage has ended), as described above.
    static void BackUpAtNextSave();

    /// What EnableSaving does with the saves refused while saving was off: makes them at once,
    /// or leaves them to the next save (the start's first, a frame later).
    enum class HeldSaves { Now, Later };
    /// Switches saving on, unless a file loaded failed its hash check (CheckLoadedDigests).
    static void EnableSaving(HeldSaves held = HeldSaves::Now);
    static void DisableSaving();
    static bool CanSave();
    /// Stops every save for the rest of the run (an exception reached the log), once the save
    /// asked for before it is made.
    static void SetExceptionFound();
    static bool ExceptionFound();

    /// Deletes the category's file, its backup and the files of it kept aside; missing ones
    /// are no error.
    static void RemoveSaveFile(SaveCategory category);
    /// Moves the main file and backup of every category aside, named as unreadable ones are
    /// (kept, and loaded by a start that finds neither file); the login stays. What was moved,
    /// as one line for the log.
    static std::string KeepSaveFilesAside();
    /// Deletes every save file and the stored login. The models in memory are not touched:
    /// the caller restarts the game.
    static void RemoveAllSaveFiles();
    /// The wipe the server asks for: every category's file, backup and files kept aside are
    /// moved to names marked WIPED_MARK, which no start loads (the player may rename one
    /// back), then the stored login is deleted. A file that cannot be moved stays. What was
    /// moved where, as one line for the log.
    static std::string WipeSaveFiles();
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
    static engine::Result<engine::Bytes> WriteSaveFile(
        SaveFile& saveFile, const std::string& path,
        engine::Files::FolderSync folderSync = engine::Files::FolderSync::Now);
    /// The file at `path` read as a file of `category`; nullptr when there is none or it is
    /// empty; a failure names the path and why it did not load. `bytesRead`, when given,
    /// receives the bytes the file held.
    static engine::Result<std::unique_ptr<SaveFile>> ReadSaveFile(const std::string& path, SaveCategory category,
                                                                  engine::Bytes* bytesRead = nullptr,
                                                                  SaveFile::Digest digest = SaveFile::Digest::Checked);

private:
    struct Category {
        std::unique_ptr<SaveFile> file;
        /// True once this run loaded the main file or wrote the backup: only then may a save
        /// replace a backup that is there.
        bool mayReplaceBackup = false;
        /// Why the main file is not to be written: an unreadable one there could not be moved
        /// aside. Empty when it may be.
        std::string writeBlockedBy;
        /// The sections saved in every file that the loaded file held: a backup is not
        /// replaced by a state without one of them.
        std::vector<std::string> everySaveSections;
        /// The tracked state the main file and the backup hold, as this run read or wrote
        /// them; null when unknown (not read, a write failed, the files were moved or removed).
        SaveFile::TrackedTree mainOnDisk;
        SaveFile::TrackedTree backupOnDisk;
        /// The file `file` was loaded from while its hash is still to be checked; else empty.
        std::string digestUncheckedOf;
    };

    Category& CategoryOf(SaveCategory category);
    /// The category's files without their extension: the save path root and file name.
    static std::string BasePath(SaveCategory category);
    /// Reads and loads one category into its slot, its hash checked or left as `digest` says;
    /// false when it started empty.
    bool LoadCategory(SaveCategory category, engine::UtcTime now, SaveFile::Digest digest);
    /// The category's files kept aside, newest first. O(files in the data folder).
    static std::vector<std::string> KeptAside(SaveCategory category);
    /// Removes the copies kept aside of the category's main file and of its backup beyond the
    /// newest few of each (logged), never `inUse`, the file this start loaded.
    static void RemoveOldestKeptAside(SaveCategory category, const std::string& inUse);
    /// Save on the instance: held while saving is off or after an exception, else written.
    SaveOutcome SaveUnlessHeld();
    static void ForgetStoredLogin();
    /// Save's writes: every category that changed, then the backups when due, then the login;
    /// the folder is left to the caller to sync, and `renamed` set when a file was replaced.
    /// False when a write failed.
    bool WriteFiles(bool& renamed);
    /// Copies each main file to its backup when it may (see the top) and the backup does not
    /// hold its state already; sets `renamed` when it wrote one. False when a write failed.
    bool RefreshBackups(bool& renamed);
    /// Forgets what the category's files hold: they were moved or removed.
    void ForgetWhatIsOnDisk(SaveCategory category);
    /// Logs a failed save unless it failed the same way last time.
    void ReportSaveFailure(const std::string& error);

    std::array<Category, allISavableTypes.size()> allSaveFiles_;
    std::string unreadableNotice_;
    std::string lastSaveFailure_;
    engine::UtcTime lastSaveTime_ = engine::UtcTime::min();
    engine::UtcTime lastBackupTime_ = engine::UtcTime::min();
    bool canSave_ = false;
    bool digestFailed_ = false;  // a file loaded failed its hash check: nothing is saved this run
    bool exceptionFound_ = false;
    bool saveWhenAvailable_ = false;
    bool saveRequested_ = false;
    bool completionHeld_ = false;  // a tutorial completed in a battle waits for the battle's save
    engine::RoutineHandle frameEndSave_;  // the routine that makes the requested save
    bool backUpAtNextSave_ = false;
    bool saveFailureShown_ = false;
};
