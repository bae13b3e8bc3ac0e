/*
 * Packs and unpacks byte strings through Gzip and checks both the results and the error texts.
 * Most tests make their own streams with Compress and pass them, whole or damaged, to Decompress;
 * one reads fixed streams from other writers instead. Decompress takes a cap on the output size
 * with each call, and the tests probe that cap from both sides. A failed result is recognised by a
 * fragment of its message, so rewording an error in the engine can break a test here.
 */
#include "engine/crypto/Gzip.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tests/engine/crypto/HexBytes.h"

namespace engine {
namespace {

using test::FromHex;

const std::string kGreeting = "Brackenfall says hello, hello, hello!\n";

// Keeps the low byte of each number drawn. Such bytes hardly repeat, which leaves deflate next to
// nothing to shorten.
Bytes Noise(size_t size, uint64_t seed) {
    Random random(seed);
    Bytes bytes(size);
    for (uint8_t& b : bytes) b = uint8_t(random.NextUInt());
    return bytes;
}

TEST(Gzip, RoundTripsAndWritesGzipFormat) {
    std::string repetitive;
    // The same 17 pieces, "tile 0;" to "tile 16;", come round again and again, so this input packs
    // very well.
    for (int i = 0; i < 5000; ++i) repetitive += "tile " + std::to_string(i % 17) + ";";
    // The extremes of the format: nothing at all, a single byte, text that shrinks a lot and
    // 307200 bytes that do not shrink.
    const Bytes inputs[] = {{}, ToBytes("a"), ToBytes(repetitive), Noise(300 * 1024, 7)};
    for (const Bytes& input : inputs) {
        SCOPED_TRACE(input.size());
        Result<Bytes> packed = Gzip::Compress(input);
        ASSERT_TRUE(packed) << packed.Error();
        // The header takes 10 bytes and the trailer 8. Stopping here on a shorter result also
        // protects the two index reads below.
        ASSERT_GE(packed.Value().size(), 18u);  // gzip header and trailer
        EXPECT_EQ(packed.Value()[0], 0x1f);
        EXPECT_EQ(packed.Value()[1], 0x8b);
        // The cap is exactly the size of the input, so each round trip also runs at its limit,
        // with a cap of 0 for the empty input.
        Result<Bytes> unpacked = Gzip::Decompress(packed.Value(), input.size());
        ASSERT_TRUE(unpacked) << unpacked.Error();
        EXPECT_EQ(unpacked.Value(), input);
    }
}

// Streams written by other tools (Python's gzip and zlib modules), in each of the three wrappers.
TEST(Gzip, ReadsGzipZlibAndRawDeflateFromOtherWriters) {
    const Bytes streams[] = {
        FromHex("1f8b0800000000000203732a4a4cce4ecd4b4bccc951284eac2c56c848cdc9c9d741a114b900859fffa926000000"),
        FromHex("789c732a4a4cce4ecd4b4bccc951284eac2c56c848cdc9c9d741a114b90011640d55"),
        FromHex("732a4a4cce4ecd4b4bccc951284eac2c56c848cdc9c9d741a114b900"),
    };
    for (const Bytes& stream : streams) {
        SCOPED_TRACE(ToHex(stream));
        // The call is not told which wrapper the stream has, so Decompress must find that out from
        // the bytes. The cap is well above the 38 bytes of the greeting.
        Result<Bytes> unpacked = Gzip::Decompress(stream, 1024);
        ASSERT_TRUE(unpacked) << unpacked.Error();
        EXPECT_EQ(ToString(unpacked.Value()), kGreeting);
    }
}

TEST(Gzip, OutputOverTheCapIsRefused) {
    const Bytes zeros(8 * 1024 * 1024, 0);
    Result<Bytes> bomb = Gzip::Compress(zeros);
    ASSERT_TRUE(bomb);
    ASSERT_LT(bomb.Value().size(), 64u * 1024);  // a small input that inflates a thousandfold

    // The cap of 1 MiB is the 1048576 that the message must name; the full output would be eight
    // times that.
    Result<Bytes> refused = Gzip::Decompress(bomb.Value(), 1024 * 1024);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.Error().find("cap of 1048576 bytes"), std::string::npos) << refused.Error();

    // The cap is inclusive: exactly the cap is fine, one byte less is not.
    EXPECT_TRUE(Gzip::Decompress(bomb.Value(), zeros.size()));
    EXPECT_FALSE(Gzip::Decompress(bomb.Value(), zeros.size() - 1));
}

TEST(Gzip, DamagedInputIsAnError) {
    Bytes good = Gzip::Compress(ToBytes(kGreeting + kGreeting)).Value();
    // The trailer is eight bytes, so cutting six leaves the deflate data whole and only the
    // trailer short.
    Bytes truncated(good.begin(), good.end() - 6);
    Bytes badCrc = good;
    // The last eight bytes are the CRC and then the length, four each, so the sixth from the end
    // is the third byte of the CRC.
    badCrc[badCrc.size() - 6] ^= 0x01;  // inside the CRC-32 of the trailer
    Bytes trailing = good;
    trailing.push_back(0x00);
    Bytes badHeader = good;
    badHeader[2] = 0x07;  // compression method other than deflate

    struct Case {
        const char* name;
        Bytes data;
        const char* message;
    } cases[] = {
        {"empty", {}, "empty"},
        {"truncated", truncated, "truncated"},
        {"bad CRC", badCrc, "corrupt"},
        {"trailing bytes", trailing, "after the end"},
        {"bad header", badHeader, "corrupt"},
        {"plain text", ToBytes(kGreeting), "corrupt"},
        {"noise", Noise(4096, 3), "corrupt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cap of 1 MiB is far above what the greeting needs, so the streams made from it
        // cannot fail on their size.
        Result<Bytes> result = Gzip::Decompress(c.data, 1 << 20);
        ASSERT_FALSE(result);
        EXPECT_NE(result.Error().find(c.message), std::string::npos) << result.Error();
    }
}

}  // namespace
}  // namespace engine
