#include "src/app/SaveModel.h"

#include <algorithm>

#include "engine/core/SameJson.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/storage/CredentialStore.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "src/app/GameController.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/GameSave.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/net/AccountModel.h"
#include "src/app/AppRegistrations.h"

using engine::Bytes;
using engine::Files;
using engine::Result;
using engine::UtcTime;

namespace {

constexpr std::string_view kWipedTitle = "Save Wiped";
constexpr std::string_view kWipedDescription = "Your save file has been wiped.  Restart to generate a new save file.";

UtcTime Now() { return engine::Time::Current().UtcNow(); }

// Written only when it changed: true then, and the save syncs the data folder for it.
bool StoreLogin(const Account& account) {
    engine::CredentialStore& store = engine::CredentialStore::Default();
    const std::initializer_list<engine::CredentialStore::Entry> login = {
        {ZVConst::BACKUP_PLAYER_ID, account.PlayerID}, {ZVConst::BACKUP_SESSION_TOKEN, account.SessionToken},
        {ZVConst::BACKUP_EMAIL, account.Email}};
    if (store.Holds(login)) return false;
    auto stored = store.Set(login, Files::FolderSync::Deferred);
    if (!stored) ZVDebug::LogError("Failed to store the last login: " + stored.Error());
    return true;
}

// The save asked for during a frame, made once at its end.
engine::Routine SaveAtFrameEnd() {
    co_await engine::WaitEndOfFrame();
    SaveModel::SaveIfRequested();
}

// The models and the server layer sit below the save and reach it through this.
constexpr GameSave kGameSave{.save = [] { SaveModel::Save(); },
                             .requestSave = &SaveModel::RequestSave,
                             .saveCompletion = &SaveModel::SaveCompletion,
                             .disableSaving = &SaveModel::DisableSaving,
                             .keepSaveFilesAside = &SaveModel::KeepSaveFilesAside,
                             .wipeSaveFiles = &SaveModel::WipeSaveFiles,
                             .backUpAtNextSave = &SaveModel::BackUpAtNextSave};

}  // namespace

void RegisterSaveHooks() {
    GameSave::Install(&kGameSave);
    // ZVTool::ScheduleSave sits below the save and asks for it through this.
    ZVTool::SetScheduledSaveAction([] { SaveModel::RequestSave(); });
}

// ---- Saving ----

SaveModel::SaveOutcome SaveModel::Save() {
    SaveModel* model = instance();
    return model ? model->SaveUnlessHeld() : SaveOutcome::Held;
}

SaveModel::SaveOutcome SaveModel::SaveUnlessHeld() {
    saveRequested_ = false;
    // Server calls in the queue do not hold the save: a crash while a server is unreachable
    // would lose what the player won meanwhile. What their replies change is saved by the save
    // the queue asks for once it is empty.
    // The first save checks the hashes the start left (once): a file that fails turns saving off.
    if (!canSave_ || exceptionFound_ || !CheckLoadedDigests()) {
        saveWhenAvailable_ = true;
        return SaveOutcome::Held;
    }
    saveWhenAvailable_ = false;
    completionHeld_ = false;
    bool renamed = false;
    const bool written = WriteFiles(renamed);
    // One sync of the data folder makes every rename of the save durable, whatever failed.
    if (renamed) Files::SyncFolder(engine::DataFolder::Path());
    return written ? SaveOutcome::Written : SaveOutcome::Failed;
}

void SaveModel::RequestSave() {
    SaveModel* model = instance();
    if (!model) return;
    model->saveRequested_ = true;
    engine::RoutineScheduler& routines = engine::RoutineScheduler::Current();
    if (!routines.IsRunning(model->frameEndSave_)) model->frameEndSave_ = routines.Start(SaveAtFrameEnd());
}

void SaveModel::SaveCompletion() {
    SaveModel* model = instance();
    if (!model) return;
    // While saving is off the save holds it as it holds the rest.
    if (!model->canSave_ || model->exceptionFound_ || GameController::gameState() != GameState::CoreGame) {
        (void)Save();
        return;
    }
    model->completionHeld_ = true;
}

void SaveModel::SaveHeldCompletion() {
    SaveModel* model = instance();
    if (model && model->completionHeld_) RequestSave();
}

void SaveModel::SaveIfRequested() {
    SaveModel* model = instance();
    if (model && model->saveRequested_) (void)Save();
}

bool SaveModel::SaveRequested() {
    SaveModel* model = instance();
    return model && model->saveRequested_;
}

