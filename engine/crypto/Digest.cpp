/*
 * Computes MD5 and SHA-256 digests of a buffer that is in memory as a whole. Both run the same
 * path: a starting state, ForEachPaddedBlock feeding 64-byte blocks in order to a compression
 * function that updates that state, then the state words written out as bytes. SHA-256 has two
 * interchangeable compression functions, one in plain C++ and one on processor instructions,
 * chosen per call after a check of the machine. The state lives on the caller's stack, so calls
 * share nothing but constant tables and the cached result of that check.
 */
#include "engine/crypto/Digest.h"

#include <array>
#include <bit>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>
// Left undefined on other targets, where #if reads it as 0 and the portable rounds alone are
// built.
#define BRACKENFALL_SHA_INSTRUCTIONS 1
#endif

namespace engine {

namespace {

constexpr size_t kBlock = 64;

// MD5 and SHA-256 pad alike: a 1 bit, zeros up to 8 bytes short of a block, then the length
// in bits (little-endian for MD5, big-endian for SHA-256). Each full block of `data` and
// then the one or two padded blocks go to `compress`.
template <class Compress>
void ForEachPaddedBlock(ByteView data, bool bigEndianLength, Compress&& compress) {
    size_t at = 0;
    for (; data.size() - at >= kBlock; at += kBlock) compress(data.data() + at);
    // Zeroed up front, so the padding between the 0x80 byte and the length needs no writing.
    std::array<uint8_t, 2 * kBlock> tail{};
    const size_t rest = data.size() - at;
    for (size_t i = 0; i < rest; ++i) tail[i] = data[at + i];
    tail[rest] = 0x80;
    // The 0x80 byte and the length need 9 bytes after the rest. With 55 bytes left they just fit
    // (55 + 9 = 64); with 56 the length moves to a second block. Empty input gives one block.
    const size_t blocks = rest + 1 + 8 <= kBlock ? 1 : 2;
    const uint64_t bits = uint64_t(data.size()) * 8;
    uint8_t* length = tail.data() + blocks * kBlock - 8;
    // A 3-byte message has 24 bits, so 0x18 lands in byte 63 of the tail for SHA-256 and in byte
    // 56 for MD5.
    for (int i = 0; i < 8; ++i) length[bigEndianLength ? 7 - i : i] = uint8_t(bits >> (8 * i));
    for (size_t block = 0; block < blocks; ++block) compress(tail.data() + block * kBlock);
}

// ---- MD5 (RFC 1321) ----

constexpr uint32_t kMd5Sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
// One row per round of sixteen steps; the four amounts of a row repeat every four steps.
constexpr int kMd5Shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

void Md5Compress(std::array<uint32_t, 4>& state, const uint8_t* block) {
    uint32_t words[16];
    // Assembled byte by byte, so neither the alignment of `block` nor the byte order of the
    // machine matters.
    for (int i = 0; i < 16; ++i)
        words[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 | uint32_t(block[4 * i + 2]) << 16 |
                   uint32_t(block[4 * i + 3]) << 24;
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        uint32_t mixed = 0;
        int word = 0;
        // Each round visits all sixteen words once in its own order: round 1 starts with words 1,
        // 6, 11, round 2 with 5, 8, 11, round 3 with 0, 7, 14.
        switch (round) {
            case 0: mixed = (b & c) | (~b & d), word = i; break;
            case 1: mixed = (d & b) | (~d & c), word = (5 * i + 1) % 16; break;
            case 2: mixed = b ^ c ^ d, word = (3 * i + 5) % 16; break;
            default: mixed = c ^ (b | ~d), word = (7 * i) % 16; break;
        }
        const uint32_t rotated = std::rotl(a + mixed + kMd5Sines[i] + words[word], kMd5Shifts[round][i % 4]);
        // The order matters: each variable is copied on before it is overwritten, and `b` changes
        // last because `c` takes its old value.
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    // The block's result is added to the state it started from, modulo 2^32, and becomes the start
    // of the next block.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

// ---- SHA-256 (FIPS 180-4) ----

constexpr uint32_t kSha256Roots[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// One round, written in place: `d` and `h` take what the next round finds as e and a.
inline void Sha256Round(uint32_t a, uint32_t b, uint32_t c, uint32_t& d, uint32_t e, uint32_t f, uint32_t g,
                        uint32_t& h, uint32_t rootAndWord) {
    const uint32_t sum1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
    const uint32_t choice = g ^ (e & (f ^ g));  // (e & f) ^ (~e & g)
    // Taken before `h` is overwritten below, since it needs the old value.
    const uint32_t first = h + sum1 + choice + rootAndWord;
    const uint32_t sum0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
    const uint32_t majority = (a & b) | (c & (a | b));  // (a & b) ^ (a & c) ^ (b & c)
    d += first;
    h = first + sum0 + majority;
}

void Sha256Compress(std::array<uint32_t, 8>& state, const uint8_t* block) {
    uint32_t schedule[64];
    for (int i = 0; i < 16; ++i)
        schedule[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 |
                      uint32_t(block[4 * i + 2]) << 8 | uint32_t(block[4 * i + 3]);
    // Each later word comes from four earlier ones: word 16 from words 0, 1, 9 and 14. Ascending
    // order guarantees they exist.
    for (int i = 16; i < 64; ++i) {
        const uint32_t w15 = schedule[i - 15], w2 = schedule[i - 2];
        const uint32_t sigma0 = std::rotr(w15, 7) ^ std::rotr(w15, 18) ^ (w15 >> 3);
        const uint32_t sigma1 = std::rotr(w2, 17) ^ std::rotr(w2, 19) ^ (w2 >> 10);
        schedule[i] = schedule[i - 16] + sigma0 + schedule[i - 7] + sigma1;
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    // Eight rounds a step, each with the working variables in the places the previous one
    // left them: the round shifts no variable along.
    for (int i = 0; i < 64; i += 8) {
        // The `h` written here is the next round's a, hence first in the next call, and `d` is its
        // e. After eight calls every name is back in its own place.
        Sha256Round(a, b, c, d, e, f, g, h, kSha256Roots[i] + schedule[i]);
        Sha256Round(h, a, b, c, d, e, f, g, kSha256Roots[i + 1] + schedule[i + 1]);
        Sha256Round(g, h, a, b, c, d, e, f, kSha256Roots[i + 2] + schedule[i + 2]);
        Sha256Round(f, g, h, a, b, c, d, e, kSha256Roots[i + 3] + schedule[i + 3]);
        Sha256Round(e, f, g, h, a, b, c, d, kSha256Roots[i + 4] + schedule[i + 4]);
        Sha256Round(d, e, f, g, h, a, b, c, kSha256Roots[i + 5] + schedule[i + 5]);
        Sha256Round(c, d, e, f, g, h, a, b, kSha256Roots[i + 6] + schedule[i + 6]);
        Sha256Round(b, c, d, e, f, g, h, a, kSha256Roots[i + 7] + schedule[i + 7]);
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

#if BRACKENFALL_SHA_INSTRUCTIONS
// The processor's SHA-256 rounds. Its registers hold the state as ABEF and CDGH, four rounds'
// words a register; each sha256rnds2 does two rounds, and sha256msg1 and sha256msg2 extend
// the schedule four words at a time.
__attribute__((target("sha,ssse3,sse4.1"))) void Sha256CompressOnProcessor(std::array<uint32_t, 8>& state,
                                                                         const uint8_t* block) {
    // Reverses the bytes within each 32-bit lane, as the message words are big-endian and the
    // lanes little-endian.
    const __m128i bigEndian = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    const __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[0]));
    const __m128i hgfe = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[4])), 0x1B);
    const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
    // Read from the highest lane down, the registers now hold a, b, e, f and c, d, g, h, the
    // layout sha256rnds2 expects.
    __m128i abef = _mm_alignr_epi8(cdab, hgfe, 8);
    __m128i cdgh = _mm_blend_epi16(hgfe, cdab, 0xF0);
    const __m128i abefBefore = abef, cdghBefore = cdgh;

    __m128i words[4];
    for (int i = 0; i < 4; ++i)
        words[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i)), bigEndian);
    // Step g does rounds 4g to 4g + 3 with words[g % 4]; words 4g + 4 on are made from the
    // four before them as soon as those exist, in the slot of the oldest.
    for (int g = 0; g < 16; ++g) {
        const __m128i current = words[g & 3];
        __m128i rounds = _mm_add_epi32(current, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kSha256Roots[4 * g])));
        // Two rounds turn the old ABEF into the new CDGH, so only the other half is computed. It
        // is written over `cdgh`, and the two variables trade roles until the second call below
        // trades them back.
        cdgh = _mm_sha256rnds2_epu32(cdgh, abef, rounds);
        // Step 3 makes words 16 to 19 and step 14 the last, 60 to 63. The slot already holds word
        // t-16 plus sigma0 of word t-15 from sha256msg1 two steps earlier; the next line adds word
        // t-7, and sha256msg2 adds sigma1 of word t-2.
        if (g >= 3 && g <= 14) {
            __m128i& next = words[(g + 1) & 3];
            next = _mm_add_epi32(next, _mm_alignr_epi8(current, words[(g - 1) & 3], 4));
            next = _mm_sha256msg2_epu32(next, current);
        }
        // sha256rnds2 reads its two words from the low lanes, so the upper pair moves down.
        rounds = _mm_shuffle_epi32(rounds, 0x0E);
        abef = _mm_sha256rnds2_epu32(abef, cdgh, rounds);
        // Must follow the schedule step above, which still reads this slot's unmodified words for
        // t-7. Step 12 prepares the last slot needed, the one step 14 completes.
        if (g >= 1 && g <= 12) words[(g - 1) & 3] = _mm_sha256msg1_epu32(words[(g - 1) & 3], current);
    }
    abef = _mm_add_epi32(abef, abefBefore);
    cdgh = _mm_add_epi32(cdgh, cdghBefore);

