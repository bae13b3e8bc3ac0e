#pragma once
// The outcome of an operation on the outside world (disk, documents, received bytes):
// a value, or a message that says what failed and where. Never throws.

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace engine {

/// A T, or the message of why there is none.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    /// A failed result; `message` says what failed and where.
    static Result Fail(std::string message) { return Result(std::nullopt, std::move(message)); }

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }

    const T& Value() const& {
        assert(Ok() && "Result::Value on a failed result");
        return *value_;
    }
    T& Value() & {
        assert(Ok() && "Result::Value on a failed result");
        return *value_;
    }
    T&& Value() && {
        assert(Ok() && "Result::Value on a failed result");
        return std::move(*value_);
    }
    /// Empty when Ok().
    const std::string& Error() const { return error_; }

private:
    Result(std::nullopt_t, std::string message) : error_(std::move(message)) {}
    std::optional<T> value_;
    std::string error_;
};

/// Success, or the message of a failure.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    static Result Fail(std::string message) { return Result(std::move(message)); }

    bool Ok() const { return !failed_; }
    explicit operator bool() const { return Ok(); }
    /// Empty when Ok().
    const std::string& Error() const { return error_; }

private:
    explicit Result(std::string message) : error_(std::move(message)), failed_(true) {}
    std::string error_;
    bool failed_ = false;
};

}  // namespace engine
