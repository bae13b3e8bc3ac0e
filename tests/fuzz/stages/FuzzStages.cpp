// The stage design loader (StageDesignModel::LoadStagesFromJSON): a design document read into
// stage designs, their waves, chunks and cells, and the enemies they name.
//
// The game's models are made once from the built-in data (the enemies a design names are
// looked up there); then the resource folder is pointed at an empty one, so that the model
// each input gets starts without designs instead of loading the built-in document every time.

#include "engine/resources/Resources.h"
#include "src/battle/board/StageDesignModel.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzzsupport::GameModels models;
    static testsupport::TempFolder emptyResources;
    engine::Resources::SetRoot(emptyResources.Path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StageDesignModel model;
    auto designs = model.LoadStagesFromJSON(fuzzsupport::Text(data, size), "fuzz input");
    fuzzsupport::Promise(designs.size() == model.GetAllStages().size(), "every design read is stored under its id");
    for (const auto& design : designs) {
        fuzzsupport::Promise(design && model.GetStageDesignInfo(design->ID()) == design, "a design reads back by id");
        fuzzsupport::Promise(!design->Waves().empty(), "a design without waves is skipped");
        fuzzsupport::Promise(!design->WinConditions().empty() && !design->LoseConditions().empty(),
                             "a design has win and lose conditions");
    }
    return 0;
}
