#pragma once
// What the models and the server layer ask of the game save (SaveModel, src/app), which sits
// above them and installs itself here when its code is linked in. Without it nothing is saved,
// moved or deleted.

#include <string>

struct GameSave {
    /// Saves every category now (SaveModel::Save); failures are the save's to report.
    void (*save)();
    /// Saves at the end of this frame, once for every request in it (SaveModel::RequestSave).
    void (*requestSave)();
    /// Saves a tutorial's completion: at once outside a battle, with the battle's own next save
    /// inside one (SaveModel::SaveCompletion).
    void (*saveCompletion)();
    /// Refuses saves until saving is switched on again.
    void (*disableSaving)();
    /// Moves every category's files aside, where a later start still finds them; what was moved, for the log.
    std::string (*keepSaveFilesAside)();
    /// Moves every save file where no start loads it, deletes the stored login; what was moved where, for the log.
    std::string (*wipeSaveFiles)();
    /// Makes the next save refresh the backups (SaveModel::BackUpAtNextSave).
    void (*backUpAtNextSave)();

    static void Install(const GameSave* save) { installed_ = save; }

    static void Save() {
        if (installed_) installed_->save();
    }
    static void RequestSave() {
        if (installed_) installed_->requestSave();
    }
    static void SaveCompletion() {
        if (installed_) installed_->saveCompletion();
    }
    static void DisableSaving() {
        if (installed_) installed_->disableSaving();
    }
    static std::string KeepSaveFilesAside() { return installed_ ? installed_->keepSaveFilesAside() : std::string(); }
    static std::string WipeSaveFiles() { return installed_ ? installed_->wipeSaveFiles() : std::string(); }
    static void BackUpAtNextSave() {
        if (installed_) installed_->backUpAtNextSave();
    }

private:
    static inline const GameSave* installed_ = nullptr;
};
