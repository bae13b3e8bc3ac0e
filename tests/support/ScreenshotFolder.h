#pragma once
// Test helper: where a test saves a screenshot for a person to look at. It is a folder of its
// own under the system temp folder ("brackenfall-test-screenshots"), kept after the run so the
// pictures can be seen, and never the working folder, which a test program leaves as it found.

#include <filesystem>
#include <string>

namespace testsupport {

/// The path of the screenshot `fileName` (with its extension); its folder is created.
inline std::filesystem::path ScreenshotPath(const std::string& fileName) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "brackenfall-test-screenshots";
    std::error_code ignored;  // a folder that cannot be made shows as the save's own error
    std::filesystem::create_directories(folder, ignored);
    return folder / fileName;
}

}  // namespace testsupport
