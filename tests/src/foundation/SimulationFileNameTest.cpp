// A simulation's results file takes a bare file name only: nothing that reaches another folder,
// and nothing that would split the one-line message quoting it.
#include <gtest/gtest.h>

#include <string_view>

#include "src/foundation/SimulationFileName.h"

namespace {

TEST(SimulationFileName, OnlyABareFileNameNamesTheResults) {
    for (const char* good : {"simulation", "SimResults-20240102T030405", "a..b", "results.v2"})
        EXPECT_FALSE(SimulationFile::NameProblem(good)) << good;
    for (const char* bad : {"", ".", "..", "../up", "a/b", "/tmp/x", "a\\b", "dir/", "two\nlines", "tab\there", "bell\a",
                            "del\x7F"})
        EXPECT_TRUE(SimulationFile::NameProblem(bad)) << bad;
    // The name is quoted in a one-line message, so a control character is named, not echoed.
    EXPECT_EQ(SimulationFile::NameProblem("two\nlines"), "the name holds the control character 0x0A");
    EXPECT_TRUE(SimulationFile::NameProblem(std::string_view("nul\0byte", 8)));
}

}  // namespace
