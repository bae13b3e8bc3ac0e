#include "src/model/guild/GuildModel.h"

#include "src/model/guild/GuildRequests.h"

bool GuildModel::ServerAvailable() { return GuildRequests::Get().serverConfigured(); }

void GuildModel::UpdateMyGuild(std::shared_ptr<Guild> guild, bool wasKicked) {
    const bool hadGuild = myGuild_ != nullptr;
    myGuild_ = std::move(guild);
    if (myGuild_) {
        const std::string code = GuildRequests::Get().supportCode();
        if (const GuildMember* mine = code.empty() ? nullptr : myGuild_->FindMember(code)) me_ = *mine;
    }
    if (hadGuild && !myGuild_) {
        GuildLeftDelegate.Invoke();
        if (wasKicked) GuildKickedDelegate.Invoke();
    }
    if (!hadGuild && myGuild_) GuildJoinedDelegate.Invoke();
    // The saved guild is a one-time hint for a removal while away: once the run knows the
    // player's guild, or that there is none, a later refusal is not a second removal.
    wasInGuildLastSave_ = false;
    MyGuildChangedDelegate.Invoke(myGuild_.get());
}

void GuildModel::Sync(const engine::Dictionary& serverData) {
    // A sync that does not speak of the guild (a partial sync) leaves it as it is; one that
    // names it with anything but an object says the player has none.
    const engine::Value* value = serverData.Find(GuildServerTags::Guild);
    if (!value) return;
    std::shared_ptr<Guild> guild = Guild::CreateGuild(value->TryGet<engine::Dictionary>());
    if (wasInGuildLastSave_ && !guild) GuildKickedDelegate.Invoke();
    UpdateMyGuild(std::move(guild), false);
}

// Written only when true: false is the default, and a player without a guild has no section.
void GuildModel::Save(SaveDict<ISavableGame>& saveDict) {
    if (HasGuild()) saveDict.Set(kSaveKey, true);
}

void GuildModel::Load(const SaveDict<ISavableGame>& saveDict) {
    wasInGuildLastSave_ = saveDict.GetValueOrDefault<bool>(kSaveKey, false);
}
