/*
 * Holds one Preferences object for the data folder's current file, looking that path up again on
 * every Get.
 */
#include "engine/storage/DevicePreferences.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace engine {

namespace {
constexpr std::string_view kLogContext = "Preferences";
}  // namespace

DevicePreferences::~DevicePreferences() { FlushLogged(); }

Preferences& DevicePreferences::Get() {
    std::filesystem::path file = DataFolder::File(Preferences::kFileName);
    if (!preferences_ || preferences_->FilePath() != file) {
        // Must precede emplace, which destroys the old object; after a failed flush the switch
        // still happens.
        FlushLogged();
        preferences_.emplace(std::move(file));
    }
    return *preferences_;
}

void DevicePreferences::FlushLogged() {
    // Empty until the first Get, so a run without one writes nothing.
    if (!preferences_) return;
    if (Result<void> flushed = preferences_->Flush(); !flushed) Log::Error(flushed.Error(), kLogContext);
}

}  // namespace engine
