#pragma once
// The game's access to the system clipboard (account ids, debug texts).

#include <string>

class EditorBoard {
public:
    /// Puts the text on the system clipboard.
    static void SetText(const std::string& str);
    /// The clipboard's text; empty when it holds none.
    static std::string GetText();
};
