#pragma once
// The system clipboard's text. With a window it is the desktop's clipboard; headless (no
// video subsystem) the process itself keeps the text for its life.

#include <string>

namespace engine {

class Clipboard {
public:
    /// Puts UTF-8 text on the clipboard.
    static void SetText(const std::string& text);
    /// The clipboard's text; empty when it holds none.
    static std::string GetText();
};

}  // namespace engine
