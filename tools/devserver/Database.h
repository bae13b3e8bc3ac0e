#pragma once
// The developer server's store: one SQLite file in the server's data folder, in write-ahead
// log mode with full syncs, so that a committed change outlives a kill of the process.
//
// A thin layer over the C API: Statement binds and steps a prepared statement, Transaction
// holds BEGIN IMMEDIATE until Commit and rolls back when dropped uncommitted. Every failure is
// thrown as DatabaseError, which the router turns into a rolled-back 500.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace devserver {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Database {
public:
    /// The schema this server writes; a file of a newer one is refused.
    static constexpr int kSchemaVersion = 2;
    /// The file's name inside the data folder.
    static constexpr std::string_view kFileName = "devserver.sqlite3";

    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Opens (or makes, with mode 0700 for a new folder) `folder`'s database and brings its
    /// schema up to date (a file of an older schema is migrated in one transaction). False
    /// with the reason in `problem` for a folder that cannot be made, a file that is no
    /// database, or one of a newer schema.
    bool Open(const std::filesystem::path& folder, std::string& problem);
    bool IsOpen() const { return db_ != nullptr; }
    /// Runs statements without results.
    void Exec(const std::string& sql);
    sqlite3* Handle() const { return db_; }

private:
    void Close();
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(Database& database, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// Binds parameter `index` (from 1).
    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, std::string_view text);
    /// One step: true while a row is there to read.
    bool Step();
    /// Steps to the end of a statement without results.
    void Run();
    int64_t Int(int column) const;
    std::string Text(int column) const;

private:
    Database& database_;
    sqlite3_stmt* statement_ = nullptr;
};

/// BEGIN IMMEDIATE on construction; ROLLBACK on destruction unless committed.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();
    void Rollback();

private:
    Database& database_;
    bool open_ = true;
};

}  // namespace devserver
