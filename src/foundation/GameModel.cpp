/*
 * Save stores the running version while Load fills a separate field, so loading an older save
 * leaves appVersion, and the bundleVersion derived from it, untouched.
 */
#include "src/foundation/GameModel.h"

#include "src/foundation/Formatting.h"

namespace {
constexpr const char* kSavedAppVersionKey = "savedAppVersion";
}

int GameModel::bundleVersion() { return ZVTool::GetBundleVersion(appVersion); }

void GameModel::Save(SaveDict<ISavableGame>& saveDict) { saveDict.Set(kSavedAppVersionKey, appVersion); }

void GameModel::Load(const SaveDict<ISavableGame>& saveDict) {
    savedAppVersion = saveDict.GetValueOrDefault<std::string>(kSavedAppVersionKey, "");
}
