/*
 * Keeps the run's test operations in a map by class and function name, and runs one for a button
 * after checking that it exists and gets as many texts as it has parameters.
 */
#include "src/devtools/TestButtons.h"

#include "engine/core/RunState.h"

TestButtonRegistry& TestButtonRegistry::OfRun() { return engine::RunState::CurrentOrProcess().Get<TestButtonRegistry>(); }

void TestButtonRegistry::Add(TestOperation operation) {
    // The key copies both names before the operation is moved into the map.
    auto key = std::pair(operation.className, operation.functionName);
    operations_.insert_or_assign(std::move(key), std::move(operation));
}

const TestOperation* TestButtonRegistry::Find(std::string_view className, std::string_view functionName) const {
    auto found = operations_.find(std::pair(std::string(className), std::string(functionName)));
    return found == operations_.end() ? nullptr : &found->second;
}

// The pointers lead into map nodes, which stay put when further operations are added, so callers
// may keep them while the registry lives.
std::vector<const TestOperation*> TestButtonRegistry::All() const {
    std::vector<const TestOperation*> all;
    for (const auto& [key, operation] : operations_) all.push_back(&operation);
    return all;
}

bool TestButtonRegistry::Run(const ScriptableTestButton& button, const std::vector<std::string>& params,
                             std::string& problem) const {
    const TestOperation* operation = Find(button.className, button.functionName);
    if (!operation || !operation->run) {
        problem = "no test operation " + button.className + "." + button.functionName + " is registered";
        return false;
    }
    const std::vector<std::string>& texts = params.empty() ? button.functionParams : params;
    // TestParams::ReadAll indexes the texts by parameter without a bounds check, so the count must
    // match before the call.
    if (texts.size() != operation->parameterNames.size()) {
        problem = operation->functionName + " takes " + std::to_string(operation->parameterNames.size()) +
                  " parameters, got " + std::to_string(texts.size());
        return false;
    }
    return operation->run(texts, problem);
}
