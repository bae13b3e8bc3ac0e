// stageindex SOURCE_ROOT OUTPUT_ROOT [[--stages|--skills|--text-table] DOCUMENT...]...:
// writes the index of each document (a resource path such as "Documents/Stages", read as
// SOURCE_ROOT/<path>.json) to OUTPUT_ROOT/<its index path>.bytes, so that a start skips checking
// it whole. The documents after --stages (the default) are stage documents, after --skills
// skill documents (SkillDocumentIndex); documents of texts after --text-table get a table to
// look each text up by its id (engine::MemberTable) in <its index path>.table instead.
//
// A document that does not check gets no index (an old one is removed) and a warning: the
// game then reads the document itself and reports what is wrong with it, as it would without
// an index. Exits 1 only when an index cannot be written.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/Value.h"
#include "engine/data/MemberIndex.h"
#include "engine/data/MemberTable.h"
#include "src/battle/board/StageDocumentIndex.h"
#include "src/model/SkillDocumentIndex.h"

namespace {

using Scanner = engine::Result<std::vector<engine::IndexedMember>> (*)(std::string_view document);
// The bytes of a document's index from its members.
using Writer = engine::Result<engine::Bytes> (*)(std::string_view document,
                                                 const std::vector<engine::IndexedMember>& members);

engine::Result<engine::Bytes> WriteMemberIndex(std::string_view document,
                                               const std::vector<engine::IndexedMember>& members) {
    return engine::MemberIndex::Write(document, members);
}

// How one kind of document is indexed.
struct Kind {
    Scanner scan;
    Writer write;
    std::string_view extension;
};

// The members of a document read whole (a language's texts), in document order, repeats kept.
engine::Result<std::vector<engine::IndexedMember>> EveryMember(std::string_view document) {
    auto members = engine::Value::MembersOfJson(document);
    if (!members) return engine::Result<std::vector<engine::IndexedMember>>::Fail(members.Error());
    std::vector<engine::IndexedMember> indexed;
    indexed.reserve(members.Value().size());
    for (engine::Value::JsonMember& member : members.Value()) indexed.push_back({std::move(member.key), member.text, 0});
    return indexed;
}

bool WriteIndex(const std::filesystem::path& source, const std::filesystem::path& output, const Kind& kind) {
    std::error_code ignored;
    std::filesystem::remove(output, ignored);

    std::ifstream in(source, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "stageindex: warning: cannot read %s; it gets no index\n", source.c_str());
        return true;
    }
    auto entries = kind.scan(text);
    auto written = entries ? kind.write(text, entries.Value()) : engine::Result<engine::Bytes>::Fail(entries.Error());
    if (!written) {
        std::fprintf(stderr, "stageindex: warning: %s gets no index: %s\n", source.c_str(), written.Error().c_str());
        return true;
    }
    const engine::Bytes& index = written.Value();
    std::filesystem::create_directories(output.parent_path(), ignored);
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(index.data()), std::streamsize(index.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "stageindex: cannot write %s\n", output.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: stageindex SOURCE_ROOT OUTPUT_ROOT [[--stages|--skills|--text-table] "
                     "DOCUMENT...]...\n");
        return 64;
    }
    const std::filesystem::path sourceRoot = argv[1], outputRoot = argv[2];
    bool written = true;
    const std::pair<std::string_view, Kind> kinds[] = {
        {"--stages", {&StageDocumentIndex::Scan, &WriteMemberIndex, StageDocumentIndex::IndexExtension}},
        {"--skills", {&SkillDocumentIndex::Scan, &WriteMemberIndex, StageDocumentIndex::IndexExtension}},
        {"--text-table", {&EveryMember, &engine::MemberTable::Write, ".table"}},
    };
    const Kind* kind = &kinds[0].second;
    for (int i = 3; i < argc; ++i) {
        const std::string document = argv[i];
        auto named = std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) { return k.first == document; });
        if (named != std::end(kinds)) {
            kind = &named->second;
            continue;
        }
        const std::filesystem::path output =
            outputRoot / (StageDocumentIndex::IndexPath(document) + std::string(kind->extension));
        written = WriteIndex(sourceRoot / (document + ".json"), output, *kind) && written;
    }
    return written ? 0 : 1;
}
