/*
 * Wraps SQLite so that handles are released by destructors and failures arrive as DatabaseError.
 * Open is the exception: it catches them and reports through `problem`, leaving the database
 * closed. It also brings an older file up to the current schema before anyone else uses it. A
 * Statement is prepared, bound and then stepped, and a Transaction rolls back unless Commit
 * succeeded.
 */
#include "tools/devserver/Database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <system_error>

namespace devserver {

namespace {

// Version 1: the logins, and every service's records as JSON by kind and key.
constexpr const char* kSchemaOne = R"(
CREATE TABLE players (
    id TEXT PRIMARY KEY,
    token_hash TEXT NOT NULL,
    code TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    score INTEGER NOT NULL,
    level INTEGER NOT NULL
);
CREATE TABLE records (
    kind TEXT NOT NULL,
    key TEXT NOT NULL,
    body TEXT NOT NULL,
    PRIMARY KEY (kind, key)
);
)";

// Version 2: each player's own game, its "sync_data" as JSON. A player of version 1 has no row
// and starts from the starting state.
constexpr const char* kSchemaTwo = R"(
CREATE TABLE player_states (
    player_id TEXT PRIMARY KEY,
    sync_data TEXT NOT NULL
);
)";

/// The statements that bring a file of version `from` to the next one.
const char* MigrationFrom(int64_t from) { return from == 0 ? kSchemaOne : kSchemaTwo; }

}  // namespace

Database::~Database() { Close(); }

void Database::Close() {
    // The _v2 form accepts a connection that still has unfinalized statements and frees it after
    // the last of them. Open needs this when it closes while `version` is alive.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool Database::Open(const std::filesystem::path& folder, std::string& problem) {
    Close();
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        // Only a folder made here is restricted to its owner; an existing one keeps its mode.
        if (error || ::chmod(folder.c_str(), 0700) != 0) {
            problem = "cannot make the data folder " + folder.string() + (error ? ": " + error.message() : "");
            return false;
        }
    } else if (!std::filesystem::is_directory(folder, error)) {
        problem = "the data folder " + folder.string() + " is not a folder";
        return false;
    }
    const std::string file = (folder / kFileName).string();
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually supplies a handle even when opening fails, and the message lives in it,
        // so it is read before Close.
        problem = "cannot open " + file + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        Close();
        return false;
    }
    // Waits up to 5 seconds for another connection's lock before reporting busy.
    sqlite3_busy_timeout(db_, 5000);
    try {
        // Run outside a transaction, because SQLite cannot switch to WAL within one and ignores
        // foreign_keys there.
        Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
        Statement version(*this, "PRAGMA user_version");
        version.Step();
        // A new file reports 0, so it goes through each migration in turn.
        const int64_t found = version.Int(0);
        if (found > kSchemaVersion) {
            problem = file + " has schema version " + std::to_string(found) + ", newer than this server's " +
                      std::to_string(kSchemaVersion);
            Close();
            return false;
        }
        if (found < kSchemaVersion) {
            Transaction migrated(*this);
            // From 0 both schemas run, from 1 only the second. MigrationFrom answers kSchemaTwo
            // for anything but 0, so a further version needs its own case there.
            for (int64_t version = found; version < kSchemaVersion; ++version) Exec(MigrationFrom(version));
            Exec("PRAGMA user_version=" + std::to_string(kSchemaVersion));
            migrated.Commit();
        }
    } catch (const DatabaseError& failed) {
        // By now unwinding has destroyed `migrated`, so its rollback ran while the connection was
        // still open.
        problem = file + ": " + failed.what();
        Close();
        return false;
    }
    return true;
}

void Database::Exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied before the message is freed, as the exception outlives it.
        std::string text = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw DatabaseError(text);
    }
}

Statement::Statement(Database& database, std::string_view sql) : database_(database) {
    // The length is passed, so `sql` need not end in a zero. Only the first statement of the text
    // is prepared; use Exec for several.
    if (sqlite3_prepare_v2(database.Handle(), sql.data(), int(sql.size()), &statement_, nullptr) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(database.Handle()));
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement& Statement::Bind(int index, int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(database_.Handle()));
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may be gone before Step.
    if (sqlite3_bind_text(statement_, index, text.data(), int(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(database_.Handle()));
    return *this;
}

bool Statement::Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    throw DatabaseError(sqlite3_errmsg(database_.Handle()));
}

void Statement::Run() {
    while (Step()) {
    }
}

int64_t Statement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Statement::Text(int column) const {
    // The text is fetched before its byte count, since fetching may convert the value. NULL reads
    // as empty text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(statement_, column))) : std::string();
}

// IMMEDIATE takes the write lock at once, so a conflict appears here and not halfway through the
// writes.
Transaction::Transaction(Database& database) : database_(database) { database_.Exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    try {
        Rollback();
    } catch (const DatabaseError&) {
        // A failed statement may have ended the transaction already.
    }
}

void Transaction::Rollback() {
    if (!open_) return;
    // Cleared first, so a ROLLBACK that throws is not tried again by the destructor.
    open_ = false;
    database_.Exec("ROLLBACK");
}

void Transaction::Commit() {
    database_.Exec("COMMIT");
    // Cleared only after COMMIT succeeded; if it throws, the destructor still rolls back.
    open_ = false;
}

}  // namespace devserver