    // Undoes the lane order of the entry, so that `state` is again a to h in memory and either
    // compression function could continue from it.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), _mm_alignr_epi8(dchg, feba, 8));
}

bool ProcessorHasSha256() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    // Read out before the second query overwrites `c`. All three features are required because
    // Sha256CompressOnProcessor is compiled for all three; without one of them it could stop on an
    // illegal instruction.
    const bool ssse3 = (c & bit_SSSE3) != 0, sse41 = (c & bit_SSE4_1) != 0;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    return ssse3 && sse41 && (b & bit_SHA) != 0;
}
#endif

}  // namespace

bool Digest::Sha256RoundsAvailable(Sha256Rounds rounds) {
#if BRACKENFALL_SHA_INSTRUCTIONS
    // Queried at the first call and kept; the language makes this initialization thread-safe.
    static const bool processor = ProcessorHasSha256();  // a fact of the machine, not of a run
    return rounds == Sha256Rounds::Portable || processor;
#else
    return rounds == Sha256Rounds::Portable;
#endif
}

Bytes Digest::Sha256(ByteView data) {
    return Sha256(data, Sha256RoundsAvailable(Sha256Rounds::Processor) ? Sha256Rounds::Processor
                                                                       : Sha256Rounds::Portable);
}

Bytes Digest::Sha256(ByteView data, Sha256Rounds rounds) {
    std::array<uint32_t, 8> state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                     0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    void (*compress)(std::array<uint32_t, 8>&, const uint8_t*) = Sha256Compress;
#if BRACKENFALL_SHA_INSTRUCTIONS
    // Asking for Processor where it is unavailable falls back to the portable rounds instead of
    // failing.
    if (rounds == Sha256Rounds::Processor && Sha256RoundsAvailable(rounds)) compress = Sha256CompressOnProcessor;
#else
    (void)rounds;
#endif
    ForEachPaddedBlock(data, true, [&](const uint8_t* block) { compress(state, block); });
    Bytes digest(kSha256Size);
    // High byte of each word first: digest byte 5 is state[1] >> 16.
    for (size_t i = 0; i < kSha256Size; ++i) digest[i] = uint8_t(state[i / 4] >> (24 - 8 * (i % 4)));
    return digest;
}

Bytes Digest::Md5(ByteView data) {
    std::array<uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    ForEachPaddedBlock(data, false, [&](const uint8_t* block) { Md5Compress(state, block); });
    Bytes digest(kMd5Size);
    // Low byte first, the opposite of SHA-256: digest byte 5 is state[1] >> 8.
    for (size_t i = 0; i < kMd5Size; ++i) digest[i] = uint8_t(state[i / 4] >> (8 * (i % 4)));
    return digest;
}

}  // namespace engine
