#pragma once
// An indenting printer of compact JSON text, for reading documents and save texts by eye.

#include <string>
#include <string_view>

class JsonHelper {
public:
    static constexpr std::string_view INDENT_STRING = "    ";

    /// Breaks lines after "{", "[" and "," and before "}" and "]", indents by nesting and puts
    /// a blank after ":", all outside strings; everything else is copied as it is. The text is
    /// not validated. One pass, O(n).
    static std::string FormatJson(std::string_view text);
};
