#include "src/foundation/PlayerText.h"

#include "src/foundation/ZVText.h"

std::string PlayerText::Inert(std::string_view text) {
    std::string inert;
    inert.reserve(text.size());
    for (char c : text) {
        inert += c;
        if (c == '<') inert += kWordJoiner;
    }
    return inert;
}

void PlayerText::Show(ZVText& label, std::string_view text) {
    if (!label.skipLocalization) {
        // The id shown until now may read like the text: refreshed whatever it was.
        label.skipLocalization = true;
        label.cachedText.reset();
    }
    label.SetText(Inert(text));
}
