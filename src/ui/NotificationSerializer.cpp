/*
 * Turns a list of pending notifications into one byte buffer and back, and keeps that buffer in
 * the file at path_. Serialize runs Encode and writes the result; Deserialize reads the file and
 * hands it to Decode. The Put helpers and the Read helpers are mirror images. The format has no
 * field names or record lengths, so Encode and Decode must handle the same fields in the same
 * order, or everything after the first difference is misread.
 */
#include "src/ui/NotificationSerializer.h"

#include "engine/core/ByteReader.h"
#include "engine/storage/Files.h"
#include "engine/platform/LocalNotifications.h"
#include "src/foundation/ZVDebug.h"

namespace {

// 0001-01-01 to 1970-01-01 in ticks of 100 ns.
constexpr int64_t kEpochTicks = 621355968000000000;
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;

void PutInt32(engine::Bytes& out, int32_t value) {
    // The unsigned copy makes the right shift bring in zeros for negative values too. 1 becomes 01
    // 00 00 00 and -1 becomes FF FF FF FF.
    const auto bits = uint32_t(value);
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(bits >> (8 * i)));
}

void PutInt64(engine::Bytes& out, int64_t value) {
    const auto bits = uint64_t(value);
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(bits >> (8 * i)));
}

void PutString(engine::Bytes& out, const std::string& text) {
    uint32_t length = uint32_t(text.size());
    // The loop runs at least once, so an empty string still writes its length byte 0. A length of
    // 300 gives AC 02: the low seven bits are 44, marked with 0x80 because 2 remains, then 2
    // itself.
    do {
        uint8_t group = length & 0x7F;
        length >>= 7;
        if (length) group |= 0x80;
        out.push_back(group);
    } while (length);
    out.insert(out.end(), text.begin(), text.end());
}

void PutOptional(engine::Bytes& out, const std::optional<int>& value) {
    out.push_back(value ? 1 : 0);
    if (value) PutInt32(out, *value);
}

std::optional<std::string> ReadString(engine::ByteReader& in) {
    uint32_t length = 0;
    // Shifts 0, 7, 14, 21 and 28 allow five groups, enough for 32 bits. AC 02 reads back as 44 |
    // (2 << 7) = 300.
    for (int shift = 0; shift < 35; shift += 7) {
        std::optional<uint8_t> group = in.ReadByte();
        if (!group) return std::nullopt;
        length |= uint32_t(*group & 0x7F) << shift;
        if (!(*group & 0x80)) return in.ReadString(length);
    }
    return std::nullopt;  // more than five groups: no length of a 32-bit count
}

/// Reads a flag byte and the int32 it announces; false when the bytes end first.
bool ReadOptional(engine::ByteReader& in, std::optional<int>& value) {
    std::optional<uint8_t> has = in.ReadByte();
    if (!has) return false;
    // A clear flag leaves value as the caller passed it and still counts as success. Any flag
    // other than 0 announces an int32.
    if (*has == 0) return true;
    std::optional<int32_t> read = in.ReadInt32();
    if (!read) return false;
    value = *read;
    return true;
}

std::optional<int64_t> ReadInt64(engine::ByteReader& in) {
    // The low half comes first, as PutInt64 writes the lowest byte first.
    std::optional<int32_t> low = in.ReadInt32();
    std::optional<int32_t> high = in.ReadInt32();
    if (!low || !high) return std::nullopt;
    // Both halves go through uint32_t before widening. A low half with its top bit set would
    // otherwise be sign-extended and overwrite the high half with ones.
    return int64_t((uint64_t(uint32_t(*high)) << 32) | uint32_t(*low));
}

}  // namespace

int64_t DefaultNotificationSerializer::ToTicks(engine::UtcTime wallClock) {
    // One second is 10,000,000 ticks, so 1970-01-01 00:00:01 gives 621355968010000000. Parts finer
    // than 100 ns are cut off.
    return kEpochTicks + std::chrono::duration_cast<Ticks>(wallClock.time_since_epoch()).count();
}

engine::UtcTime DefaultNotificationSerializer::FromTicks(int64_t ticks) {
    return engine::UtcTime(std::chrono::duration_cast<engine::UtcTime::duration>(Ticks(ticks - kEpochTicks)));
}