bool SaveModel::WriteFiles(bool& renamed) {
    for (SaveCategory category : allISavableTypes) {
        Category& slot = CategoryOf(category);
        const std::string path = BasePath(category) + std::string(SAVEFILE_EXT);
        // A state the file holds already is not written again (nor its count raised).
        if (!slot.file->Save(slot.mainOnDisk)) continue;
        slot.mainOnDisk.reset();
        auto bytes = slot.writeBlockedBy.empty()
                         ? WriteSaveFile(*slot.file, path, Files::FolderSync::Deferred)
                         : Result<Bytes>::Fail("Failed to serialize <" + path + ">: " + slot.writeBlockedBy);
        if (!bytes) {
            // Later categories, the backups and the login wait for a save that works.
            ReportSaveFailure(bytes.Error());
            return false;
        }
        renamed = true;
        slot.mainOnDisk = slot.file->TrackedState();
    }
    UtcTime now = Now();
    lastSaveTime_ = now;
    const bool timeDue = now >= lastBackupTime_ + BACKUP_TIME;
    if (timeDue || backUpAtNextSave_) {
        if (!RefreshBackups(renamed)) return false;
        backUpAtNextSave_ = false;
        if (timeDue) lastBackupTime_ = now;
    }
    lastSaveFailure_.clear();
    if (const Account* account = AccountModel::CurrentUser()) renamed = StoreLogin(*account) || renamed;
    return true;
}

void SaveModel::ReportSaveFailure(const std::string& error) {
    // A broken folder fails every save the same way, and saves may come every frame.
    if (error != lastSaveFailure_) ZVDebug::LogError(error);
    lastSaveFailure_ = error;
    if (!saveFailureShown_) {
        saveFailureShown_ = true;
        OnFirstSaveFailure.Invoke(error);
    }
}

bool SaveModel::RefreshBackups(bool& renamed) {
    for (SaveCategory category : allISavableTypes) {
        const std::string main = BasePath(category) + std::string(SAVEFILE_EXT);
        const std::string backup = BasePath(category) + std::string(BACKUP_EXT);
        Category& slot = CategoryOf(category);
        if (!slot.mayReplaceBackup && Files::Exists(backup)) continue;
        // A backup that holds the main file's state already is the copy it would be made.
        if (slot.backupOnDisk && slot.mainOnDisk &&
            (slot.mainOnDisk == slot.backupOnDisk || engine::SameJson(*slot.mainOnDisk, *slot.backupOnDisk)))
            continue;
        // The backup is what the disk gives back, so a write that did not land is never copied.
        auto bytes = Files::ReadBytes(main);
        auto reread = bytes ? SaveFile::FromBytes(bytes.Value(), category)
                            : Result<std::unique_ptr<SaveFile>>::Fail(bytes.Error());
        if (!reread || !reread.Value() || reread.Value()->saveString != slot.file->saveString) {
            ZVDebug::LogError("Kept the backup " + backup + ": the save file just written does not read back" +
                              (reread ? std::string() : ": " + reread.Error()));
            continue;
        }
        const std::vector<std::string> held = slot.file->SectionsOfEverySave();
        auto lacking = std::find_if(slot.everySaveSections.begin(), slot.everySaveSections.end(),
                                    [&](const std::string& section) {
                                        return std::find(held.begin(), held.end(), section) == held.end();
                                    });
        if (lacking != slot.everySaveSections.end()) {
            ZVDebug::LogWarning("Kept the backup " + backup + ": the state saved lacks the section \"" + *lacking +
                                "\" that the loaded file held");
            continue;
        }
        slot.backupOnDisk.reset();
        if (auto copied = Files::WriteAtomic(backup, bytes.Value(), Files::FolderSync::Deferred); !copied) {
            ReportSaveFailure(copied.Error());
            return false;
        }
        renamed = true;
        slot.backupOnDisk = slot.mainOnDisk;
        slot.mayReplaceBackup = true;
    }
    return true;
}

Result<Bytes> SaveModel::WriteSaveFile(SaveFile& saveFile, const std::string& path, Files::FolderSync folderSync) {
    auto bytes = saveFile.ToBytes();
    if (!bytes) return Result<Bytes>::Fail("Failed to serialize <" + path + ">: " + bytes.Error());
    if (auto stored = Files::WriteAtomic(path, bytes.Value(), folderSync); !stored)
        return Result<Bytes>::Fail("Failed to serialize <" + path + ">: " + stored.Error());
    return bytes;
}

