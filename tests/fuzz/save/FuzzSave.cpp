// The save file reader, each layer of it, up to the models' loading: SaveFile::FromBytes
// (deciphering, the outer JSON, the hash check) and SaveFile::Load (the sections handed to
// every live member model of the game, as start-up makes them).
//
// Input: one byte that picks the layer and the category, then the bytes of that layer.
//  - the file as stored: deciphered, read and checked, and loaded when it passes;
//  - the outer JSON text: enciphered here, so that the fuzzer reaches the reading past the cipher;
//  - the saveString: the sections, handed to the models as a file that passed its checks does.
// A file that loads hands every member its state; after one that did not, the members are
// loaded empty again, as start-up does, so no input inherits what an earlier one left.

#include "src/app/SaveFile.h"
#include "src/foundation/CryptoController.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

enum class Layer { StoredFile, OuterJson, SaveString };

// Hands the members their sections; when that fails, their empty ones.
void Load(SaveFile& file, SaveCategory category) {
    if (!file.Load()) fuzzsupport::GameModels::Reset(category);
}

void LoadFile(engine::ByteView bytes, SaveCategory category) {
    auto file = SaveFile::FromBytes(bytes, category);
    if (!file) {
        fuzzsupport::Promise(!file.Error().empty(), "a file that did not load says why");
        return;
    }
    if (file.Value()) Load(*file.Value(), category);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzzsupport::GameModels models;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto layer = Layer(data[0] % 3);
    const SaveCategory category = (data[0] / 3) % 2 == 0 ? SaveCategory::ISavableGame : SaveCategory::ISavableSettings;
    const std::string_view rest = fuzzsupport::Text(data + 1, size - 1);
    switch (layer) {
        case Layer::StoredFile: LoadFile(engine::AsBytes(rest), category); break;
        case Layer::OuterJson: {
            auto bytes = CryptoController::EncryptToBytes(rest);
            fuzzsupport::Promise(bytes.Ok(), "any text enciphers");
            LoadFile(bytes.Value(), category);
            break;
        }
        case Layer::SaveString: {
            auto file = SaveFile::Create(category);
            file->saveString = std::string(rest);
            Load(*file, category);
            break;
        }
    }
    return 0;
}