engine::Bytes DefaultNotificationSerializer::Encode(const std::vector<PendingNotification>& notifications) {
    engine::Bytes out;
    out.push_back(kVersion);
    // The count is taken from the list, so the loop below must write exactly one record for each
    // entry, including entries without a notification.
    PutInt32(out, int32_t(notifications.size()));
    for (const PendingNotification& pending : notifications) {
        // Stands in for a null Notification, so such an entry still yields a complete record and
        // the count stays true.
        static const GameNotification kNone;
        const GameNotification& n = pending.Notification ? *pending.Notification : kNone;
        PutOptional(out, n.Id);
        PutString(out, n.Title);
        PutString(out, n.Body);
        PutString(out, n.Subtitle);
        PutString(out, n.Group);
        PutOptional(out, n.BadgeNumber);
        PutInt64(out, n.DeliveryTime ? ToTicks(n.DeliveryTime->ClockTime()) : 0);
    }
    return out;
}

std::optional<std::vector<std::shared_ptr<GameNotification>>> DefaultNotificationSerializer::Decode(
    const engine::Bytes& bytes) {
    engine::ByteReader in(bytes);
    std::optional<uint8_t> version = in.ReadByte();  // read and not checked: there is one version
    std::optional<int32_t> count = in.ReadInt32();
    if (!version || !count || *count < 0) return std::nullopt;
    std::vector<std::shared_ptr<GameNotification>> read;
    // The list grows record by record and nothing is reserved from the count, which comes from the
    // file. Bytes left after the last record are ignored.
    for (int32_t i = 0; i < *count; ++i) {
        auto n = std::make_shared<GameNotification>();
        std::optional<std::string> title, body, subtitle, group;
        // The operands are evaluated left to right, which is the order of the fields in a record,
        // and the first failed read ends the whole decode. Records already read are then dropped
        // too.
        if (!ReadOptional(in, n->Id) || !(title = ReadString(in)) || !(body = ReadString(in)) ||
            !(subtitle = ReadString(in)) || !(group = ReadString(in)) || !ReadOptional(in, n->BadgeNumber))
            return std::nullopt;
        std::optional<int64_t> ticks = ReadInt64(in);
        if (!ticks) return std::nullopt;
        n->Title = std::move(*title);
        n->Body = std::move(*body);
        n->Subtitle = std::move(*subtitle);
        n->Group = std::move(*group);
        // The stored reading is of the local wall clock.
        const engine::UtcTime wall = FromTicks(*ticks);
        // Subtracting the offset turns the wall clock into UTC: 14:00 at an offset of 120 minutes
        // becomes 12:00 UTC.
        const std::chrono::minutes offset = engine::NotificationPlatform::DeviceUtcOffset(wall);
        n->DeliveryTime = DateTimeOffset(wall - offset, offset);
        read.push_back(std::move(n));
    }
    return read;
}

void DefaultNotificationSerializer::Serialize(const std::vector<PendingNotification>& notifications) {
    const engine::Bytes bytes = Encode(notifications);
    // The same store is not written again: a leave that changes nothing costs no write.
    if (engine::Result<engine::Bytes> held = engine::Files::ReadBytes(path_); held && held.Value() == bytes) return;
    // A failed write is only logged; the caller gets no sign of it.
    if (engine::Result<void> written = engine::Files::WriteAtomic(path_, engine::ByteView(bytes)); !written)
        ZVDebug::LogWarning(written.Error());
}

std::optional<std::vector<std::shared_ptr<GameNotification>>> DefaultNotificationSerializer::Deserialize() {
    // A missing file is an ordinary case and returns without a log entry, unlike a failed read. A
    // store with zero records gives an empty list, not nullopt.
    if (!engine::Files::Exists(path_)) return std::nullopt;
    engine::Result<engine::Bytes> bytes = engine::Files::ReadBytes(path_);
    if (!bytes) {
        ZVDebug::LogWarning(bytes.Error());
        return std::nullopt;
    }
    std::optional<std::vector<std::shared_ptr<GameNotification>>> read = Decode(bytes.Value());
    if (!read) ZVDebug::LogWarning("Unexpected end of file in " + path_);
    return read;
}