bool SaveModel::ProgressIsOnDisk() {
    SaveModel* model = instance();
    if (!model) return false;
    return std::all_of(allISavableTypes.begin(), allISavableTypes.end(), [model](SaveCategory category) {
        const Category& slot = model->CategoryOf(category);
        return slot.file->Holds(slot.mainOnDisk);
    });
}

// ---- Switches ----

std::string SaveModel::LastSaveFailure() {
    SaveModel* model = instance();
    return model ? model->lastSaveFailure_ : std::string();
}

void SaveModel::BackUpAtNextSave() {
    if (SaveModel* model = instance()) model->backUpAtNextSave_ = true;
}

void SaveModel::EnableSaving(HeldSaves held) {
    SaveModel* model = instance();
    if (!model || model->digestFailed_) return;
    model->canSave_ = true;
    if (held == HeldSaves::Later) {
        model->saveRequested_ = false;  // nor at this frame's end
        return;
    }
    if (model->saveWhenAvailable_) (void)Save();
}

void SaveModel::DisableSaving() {
    if (SaveModel* model = instance()) model->canSave_ = false;
}

bool SaveModel::CanSave() {
    SaveModel* model = instance();
    return model && model->canSave_;
}

void SaveModel::SetExceptionFound() {
    SaveModel* model = instance();
    if (!model) return;
    // A save asked for before the exception is one the player was owed at once.
    SaveIfRequested();
    model->exceptionFound_ = true;
}

bool SaveModel::ExceptionFound() {
    SaveModel* model = instance();
    return model && model->exceptionFound_;
}

// ---- Removal ----

void SaveModel::RemoveSaveFile(SaveCategory category) {
    // What was kept aside goes too: a wiped save must not come back at the next start.
    std::vector<std::string> paths = KeptAside(category);
    for (std::string_view ext : {SAVEFILE_EXT, BACKUP_EXT}) paths.push_back(BasePath(category) + std::string(ext));
    for (const std::string& path : paths)
        if (auto removed = Files::Delete(path); !removed) ZVDebug::LogError(removed.Error());
    if (SaveModel* model = instance()) model->ForgetWhatIsOnDisk(category);
}

void SaveModel::RemoveAllSaveFiles() {
    for (SaveCategory category : allISavableTypes) RemoveSaveFile(category);
    ForgetStoredLogin();
}

void SaveModel::ForgetStoredLogin() {
    auto& store = engine::CredentialStore::Default();
    for (auto removed : {store.Delete(ZVConst::BACKUP_PLAYER_ID), store.Delete(ZVConst::BACKUP_SESSION_TOKEN),
                         store.Delete(ZVConst::BACKUP_EMAIL)})
        if (!removed) ZVDebug::LogError("Failed to delete the last login: " + removed.Error());
}

void SaveModel::WipeSaveConfirmed() {
    DisableSaving();
    RemoveAllSaveFiles();
    GameController::RestartGameWithPanel(std::string(kWipedTitle), std::string(kWipedDescription), true);
}

// ---- Places and read-only helpers ----

std::string SaveModel::GetSavePathRoot() { return engine::DataFolder::Path().string() + "/"; }

std::string SaveModel::GetSaveFileName(SaveCategory category) {
    return ZVTool::GetEnumString(category) + std::string(SAVEFILE_SUFFIX);
}

std::string SaveModel::BasePath(SaveCategory category) { return GetSavePathRoot() + GetSaveFileName(category); }

void SaveModel::ForgetWhatIsOnDisk(SaveCategory category) {
    Category& slot = CategoryOf(category);
    slot.mainOnDisk.reset();
    slot.backupOnDisk.reset();
}

SaveModel::Category& SaveModel::CategoryOf(SaveCategory category) {
    Category& slot = allSaveFiles_[size_t(category)];
    if (!slot.file) slot.file = SaveFile::Create(category);
    return slot;
}

const SaveFile* SaveModel::GetSaveFile(SaveCategory category) {
    SaveModel* model = instance();
    return model ? model->CategoryOf(category).file.get() : nullptr;
}

std::string SaveModel::GetSaveString(SaveCategory category) {
    const SaveFile* file = GetSaveFile(category);
    return file ? file->saveString : std::string();
}

UtcTime SaveModel::GetLastSaveTime() {
    SaveModel* model = instance();
    return model ? model->lastSaveTime_ : UtcTime::min();
}
