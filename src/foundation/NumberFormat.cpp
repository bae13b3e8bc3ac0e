/*
 * Turns a number into text in two stages. DecimalNumber first reduces the value to a sign,
 * significant decimal digits and a power of ten; NumberFormatter then copies these, and scaling
 * and rounding work on the digit string, so no binary rounding error enters after the conversion.
 * TryFormatNumber chooses between standard patterns, which have a fixed layout, and custom ones,
 * which are split into tokens and sections, analysed, and written out. Scaling must come before
 * rounding, and rounding before the sign or a zero section is decided.
 */
#include "src/foundation/NumberFormat.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cctype>
#include <cmath>
#include <vector>

namespace ZVTool {

// ---------------------------------------------------------------------------------------
// Decimal digits

void DecimalNumber::SetInteger(bool negative, uint64_t magnitude) {
    isInteger_ = true;
    // Zero carries no sign and has no digits.
    negative_ = negative && magnitude != 0;
    digits_ = magnitude == 0 ? std::string() : std::to_string(magnitude);
    // Taken before the trailing zeros go, because it counts the integer digits: 1200 becomes
    // digits "12" with exponent 4, which is 0.12 x 10^4.
    exponent_ = int(digits_.size());
    while (!digits_.empty() && digits_.back() == '0') digits_.pop_back();
}

void DecimalNumber::SetSignificant(bool negative, double magnitude, int significantDigits) {
    if (std::isnan(magnitude)) {
        // The digits stay empty here, so callers have to test IsFinite before using them.
        nonFiniteText_ = "NaN";
        return;
    }
    if (std::isinf(magnitude)) {
        nonFiniteText_ = negative ? "-Infinity" : "Infinity";
        return;
    }
    // Returns before the sign is stored, so -0.0 is written like 0.
    if (magnitude == 0) return;
    negative_ = negative;
    // "d.ddd...e+XX": the leading digit, the point, the rest, the decimal exponent, correctly
    // rounded as printf writes it, into a buffer on the stack: no allocation but the digits'.
    char text[64];
    // The precision counts the digits after the point, hence one less than the significant digits.
    const char* end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific,
                                    significantDigits - 1)
                          .ptr;
    const char* e = std::find(static_cast<const char*>(text), end, 'e');
    digits_.assign(text, 1);
    // Skips the leading digit and the point; with a single significant digit there is neither
    // point nor rest.
    if (e - text > 2) digits_.append(text + 2, size_t(e - text - 2));
    // from_chars accepts a minus sign but no plus, so a plus is stepped over.
    const char* power = e + 1 < end && e[1] == '+' ? e + 2 : e + 1;
    std::from_chars(power, end, exponent_);
    // Scientific notation has one digit before the point, the stored form has none: 125 is written
    // 1.25e+02 and becomes digits "125" with exponent 3.
    exponent_ += 1;
    while (!digits_.empty() && digits_.back() == '0') digits_.pop_back();
}

DecimalNumber::DecimalNumber(double value) { SetSignificant(std::signbit(value), std::fabs(value), 15); }
DecimalNumber::DecimalNumber(float value) { SetSignificant(std::signbit(value), std::fabs(double(value)), 7); }

// ---------------------------------------------------------------------------------------
// Rounding and digit strings

struct NumberFormatter {
    // Working copy of one number: scaled, rounded and cut into integer and fraction digits.
    bool negative;
    std::string digits;
    // Same form as in DecimalNumber: the value is 0.digits x 10^exponent.
    int exponent;

    explicit NumberFormatter(const DecimalNumber& n) : negative(n.negative_), digits(n.digits_), exponent(n.exponent_) {}

