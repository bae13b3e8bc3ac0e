// stageindex SOURCE_ROOT OUTPUT_ROOT DOCUMENT...: writes the index of each stage document
// (a resource path such as "Documents/Stages", read as SOURCE_ROOT/<path>.json) to
// OUTPUT_ROOT/<its index path>.bytes, so that a start skips checking the designs whole.
//
// A document that does not check gets no index (an old one is removed) and a warning: the
// game then reads the document itself and reports what is wrong with it, as it would without
// an index. Exits 1 only when an index cannot be written.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/data/MemberIndex.h"
#include "src/battle/board/StageDocumentIndex.h"

namespace {

bool WriteIndex(const std::filesystem::path& sourceRoot, const std::filesystem::path& outputRoot,
                const std::string& document) {
    const std::filesystem::path source = sourceRoot / (document + ".json");
    const std::filesystem::path output =
        outputRoot / (StageDocumentIndex::IndexPath(document) + std::string(StageDocumentIndex::IndexExtension));
    std::error_code ignored;
    std::filesystem::remove(output, ignored);

    std::ifstream in(source, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "stageindex: warning: cannot read %s; it gets no index\n", source.c_str());
        return true;
    }
    auto entries = StageDocumentIndex::Scan(text);
    if (!entries) {
        std::fprintf(stderr, "stageindex: warning: %s gets no index: %s\n", source.c_str(), entries.Error().c_str());
        return true;
    }
    const engine::Bytes index = engine::MemberIndex::Write(text, entries.Value());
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
        std::fprintf(stderr, "usage: stageindex SOURCE_ROOT OUTPUT_ROOT DOCUMENT...\n");
        return 64;
    }
    bool written = true;
    for (int i = 3; i < argc; ++i) written = WriteIndex(argv[1], argv[2], argv[i]) && written;
    return written ? 0 : 1;
}
