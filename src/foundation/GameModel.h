#pragma once
// The application's fixed facts, and the one value of them that is saved: the version that
// wrote the save.

#include <string>

#include "src/foundation/ISavable.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/ZVEnum.h"

ZV_ENUM(BuildEnvironment, int, Local = 0, Sandbox = 1, Sandbox2 = 2, Develop = 3, Staging = 4, ReleaseCandidate = 5,
        Production = 6, Demo = 7)
ZV_ENUM(DeviceType, int, iOS = 0, Android = 1, Editor = 2)

class GameModel : public Singleton<GameModel>, public ISavableGame {
public:
    static inline const std::string gameName = "Brackenfall";
    static inline const std::string bundleIdentifier = "com.zelvanecorp.brackenfall2";
    static inline const std::string appVersion = "2.0.1";
    static int bundleVersion();
    // Facts of the build: the same in every run.
    static constexpr BuildEnvironment buildEnv = BuildEnvironment::Develop;
    static inline const std::string installedVersion;
    static constexpr bool isTestMode = false;
    static constexpr DeviceType deviceType = DeviceType::Android;
    static constexpr bool isAmazonAppStore = false;

    /// The platform store page of the application.
    static std::string GetAppURL() { return "market://details?id=" + bundleIdentifier; }

    void Sync(const engine::Dictionary&) override {}
    void Save(SaveDict<ISavableGame>& saveDict) override;
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "GameModel"; }
    bool SavedInEveryFile() const override { return true; }

    /// The version that wrote the loaded save; empty until Load found one. A game's own: a
    /// restart reads it from the save again.
    std::string savedAppVersion;
};
