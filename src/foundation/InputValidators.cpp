/*
 * Filters typed text one character at a time by comparing its code point with fixed ranges and
 * lists. Both validators ignore the text so far and the position, and return the added character
 * unchanged or 0.
 */
#include "src/foundation/InputValidators.h"

#include <iterator>

namespace ZVTool {

namespace {

struct Range {
    // Both ends belong to the range.
    char32_t first, last;
};

// The letter blocks, without the symbols that sit inside them (× and ÷).
constexpr Range kLetterRanges[] = {
    {U'A', U'Z'},       {U'a', U'z'},       {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x024F},
    {0x0370, 0x03FF},   {0x0400, 0x04FF},   {0x1E00, 0x1EFF}, {0x3040, 0x309F}, {0x30A0, 0x30FF},
    {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xAC00, 0xD7A3},
};

// A linear scan, so the ranges need no particular order.
bool InRanges(char32_t c, const Range* begin, const Range* end) {
    for (const Range* range = begin; range != end; ++range)
        if (c >= range->first && c <= range->last) return true;
    return false;
}

// ASCII digits only; full-width digits such as U+FF11 are dropped.
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace

bool IsLetter(char32_t c) { return InRanges(c, std::begin(kLetterRanges), std::end(kLetterRanges)); }

bool IsWhiteSpace(char32_t c) {
    // 0x09 to 0x0D includes line feed and carriage return, so both validators let line breaks
    // through.
    return c == U' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsPunctuation(char32_t c) {
    // ASCII punctuation, without the symbols $ + < = > ^ ` | ~ that are not punctuation.
    constexpr char32_t kAscii[] = {U'!', U'"', U'#', U'%', U'&', U'\'', U'(', U')', U'*', U',', U'-', U'.',
                                   U'/', U':', U';', U'?', U'@', U'[',  U'\\', U']', U'_', U'{', U'}'};
    for (char32_t p : kAscii)
        if (c == p) return true;
    // The gap between 0x2027 and 0x2030 leaves out the line and paragraph separators and the
    // narrow no-break space, which IsWhiteSpace accepts.
    return c == 0xA1 || c == 0xA7 || c == 0xAB || c == 0xB6 || c == 0xB7 || c == 0xBB || c == 0xBF ||
           (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || (c >= 0x3001 && c <= 0x3003);
}

char32_t InputField_Validate_LettersAndDigits(const std::string&, int, char32_t addedChar) {
    return IsLetter(addedChar) || IsDigit(addedChar) || IsWhiteSpace(addedChar) ? addedChar : 0;
}

char32_t InputField_Validate_LettersDigitsAndPunctuation(const std::string&, int, char32_t addedChar) {
    // Must run before the class tests, because IsPunctuation accepts '&' and would let it through.
    if (addedChar == U'&' || addedChar == U'<' || addedChar == U'>') return 0;
    return IsLetter(addedChar) || IsDigit(addedChar) || IsWhiteSpace(addedChar) || IsPunctuation(addedChar) ? addedChar
                                                                                                           : 0;
}

}  // namespace ZVTool
