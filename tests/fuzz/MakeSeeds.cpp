// Writes the fuzz targets' seeds made from the game's own data into <folder>/<target>/: the
// built-in documents, each built-in stage as a document of its own, the saves the game writes
// (at a first start and after the replies of reply/corpus granted it items) at each layer the
// save target reads, gzip, zlib, raw deflate and Base64 forms of documents and saves, and the
// index the build made of the stage documents.
// Usage: fuzz_seeds <folder>. Exit status 1 when a seed could not be made.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Gzip.h"
#include "engine/resources/Resources.h"
#include "src/foundation/CryptoController.h"
#include "src/model/InventoryResponseHandler.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTargets[] = {"json",   "save",  "csv",    "stages", "stageindex", "reply",
                                    "guild",  "chat",  "gzip",   "base64", "movra",      "tournament", "battle_pass"};
// Inflates far past the small cap of the gzip target, and quickly.
constexpr size_t kZerosSize = 64 * 1024;

class SeedWriter {
public:
    explicit SeedWriter(fs::path folder) : folder_(std::move(folder)) {
        for (const char* target : kTargets) fs::create_directories(folder_ / target);
    }

    void Write(const char* target, const std::string& name, engine::ByteView bytes) {
        std::ofstream out(folder_ / target / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) Fail("cannot write " + (folder_ / target / name).string());
    }
    void Write(const char* target, const std::string& name, std::string_view text) {
        Write(target, name, engine::AsBytes(text));
    }
    void Fail(const std::string& why) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", why.c_str());
        failed_ = true;
    }
    bool Failed() const { return failed_; }

private:
    fs::path folder_;
    bool failed_ = false;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Adler32(engine::ByteView bytes) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// The gzip form of `bytes`, and the zlib and raw deflate forms cut from it (the gzip header
// that Compress writes is the 10 bytes without options; the trailer is 8 bytes).
void WriteCompressed(SeedWriter& seeds, const std::string& name, engine::ByteView bytes) {
    auto gzip = engine::Gzip::Compress(bytes);
    if (!gzip || gzip.Value().size() < 18) return seeds.Fail("cannot compress " + name);
    const engine::Bytes& packed = gzip.Value();
    engine::Bytes raw(packed.begin() + 10, packed.end() - 8);
    engine::Bytes zlib = {0x78, 0x9c};
    zlib.insert(zlib.end(), raw.begin(), raw.end());
    for (int shift = 24; shift >= 0; shift -= 8) zlib.push_back(uint8_t(Adler32(bytes) >> shift));
    seeds.Write("gzip", name + ".gz", packed);
    seeds.Write("gzip", name + ".zlib", zlib);
    seeds.Write("gzip", name + ".deflate", raw);
}

void WriteDocuments(SeedWriter& seeds) {
    const fs::path documents = engine::Resources::Root() / "Documents";
    for (const auto& entry : fs::recursive_directory_iterator(documents)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        const std::string text = ReadFile(entry.path());
        const bool csv = entry.path().extension() == ".csv";
        seeds.Write(csv ? "csv" : "json", name, text);
        if (text.size() < 4096) {
            WriteCompressed(seeds, name, engine::AsBytes(text));
            seeds.Write("base64", name + ".b64", engine::Base64::Encode(engine::AsBytes(text)));
        }
        if (name == "Stages.json" || entry.path().parent_path().filename() == "AdditionalStages") {
            auto stages = engine::Value::FromJson(text);
            if (!stages || !stages.Value().IsDictionary()) return seeds.Fail("cannot read " + name);
            for (const auto& [id, stage] : stages.Value().AsDictionary())
                seeds.Write("stages", id + ".json", engine::ToJson(engine::Value(engine::Dictionary{{id, stage}})));
        }
    }
    WriteCompressed(seeds, "zeros", engine::Bytes(kZerosSize, 0));
    // The index the build made of the stages, read against the target's own small document.
    if (auto index = engine::Resources::LoadBytes("DocumentIndex/Stages")) seeds.Write("stageindex", "Stages.bytes", *index);
    else seeds.Fail("the build made no index of the stages (DocumentIndex/Stages)");
}

// The three layers of each category's save as the save target reads them: the first byte
// picks the layer and the category.
void WriteSaves(SeedWriter& seeds, const std::string& stage) {
    for (SaveCategory category : {SaveCategory::ISavableGame, SaveCategory::ISavableSettings}) {
        auto file = SaveFile::Create(category);
        file->Save();
        const std::string outer = file->ToJson();
        auto stored = file->ToBytes();
        if (!stored) return seeds.Fail("cannot encipher a save: " + stored.Error());
        const char first = char(3 * int(category));
        const std::string name = stage + "-" + *EnumTableOf<SaveCategory>().NameOf(int(category));
        seeds.Write("save", name + ".file", std::string(1, first) + engine::ToString(stored.Value()));
        seeds.Write("save", name + ".outer", std::string(1, char(first + 1)) + outer);
        seeds.Write("save", name + ".sections", std::string(1, char(first + 2)) + file->saveString);
        seeds.Write("base64", name + ".b64", engine::Base64::Encode(stored.Value()));
        WriteCompressed(seeds, name, engine::AsBytes(outer));
    }
}

// Each reply of the hand-made corpus applied to the models, which then have progress to save.
void ApplyReplies(SeedWriter& seeds) {
    for (const auto& entry : fs::directory_iterator(fs::path(FUZZ_DIR) / "reply" / "corpus")) {
        auto reply = engine::Value::FromJson(ReadFile(entry.path()));
        if (!reply) return seeds.Fail("cannot read " + entry.path().string() + ": " + reply.Error());
        if (reply.Value().IsDictionary())
            (void)InventoryResponseHandler::instance()->ProcessAndGetAllRewards(reply.Value().AsDictionary());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    SeedWriter seeds(argv[1]);
    WriteDocuments(seeds);
    fuzzsupport::GameModels models;
    WriteSaves(seeds, "first-start");
    ApplyReplies(seeds);
    WriteSaves(seeds, "rewarded");
    return seeds.Failed() ? 1 : 0;
}
