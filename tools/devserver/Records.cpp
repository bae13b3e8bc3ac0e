/*
 * Turns a service's records into rows and back, remembering the text of each row in saved_ so that
 * Save can tell what differs. Load fills saved_ and must come first, or Save would not know of
 * rows to delete. The free functions read single fields of a parsed record and give a fallback
 * where the field is absent or of another type.
 */
#include "tools/devserver/Records.h"

#include <chrono>

namespace devserver {

std::map<std::string, engine::Dictionary> Records::Load(Database& database) {
    saved_.clear();
    std::map<std::string, engine::Dictionary> loaded;
    Statement select(database, "SELECT key, body FROM records WHERE kind = ?1");
    select.Bind(1, kind_);
    while (select.Step()) {
        std::string key = select.Text(0), body = select.Text(1);
        auto parsed = engine::Value::FromJson(body);
        const auto* object = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
        if (!object) throw DatabaseError("the " + kind_ + " record \"" + key + "\" is not a JSON object");
        loaded[key] = *object;
        // The stored text is kept, not a fresh serialisation, because Save compares byte by byte:
        // a body spaced or ordered differently from ToJson's output is written once more.
        saved_[key] = std::move(body);
    }
    return loaded;
}

// The map given must be the whole set, since a key absent from it is deleted. With a and b saved
// and a (unchanged) and c given, a is left alone, c is inserted and b is removed.
void Records::Save(Database& database, const std::map<std::string, engine::Dictionary>& now) {
    std::map<std::string, std::string> texts;
    for (const auto& [key, object] : now) {
        std::string text = engine::ToJson(engine::Value(object));
        auto saved = saved_.find(key);
        if (saved == saved_.end() || saved->second != text) {
            Statement upsert(database,
                             "INSERT INTO records (kind, key, body) VALUES (?1, ?2, ?3) "
                             "ON CONFLICT (kind, key) DO UPDATE SET body = excluded.body");
            upsert.Bind(1, kind_).Bind(2, key).Bind(3, text).Run();
        }
        texts[key] = std::move(text);
    }
    for (const auto& [key, text] : saved_)
        if (!texts.contains(key)) {
            Statement remove(database, "DELETE FROM records WHERE kind = ?1 AND key = ?2");
            remove.Bind(1, kind_).Bind(2, key).Run();
        }
    // Replaced only after every statement has run; a throw before this leaves the earlier texts in
    // place.
    saved_ = std::move(texts);
}

int64_t Millis(std::chrono::system_clock::time_point time) {
    // The cast drops what is finer than a millisecond, so a time that went through a record may
    // differ slightly from the one in memory: 1.9996 s comes back as 1.999 s.
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

std::chrono::system_clock::time_point FromMillis(int64_t millis) {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::milliseconds(millis)));
}

int64_t IntOr(const engine::Dictionary& record, std::string_view key, int64_t fallback) {
    const engine::Value* value = record.Find(key);
    return value && value->IsInt() ? value->AsInt() : fallback;
}

// An absent field, one of another type and an empty text all read as the empty string.
std::string TextOr(const engine::Dictionary& record, std::string_view key) {
    const engine::Value* value = record.Find(key);
    return value && value->IsString() ? value->AsString() : std::string();
}

const engine::List& ListOr(const engine::Dictionary& record, std::string_view key) {
    // Static, so that the reference returned for a missing list outlives the call. A list that is
    // found belongs to the record, so the caller must keep the record alive while using it.
    static const engine::List kNone;
    const engine::Value* value = record.Find(key);
    const auto* list = value ? value->TryGet<engine::List>() : nullptr;
    return list ? *list : kNone;
}

const engine::Dictionary& ObjectOr(const engine::Dictionary& record, std::string_view key) {
    // Shared and static for the same reason as in ListOr.
    static const engine::Dictionary kNone;
    const engine::Value* value = record.Find(key);
    const auto* object = value ? value->TryGet<engine::Dictionary>() : nullptr;
    return object ? *object : kNone;
}

}  // namespace devserver
