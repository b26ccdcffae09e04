// ToJson: the dump `fernwick --dump-save` prints.

#include <gtest/gtest.h>

#include <limits>

#include "engine/nrbf/Nrbf.h"
#include "tests/engine/nrbf/NrbfTestSupport.h"

namespace engine::nrbf {
namespace {

// The default form indents by two spaces and puts $type and $library ahead of the members. The
// whole string is compared, so a moved key or a changed space fails the test.
TEST(NrbfJson, EntityFixtureDumpsTypeLibraryAndMembersInOrder) {
    auto r = Read(test::LoadFixture("empty_string.dat"));
    ASSERT_TRUE(r.IsOk()) << r.Error();
    EXPECT_EQ(ToJson(r.Get()),
              "{\n"
              "  \"$type\": \"TestData.Entity\",\n"
              "  \"$library\": \"Program, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null\",\n"
              "  \"entityName\": \"\",\n"
              "  \"level\": 1,\n"
              "  \"xp\": 2\n"
              "}");
}

TEST(NrbfJson, CompactFormHasNoWhitespace) {
    // The std::nullopt element has to come out as a bare null, not as a string.
    const Value v = ClassBuilder("N.C", "").Int32("a", -5).Member("s", TypeInfo::StringArray(), MakeStringArray({"x", std::nullopt})).Build();
    EXPECT_EQ(ToJson(v, {.indent = 0}), R"({"$type":"N.C","a":-5,"s":["x",null]})");
}

TEST(NrbfJson, PrimitivesAreReadable) {
    const Value v = ClassBuilder("N.P", "")
                        .Primitive("t", Value::Boolean(true))
                        .Primitive("f", Value::Single(0.5f))
                        .Primitive("d", Value::Double(std::numeric_limits<double>::quiet_NaN()))
                        .Primitive("inf", Value::Double(-std::numeric_limits<double>::infinity()))
                        .Primitive("m", Value::Decimal("-1.50"))
                        .Primitive("c", Value::Char(U'\u00e9'))
                        .Primitive("u", Value::UInt64(18446744073709551615ull))
                        .Primitive("dt", Value::DateTime(637134336000000000, DateTimeKind::Utc))
                        .Primitive("dt2", Value::DateTime(1010101010, DateTimeKind::Local))
                        .Primitive("ts", Value::TimeSpan(-(864000000000 + 36000000000 * 2 + 5)))
                        .String("s", std::string("q\"\\\n\x01\xff", 6))
                        .Build();
    // JSON has no literal for NaN or infinity, so both become strings; the decimal is a string
    // too, which keeps the trailing zero of -1.50. Ticks are 100 ns: 1010101010 of them make
    // 101.010101 s, hence 00:01:41.0101010, and the Utc value ends in Z while the Local one has no
    // suffix. Byte 0xff is not valid UTF-8 and turns into the replacement character.
    EXPECT_EQ(ToJson(v, {.indent = 0}),
              R"({"$type":"N.P","t":true,"f":0.5,"d":"NaN","inf":"-Infinity","m":"-1.50","c":"é",)"
              R"("u":18446744073709551615,"dt":"2020-01-01T00:00:00Z","dt2":"0001-01-01T00:01:41.0101010",)"
              R"("ts":"-1.02:00:00.0000005","s":"q\"\\\n\u0001�"})");
}

TEST(NrbfJson, SharedNodesAreDumpedOnceThenReferenced) {
    const Value item = ClassBuilder("N.I", "").Int32("v", 1).Build();
    const Value arr = MakeInt32Array(std::vector<std::int32_t>{1, 2});
    const Value v = ClassBuilder("N.C", "").Record("a", item).Record("b", item).Member("x", TypeInfo::Object(), arr)
                        .Member("y", TypeInfo::Object(), arr).Build();
    // Ids count up in the order shared nodes are first met, and a node used once, like the root,
    // gets none. A JSON array cannot carry a key, so a shared one is wrapped in an object with its
    // elements under $values.
    EXPECT_EQ(ToJson(v, {.indent = 0}),
              R"({"$type":"N.C","a":{"$type":"N.I","$id":1,"v":1},"b":{"$ref":1},)"
              R"("x":{"$id":2,"$values":[1,2]},"y":{"$ref":2}})");
}

TEST(NrbfJson, RectangularArraysNestPerDimension) {
    auto a = std::make_shared<ArrayObject>();
    a->kind = ArrayKind::Rectangular;
    a->lengths = {2, 3};
    a->elementType = TypeInfo::Primitive(PrimitiveType::Int32);
    // Elements lie flat with the last dimension running fastest: [1][0] is index 1 * 3 + 0 = 3,
    // which opens the second row.
    for (int i = 0; i < 6; ++i) a->elements.push_back(Value::Int32(i));
    EXPECT_EQ(ToJson(Value::Array(a), {.indent = 0}), "[[0,1,2],[3,4,5]]");
}

TEST(NrbfJson, EveryFixtureDumps) {
    for (const char* name : {"empty_string.dat", "primitives.dat", "primitive_arrays.dat", "string_array.dat",
                             "game_data.dat"}) {
        auto r = Read(test::LoadFixture(name));
        // LoadFixture returns no bytes for a file it cannot open and Read rejects empty input, so
        // a missing fixture stops the test here.
        ASSERT_TRUE(r.IsOk()) << r.Error();
        const std::string json = ToJson(r.Get());
        EXPECT_FALSE(json.empty());
        EXPECT_EQ(json.front() == '{' || json.front() == '[', true) << name;
    }
}

}  // namespace
}  // namespace engine::nrbf