    void Scale(int powerOfTen) {
        if (!digits.empty()) exponent += powerOfTen;
    }
    // Keeps at most `decimals` fraction digits; an exact half goes away from zero.
    void Round(int decimals) {
        // The number of leading digits that survive. For 1.005 with 2 decimals, digits "1005" and
        // exponent 1 give 3; the next digit is '5', so "100" becomes "101", which is 1.01.
        long keep = long(exponent) + decimals;
        if (keep >= long(digits.size())) return;
        // The first digit lies at least one place beyond the rounding digit, so the value is zero.
        // A count of exactly 0 must go on, since 0.5 with no decimals still rounds up to 1.
        if (keep < 0) {
            digits.clear();
            return;
        }
        bool up = digits[size_t(keep)] >= '5';
        digits.resize(size_t(keep));
        if (up) {
            long i = keep - 1;
            while (i >= 0 && digits[size_t(i)] == '9') digits[size_t(i--)] = '0';
            // All kept digits were 9, or none was kept, so the carry adds a new leading digit:
            // 9.99 with 1 decimal becomes "100" with exponent 2, which is 10.
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++exponent;
            } else {
                ++digits[size_t(i)];
            }
        }
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
    }
    bool IsZero() const { return digits.empty(); }
    // Empty for a value below 1; callers add the "0" they need. Stripped zeros come back here:
    // "12" with exponent 4 gives "1200".
    std::string IntegerDigits() const {
        if (digits.empty() || exponent <= 0) return {};
        std::string out = digits.substr(0, std::min(digits.size(), size_t(exponent)));
        out.append(size_t(exponent) - out.size(), '0');
        return out;
    }
    std::string FractionDigits() const {
        if (digits.empty()) return {};
        if (exponent >= 0) return size_t(exponent) < digits.size() ? digits.substr(size_t(exponent)) : std::string();
        // A negative exponent stands for zeros right after the point: 0.05 is "5" with exponent -1
        // and gives "05".
        return std::string(size_t(-exponent), '0') + digits;
    }
};

namespace {

constexpr int kMaxPrecision = 99;

std::string Grouped(const std::string& integerDigits) {
    std::string out;
    for (size_t i = 0; i < integerDigits.size(); ++i) {
        out.push_back(integerDigits[i]);
        size_t left = integerDigits.size() - 1 - i;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    return out;
}

// ---------------------------------------------------------------------------------------
// Standard patterns: a letter and an optional precision

bool IsStandardPattern(std::string_view pattern) {
    // A letter followed only by digits counts as standard, so a pattern such as "x" is refused by
    // FormatStandard and not written as literal text.
    if (pattern.empty() || !std::isalpha(static_cast<unsigned char>(pattern[0]))) return false;
    for (size_t i = 1; i < pattern.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(pattern[i]))) return false;
    return true;
}

std::optional<std::string> FormatStandard(const DecimalNumber& number, std::string_view pattern) {
    char kind = char(std::toupper(static_cast<unsigned char>(pattern[0])));
    int precision = -1;
    if (pattern.size() > 1) {
        // At most two precision digits, which also keeps stoi within range.
        if (pattern.size() > 3) return std::nullopt;
        precision = std::stoi(std::string(pattern.substr(1)));
    }
    if (precision > kMaxPrecision) return std::nullopt;
    NumberFormatter n(number);
    std::string body;
    switch (kind) {
        case 'D': {
            // Depends on the type the number was built from, not its value: a double 5.0 is
            // refused.
            if (!number.IsInteger()) return std::nullopt;
            body = n.IntegerDigits();
            // The minimum width of 1 is what writes zero as "0", as it has no digits.
            if (body.size() < size_t(std::max(precision, 1))) body.insert(0, size_t(std::max(precision, 1)) - body.size(), '0');
            break;
        }
        case 'F':
        case 'N':
        case 'P': {
            int decimals = precision < 0 ? 2 : precision;
            // Scaled first so that the decimals count in the percentage: 0.12345 with "P1" is
            // rounded as 12.345 and gives 12.3%.
            if (kind == 'P') n.Scale(2);
            n.Round(decimals);
            std::string integer = n.IntegerDigits();
            if (integer.empty()) integer = "0";
            body = kind == 'F' ? integer : Grouped(integer);
            if (decimals > 0) {
                std::string fraction = n.FractionDigits();
                // Round left at most this many fraction digits, so the subtraction cannot wrap.
                fraction.append(size_t(decimals) - fraction.size(), '0');
                body += "." + fraction;
            }
            if (kind == 'P') body += "%";
            break;
        }
        default: return std::nullopt;
    }
    // Tested after rounding, so -0.004 with "F2" gives "0.00" without a sign.
    return (n.negative && !n.IsZero() ? "-" : "") + body;
}

// ---------------------------------------------------------------------------------------
// Custom patterns

// One character of a pattern: quoted text and the character after "\" are literal; the
// quotes and the backslash themselves are gone.
struct Token {
    char c;
    bool literal;
    bool Is(char syntax) const { return !literal && c == syntax; }
};
using Section = std::vector<Token>;

// The pattern's sections, split at the ';' that are not literal.
std::vector<Section> Sections(std::string_view pattern) {
    // Starts with one section, so even an empty pattern has a first one to use.
    std::vector<Section> sections(1);
    char quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (quote) {
            // Only the same quote character closes the text; until then a backslash, a ';' or the
            // other quote is literal.
            if (c == quote) quote = 0;
            else sections.back().push_back({c, true});
        } else if (c == '\\') {
            if (i + 1 < pattern.size()) sections.back().push_back({pattern[++i], true});
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.emplace_back();
        } else {
            sections.back().push_back({c, false});
        }
    }
    return sections;
}

