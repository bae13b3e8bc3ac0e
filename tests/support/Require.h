#pragma once
// A fixture's accessor that must hand back a part the test needs: when the part is missing, the
// test fails with the reason (GoogleTest reports the exception) and the rest of the program runs on.

#include <stdexcept>
#include <string>

namespace testsupport {

template <class T>
T& Require(T* part, const std::string& missing) {
    if (!part) throw std::runtime_error(missing);
    return *part;
}

}  // namespace testsupport
