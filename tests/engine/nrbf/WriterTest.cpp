// The writer: byte-for-byte what .NET wrote for the fixtures, and graphs that read back equal.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/nrbf/Nrbf.h"
#include "tests/engine/nrbf/NrbfTestSupport.h"

namespace engine::nrbf {
namespace {

using test::kProgramLibrary;
using test::LoadFixture;

// A failed write is reported without ending the test and comes back as an empty vector, so a later
// comparison with fixture bytes fails as well instead of reading a missing result.
std::vector<std::uint8_t> WriteOk(const Value& v) {
    auto r = Write(v);
    EXPECT_TRUE(r.IsOk()) << r.Error();
    return r.IsOk() ? r.Take() : std::vector<std::uint8_t>{};
}

// The reading counterpart of WriteOk: a failed read records a failure and hands back a default
// Value, the same null the other tests put in empty slots. Code that indexes into the result must
// therefore allow for a null.
Value ReadOk(const std::vector<std::uint8_t>& bytes) {
    auto r = Read(bytes);
    EXPECT_TRUE(r.IsOk()) << r.Error();
    return r.IsOk() ? r.Take() : Value();
}

// The builder calls stand in the order the members have in the fixture, and member order is part
// of the bytes, so reordering them breaks the match.
TEST(NrbfWriter, BuiltEntityMatchesDotNetBytes) {
    const Value entity = ClassBuilder("TestData.Entity", kProgramLibrary)
                             .String("entityName", "")
                             .Int32("level", 1)
                             .Primitive("xp", Value::UInt64(2))
                             .Build();
    EXPECT_EQ(WriteOk(entity), LoadFixture("empty_string.dat"));
}

TEST(NrbfWriter, BuiltStringArrayMatchesDotNetBytes) {
    // The list mixes the cases that are encoded differently: a single null at index 2, a run of
    // three at 4 to 6, and "Hello World" at 0 and again at 7, where the writer can refer back to
    // the first string.
    const Value array = MakeStringArray({"Hello World", "This is a test string", std::nullopt, "", std::nullopt,
                                         std::nullopt, std::nullopt, "Hello World", ""});
    EXPECT_EQ(WriteOk(array), LoadFixture("string_array.dat"));
}

TEST(NrbfWriter, RewritingEachSimpleFixtureGivesItsBytesBack) {
    // Going through the reader first shows that it keeps all that the writer needs, such as array
    // kinds and type information. The name is added to the failure message because all four
    // fixtures share one assertion.
    for (const char* name : {"empty_string.dat", "primitives.dat", "primitive_arrays.dat", "string_array.dat"}) {
        const auto original = LoadFixture(name);
        EXPECT_EQ(WriteOk(ReadOk(original)), original) << name;
    }
}

TEST(NrbfWriter, RewrittenGameDataReadsBackEqual) {
    // .NET's ids for this graph depend on its object-id generator's internals, so the bytes differ
    // in ids only; the graph read back is the same, sharing included.
    const Value original = ReadOk(LoadFixture("game_data.dat"));
    // These bytes are compared with a second writing of the graph they produce, not with the
    // fixture. Reading and writing again must number the objects the same way for the two to
    // match.
    const auto bytes = WriteOk(original);
    const Value again = ReadOk(bytes);
    EXPECT_TRUE(Equal(original, again));
    EXPECT_EQ(WriteOk(again), bytes);  // and writing is deterministic
    const ArrayObject* tiles = again["map"]["tiles"].AsArray();
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_NE(tiles, nullptr);
    // The value-type mark is carried on the object itself and must survive both trips, as it
    // decides whether the writer puts the object inline or behind a reference.
    EXPECT_TRUE(tiles->elements[0].AsObject()->valueType);
    auto items = ListItems(again["entities"]);
    ASSERT_TRUE(items.IsOk());
    // Counts the tiles whose entity is the very object in list slot 0 or 1, by identity and not by
    // content. A writer that duplicated shared objects would give equal contents but a count below
    // two.
    int shared = 0;
    for (const Value& t : tiles->elements) {
        // The assignment binds last, so the whole "is slot 0 or is slot 1" condition is added as 0
        // or 1. A tile that matched both would still count once.
        if (t["entity"].IsObject()) shared += t["entity"].Identity() == items.Get()[0].Identity() ||
                                              t["entity"].Identity() == items.Get()[1].Identity();
    }
    EXPECT_EQ(shared, 2);
}

TEST(NrbfWriter, SecondObjectOfAClassIsAClassWithIdAndRepeatedStringsAreReferences) {
    // Two separate objects with the same class name, library and members. That sameness, not
    // identity, is what lets the second be written by pointing at the first one's metadata.
    const Value a = ClassBuilder("N.Item", "Lib").String("name", "x").Build();
    const Value b = ClassBuilder("N.Item", "Lib").String("name", "x").Build();
    const Value root = MakeObjectArray({a, b});
    const auto bytes = WriteOk(root);
    // The ids show the order of numbering. The array takes 1, its two elements take 2 and 3 as
    // soon as they are referred to, and the library and the string take 4 and 5 when the first
    // element is written. A change to when ids are handed out shifts these numbers even if the
    // graph still reads back equal.
    const test::StreamBytes expected = test::StreamBytes()
                                           .Header()
                                           .U8(16).I32(1).I32(2)  // ArraySingleObject id 1, length 2
                                           .U8(9).I32(2)          // -> object 2
                                           .U8(9).I32(3)          // -> object 3
                                           .Library(4, "Lib")
                                           .U8(5).I32(2).Str("N.Item").I32(1).Str("name").U8(1).I32(4)
                                           .U8(6).I32(5).Str("x")
                                           .U8(1).I32(3).I32(2)  // ClassWithId 3, metadata of 2
                                           .U8(9).I32(5)         // the same string
                                           .End();
    EXPECT_EQ(bytes, expected.bytes);
    EXPECT_TRUE(Equal(ReadOk(bytes), root));
}

TEST(NrbfWriter, ListCapacityGrowsLikeDotNet) {
    // An empty list has no slots, the first item makes it 4, and from there it doubles until the
    // count fits: 300 goes through 4, 8, 16, 32, 64, 128 and 256 to 512.
    EXPECT_EQ(ListCapacity(0), 0);
    EXPECT_EQ(ListCapacity(1), 4);
    EXPECT_EQ(ListCapacity(4), 4);
    EXPECT_EQ(ListCapacity(5), 8);
    EXPECT_EQ(ListCapacity(7), 8);
    EXPECT_EQ(ListCapacity(9), 16);
    EXPECT_EQ(ListCapacity(300), 512);
}

TEST(NrbfWriter, ListHasItemsSizeVersionAndNullSlotsBeyondTheCount) {
    std::vector<Value> items;
    // Five items is one more than the first capacity of 4, so the backing array grows to 8 and
    // leaves three null slots to encode.
    for (int i = 0; i < 5; ++i) items.push_back(ClassBuilder("N.Item", "Lib").Int32("v", i).Build());
    const Value list = MakeList("N.Item", "Lib", items);
    EXPECT_EQ(list.AsObject()->TypeName(), "System.Collections.Generic.List`1[[N.Item, Lib]]");
    // The list class belongs to the system library, so it carries no library name, although its
    // type argument names "Lib". This is what makes the writer choose the system class record
    // checked below.
    EXPECT_TRUE(list.AsObject()->Library().empty());
    ASSERT_EQ(list.AsObject()->MemberCount(), 3u);
    EXPECT_EQ(list.AsObject()->MemberName(0), "_items");
    EXPECT_EQ(list.AsObject()->MemberName(1), "_size");
    EXPECT_EQ(list.AsObject()->MemberName(2), "_version");
    // The member is declared as an array of the item class, with "[]" in the name, while the
    // array's own element type further down is the bare class name. Both carry the item's library.
    EXPECT_EQ(list.AsObject()->info->members[0].type, TypeInfo::Class("N.Item[]", "Lib"));
    EXPECT_EQ(list["_items"].AsArray()->Size(), 8u);
    EXPECT_EQ(list["_items"].AsArray()->elementType, TypeInfo::Class("N.Item", "Lib"));
    EXPECT_EQ(list["_size"].GetInt32(), 5);
    // The version equals the count, as five Add calls on a new .NET list would leave it.
    EXPECT_EQ(list["_version"].GetInt32(), 5);
    const auto bytes = WriteOk(list);
    // The element type's library first (the list's _items member type names it), then the list as
    // a SystemClassWithMembersAndTypes record; the three empty slots are one ObjectNullMultiple256.
    ASSERT_GT(bytes.size(), 26u);
    // Offset 17 is the end of the stream header: one record byte and four 32-bit numbers. The
    // library record then takes 1 byte for its type, 4 for its id, 1 for the string length and 3
    // for "Lib", so the next record starts at 17 + 9 = 26. A longer library name would move the
    // second offset.
    EXPECT_EQ(bytes[17], static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    EXPECT_EQ(bytes[26], static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes));
    // Record type 13 followed by its one-byte count, for the slots 5, 6 and 7.
    const std::vector<std::uint8_t> nullRun{13, 3};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), nullRun.begin(), nullRun.end()), bytes.end());
    const Value back = ReadOk(bytes);
    EXPECT_TRUE(Equal(back, list));
    auto read = ListItems(back);
    ASSERT_TRUE(read.IsOk());
    // The array read back has eight slots, but the list's size member says five, so the null slots
    // do not come out as items.
    ASSERT_EQ(read.Get().size(), 5u);
    EXPECT_EQ(read.Get()[4]["v"].GetInt32(), 4);
}

