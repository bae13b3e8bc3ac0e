// The stage documents' index (MemberIndex::Read), which a start reads from the resource folder.
// The fuzzer's bytes are read as an index of a small stage document twice: as they are, and
// with the document's size and checksum and the index's own checksum made to fit, so that the
// members behind them are reached. An index read is answered with members whose texts lie in
// the document, or refused.

#include <array>

#include "engine/data/MemberIndex.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr std::string_view kDocument = R"({"A": {"Waves": {"W": {}}}, "B": {"Waves": {}}, "C": [1, 2]})";
// The header's bytes that name the document: its size (8) and CRC-32 (4), after magic and version.
constexpr size_t kDocumentFieldsAt = 8, kDocumentFieldsSize = 12, kHeaderSize = 24;

uint32_t Crc32(engine::ByteView bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void CheckRead(engine::ByteView index) {
    auto read = engine::MemberIndex::Read(index, kDocument);
    if (!read) {
        fuzzsupport::Promise(!read.Error().empty(), "a refused index says why");
        return;
    }
    for (const engine::IndexedMember& member : read.Value())
        fuzzsupport::Promise(member.text.data() >= kDocument.data() &&
                                 member.text.data() + member.text.size() <= kDocument.data() + kDocument.size(),
                             "a member's text lies in the document");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::ByteView input = fuzzsupport::Bytes(data, size);
    CheckRead(input);
    if (size < kHeaderSize) return 0;
    engine::Bytes fitted(input.begin(), input.end());
    const engine::Bytes reference = engine::MemberIndex::Write(kDocument, {});
    std::copy_n(reference.begin() + kDocumentFieldsAt, kDocumentFieldsSize, fitted.begin() + kDocumentFieldsAt);
    const uint32_t crc = Crc32(fitted);
    for (int i = 0; i < 4; ++i) fitted.push_back(uint8_t(crc >> (8 * i)));
    CheckRead(fitted);
    return 0;
}
