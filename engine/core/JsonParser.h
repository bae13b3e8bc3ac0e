#pragma once
// The JSON reader behind Value::FromJson and Value::MembersOfJson: one pass over the text
// straight into Values, with no tree in between.
//
// It takes RFC 8259 JSON and nothing else: no comments, trailing commas, single quotes,
// leading zeros, NaN or raw control characters; strings must be well-formed UTF-8 and
// escapes must pair their surrogates. A number without a fraction or an exponent is an
// integer when it fits in int64, else a double; a double beyond the double range is refused.
// A repeated key keeps its first place and its last value. A NUL byte anywhere, or nesting
// deeper than Value::kMaxJsonDepth, refuses the text; a leading UTF-8 byte order mark is
// skipped. Every refusal says what broke and at which line and column, never quoting the text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/Value.h"

namespace engine {

class JsonParser {
public:
    /// The document `text` (the whole of it). O(size).
    static Result<Value> Parse(std::string_view text);
    /// Checks the document `text` whole, which must be an object, and gives its members in
    /// document order with each value left as text. O(size), building only the keys.
    static Result<std::vector<Value::JsonMember>> Members(std::string_view text);
    /// The characters of the string literal `quoted` (quotes included) of a text Parse or
    /// Members accepted; not checked again. O(size).
    static std::string UnquoteChecked(std::string_view quoted);
};

}  // namespace engine
