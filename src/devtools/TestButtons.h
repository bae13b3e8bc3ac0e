#pragma once
// The developer test buttons' operations. A class whose operations may be bound to a test
// button carries the mark ITestButton and registers each operation by code, with its
// parameter names and default texts; a button runs only a registered operation, looked up by
// its class and function, never a function found by a name typed in. The table is the run's.
//
// The developer panels that list these buttons exist behind the developer entries only; no
// player's menu opens them.

#include <charconv>
#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/foundation/ZVEnum.h"

/// The mark of a class whose operations may be bound to test buttons.
struct ITestButton {};

ZV_ENUM(TestFunctionCategory, int, Any = 0, Meta = 1, Core = 2)

/// One registered operation: what a button names and what it runs with the parameter texts.
struct TestOperation {
    std::string className;
    std::string functionName;
    std::vector<std::string> parameterNames;
    std::vector<std::string> defaultParams;
    TestFunctionCategory category = TestFunctionCategory::Any;
    /// Runs with one text per parameter; false (with the reason) when a text does not convert.
    std::function<bool(const std::vector<std::string>&, std::string&)> run;
};

/// The data of one developer test button: the operation it names and its parameter texts.
struct ScriptableTestButton {
    std::string className;
    std::string functionName;
    std::vector<std::string> functionParams;
    TestFunctionCategory category = TestFunctionCategory::Any;
    int sortPriority = 0;
    bool hideButton = false;
};
/// The data of one test panel tab.
struct ScriptableTestButtonTab {
    int sortPriority = 0;
};

namespace TestParams {

/// A parameter text as a T (an int or a float, in the invariant form); false when it is not one.
template <class T>
bool ReadNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end;
}

/// Reads every text into its number (one text per value); the reason for the first that is none.
template <class... T>
bool ReadAll(const std::vector<std::string>& texts, const std::vector<std::string>& names, std::string& problem,
             T&... values) {
    size_t index = 0;
    bool ok = true;
    auto one = [&](auto& value) {
        if (ok && !ReadNumber(texts[index], value)) {
            problem = names[index] + ": \"" + texts[index] + "\" is not a number";
            ok = false;
        }
        ++index;
    };
    (one(values), ...);
    return ok;
}

}  // namespace TestParams

class TestButtonRegistry {
public:
    static TestButtonRegistry& OfRun();

    /// Registers an operation of `Marked`, which must carry ITestButton; the class is named by
    /// Marked::kTestClassName. A second registration of the same operation replaces the first.
    template <class Marked>
        requires std::derived_from<Marked, ITestButton>
    void Register(TestOperation operation) {
        operation.className = std::string(Marked::kTestClassName);
        Add(std::move(operation));
    }

    /// The registered operation, or null.
    const TestOperation* Find(std::string_view className, std::string_view functionName) const;
    /// Every operation in class and function order.
    std::vector<const TestOperation*> All() const;
    /// Runs the button's operation with `params` (the button's defaults where empty). False,
    /// with the reason in `problem`, for an operation nobody registered or texts that do not
    /// convert; nothing runs then.
    bool Run(const ScriptableTestButton& button, const std::vector<std::string>& params, std::string& problem) const;

private:
    void Add(TestOperation operation);

    std::map<std::pair<std::string, std::string>, TestOperation, std::less<>> operations_;
};
