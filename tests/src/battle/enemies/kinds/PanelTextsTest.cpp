// The info panel's rows of every enemy kind of the data set read as text: each localization
// id an ability or a kind asks for (the row's text, the effect and enemy names put into it)
// has its words, and every number slot of a text is filled.

#include <cctype>
#include <string>

#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/AbilityDisplayInfo.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/model/EnemyModel.h"
#include "tests/src/battle/enemies/kinds/KindFixture.h"

namespace enemytest {
namespace {

/// Whether `text` still holds a slot such as "{0}": its text asks for more numbers than given.
bool HasUnfilledSlot(const std::string& text) {
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        size_t digit = open + 1;
        while (digit < text.size() && std::isdigit(static_cast<unsigned char>(text[digit]))) ++digit;
        if (digit > open + 1 && digit < text.size() && text[digit] == '}') return true;
    }
    return false;
}

TEST_F(KindTest, PanelTextsEveryKindsRowsAreWordsWithTheirNumbersFilledIn) {
    // The texts the game reads once the save has chosen its language.
    LocalizationModel::currentLanguage() = Language::English;
    LocalizationModel::Init();
    int rows = 0;
    for (const auto& [id, info] : EnemyModel::instance()->AllEnemyBaseInfo()) {
        SCOPED_TRACE(id);
        EnemyScript* enemy = Create(id, 2, 4);
        ASSERT_NE(enemy, nullptr);
        for (const AbilityDisplayInfo& row : enemy->GetAllAbilityDisplayInfos()) {
            ++rows;
            // An id shown as itself has no words behind it.
            for (const char* id : {"ENEMY_ABILITY_INFO_", "EFFECT_NAME_", "ENEMY_NAME_"})
                EXPECT_EQ(row.Description.find(id), std::string::npos) << row.Description;
            EXPECT_FALSE(HasUnfilledSlot(row.Description)) << row.Description;
            EXPECT_FALSE(row.Description.empty()) << row.InfoIcon;
        }
        Remove(enemy);
    }
    EXPECT_GT(rows, 0);
}

}  // namespace
}  // namespace enemytest
