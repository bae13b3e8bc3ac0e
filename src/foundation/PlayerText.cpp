/*
 * Breaks up markup in player text by adding a joiner after '<', and strips joiners to get the text
 * back.
 */
#include "src/foundation/PlayerText.h"

#include "src/foundation/ZVText.h"

std::string PlayerText::Inert(std::string_view text) {
    std::string inert;
    inert.reserve(text.size());
    for (char c : text) {
        inert += c;
        // "<b>" grows from 3 bytes to 6, since the joiner takes three in UTF-8.
        if (c == '<') inert += kWordJoiner;
    }
    return inert;
}

std::string PlayerText::Written(std::string_view inert) {
    std::string written;
    written.reserve(inert.size());
    for (size_t at = 0; at < inert.size();) {
        // Near the end substr gives a shorter piece, which fails the comparison.
        if (inert.substr(at, kWordJoiner.size()) == kWordJoiner) {
            at += kWordJoiner.size();
            continue;
        }
        written += inert[at++];
    }
    return written;
}

void PlayerText::Show(ZVText& label, std::string_view text) {
    if (!label.skipLocalization) {
        // The id shown until now may read like the text: refreshed whatever it was.
        label.skipLocalization = true;
        label.cachedText.reset();
    }
    label.SetText(Inert(text));
}
