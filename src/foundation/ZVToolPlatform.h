#pragma once
// The platform identity the server is told about, and leaving the application.

#include <string>

namespace ZVTool {

/// The platform value the account requests send: the engine's number for Android.
int GetCurrentPlatform();
/// The device's advertising id as known now, else "no_ad_id". The desktop has none, so
/// it is always "no_ad_id".
std::string GetAdvertisingID();
/// Asks the engine to quit the application after the current frame.
void QuitGame();

}  // namespace ZVTool