TEST(NrbfWriter, LongNullRunsUseObjectNullMultiple) {
    // Default Values are nulls, so setting element 0 leaves a run of 300 - 1 = 299. That is more
    // than a one-byte count can hold, which forces the record with a 32-bit count.
    std::vector<Value> elements(300);
    elements[0] = Value::String("a");
    const Value root = MakeObjectArray(elements);
    const auto bytes = WriteOk(root);
    // The count is little-endian: 43 + 1 * 256 = 299.
    const std::vector<std::uint8_t> run{14, 43, 1, 0, 0};  // ObjectNullMultiple 299
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), run.begin(), run.end()), bytes.end());
    EXPECT_TRUE(Equal(ReadOk(bytes), root));
}

TEST(NrbfWriter, EveryPrimitiveTypeRoundTrips) {
    // The values sit at the edges of their encodings. The three chars take one, two and three
    // bytes in UTF-8, the integers include the smallest signed and largest unsigned values, the
    // decimal is -(2^96 - 1), and the time span is minus one hour in 100 ns ticks. The "boxed"
    // member is declared as a plain object, so its integer type has to travel with the value.
    const Value root = ClassBuilder("N.All", "Lib")
                           .Primitive("b", Value::Boolean(true))
                           .Primitive("u8", Value::Byte(200))
                           .Primitive("i8", Value::SByte(-100))
                           .Primitive("c1", Value::Char(U'A'))
                           .Primitive("c2", Value::Char(U'\u00e9'))
                           .Primitive("c3", Value::Char(U'\u20ac'))
                           .Primitive("i16", Value::Int16(-12345))
                           .Primitive("u16", Value::UInt16(54321))
                           .Primitive("i32", Value::Int32(INT32_MIN))
                           .Primitive("u32", Value::UInt32(UINT32_MAX))
                           .Primitive("i64", Value::Int64(INT64_MIN))
                           .Primitive("u64", Value::UInt64(UINT64_MAX))
                           .Primitive("f", Value::Single(-0.0f))
                           .Primitive("d", Value::Double(1e300))
                           .Primitive("m", Value::Decimal("-79228162514264337593543950335"))
                           .Primitive("dt", Value::DateTime(637000000000000000, DateTimeKind::Utc))
                           .Primitive("ts", Value::TimeSpan(-36000000000))
                           .Member("boxed", TypeInfo::Object(), Value::Int32(7))
                           .Member("nothing", TypeInfo::Object(), Value())
                           .Build();
    const Value back = ReadOk(WriteOk(root));
    EXPECT_TRUE(Equal(back, root));
    // These are read through the getters too, so the test does not rest on Equal alone. The date's
    // kind matters because it shares one 64-bit field with the ticks.
    EXPECT_EQ(back["c3"].GetChar(), U'\u20ac');
    EXPECT_EQ(back["boxed"].GetInt32(), 7);
    EXPECT_EQ(back["dt"].GetDateTimeKind(), DateTimeKind::Utc);
}

