#pragma once
// One kind of a service's records in the database ("records": kind, key, JSON body). A save
// writes only the records whose text changed since the last load or save and deletes the ones
// gone, inside the request's transaction; a load after a rollback starts the comparison over.

#include <map>
#include <string>

#include "engine/core/Value.h"
#include "tools/devserver/Database.h"

namespace devserver {

class Records {
public:
    explicit Records(std::string kind) : kind_(std::move(kind)) {}

    /// Every record of the kind, parsed; one that does not parse is an error (a damaged file).
    std::map<std::string, engine::Dictionary> Load(Database& database);
    /// Makes the stored records those of `now` (key -> object).
    void Save(Database& database, const std::map<std::string, engine::Dictionary>& now);

private:
    std::string kind_;
    std::map<std::string, std::string> saved_;
};

/// Milliseconds since the epoch, as the records keep times.
int64_t Millis(std::chrono::system_clock::time_point time);
std::chrono::system_clock::time_point FromMillis(int64_t millis);
/// A whole number field of a record, `fallback` when absent or not whole.
int64_t IntOr(const engine::Dictionary& record, std::string_view key, int64_t fallback = 0);
std::string TextOr(const engine::Dictionary& record, std::string_view key);
const engine::List& ListOr(const engine::Dictionary& record, std::string_view key);
const engine::Dictionary& ObjectOr(const engine::Dictionary& record, std::string_view key);

}  // namespace devserver
