#pragma once
// A reader of little-endian binary data that never reads past its end: every read checks the
// bytes left first and answers nothing, without moving, when they are too few. Readers of
// files made outside the program use it so that a truncated or hostile file can only fail.

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>

namespace engine {

class ByteReader {
public:
    /// Reads `bytes`, which must outlive the reader.
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    /// Bytes not read yet. O(1).
    size_t Remaining() const { return bytes_.size() - position_; }
    /// Bytes read so far.
    size_t Position() const { return position_; }

    /// A signed 32-bit little-endian integer; nothing when fewer than 4 bytes are left.
    std::optional<int32_t> ReadInt32() {
        if (Remaining() < 4) return std::nullopt;
        const int32_t value = Int32At(bytes_.data() + position_);
        position_ += 4;
        return value;
    }
    /// An IEEE 754 single-precision little-endian float; nothing when fewer than 4 bytes are left.
    std::optional<float> ReadFloat() {
        std::optional<int32_t> bits = ReadInt32();
        if (!bits) return std::nullopt;
        return std::bit_cast<float>(*bits);
    }
    /// One byte; nothing at the end.
    std::optional<uint8_t> ReadByte() {
        if (Remaining() < 1) return std::nullopt;
        return bytes_[position_++];
    }
    /// `size` bytes as a string, one character per byte, zeros included; nothing when fewer
    /// are left. O(size).
    std::optional<std::string> ReadString(size_t size) {
        if (Remaining() < size) return std::nullopt;
        std::string text(size, '\0');
        if (size > 0) std::memcpy(text.data(), bytes_.data() + position_, size);
        position_ += size;
        return text;
    }
    /// The next `size` bytes where they lie, for a reader of many fixed records that checks
    /// their room once; nothing when fewer are left. O(1).
    std::optional<std::span<const uint8_t>> ReadSpan(size_t size) {
        if (Remaining() < size) return std::nullopt;
        const std::span<const uint8_t> span = bytes_.subspan(position_, size);
        position_ += size;
        return span;
    }

    /// The signed 32-bit little-endian integer in the 4 bytes at `at`, which must be there.
    static int32_t Int32At(const uint8_t* at) {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = (value << 8) | at[i];
        return std::bit_cast<int32_t>(value);
    }
    /// The little-endian IEEE 754 single-precision float in the 4 bytes at `at`, which must be there.
    static float FloatAt(const uint8_t* at) { return std::bit_cast<float>(Int32At(at)); }

private:
    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
};

}  // namespace engine
