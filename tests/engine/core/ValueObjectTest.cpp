/*
 * Checks how a Value carries an object held by shared_ptr. FromObject stores the pointer together
 * with the class it was typed as, and TryGetObject gives it back only for that same class. Copies
 * of the Value, also inside a Dictionary, refer to one object and share its ownership. Equality
 * therefore goes by identity and class rather than by contents, and JSON output shows null in
 * place of the object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Value.h"

using namespace engine;

namespace {

struct Record {
    std::string name;
};
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};

TEST(ValueObject, HoldsTheObjectAndAnswersOnlyItsExactClass) {
    auto record = std::make_shared<Record>(Record{"Hero01"});
    Value value = Value::FromObject(record);
    EXPECT_EQ(value.Type(), ValueType::Object);
    EXPECT_TRUE(value.IsObject());
    EXPECT_FALSE(value.IsNull());
    EXPECT_EQ(value.TryGetObject<Record>(), record);
    EXPECT_EQ(value.TryGetObject<std::string>(), nullptr) << "another class";

    auto derived = std::make_shared<Derived>();
    Value asDerived = Value::FromObject(derived);
    EXPECT_EQ(asDerived.TryGetObject<Base>(), nullptr) << "a base class is not the stored class";
    EXPECT_EQ(asDerived.TryGetObject<Derived>(), derived);
    // The cast changes the class stored, not the object: the pointer is typed Base when FromObject
    // sees it, so Base is the only class that answers, though the object is a Derived.
    Value asBase = Value::FromObject(std::shared_ptr<Base>(derived));
    EXPECT_EQ(asBase.TryGetObject<Derived>(), nullptr) << "nor is a derived class";
    EXPECT_EQ(asBase.TryGetObject<Base>().get(), derived.get());

    EXPECT_EQ(Value(5).TryGetObject<Record>(), nullptr);
    EXPECT_TRUE(Value::FromObject(std::shared_ptr<Record>()).IsNull()) << "a null pointer is a null value";
}

TEST(ValueObject, CopiesShareTheObjectAndKeepItAlive) {
    auto record = std::make_shared<Record>(Record{"Hero01"});
    // A weak_ptr adds no owner, so expired() tells exactly when the last share held by a
    // dictionary is gone.
    std::weak_ptr<Record> watch = record;
    Dictionary parameters{{"hero", Value::FromObject(record)}};
    // Without this the local pointer would keep the object alive and the final expired() check
    // could not pass.
    record.reset();

    Dictionary copy = parameters;
    ASSERT_FALSE(watch.expired()) << "the dictionary owns a share";
    copy.Find("hero")->TryGetObject<Record>()->name = "renamed";
    EXPECT_EQ(parameters.Find("hero")->TryGetObject<Record>()->name, "renamed") << "a reference, not a copy";

    parameters.Clear();
    EXPECT_FALSE(watch.expired());
    copy.Clear();
    EXPECT_TRUE(watch.expired()) << "the last value releases the object";
}

TEST(ValueObject, EqualsOnlyTheSameObjectStoredAsTheSameClass) {
    auto a = std::make_shared<Record>(Record{"same"});
    auto b = std::make_shared<Record>(Record{"same"});
    EXPECT_EQ(Value::FromObject(a), Value::FromObject(a));
    EXPECT_NE(Value::FromObject(a), Value::FromObject(b)) << "equal contents are not the same object";
    auto derived = std::make_shared<Derived>();
    // Both sides point to the same object, so only the stored class can make them differ.
    EXPECT_NE(Value::FromObject(derived), Value::FromObject(std::shared_ptr<Base>(derived)));
    EXPECT_NE(Value::FromObject(a), Value());
    EXPECT_EQ(List{Value::FromObject(a)}, List{Value::FromObject(a)});
}

TEST(ValueObject, PrintsAsNullInJson) {
    Dictionary parameters{{"StageID", "S1"},
                          {"heroes", List{Value::FromObject(std::make_shared<Record>()), Value()}},
                          {"StageInfo", Value::FromObject(std::make_shared<Record>())}};
    EXPECT_EQ(ToJson(Value(parameters)), R"({"StageID":"S1","heroes":[null,null],"StageInfo":null})");
}

}  // namespace
