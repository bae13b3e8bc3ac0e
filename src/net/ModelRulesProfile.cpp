// What the hero upgrades, the profile and the objectives read of the models: the player icons of
// the built-in icon document, the profile members of the player record, and the objectives as
// their model holds them.

#include <string>
#include <vector>

#include "engine/core/RunState.h"
#include "engine/core/Value.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/PlayerModel.h"
#include "src/net/ModelRules.h"
#include "src/rules/DocumentDesign.h"

namespace {

/// The player icons' document: icon id -> {"name", "unlock_desc", "is_hidden"}.
constexpr std::string_view kPlayerIconsDoc = "IconsPlayer";

}  // namespace

std::vector<std::string> ModelRules::PlayerIcons() const {
    auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText(kPlayerIconsDoc));
    const engine::Dictionary* document = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
    if (!document) {
        ZVDebug::LogError("[ModelRules] \"" + std::string(kPlayerIconsDoc) + "\" is missing or not an object: no avatar is offered");
        return {};
    }
    return DocumentDesign::ShownIcons(*document);
}

void ModelRules::CaptureProfile(engine::Dictionary& state) {
    const PlayerModel* player = PlayerModel::instance();
    engine::Value* record = state.Find(PlayerSyncTags::Player);
    if (!player || !record || !record->IsDictionary()) return;
    engine::Dictionary& members = record->AsDictionary();
    members.Set(PlayerSyncTags::Name, player->PlayerName());
    members.Set(PlayerSyncTags::IconID, player->IconID());
    members.Set(PlayerSyncTags::ShardDustUnlocked, player->IsShardDustUnlocked());
}

namespace {

/// The objectives' reader of the run, installed from above at start-up.
struct ObjectiveReaderOfRun {
    ModelRules::ObjectiveReader reader = nullptr;
};
ObjectiveReaderOfRun& TheObjectiveReader() { return engine::RunState::CurrentOrProcess().Get<ObjectiveReaderOfRun>(); }

}  // namespace

void ModelRules::SetObjectiveReader(ObjectiveReader reader) { TheObjectiveReader().reader = reader; }

std::optional<RuleDesign::ObjectiveDesign> ModelRules::Objective(bool daily, std::string_view objectiveID) const {
    const ObjectiveReader reader = TheObjectiveReader().reader;
    return reader ? reader(daily, objectiveID) : std::nullopt;
}
