// What a player reads of an effect: the description the buff lists and the information panels
// show, of every effect class the game registers, is a text of the shipped documents, never a
// raw id such as "EFFECT_DESC_DamageOverTime".
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Value.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "src/battle/effects/Effect.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

engine::Dictionary Document(const std::string& name) {
    std::ifstream file(engine::Resources::Root() / "Documents" / name, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto parsed = engine::Value::FromJson(text);
    EXPECT_TRUE(parsed && parsed.Value().IsDictionary()) << name;
    return parsed && parsed.Value().IsDictionary() ? parsed.Value().AsDictionary() : engine::Dictionary{};
}

/// A game run on a data folder of the test's own.
class EffectTexts : public testing::Test {
protected:
    EffectTexts() { engine::DataFolder::SetPath(folder.Path()); }
    ~EffectTexts() override { engine::DataFolder::SetPath({}); }
    testsupport::TempFolder folder;
};

/// The ids of the effects' texts left in `text`, as a player would see them.
bool HoldsRawId(const std::string& text) {
    return text.find("EFFECT_DESC_") != std::string::npos || text.find("EFFECT_NAME_") != std::string::npos;
}

TEST_F(EffectTexts, EveryRegisteredEffectDescribesItselfInWordsNotIds) {
    testsupport::GameRun run;
    run.engine.Step();
    run.engine.Step();
    const auto& classes = engine::ClassRegistry<EffectClass>::Instance();
    ASSERT_FALSE(classes.Names().empty());
    std::vector<std::string> raw;
    for (const std::string& name : classes.Names()) {
        engine::GameObject* host = engine::GameObject::Create("EffectTextHost");
        const Effect* effect = classes.Create(name)->AddTo(*host);
        ASSERT_NE(effect, nullptr) << name;
        if (const std::string text = effect->GetDescriptionString(); HoldsRawId(text)) raw.push_back(name + ": " + text);
        engine::Destroy(host);
    }
    EXPECT_TRUE(raw.empty()) << [&] {
        std::string list;
        for (const std::string& line : raw) list += "\n  " + line;
        return "effects showing an id in place of a text:" + list;
    }();
}

TEST_F(EffectTexts, EveryEffectTextOfTheEnglishDocumentIsInEveryShippedLanguage) {
    testsupport::GameRun run;
    const engine::Dictionary english = Document("LocalizationInfo_English.json");
    const engine::Dictionary french = Document("LocalizationInfo_French.json");
    for (const auto& [id, text] : english)
        if (id.starts_with("EFFECT_")) {
            EXPECT_TRUE(french.Contains(id)) << id << " has no French text";
        }
}

}  // namespace
