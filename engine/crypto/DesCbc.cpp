#include "engine/crypto/DesCbc.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

namespace engine {

namespace {

// The tables of the Data Encryption Standard (FIPS 46-3). Bits are numbered from 1, the
// most significant bit of the block first, as the standard numbers them.
constexpr uint8_t kInitialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4, 62, 54, 46, 38, 30, 22, 14, 6,
    64, 56, 48, 40, 32, 24, 16, 8, 57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
constexpr uint8_t kFinalPermutation[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31, 38, 6, 46, 14, 54, 22, 62, 30,
    37, 5, 45, 13, 53, 21, 61, 29, 36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};
constexpr uint8_t kRoundPermutation[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                                           2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
constexpr uint8_t kKeyChoice1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
                                     10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
                                     63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
                                     14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
constexpr uint8_t kKeyChoice2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                                     26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                                     51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
constexpr uint8_t kKeyShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
// S1 to S8, each four rows of sixteen.
constexpr uint8_t kSBoxes[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0, 7,  0, 15, 7,  4,  14, 2,  13, 1,  10, 6, 12, 11,
     9,  5,  3,  8, 4,  1,  14, 8,  13, 6,  2,  11, 15, 12, 9, 7,  3, 10, 5,  0,  15, 12, 8,  2,  4,  9, 1,  7,
     5,  11, 3,  14, 10, 0, 6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4,  9,  7, 2,  13, 12, 0, 5,  10, 3,  13, 4, 7,  15, 2,  8,  14, 12, 0, 1, 10,
     6,  9,  11, 5,  0,  14, 7,  11, 10, 4, 13, 1,  5,  8, 12, 6,  9,  3,  2, 15, 13, 8,  10, 1,  3,  15, 4, 2,
     11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7,  11, 4,  2,  8, 13, 7, 0,  9,  3,  4,  6,  10, 2, 8, 5, 14,
     12, 11, 15, 1,  13, 6, 4,  9,  8,  15, 3,  0,  11, 1,  2, 12, 5, 10, 14, 7,  1,  10, 13, 0, 6, 9, 8, 7,
     4,  15, 14, 3,  11, 5, 2,  12},
    {7,  13, 14, 3,  0,  6,  9,  10, 1,  2,  8, 5, 11, 12, 4,  15, 13, 8, 11, 5, 6,  15, 0,  3, 4, 7, 2, 12,
     1,  10, 14, 9,  10, 6,  9,  0,  12, 11, 7, 13, 15, 1, 3,  14, 5,  2, 8,  4, 3,  15, 0,  6, 10, 1, 13, 8,
     9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4,  1,  7,  10, 11, 6,  8,  5,  3,  15, 13, 0, 14, 9,  14, 11, 2,  12, 4,  7, 13, 1, 5, 0, 15, 10,
     3,  9,  8,  6,  4,  2,  1,  11, 10, 13, 7,  8,  15, 9, 12, 5,  6,  3,  0,  14, 11, 8, 12, 7, 1, 14, 2, 13,
     6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9, 2,  6,  8,  0,  13, 3,  4,  14, 7,  5,  11, 10, 15, 4,  2, 7,  12, 9,  5, 6, 1, 13, 14,
     0,  11, 3,  8,  9, 14, 15, 5,  2,  8,  12, 3,  7,  0,  4,  10, 1,  13, 11, 6, 4,  3,  2,  12, 9, 5, 15, 10,
     11, 14, 1,  7,  6, 0,  8,  13},
    {4,  11, 2,  14, 15, 0,  8,  13, 3,  12, 9,  7,  5,  10, 6,  1, 13, 0, 11, 7,  4,  9,  1,  10, 14, 3, 5, 12,
     2,  15, 8,  6,  1,  4,  11, 13, 12, 3,  7,  14, 10, 15, 6,  8, 0,  5, 9,  2,  6,  11, 13, 8,  1, 4, 10, 7,
     9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2,  8,  4, 6,  15, 11, 1,  10, 9,  3,  14, 5,  0, 12, 7,  1,  15, 13, 8,  10, 3, 7, 4, 12, 5, 6, 11,
     0,  14, 9,  2, 7,  11, 4,  1,  9,  12, 14, 2,  0,  6, 10, 13, 15, 3,  5,  8,  2,  1, 14, 7, 4, 10, 8, 13,
     15, 12, 9,  0, 3,  5,  6,  11},
};

// `input` (its low `inputBits` bits, bit 1 its most significant) permuted by `table`.
constexpr uint64_t Permute(uint64_t input, int inputBits, const uint8_t* table, int outputBits) {
    uint64_t output = 0;
    for (int i = 0; i < outputBits; ++i) output = (output << 1) | ((input >> (inputBits - table[i])) & 1);
    return output;
}

// The bits of `a` under `mask` << `shift` trade places with those of `b` under `mask`.
constexpr void SwapBits(uint32_t& a, uint32_t& b, int shift, uint32_t mask) {
    const uint32_t moved = ((a >> shift) ^ b) & mask;
    b ^= moved;
    a ^= moved << shift;
}

// The initial permutation as five trades of bit groups between the halves, and the final
// one as the same trades undone in reverse order: a few shifts and masks, no tables.
struct Trade {
    bool leftFirst;  // the bits of the left half move down by `shift`
    int shift;
    uint32_t mask;
};
constexpr Trade kTrades[] = {
    {true, 4, 0x0F0F0F0F}, {true, 16, 0x0000FFFF}, {false, 2, 0x33333333}, {false, 8, 0x00FF00FF}, {true, 1, 0x55555555}};

constexpr void Apply(const Trade& trade, uint32_t& left, uint32_t& right) {
    if (trade.leftFirst)
        SwapBits(left, right, trade.shift, trade.mask);
    else
        SwapBits(right, left, trade.shift, trade.mask);
}

constexpr void InitialPermutation(uint32_t& left, uint32_t& right) {
    for (const Trade& trade : kTrades) Apply(trade, left, right);
}

constexpr void FinalPermutation(uint32_t& left, uint32_t& right) {
    for (size_t i = std::size(kTrades); i-- > 0;) Apply(kTrades[i], left, right);
}

// The trades are the standard's tables: a permutation is linear, so checking every single
// bit checks every block.
constexpr bool PermutesAsTable(void (*permutation)(uint32_t&, uint32_t&), const uint8_t* table) {
    for (int bit = 0; bit < 64; ++bit) {
        const uint64_t block = uint64_t(1) << bit;
        uint32_t left = uint32_t(block >> 32), right = uint32_t(block);
        permutation(left, right);
        if (((uint64_t(left) << 32) | right) != Permute(block, 64, table, 64)) return false;
    }
    return true;
}
static_assert(PermutesAsTable(InitialPermutation, kInitialPermutation));
static_assert(PermutesAsTable(FinalPermutation, kFinalPermutation));

// The halves go through the rounds turned left by kTurn, where the even boxes find their
// inputs: a round then turns one copy, not two, and the tables give f turned alike.
constexpr int kTurn = 7;

constexpr uint32_t RotateLeft(uint32_t word, int bits) { return (word << bits) | (word >> (32 - bits)); }

// Each S-box followed by the round's permutation P and turned by kTurn, by the byte whose bits
// 2 to 7 are the box's six input bits (a byte is taken whole, without a shift): 8 KB in all,
// so the tables a cipher reads stay in the first-level cache.
using RoundTables = std::array<std::array<uint32_t, 256>, 8>;
constexpr RoundTables MakeRoundTables() {
    RoundTables tables{};
    for (int box = 0; box < 8; ++box)
        for (int byte = 0; byte < 256; ++byte) {
            const int input = byte >> 2;
            const int row = ((input >> 4) & 2) | (input & 1);
            const int column = (input >> 1) & 0xF;
            const uint64_t placed = uint64_t(kSBoxes[box][row * 16 + column]) << (28 - 4 * box);
            tables[size_t(box)][size_t(byte)] = RotateLeft(uint32_t(Permute(placed, 32, kRoundPermutation, 32)), kTurn);
        }
    return tables;
}
constexpr RoundTables kRoundTables = MakeRoundTables();

// The bits each box's entries can hold: P sends the eight boxes' outputs to distinct bits.
constexpr bool BoxesFillDisjointBits() {
    uint32_t filled = 0;
    for (const auto& table : kRoundTables) {
        uint32_t bits = 0;
        for (uint32_t entry : table) bits |= entry;
        if (filled & bits) return false;
        filled |= bits;
    }
    return filled == 0xFFFFFFFF;
}
static_assert(BoxesFillDisjointBits());

// A round key as the S-boxes take it: the six bits of each box placed where RoundFunction
// finds the expanded bits of the right half, the even boxes in the first word, the odd ones in
// the second (box 2k at bits 2, 26, 18, 10 of its word for k = 0 to 3, box 2k + 1 likewise).
using RoundKey = std::array<uint32_t, 2>;
using Schedule = std::array<RoundKey, 16>;

RoundKey SplitRoundKey(uint64_t key48) {
    constexpr int kPlace[4] = {2, 26, 18, 10};
    RoundKey split{};
    for (int box = 0; box < 8; ++box)
        split[size_t(box & 1)] |= uint32_t((key48 >> (42 - 6 * box)) & 0x3F) << kPlace[box / 2];
    return split;
}

Schedule MakeSchedule(ByteView key) {
    uint64_t bits = 0;
    for (uint8_t byte : key) bits = (bits << 8) | byte;
    const uint64_t chosen = Permute(bits, 64, kKeyChoice1, 56);
    uint32_t c = uint32_t(chosen >> 28), d = uint32_t(chosen & 0xFFFFFFF);
    Schedule schedule{};
    for (int round = 0; round < 16; ++round) {
        const int shift = kKeyShifts[round];
        c = ((c << shift) | (c >> (28 - shift))) & 0xFFFFFFF;
        d = ((d << shift) | (d >> (28 - shift))) & 0xFFFFFFF;
        schedule[size_t(round)] = SplitRoundKey(Permute((uint64_t(c) << 28) | d, 56, kKeyChoice2, 48));
    }
    return schedule;
}

// The cipher function f(R, K) on the turned halves: R turned by kTurn in, f turned alike out.
// R expanded to 48 bits, mixed with the round key, through the S-boxes and P. Box b takes the
// bits 4b to 4b + 5 of R (bit 0 is bit 32, bit 33 is bit 1), which are bits 2 to 7 of R turned
// left by 7 + 4b: R turned by 7 holds those of the even boxes, one to a byte, and turned by 4
// more those of the odd ones.
inline uint32_t RoundFunction(uint32_t turned, const RoundKey& key) {
    static_assert(kTurn == 7);
    // The boxes fill disjoint bits, so |, + and ^ join them alike. Three kinds make a tree of
    // depth three that the compiler keeps, where one kind it would make a chain of eight: the
    // serial rounds of CBC encipher wait on that depth.
    const uint32_t even = turned ^ key[0];
    const uint32_t odd = RotateLeft(turned, 4) ^ key[1];
    return ((kRoundTables[0][even & 0xFF] | kRoundTables[2][even >> 24]) +
            (kRoundTables[4][(even >> 16) & 0xFF] | kRoundTables[6][(even >> 8) & 0xFF])) ^
           ((kRoundTables[1][odd & 0xFF] | kRoundTables[3][odd >> 24]) +
            (kRoundTables[5][(odd >> 16) & 0xFF] | kRoundTables[7][(odd >> 8) & 0xFF]));
}

// A block as the rounds take it: the halves of its initial permutation, turned by kTurn.
struct Halves {
    uint32_t left, right;
};

inline Halves Enter(uint64_t block) {
    uint32_t left = uint32_t(block >> 32), right = uint32_t(block);
    InitialPermutation(left, right);
    return {RotateLeft(left, kTurn), RotateLeft(right, kTurn)};
}

inline uint64_t Leave(Halves halves) {
    uint32_t left = RotateLeft(halves.left, 32 - kTurn), right = RotateLeft(halves.right, 32 - kTurn);
    FinalPermutation(left, right);
    return (uint64_t(left) << 32) | right;
}

// The sixteen rounds of `count` independent blocks side by side, so that the lookups of one
// block overlap those of the others; `schedule` in the order the rounds take it: as made to
// encipher, reversed to decipher. Each block leaves with its halves swapped, as Leave takes
// them and as Enter gives the block Leave makes.
template <size_t count>
void Rounds(Halves* blocks, const Schedule& schedule) {
    // Two rounds a step, each half changed in place: no swap of the halves between rounds.
    for (size_t round = 0; round < 16; round += 2) {
        for (size_t i = 0; i < count; ++i) blocks[i].left ^= RoundFunction(blocks[i].right, schedule[round]);
        for (size_t i = 0; i < count; ++i) blocks[i].right ^= RoundFunction(blocks[i].left, schedule[round + 1]);
    }
    for (size_t i = 0; i < count; ++i) std::swap(blocks[i].left, blocks[i].right);
}

// The block at `bytes`, its first byte the most significant.
uint64_t LoadBlock(const uint8_t* bytes) {
    uint64_t block;
    std::memcpy(&block, bytes, sizeof block);
    if constexpr (std::endian::native == std::endian::little) block = __builtin_bswap64(block);
    return block;
}

void StoreBlock(uint64_t block, uint8_t* bytes) {
    if constexpr (std::endian::native == std::endian::little) block = __builtin_bswap64(block);
    std::memcpy(bytes, &block, sizeof block);
}

// Deciphers `cipher`, whole blocks, into `plain` of the same size. Blocks of CBC decipher
// independently, each then mixed with the cipher block before it, so they go in groups: of
// four, whose halves stay in registers through the rounds (eight spill, and go slower).
void DecryptBlocks(ByteView cipher, ByteView iv, const Schedule& schedule, uint8_t* plain) {
    constexpr size_t kGroup = 4;
    uint64_t chain = LoadBlock(iv.data());
    size_t at = 0;
    auto finish = [&](const uint64_t* blocks, size_t count) {
        for (size_t i = 0; i < count; ++i, at += DesCbc::kBlockSize) {
            StoreBlock(blocks[i] ^ chain, plain + at);
            chain = LoadBlock(&cipher[at]);
        }
    };
    Halves halves[kGroup];
    uint64_t blocks[kGroup];
    for (; cipher.size() - at >= kGroup * DesCbc::kBlockSize;) {
        for (size_t i = 0; i < kGroup; ++i) halves[i] = Enter(LoadBlock(&cipher[at + i * DesCbc::kBlockSize]));
        Rounds<kGroup>(halves, schedule);
        for (size_t i = 0; i < kGroup; ++i) blocks[i] = Leave(halves[i]);
        finish(blocks, kGroup);
    }
    while (at < cipher.size()) {
        halves[0] = Enter(LoadBlock(&cipher[at]));
        Rounds<1>(halves, schedule);
        blocks[0] = Leave(halves[0]);
        finish(blocks, 1);
    }
}

std::string SizeError(const char* what, ByteView key, ByteView iv) {
    return std::string(what) + ": key and IV must be 8 bytes, got " + std::to_string(key.size()) + " and " +
           std::to_string(iv.size());
}

// Decrypt and DecryptText, into the container `Out` (bytes or text).
template <class Out>
Result<Out> DecryptInto(ByteView cipher, ByteView key, ByteView iv) {
    if (key.size() != DesCbc::kKeySize || iv.size() != DesCbc::kIvSize)
        return Result<Out>::Fail(SizeError("DES-CBC decrypt", key, iv));
    if (cipher.empty() || cipher.size() % DesCbc::kBlockSize != 0)
        return Result<Out>::Fail("DES-CBC decrypt: " + std::to_string(cipher.size()) +
                                 " bytes is not a positive multiple of 8");
    Schedule schedule = MakeSchedule(key);
    std::reverse(schedule.begin(), schedule.end());
    Out output(cipher.size(), 0);
    auto* plain = reinterpret_cast<uint8_t*>(output.data());
    DecryptBlocks(cipher, iv, schedule, plain);
    const uint8_t padding = plain[output.size() - 1];
    bool padded = padding >= 1 && padding <= DesCbc::kBlockSize;
    for (size_t i = 0; padded && i < padding; ++i) padded = plain[output.size() - 1 - i] == padding;
    if (!padded) return Result<Out>::Fail("DES-CBC decrypt: bad padding (wrong key or damaged data)");
    output.erase(output.end() - padding, output.end());
    return output;
}

}  // namespace

Result<Bytes> DesCbc::Encrypt(ByteView plain, ByteView key, ByteView iv) {
    if (key.size() != kKeySize || iv.size() != kIvSize) return Result<Bytes>::Fail(SizeError("DES-CBC encrypt", key, iv));
    const Schedule schedule = MakeSchedule(key);
    // PKCS7: 1 to 8 bytes, each holding their count.
    const size_t padding = kBlockSize - plain.size() % kBlockSize;
    Bytes output(plain.begin(), plain.end());
    output.insert(output.end(), padding, uint8_t(padding));
    // Each block waits for the one before it. The permutations and turns around the rounds
    // are linear, so the chain is mixed in as the rounds hold it, and only the rounds wait:
    // a plain block enters, and a cipher block leaves, beside the rounds of another.
    Halves chain = Enter(LoadBlock(iv.data()));
    for (size_t at = 0; at < output.size(); at += kBlockSize) {
        const Halves plainBlock = Enter(LoadBlock(&output[at]));
        chain.left ^= plainBlock.left;
        chain.right ^= plainBlock.right;
        Rounds<1>(&chain, schedule);
        StoreBlock(Leave(chain), &output[at]);
    }
    return output;
}

Result<Bytes> DesCbc::Decrypt(ByteView cipher, ByteView key, ByteView iv) { return DecryptInto<Bytes>(cipher, key, iv); }

Result<std::string> DesCbc::DecryptText(ByteView cipher, ByteView key, ByteView iv) {
    return DecryptInto<std::string>(cipher, key, iv);
}

}  // namespace engine