bool IsPlaceholder(const Token& t) { return t.Is('0') || t.Is('#'); }

// What one section asks for, found before any digit is written.
struct SectionShape {
    int integerPlaceholders = 0;
    int firstIntegerZero = -1;  ///< index among the integer placeholders, -1 when none is '0'
    int fractionPlaceholders = 0;
    int requiredFraction = 0;   ///< fraction placeholders up to the last '0'
    bool grouping = false;
    int thousandsScale = 0;
    int percent = 0;
};

// For "#,##0.00" this finds 4 integer placeholders, the first '0' at index 3, 2 required fraction
// digits and grouping. Nothing is returned for scientific notation.
std::optional<SectionShape> Analyse(const Section& section) {
    SectionShape shape;
    bool afterPoint = false;
    int pendingCommas = 0;  // commas since the last integer placeholder
    for (size_t i = 0; i < section.size(); ++i) {
        const Token& t = section[i];
        if (IsPlaceholder(t)) {
            if (afterPoint) {
                ++shape.fractionPlaceholders;
                if (t.c == '0') shape.requiredFraction = shape.fractionPlaceholders;
            } else {
                // A comma means grouping only once another integer placeholder follows it; until
                // then it may still be a division by 1000.
                if (pendingCommas > 0) shape.grouping = true;
                pendingCommas = 0;
                if (t.c == '0' && shape.firstIntegerZero < 0) shape.firstIntegerZero = shape.integerPlaceholders;
                ++shape.integerPlaceholders;
            }
        } else if (t.Is(',')) {
            if (!afterPoint && shape.integerPlaceholders > 0) ++pendingCommas;
        } else if (t.Is('.') && !afterPoint) {
            shape.thousandsScale += pendingCommas;
            pendingCommas = 0;
            afterPoint = true;
        } else if (t.Is('%')) {
            ++shape.percent;
        } else if (t.Is('E') || t.Is('e')) {
            size_t next = i + 1;
            if (next < section.size() && (section[next].Is('+') || section[next].Is('-'))) ++next;
            if (next < section.size() && section[next].Is('0')) return std::nullopt;  // scientific
        }
    }
    // Commas at the end scale too: "0," writes 1234 as 1. With a point, they were already counted
    // there.
    if (!afterPoint) shape.thousandsScale += pendingCommas;
    return shape;
}

