/*
 * Reprints JSON character by character, carrying only the nesting depth, whether the position is
 * inside a string and the length of the current backslash run. Nothing is parsed, so broken text
 * still comes out, just oddly indented.
 */
#include "src/foundation/JsonHelper.h"

namespace {

void BreakLine(std::string& out, int indent) {
    out += '\n';
    for (int i = 0; i < indent; ++i) out += JsonHelper::INDENT_STRING;
}

}  // namespace

std::string JsonHelper::FormatJson(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    int indent = 0;
    bool inString = false;
    size_t backslashes = 0;  // the run of backslashes directly before the current character
    for (char c : text) {
        if (c == '"') {
            // An even run leaves the quote unescaped: after two backslashes it closes the string,
            // after one it belongs to the text.
            if (backslashes % 2 == 0) inString = !inString;
            out += c;
        } else if (inString) {
            out += c;
        } else if (c == '{' || c == '[') {
            out += c;
            BreakLine(out, ++indent);
        } else if (c == '}' || c == ']') {
            // Unbalanced text never indents below the left margin.
            indent = indent > 0 ? indent - 1 : 0;
            BreakLine(out, indent);
            out += c;
        } else if (c == ',') {
            out += c;
            BreakLine(out, indent);
        } else if (c == ':') {
            out += ": ";
        } else {
            out += c;
        }
        // Updated after the quote test, which needs the run before the current character.
        backslashes = c == '\\' ? backslashes + 1 : 0;
    }
    return out;
}
