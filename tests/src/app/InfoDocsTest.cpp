/*
 * Checks the table reader in three stages: text split into rows and columns, single cells
 * converted to typed values, and whole documents found by name under a resource root. The first
 * two stages work on strings written in the tests, while the last points the resources at a
 * fixture folder and puts the old root back. Rows are counted from zero without the header, and a
 * column is found through the header's names. A cell that cannot be read yields the caller's
 * default, and the tests pin down which of those failures are logged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "src/foundation/InfoDocs.h"
#include "tests/support/LogCapture.h"

using testsupport::LogCapture;

namespace {

// The values are written out because a cell may hold the member's number instead of its name: "1"
// reads as Rainy.
ZV_ENUM(Weather, int, Sunny = 0, Rainy = 1)

using Rows = std::vector<std::vector<std::string>>;

// ---------------------------------------------------------------------------------------
// Table parsing

TEST(InfoDocParseTest, QuotedCellsKeepCommasQuotesAndLineBreaks) {
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
    };
    // In the first case the cell "x, ""y""" loses its outer quotes, keeps its comma and turns each
    // doubled quote into one, giving x, "y". A quote has this meaning only as the first character
    // of a cell: in x"y,z"w it is plain text and the comma still separates. A quoted cell that is
    // never closed takes in the rest of the text and keeps its opening quote.
    const Case cases[] = {
        {"quoted comma and doubled quote", "a,b\n1,\"x, \"\"y\"\"\"", {{"1", "x, \"y\""}}},
        {"line feed inside quotes", "a\n\"x\ny\"\n2", {{"x\ny"}, {"2"}}},
        {"CR LF inside quotes", "a\r\n\"x\r\ny\"\r\n", {{"x\r\ny"}}},
        {"quote opened mid-cell", "a,b\nx\"y,z\"w,2", {{"x\"y,z\"w", "2"}}},
        {"quoted empty cell", "a,b\n\"\",2", {{"", "2"}}},
        {"trailing comma adds an empty cell", "a,b\n1,2,", {{"1", "2", ""}}},
        {"empty cells between commas", "a,b,c\n,,\n", {{"", "", ""}}},
        {"empty line is a row of one empty cell", "a\n1\n\n2", {{"1"}, {""}, {"2"}}},
        {"trailing line break adds no row", "a\n1\n", {{"1"}}},
        {"rows may differ in length", "a,b,c\n1\n1,2,3,4", {{"1"}, {"1", "2", "3", "4"}}},
        {"header only", "a,b\n", {}},
        {"a quote left open runs to the end", "a,b\n1,\"x,y\n2", {{"1", "\"x,y\n2"}}},
    };
    // The expected rows leave the header out, so a text with nothing but a header gives an empty
    // list.
    for (const auto& c : cases) EXPECT_EQ(InfoDocs::ParseInfoDoc(c.text).allRowData, c.rows) << c.name;
}

TEST(InfoDocParseTest, LineEndingsOfEveryKindEndARowAlike) {
    // CR LF has to count as one break. Taken as two, it would put a row with one empty cell
    // between the rows, as an empty line does.
    const Rows expected = {{"1", "2"}, {"3", "4"}};
    for (const char* text : {"a,b\n1,2\n3,4\n", "a,b\r\n1,2\r\n3,4\r\n", "a,b\r1,2\r3,4\r", "a,b\r\n1,2\n3,4"}) {
        InfoDoc doc = InfoDocs::ParseInfoDoc(text);
        EXPECT_EQ(doc.allRowData, expected) << testing::PrintToString(std::string(text));
        EXPECT_EQ(doc.allColumnIDs.size(), 2u);
    }
}

TEST(InfoDocParseTest, TheHeaderNamesColumnsAndARepeatedNameKeepsItsLastIndex) {
    InfoDoc doc = InfoDocs::ParseInfoDoc("Id,Value,Id\nx,1,y\n");
    // "Id" stands at 0 and at 2 and the later index wins, so the lookup by name gives "y". The "x"
    // in the first column can then be reached only through the row itself. Names are compared with
    // their case.
    EXPECT_EQ(doc.allColumnIDs, (InfoDoc::ColumnMap{{"Id", 2}, {"Value", 1}}));
    EXPECT_EQ(doc.GetCellString(0, "Id"), "y");
    EXPECT_TRUE(doc.ContainsColumn("Value"));
    EXPECT_FALSE(doc.ContainsColumn("value"));

    // An empty text gives neither a row nor a column, unlike an empty line below a header, which
    // is a row.
    InfoDoc empty = InfoDocs::ParseInfoDoc("");
    EXPECT_EQ(empty.GetRowCount(), 0);
    EXPECT_TRUE(empty.allColumnIDs.empty());
}

// ---------------------------------------------------------------------------------------
// Cell readers

class InfoDocCellTest : public testing::Test {
protected:
    // The rows are made to fail in different ways: knight has an Amount that is no integer, an
    // empty Speed and its Kind as a number, and mage stops after the first cell.
    InfoDoc doc = InfoDocs::ParseInfoDoc("Id,Amount,Speed,Kind,Enabled\narcher,7,1.5,Rainy,TRUE\nknight,1.5,,1,false\nmage\n");
};

TEST_F(InfoDocCellTest, MissingRowsColumnsAndCellsReadAsEmptyText) {
    EXPECT_EQ(doc.GetRowCount(), 3);
    EXPECT_EQ(doc.GetCellString(0, "Kind"), "Rainy");
    EXPECT_EQ(doc.GetCellString(2, "Amount"), "");  // the row is shorter than the header
    EXPECT_EQ(doc.GetCellString(0, "Missing"), "");
    EXPECT_EQ(doc.GetCellString(3, "Id"), "");
    EXPECT_EQ(doc.GetCellString(-1, "Id"), "");
    // The text reader hides a bad row behind an empty string, but GetRow answers with a null
    // pointer, so its callers have to check before they dereference.
    EXPECT_EQ(doc.GetRow(-1), nullptr);
    EXPECT_EQ(doc.GetRow(3), nullptr);
    ASSERT_NE(doc.GetRow(2), nullptr);
    // A short row stays short: it is not filled up to the five columns of the header.
    EXPECT_EQ(*doc.GetRow(2), std::vector<std::string>{"mage"});
}

TEST_F(InfoDocCellTest, CellsConvertWithTheInvariantCulture) {
    LogCapture log;
    int amount = 0;
    // This form reports success and writes through the reference. The others below return the
    // value itself, or the default.
    EXPECT_TRUE(doc.TryGetCell<int>(0, "Amount", amount, -1));
    EXPECT_EQ(amount, 7);
    EXPECT_FLOAT_EQ(doc.TryGetCell<float>(0, "Speed", 0.0f), 1.5f);
    EXPECT_EQ(doc.TryGetCell<Weather>(0, "Kind", Weather::Sunny), Weather::Rainy);
    EXPECT_EQ(doc.TryGetCell<Weather>(1, "Kind", Weather::Sunny), Weather::Rainy);  // by number
    EXPECT_TRUE(doc.TryGetCell<bool>(0, "Enabled", false));
    // The default is the opposite of what the cell says, so a read that failed and fell back could
    // not pass.
    EXPECT_FALSE(doc.TryGetCell<bool>(1, "Enabled", true));
    EXPECT_EQ(doc.TryGetCell<std::string>(1, "Id", std::string("none")), "knight");
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(InfoDocCellTest, AnEmptyCellIsASilentFailure) {
    LogCapture log;
    float speed = 0;
    // The cell is there but empty, which counts as a failure and still writes the default into the
    // variable. A cell the row does not have at all is logged, as the next test shows.
    EXPECT_FALSE(doc.TryGetCell<float>(1, "Speed", speed, 9.0f));
    EXPECT_EQ(speed, 9.0f);
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(InfoDocCellTest, ACellThatCannotBeReadLogsColumnAndRowThenWhyAndKeepsTheDefault) {
    struct Case {
        int row;
        const char* column;
        const char* firstLine;
    };
    // The first line is the column name with the row index right behind it, so "Amount" in row 1
    // gives "Amount1".
    const Case cases[] = {
        {1, "Amount", "Amount1"},  // "1.5" is not an integer
        {0, "Missing", "Missing0"},
        {2, "Amount", "Amount2"},  // the row has no such cell
        {5, "Id", "Id5"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the count of two errors from adding up over the loop.
        LogCapture log;
        int value = 0;
        EXPECT_FALSE(doc.TryGetCell<int>(c.row, c.column, value, 42));
        EXPECT_EQ(value, 42);
        auto errors = log.OfLevel(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 2u) << c.firstLine;
        EXPECT_EQ(errors[0].text, c.firstLine);
        EXPECT_FALSE(errors[1].text.empty());
    }
    LogCapture log;
    EXPECT_EQ(doc.TryGetCell<Weather>(1, "Id", Weather::Sunny), Weather::Sunny);  // "knight" is no member
    EXPECT_EQ(log.OfLevel(engine::LogLevel::Error).size(), 2u);
}

// ---------------------------------------------------------------------------------------
// Documents

class InfoDocsFileTest : public testing::Test {
protected:
    InfoDocsFileTest() { engine::Resources::SetRoot(std::string(TEST_FIXTURE_DIR) + "/InfoDocsFixture"); }
    ~InfoDocsFileTest() override { engine::Resources::SetRoot(previousRoot_); }

private:
    // Initialised before the constructor's body runs, so it takes the root as it was before the
    // body replaces it.
    std::filesystem::path previousRoot_ = engine::Resources::Root();
};

TEST_F(InfoDocsFileTest, DocumentsAreFoundByNameWithoutDirectoryOrExtension) {
    const std::string sample = "{\"Name\": \"sample\"}\n";
    EXPECT_EQ(InfoDocs::LoadAsText("Sample"), sample);
    EXPECT_EQ(InfoDocs::LoadAsText("Sample.json"), sample);
    // Only the last part of the path counts. The folders named here need not exist.
    EXPECT_EQ(InfoDocs::LoadAsText("Any/Folder/Sample.json"), sample);
    // The form with two arguments is the way into a subfolder, since a folder within the name
    // itself is dropped.
    EXPECT_EQ(InfoDocs::LoadAsText("Documents/Nested/", "Deep.json"), "{\"Name\": \"nested\"}\n");
}

TEST_F(InfoDocsFileTest, AMissingDocumentIsEmptyAndNamesCannotLeaveTheFolder) {
    LogCapture log;
    EXPECT_EQ(InfoDocs::LoadAsText("NoSuchDocument"), "");
    EXPECT_EQ(InfoDocs::LoadAsText(""), "");
    // Dropping the directory turns this into a search for Outside.json within Documents, where
    // there is none.
    EXPECT_EQ(InfoDocs::LoadAsText("../Outside.json"), "");  // exists beside Documents/, not in it
    EXPECT_EQ(InfoDocs::LoadAsText("Nested/Deep"), "");     // the directory part is dropped
    EXPECT_EQ(InfoDocs::GetInfoDoc("NoSuchDocument").GetRowCount(), 0);
    // A missing document is silent for texts and tables alike, so a caller can tell only by the
    // empty result.
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(InfoDocsFileTest, ATableDocumentIsParsedWithItsHeader) {
    InfoDoc doc = InfoDocs::GetInfoDoc("Units.csv");
    // Has to hold before the last check, which dereferences row 2.
    ASSERT_EQ(doc.GetRowCount(), 3);
    EXPECT_EQ(doc.GetCellString(0, "Note"), "Shoots, far");
    EXPECT_EQ(doc.TryGetCell<int>(0, "Amount", 0), 7);
    EXPECT_EQ(doc.GetCellString(2, "Speed"), "2.5");
    EXPECT_EQ(doc.GetRow(2)->size(), 6u);
}

}  // namespace