TEST(NrbfWriter, ArraysOfEveryShapeRoundTrip) {
    auto rect = std::make_shared<ArrayObject>();
    rect->kind = ArrayKind::RectangularOffset;
    rect->lengths = {2, 3};
    // One lower bound per dimension, in the order of the lengths: the first index runs from 1 to 2
    // and the second from -1 to 1. The elements are one flat list, so it must hold 2 * 3 = 6
    // values.
    rect->lowerBounds = {1, -1};
    rect->elementType = TypeInfo::Primitive(PrimitiveType::Double);
    for (int i = 0; i < 6; ++i) rect->elements.push_back(Value::Double(i * 0.5));
    auto jagged = std::make_shared<ArrayObject>();
    jagged->kind = ArrayKind::Jagged;
    jagged->lengths = {3};
    jagged->elementType = TypeInfo::PrimitiveArray(PrimitiveType::Int32);
    const std::int32_t xs[] = {1, 2, 3};
    // A null inner array beside an empty one. The two must stay distinct: the first is a null
    // record, the second an array of length 0.
    jagged->elements = {MakeInt32Array(xs), Value(), MakeInt32Array({})};
    auto offset = std::make_shared<ArrayObject>();
    offset->kind = ArrayKind::SingleOffset;
    offset->lengths = {2};
    // With two elements and a lower bound of 5, the valid indices are 5 and 6, which the strings
    // spell out.
    offset->lowerBounds = {5};
    offset->elementType = TypeInfo::String();
    offset->elements = {Value::String("five"), Value::String("six")};
    const Value root = ClassBuilder("N.Arrays", "Lib")
                           .Member("rect", TypeInfo::Class("System.Double[,]", "Lib"), Value::Array(rect))
                           .Member("jagged", TypeInfo::Class("System.Int32[][]", "Lib"), Value::Array(jagged))
                           .Member("offset", TypeInfo::Object(), Value::Array(offset))
                           .BoolArray("bools", {true, false})
                           .Member("strings", TypeInfo::StringArray(), MakeStringArray({"a", std::nullopt}))
                           .Member("objects", TypeInfo::ObjectArray(),
                                   MakeObjectArray({Value::Int32(1), Value::String("s"), Value()}))
                           .Build();
    const Value back = ReadOk(WriteOk(root));
    EXPECT_TRUE(Equal(back, root));
    // The bounds are checked on their own, including the negative one, so that losing them shows
    // up directly.
    EXPECT_EQ(back["rect"].AsArray()->lowerBounds, (std::vector<std::int32_t>{1, -1}));
}

