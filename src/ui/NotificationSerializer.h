#pragma once
// The store of pending local notifications: "notifications.bin" in the data folder, rewritten
// whole on every save. Little-endian: a version byte (0), an int32 count, then per record a
// has-id byte and the int32 id when set, the title, body, subtitle and group as strings (a
// length in 7-bit groups, low group first, then that many UTF-8 bytes), a has-badge byte and
// the int32 badge when set, and the int64 delivery time in ticks (100 ns since the start of
// the year 1) of its local wall clock.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/crypto/Bytes.h"
#include "src/ui/GameNotification.h"

class IPendingNotificationsSerializer {
public:
    virtual ~IPendingNotificationsSerializer() = default;
    virtual void Serialize(const std::vector<PendingNotification>& notifications) = 0;
    /// The stored notifications; nothing when there is no store or it cannot be read whole.
    virtual std::optional<std::vector<std::shared_ptr<GameNotification>>> Deserialize() = 0;
};

class DefaultNotificationSerializer : public IPendingNotificationsSerializer {
public:
    static constexpr const char* DefaultFilename = "notifications.bin";
    static constexpr uint8_t kVersion = 0;

    /// The store at `path`; SaveModel-independent, so it may live outside the data folder.
    explicit DefaultNotificationSerializer(std::string path) : path_(std::move(path)) {}

    void Serialize(const std::vector<PendingNotification>& notifications) override;
    /// Nothing when the file is missing or cut short (logged); the version byte is not checked.
    std::optional<std::vector<std::shared_ptr<GameNotification>>> Deserialize() override;

    /// The bytes of a store holding `notifications`. O(their text).
    static engine::Bytes Encode(const std::vector<PendingNotification>& notifications);
    /// The records of a store's bytes; nothing when they end before what they announce.
    static std::optional<std::vector<std::shared_ptr<GameNotification>>> Decode(const engine::Bytes& bytes);

    /// Ticks of a wall-clock reading and back.
    static int64_t ToTicks(engine::UtcTime wallClock);
    static engine::UtcTime FromTicks(int64_t ticks);

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
