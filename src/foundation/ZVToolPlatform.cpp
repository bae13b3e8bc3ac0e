#include "src/foundation/ZVToolPlatform.h"

#include "engine/app/Engine.h"

namespace {
// The number the platform layer of the phone build gives Android.
constexpr int kAndroidPlatform = 11;
constexpr const char* kNoAdvertisingId = "no_ad_id";
}  // namespace

namespace ZVTool {

int GetCurrentPlatform() { return kAndroidPlatform; }

std::string GetAdvertisingID() { return kNoAdvertisingId; }

void QuitGame() { engine::Engine::Current().Quit(); }

}  // namespace ZVTool