TEST(NrbfWriter, RectangularArrayWithAnEmptyDimensionRoundTrips) {
    // Found by the fuzzer: lengths {167774720, 0} hold no elements.
    auto a = std::make_shared<ArrayObject>();
    a->kind = ArrayKind::Rectangular;
    // The element count is the product of the lengths, 167774720 * 0 = 0, so the empty elements
    // vector agrees with them. The first length taken alone would suggest an enormous array.
    a->lengths = {167774720, 0};
    a->elementType = TypeInfo::Class("N.T", "Lib");
    const Value back = ReadOk(WriteOk(Value::Array(a)));
    EXPECT_TRUE(Equal(back, Value::Array(a)));
}

TEST(NrbfWriter, SharedObjectIsWrittenOnceAndReadBackShared) {
    const Value shared = ClassBuilder("N.Item", "Lib").Int32("v", 1).Build();
    // The same object is placed under both members, unlike two objects that merely look alike.
    const Value root = ClassBuilder("N.Pair", "Lib").Record("a", shared).Record("b", shared).Build();
    const Value back = ReadOk(WriteOk(root));
    EXPECT_TRUE(Equal(back, root));
    // Equality of contents would also hold for two copies, so sharing is checked by identity.
    EXPECT_EQ(back["a"].Identity(), back["b"].Identity());
}

