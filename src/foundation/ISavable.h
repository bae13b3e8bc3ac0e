#pragma once
// The two save categories. A model joins one by implementing its interface: it writes its
// state into its section in Save, reads it back in Load, and names the section by its class
// name in SaveName (the file must not depend on compiler-specific type names).
//
// Membership needs no list of its own: every object that implements a category registers
// itself while it lives, and Members() orders the live ones by the singleton catalogue's
// declaration order (InstanceManager::Declarations), which is the fixed save and load order.
// A model that loads later in that order may rely on the earlier ones having loaded. Objects
// of undeclared classes (test models) follow the declared ones, oldest first.

#include <algorithm>
#include <cassert>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Value.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/SaveDict.h"

template <class T>
class ISavable {
public:
    ISavable(const ISavable&) = delete;
    ISavable& operator=(const ISavable&) = delete;

    /// Writes the model's state into its (empty) section; an empty section is left out.
    virtual void Save(SaveDict<T>& saveDict) = 0;
    /// Reads the model's state from its section, which is empty on a first start.
    virtual void Load(const SaveDict<T>& saveDict) = 0;
    /// The name of the model's section: its class name without namespace ("PlayerModel").
    virtual std::string_view SaveName() const = 0;
    /// True for a model that writes its section in every save, from a fresh state too: a file
    /// of its category that holds no section of such a model was not written by this game.
    virtual bool SavedInEveryFile() const { return false; }
    /// Keys of the section that change by themselves while the game runs (a play-time clock):
    /// written with every save that writes the file, but no reason on their own to write it.
    virtual std::vector<std::string_view> UntrackedKeys() const { return {}; }

    /// The live members of category T in save order. O(members x declarations).
    static std::vector<T*> Members() {
        std::vector<std::pair<size_t, ISavable*>> ranked;
        ranked.reserve(live_.size());
        for (ISavable* member : live_) ranked.emplace_back(RankOf(*member), member);
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T*> members;
        members.reserve(ranked.size());
        for (const auto& [rank, member] : ranked) members.push_back(static_cast<T*>(member));
        return members;
    }

protected:
    ISavable() { live_.push_back(this); }
    virtual ~ISavable() { live_.erase(std::find(live_.begin(), live_.end(), this)); }

private:
    // The position of the member's class in the catalogue; undeclared classes come last.
    static size_t RankOf(const ISavable& member) {
        const auto& declarations = InstanceManager::Declarations();
        auto it = std::find_if(declarations.begin(), declarations.end(), [&](const auto& declaration) {
            return declaration.type == std::type_index(typeid(member));
        });
        assert((it == declarations.end() || it->name == member.SaveName()) &&
               "a saved model's SaveName differs from its class name");
        return size_t(it - declarations.begin());
    }

    static inline std::vector<ISavable*> live_;
};

/// The game-progress category, saved in "ISavableGame_DEVELOP1.adat".
class ISavableGame : public ISavable<ISavableGame> {
public:
    /// Takes the model's part of the server's "sync_data" (GameController.SyncModels).
    virtual void Sync(const engine::Dictionary& serverData) = 0;
};

/// The device-settings category, saved in "ISavableSettings_DEVELOP1.adat".
class ISavableSettings : public ISavable<ISavableSettings> {};
