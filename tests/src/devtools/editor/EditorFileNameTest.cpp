// The files panel's names: bare file names inside the editor's folder, nothing else.

#include <gtest/gtest.h>

#include <string>

#include "src/devtools/editor/StageEditorPanel.h"

namespace {

using StageEditor::StageEditorPanel;

// The extension is added only where it is missing: "my-stage" becomes my-stage.json and
// "Area01.json" stays as it is. Two dots in a row are refused even inside a word, as in "a..b".
// Only the path is compared, so the folder need not exist.
TEST(EditorFileName, OnlyBareNamesStandForAFileInTheEditorsFolder) {
    const std::filesystem::path folder = "/data/StageEditor";
    struct Case {
        std::string name;
        const char* file;  // null: refused
    };
    const Case cases[] = {
        {"my-stage", "/data/StageEditor/my-stage.json"},
        {"Area01.json", "/data/StageEditor/Area01.json"},
        {"../escape", nullptr},
        {"..", nullptr},
        {".", nullptr},
        {"a..b", nullptr},
        {"sub/dir", nullptr},
        {"/tmp/x", nullptr},
        {"back\\slash", nullptr},
        {"", nullptr},
        {std::string("tab\tname"), nullptr},
        {std::string("new\nline"), nullptr},
    };
    for (const Case& c : cases) {
        // Fresh for each name, so the reason for an earlier refusal cannot pass for this one's.
        std::string problem;
        const auto file = StageEditorPanel::EditorFile(folder, c.name, &problem);
        if (c.file) {
            ASSERT_TRUE(file.has_value()) << c.name << ": " << problem;
            EXPECT_EQ(file->string(), c.file);
        } else {
            EXPECT_FALSE(file.has_value()) << c.name << " gave " << (file ? file->string() : "");
            EXPECT_FALSE(problem.empty()) << c.name;
        }
    }
}

}  // namespace