// Writes a rounded number through one section: literals in place, integer digits beyond
// the placeholders in front of the first one.
std::string WriteSection(const NumberFormatter& n, const Section& section, const SectionShape& shape, bool withSign) {
    std::string integer = n.IntegerDigits();
    // Every integer place from the first '0' on must show a digit: "#,##0" requires one, so zero
    // gives "0".
    int requiredInteger = shape.firstIntegerZero < 0 ? 0 : shape.integerPlaceholders - shape.firstIntegerZero;
    if (integer.size() < size_t(requiredInteger)) integer.insert(0, size_t(requiredInteger) - integer.size(), '0');
    std::string fraction = n.FractionDigits();
    if (fraction.size() < size_t(shape.requiredFraction)) fraction.append(size_t(shape.requiredFraction) - fraction.size(), '0');

    std::string out = withSign && n.negative && !n.IsZero() ? "-" : "";
    const long length = long(integer.size());
    // Positive when there are more digits than placeholders, negative when the first placeholders
    // stay empty. With "#,##0", 1234567 gives 3, so three digits precede the first placeholder's
    // own; 5 gives -3, so only the last placeholder writes.
    const long offset = length - shape.integerPlaceholders;
    auto emitInteger = [&](long j) {
        out.push_back(integer[size_t(j)]);
        long left = length - 1 - j;
        if (shape.grouping && left > 0 && left % 3 == 0) out.push_back(',');
    };
    int integerIndex = 0, fractionIndex = 0;
    bool afterPoint = false;
    for (const Token& t : section) {
        if (IsPlaceholder(t)) {
            if (afterPoint) {
                if (size_t(fractionIndex) < fraction.size()) out.push_back(fraction[size_t(fractionIndex)]);
                ++fractionIndex;
            } else {
                if (integerIndex == 0)
                    for (long j = 0; j < offset; ++j) emitInteger(j);
                if (long j = offset + integerIndex; j >= 0) emitInteger(j);
                ++integerIndex;
            }
        } else if (t.Is('.')) {
            if (!afterPoint) {
                afterPoint = true;
                // With no integer placeholder to write them, the integer digits go before the
                // point: ".00" writes 12.5 as 12.50.
                if (shape.integerPlaceholders == 0) out += integer;
                // The point is left out when no fraction digit follows, so "0.##" writes 3 as "3".
                if (!fraction.empty()) out.push_back('.');
            }
        } else if (!t.Is(',')) {
            out.push_back(t.c);
        }
    }
    return out;
}

// Sections: positive (or all); negative, written without a sign of its own; zero, also for
// a value that rounds to zero in its section.
std::optional<std::string> FormatCustom(const DecimalNumber& number, std::string_view pattern) {
    std::vector<Section> sections = Sections(pattern);
    NumberFormatter n(number);
    // An empty negative section falls back to the first one, which then writes the minus sign.
    bool negativeSection = sections.size() >= 2 && n.negative && !sections[1].empty();
    const Section& section = negativeSection ? sections[1] : sections[0];
    auto shape = Analyse(section);
    if (!shape) return std::nullopt;
    n.Scale(2 * shape->percent - 3 * shape->thousandsScale);
    n.Round(shape->fractionPlaceholders);
    // Checked after rounding, so 0.01 with "0.0;;none" gives "none".
    if (n.IsZero() && sections.size() >= 3 && !sections[2].empty()) {
        auto zeroShape = Analyse(sections[2]);
        if (!zeroShape) return std::nullopt;
        return WriteSection(n, sections[2], *zeroShape, false);
    }
    // The negative section supplies its own marks: "0;(0)" writes -5 as (5).
    return WriteSection(n, section, *shape, !negativeSection);
}

}  // namespace

std::optional<std::string> TryFormatNumber(const DecimalNumber& number, std::string_view pattern) {
    if (!number.IsFinite()) return number.NonFiniteText();
    if (IsStandardPattern(pattern)) return FormatStandard(number, pattern);
    return FormatCustom(number, pattern);
}

std::string FormatNumber(double value, std::string_view pattern) {
    auto text = TryFormatNumber(DecimalNumber(value), pattern);
    assert(text && "FormatNumber: unsupported pattern");
    // Where assertions are compiled out, an unsupported pattern gives an empty text.
    return text ? *text : std::string();
}

}  // namespace ZVTool
