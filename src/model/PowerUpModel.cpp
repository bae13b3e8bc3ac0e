/*
 * Turns the JSON text of the power-up document into a map of records keyed by id, and answers
 * lookups from it. The constructor loads the text and hands it to ParsePowerUps, which builds each
 * record through FromDocument; GetPowerUpInfo then reads the map.
 */
#include "src/model/PowerUpModel.h"

#include "engine/core/Log.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"

PowerUpBaseInfo PowerUpBaseInfo::FromDocument(std::string_view id, const engine::Dictionary& record) {
    using ZVTool::GetValueOrDefault;
    PowerUpBaseInfo info;
    info.powerUpID_ = std::string(id);
    info.baseType_ = GetValueOrDefault("BaseType", record, "None");
    info.icon_ = GetValueOrDefault("Icon", record, "None");
    info.expiryTurnCount_ = GetValueOrDefault<int>("ExpiryTurnCount", record, 3);
    info.width_ = GetValueOrDefault<int>("Width", record, 1);
    info.height_ = GetValueOrDefault<int>("Height", record, 1);
    info.data_ = ZVTool::GetValueOrEmpty<engine::Dictionary>("Data", record);
    return info;
}

PowerUpModel::PowerUpModel() {
    if (auto loaded = ParsePowerUps(InfoDocs::LoadAsText(PowerUpsDocument)); !loaded)
        engine::Log::Exception(loaded.Error(), "PowerUpModel");
}

engine::Result<void> PowerUpModel::ParsePowerUps(std::string_view text) {
    auto parsed = engine::Value::FromJson(text);
    // Checked before the map is touched, so a rejected text leaves the kinds already held as they
    // were.
    if (!parsed || !parsed.Value().IsDictionary())
        return engine::Result<void>::Fail("PowerUps: the document is not a JSON object");
    for (const auto& [id, record] : parsed.Value().AsDictionary()) {
        const engine::Dictionary* fields = record.TryGet<engine::Dictionary>();
        if (!fields) {
            ZVDebug::LogError("PowerUps: the entry of " + id + " is not an object; skipped");
            continue;
        }
        // A later parse overwrites a kind of the same id in place and keeps kinds its text omits,
        // so pointers from GetPowerUpInfo stay valid but show the new values.
        allPowerUpBaseInfo_.insert_or_assign(id, PowerUpBaseInfo::FromDocument(id, *fields));
    }
    return {};
}

const PowerUpBaseInfo* PowerUpModel::GetPowerUpInfo(std::string_view id) const {
    auto found = allPowerUpBaseInfo_.find(id);
    if (found != allPowerUpBaseInfo_.end()) return &found->second;
    ZVDebug::LogError("Does not contain this powerUp: " + std::string(id));
    return nullptr;
}