TEST(NrbfWriter, ValueTypeObjectsAreWrittenInlineWithNegativeIds) {
    const Value point = ClassBuilder("N.Point", "Lib").Int32("x", 3).ValueType().Build();
    const Value root = ClassBuilder("N.Holder", "Lib").Record("p", point).Build();
    const auto bytes = WriteOk(root);
    // The holder is object 1 and its library is 2. The point takes the next number from the same
    // counter, 3, written as -3, and its whole record stands where the member's value is expected
    // instead of a reference. In the holder's record the two 2s at the end are the library of the
    // member's type and then the holder's own. In the point's record the last 3 is the value of
    // "x".
    const test::StreamBytes expected = test::StreamBytes()
                                           .Header()
                                           .Library(2, "Lib")
                                           .U8(5).I32(1).Str("N.Holder").I32(1).Str("p").U8(4).Str("N.Point").I32(2).I32(2)
                                           .U8(5).I32(-3).Str("N.Point").I32(1).Str("x").U8(0).U8(8).I32(2).I32(3)
                                           .End();
    EXPECT_EQ(bytes, expected.bytes);
    const Value back = ReadOk(bytes);
    EXPECT_TRUE(Equal(back, root));
    // The reader has to recover the mark from the stream, so that writing the object again puts it
    // inline again.
    EXPECT_TRUE(back["p"].AsObject()->valueType);
}

TEST(NrbfWriter, CyclicGraphIsWrittenWithReferencesAndTerminates) {
    // The reader rejects cycles, but the writer must not loop on one built by hand.
    Value node = ClassBuilder("N.Node", "Lib").Member("next", TypeInfo::Class("N.Node", "Lib"), Value()).Build();
    // The member was built as null because the node cannot refer to itself before it exists. The
    // node now holds itself.
    node.AsObject()->values[0] = node;
    auto r = Write(node);
    node.AsObject()->values[0] = Value();  // break the cycle so the test does not leak
    // This stands after the cycle is broken because a failing ASSERT leaves the function at once,
    // which would skip the cleanup.
    ASSERT_TRUE(r.IsOk()) << r.Error();
    auto back = Read(r.Get());
    // The write must succeed and the read must fail: the bytes are well formed, and the reader
    // refuses the graph they describe with a message naming the reason.
    EXPECT_FALSE(back.IsOk());
    EXPECT_NE(back.Error().find("contains itself"), std::string::npos) << back.Error();
}

TEST(NrbfWriter, MismatchedValuesAreErrorsNotCrashes) {
    // A stream's root has to be an object or an array, so a bare primitive and a null are both
    // refused.
    EXPECT_FALSE(Write(Value::Int32(1)).IsOk());
    EXPECT_FALSE(Write(Value()).IsOk());
    auto r = Write(ClassBuilder("N.Bad", "Lib").Member("x", TypeInfo::Primitive(PrimitiveType::Int32), Value::String("no")).Build());
    ASSERT_FALSE(r.IsOk());
    // The message names the member and its class, which is what makes the mistake findable in a
    // large graph.
    EXPECT_NE(r.Error().find("member 'x' of N.Bad"), std::string::npos) << r.Error();
    // Exponent notation is refused for a decimal.
    EXPECT_FALSE(Write(ClassBuilder("N.Bad", "Lib").Primitive("m", Value::Decimal("1e5")).Build()).IsOk());
    // 0xD800 is half of a surrogate pair and not a character of its own, so it has no UTF-8 form.
    EXPECT_FALSE(Write(ClassBuilder("N.Bad", "Lib").Primitive("c", Value::Char(0xD800)).Build()).IsOk());
    auto arr = std::make_shared<ArrayObject>();
    arr->lengths = {3};
    arr->elementType = TypeInfo::Object();
    EXPECT_FALSE(Write(Value::Array(arr)).IsOk());  // lengths say 3, holds 0
    // The reverse of the first member case: an integer where a string is declared.
    EXPECT_FALSE(Write(ClassBuilder("N.Bad", "Lib").Member("s", TypeInfo::String(), Value::Int32(1)).Build()).IsOk());
}

}  // namespace
}  // namespace engine::nrbf
