#pragma once
// The player's guild and own member record, as the server last described them. The guild is
// not saved: after a start the player has no guild until the sync data or a refresh brings
// one; the save keeps only whether there was one ("hasGuild"), so that a sync without a guild
// tells the player he was removed while away.
//
// UpdateMyGuild is the one way the model changes. The actions that send requests are
// GuildController's.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/Singleton.h"
#include "src/model/guild/Guild.h"

class GuildModel : public MonoSingleton<GuildModel>, public ISavableGame {
public:
    /// Raised with every change, none included, also when the same guild is stored again.
    engine::Event<const Guild*> MyGuildChangedDelegate;
    engine::Event<> GuildJoinedDelegate;
    /// Raised before GuildKickedDelegate when the player was removed.
    engine::Event<> GuildLeftDelegate;
    engine::Event<> GuildKickedDelegate;

    /// The player's guild, or null.
    const Guild* MyGuild() const { return myGuild_.get(); }
    std::shared_ptr<const Guild> MyGuildShared() const { return myGuild_; }
    /// The player's own entry of MyGuild's members; test HasGuild before trusting it (it keeps
    /// its last value when the guild goes).
    const GuildMember* Me() const { return me_ ? &*me_ : nullptr; }
    bool HasGuild() const { return myGuild_ != nullptr; }
    /// A game server is configured. Offline there are no other players: the guild tab says so
    /// and offers nothing.
    static bool ServerAvailable();
    /// Whether the save said the player had a guild; changes only on load.
    bool WasInGuildLastSave() const { return wasInGuildLastSave_; }

    /// Stores the guild (or none), finds Me by the account's support code, and raises the
    /// events: left (then kicked when `wasKicked`) when a guild went, joined when one came,
    /// changed always.
    void UpdateMyGuild(std::shared_ptr<Guild> guild, bool wasKicked);
    void ClearGuild(bool wasKicked) { UpdateMyGuild(nullptr, wasKicked); }

    /// The sync data's "guild" object. Only a full sync (one that carries the player's
    /// data) may clear the guild: a partial sync without "guild" leaves it as it is.
    void Sync(const engine::Dictionary& serverData) override;
    void Save(SaveDict<ISavableGame>& saveDict) override;
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "GuildModel"; }

    static constexpr std::string_view kSaveKey = "hasGuild";

private:
    std::shared_ptr<Guild> myGuild_;
    std::optional<GuildMember> me_;
    bool wasInGuildLastSave_ = false;
};
