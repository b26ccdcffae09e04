// The fixtures are streams written by .NET Framework 4's BinaryFormatter (see
// tests/data/nrbf/README.md); the reader must give exactly the values listed there.

#include <gtest/gtest.h>

#include <bit>
#include <set>

#include "engine/nrbf/Nrbf.h"
#include "tests/engine/nrbf/NrbfTestSupport.h"

namespace engine::nrbf {
namespace {

using test::kProgramLibrary;
using test::LoadFixture;

// Loads and parses one fixture. Failures are recorded with EXPECT because gtest's ASSERT macros
// cannot be used in a function that returns a value. The caller then gets a default Value, so each
// test asserts the root's kind before it goes deeper.
Value ReadFixture(const std::string& name) {
    const auto bytes = LoadFixture(name);
    EXPECT_FALSE(bytes.empty()) << "fixture " << name << " missing (FERNWICK_SOURCE_DIR set?)";
    auto r = Read(bytes);
    EXPECT_TRUE(r.IsOk()) << r.Error();
    return r.IsOk() ? r.Take() : Value();
}

TEST(NrbfFixtures, EmptyStringEntityReadsItsThreeMembers) {
    const Value root = ReadFixture("empty_string.dat");
    const ClassObject* o = root.AsObject();
    // AsObject gives a null pointer for anything that is not an object, so this has to stop the
    // test before o is used.
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->TypeName(), "TestData.Entity");
    EXPECT_EQ(o->Library(), kProgramLibrary);
    ASSERT_EQ(o->MemberCount(), 3u);
    EXPECT_EQ(o->MemberName(0), "entityName");
    EXPECT_EQ(o->MemberName(1), "level");
    EXPECT_EQ(o->MemberName(2), "xp");
    EXPECT_TRUE(root["entityName"].IsString());
    EXPECT_EQ(root["entityName"].Text(), "");
    EXPECT_EQ(root["level"].GetInt32(), 1);
    EXPECT_EQ(root["xp"].GetUInt64(), 2u);  // xp is a ulong
    // The type list runs parallel to the member names: index 0 describes entityName, 1 level and 2
    // xp.
    EXPECT_EQ(o->info->members[0].type, TypeInfo::String());
    EXPECT_EQ(o->info->members[1].type, TypeInfo::Primitive(PrimitiveType::Int32));
    EXPECT_EQ(o->info->members[2].type, TypeInfo::Primitive(PrimitiveType::UInt64));
}

TEST(NrbfFixtures, PrimitivesHoldOneValueOfEveryPrimitiveType) {
    const Value root = ReadFixture("primitives.dat");
    ASSERT_TRUE(root.IsObject());
    EXPECT_EQ(root.AsObject()->TypeName(), "TestData.Primitives");
    EXPECT_EQ(root["bool_v"].GetBool(), true);
    EXPECT_EQ(root["byte_v"].GetByte(), 75);
    EXPECT_EQ(root["sbyte_v"].GetSByte(), -39);
    EXPECT_EQ(root["short_v"].GetInt16(), -30754);
    EXPECT_EQ(root["ushort_v"].GetUInt16(), 61937);
    EXPECT_EQ(root["int_v"].GetInt32(), -2019964829);
    EXPECT_EQ(root["uint_v"].GetUInt32(), 4082738291u);
    EXPECT_EQ(root["long_v"].GetInt64(), -9122372936854775843LL);
    EXPECT_EQ(root["ulong_v"].GetUInt64(), 17446744973709521615ULL);
    // GetSingle returns an optional-like result; asserting it first keeps the dereferences below
    // valid.
    ASSERT_TRUE(root["float_v"].GetSingle());
    // Comparing the bits demands the exact stored float. EXPECT_FLOAT_EQ on the next line
    // tolerates a few units in the last place.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*root["float_v"].GetSingle()), 0x443A40A4u);
    EXPECT_FLOAT_EQ(*root["float_v"].GetSingle(), 745.01f);
    EXPECT_EQ(root["double_v"].GetDouble(), 829.0192);
    EXPECT_EQ(root["decimal_v"].Primitive(), PrimitiveType::Decimal);
    // Compared as text because the value has 28 significant digits, far more than a double can
    // hold.
    EXPECT_EQ(root["decimal_v"].Text(), "4310865659943.575646355933126");
    // Ticks are 100 ns units, so this is about 101 s after the start of year 1. The stream packs
    // ticks and kind into one 64-bit value; reading both back shows that the kind bits do not leak
    // into the ticks.
    EXPECT_EQ(root["datetime_v"].GetDateTimeTicks(), 1010101010);
    EXPECT_EQ(root["datetime_v"].GetDateTimeKind(), DateTimeKind::Local);
    EXPECT_EQ(root["timespan_v"].GetTimeSpanTicks(), 324161010);
}

TEST(NrbfFixtures, PrimitiveArraysHoldFiveElementsEach) {
    const Value root = ReadFixture("primitive_arrays.dat");
    ASSERT_TRUE(root.IsObject());
    EXPECT_EQ(root.AsObject()->TypeName(), "TestData.PrimitiveArrays");
    ASSERT_EQ(root.AsObject()->MemberCount(), 14u);
    // Fetches a member array after checking its element type and length. A missing array is
    // reported here and returned as an empty vector, so the loops below simply run zero times.
    auto elements = [&](const char* name, PrimitiveType type) {
        const ArrayObject* a = root[name].AsArray();
        EXPECT_NE(a, nullptr) << name;
        if (!a) return std::vector<Value>{};
        EXPECT_EQ(a->elementType, TypeInfo::Primitive(type)) << name;
        EXPECT_EQ(a->Size(), 5u) << name;
        return a->elements;
    };
    const auto bools = elements("bools", PrimitiveType::Boolean);
    // The checks below index directly instead of looping, so a wrong size has to end the test
    // here.
    ASSERT_EQ(bools.size(), 5u);
    EXPECT_EQ(bools[0].GetBool(), true);
    EXPECT_EQ(bools[1].GetBool(), false);
    EXPECT_EQ(bools[2].GetBool(), true);
    EXPECT_EQ(bools[3].GetBool(), false);
    EXPECT_EQ(bools[4].GetBool(), true);
    // In these eight arrays element i holds the value i, from 0 to 4, so one loop serves them all.
    const std::pair<const char*, PrimitiveType> counting[] = {
        {"bytes", PrimitiveType::Byte},   {"sbytes", PrimitiveType::SByte}, {"shorts", PrimitiveType::Int16},
        {"ushorts", PrimitiveType::UInt16}, {"ints", PrimitiveType::Int32},   {"uints", PrimitiveType::UInt32},
        {"longs", PrimitiveType::Int64},  {"ulongs", PrimitiveType::UInt64},
    };
    for (const auto& [name, type] : counting) {
        const auto e = elements(name, type);
        for (std::size_t i = 0; i < e.size(); ++i) {
            EXPECT_EQ(e[i].Primitive(), type) << name;
            // Bits lets signed and unsigned types of every width share a comparison; values this
            // small look the same in each.
            EXPECT_EQ(e[i].Bits(), i) << name << "[" << i << "]";
        }
    }
    const auto floats = elements("floats", PrimitiveType::Single);
    // Runs from 10.827 to 14.827 in steps of 1.
    for (std::size_t i = 0; i < floats.size(); ++i) EXPECT_FLOAT_EQ(*floats[i].GetSingle(), 10.827f + i);
    const auto doubles = elements("doubles", PrimitiveType::Double);
    const double expected[] = {8.29, 7.29, 6.29, 5.29, 4.29};
    for (std::size_t i = 0; i < doubles.size(); ++i) EXPECT_DOUBLE_EQ(*doubles[i].GetDouble(), expected[i]);
    const auto decimals = elements("decimals", PrimitiveType::Decimal);
    for (std::size_t i = 0; i < decimals.size(); ++i) {
        // Index 0 expects 100.10101010101 and index 4 expects 104.10101010101; the text form must
        // keep all eleven decimals.
        EXPECT_EQ(decimals[i].Text(), std::to_string(100 + i) + ".10101010101");
    }
    const auto dates = elements("datetimes", PrimitiveType::DateTime);
    for (std::size_t i = 0; i < dates.size(); ++i) {
        // Five values 10 ticks apart, from 1000010 to 1000050.
        EXPECT_EQ(dates[i].GetDateTimeTicks(), static_cast<std::int64_t>(1000010 + 10 * i));
        EXPECT_EQ(dates[i].GetDateTimeKind(), DateTimeKind::Local);
    }
    const auto spans = elements("timespans", PrimitiveType::TimeSpan);
    for (std::size_t i = 0; i < spans.size(); ++i) EXPECT_EQ(spans[i].GetTimeSpanTicks(), static_cast<std::int64_t>(10 * i));
    // .NET types decimal[], DateTime[] and TimeSpan[] members as system classes.
    EXPECT_EQ(root.AsObject()->info->members[0].type, TypeInfo::PrimitiveArray(PrimitiveType::Boolean));
    // Index 11 is decimals, after nine arrays from bools to ulongs and then floats and doubles.
    // The member's declared type is a system class, yet the array itself still reports the
    // primitive Decimal as its element type, as checked above.
    EXPECT_EQ(root.AsObject()->info->members[11].type, TypeInfo::SystemClass("System.Decimal[]"));
    EXPECT_EQ(root.AsObject()->info->members[12].type, TypeInfo::SystemClass("System.DateTime[]"));
}

TEST(NrbfFixtures, StringArrayHoldsStringsNullsAndSharedStrings) {
    const Value root = ReadFixture("string_array.dat");
    const ArrayObject* a = root.AsArray();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->elementType, TypeInfo::String());
    ASSERT_EQ(a->Size(), 9u);
    // A null pointer here stands for a null element, as distinct from an empty string. The format
    // can store a run of nulls, such as elements 4 to 6, as one record with a count; a miscounted
    // run would shift the strings at 7 and 8.
    const char* expected[] = {"Hello World", "This is a test string", nullptr, "", nullptr, nullptr, nullptr,
                              "Hello World", ""};
    for (std::size_t i = 0; i < 9; ++i) {
        if (expected[i]) {
            EXPECT_TRUE(a->elements[i].IsString()) << i;
            EXPECT_EQ(a->elements[i].Text(), expected[i]) << i;
        } else {
            EXPECT_TRUE(a->elements[i].IsNull()) << i;
        }
    }
    // Elements 7 and 8 are MemberReferences to the strings of elements 0 and 3.
    EXPECT_EQ(a->elements[7].Identity(), a->elements[0].Identity());
    // Equal text would also hold for two separate copies; comparing Identity shows that both
    // elements lead to the same string node.
    EXPECT_EQ(a->elements[8].Identity(), a->elements[3].Identity());
}

TEST(NrbfFixtures, GameDataHoldsMapTilesAndAGenericListOfEntities) {
    const Value root = ReadFixture("game_data.dat");
    ASSERT_TRUE(root.IsObject());
    EXPECT_EQ(root.AsObject()->TypeName(), "TestData.GameData");
    const Value& map = root["map"];
    ASSERT_TRUE(map.IsObject());
    EXPECT_EQ(map.AsObject()->TypeName(), "TestData.Map");
    EXPECT_EQ(map["width"].GetUInt32(), 10u);
    EXPECT_EQ(map["height"].GetUInt32(), 10u);
    const ArrayObject* tiles = map["tiles"].AsArray();
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->kind, ArrayKind::Rectangular);
    // Both dimensions are kept in lengths while the elements lie in one flat list, hence 10 * 10 =
    // 100 entries below.
    EXPECT_EQ(tiles->lengths, (std::vector<std::int32_t>{10, 10}));
    EXPECT_EQ(tiles->elementType, TypeInfo::Class("TestData.Tile", kProgramLibrary));
    ASSERT_EQ(tiles->Size(), 100u);
    EXPECT_EQ(map.AsObject()->info->members[2].type, TypeInfo::Class("TestData.Tile[,]", kProgramLibrary));
    int withEntity = 0;
    for (const Value& t : tiles->elements) {
        ASSERT_TRUE(t.IsObject());
        EXPECT_EQ(t.AsObject()->TypeName(), "TestData.Tile");
        EXPECT_TRUE(t.AsObject()->valueType);  // a struct, written inline
        EXPECT_TRUE(t["tile_id"].GetInt32().has_value());
        // Most of the work on entities waits until the list is read; here they are just counted.
        if (!t["entity"].IsNull()) ++withEntity;
    }
    EXPECT_EQ(tiles->elements[0]["tile_id"].GetInt32(), 5);
    EXPECT_EQ(tiles->elements[1]["tile_id"].GetInt32(), 1);

    const Value& list = root["entities"];
    ASSERT_TRUE(list.IsObject());
    EXPECT_EQ(list.AsObject()->TypeName(), "System.Collections.Generic.List`1[[TestData.Entity, " + kProgramLibrary + "]]");
    // The list type comes from the system library, so its own library is empty; the program's
    // library appears only inside the type argument of the name.
    EXPECT_EQ(list.AsObject()->Library(), "");
    EXPECT_EQ(list["_size"].GetInt32(), 2);
    EXPECT_EQ(list["_version"].GetInt32(), 2);
    const ArrayObject* items = list["_items"].AsArray();
    ASSERT_NE(items, nullptr);
    // The backing array has a capacity of 4 while _size is 2, so the last two slots are null
    // padding and not list entries.
    EXPECT_EQ(items->Size(), 4u);
    EXPECT_TRUE(items->elements[2].IsNull());
    EXPECT_TRUE(items->elements[3].IsNull());
    // ListItems has to cut the backing array down to _size, giving two entities instead of four
    // slots.
    auto entities = ListItems(list);
    ASSERT_TRUE(entities.IsOk()) << entities.Error();
    ASSERT_EQ(entities.Get().size(), 2u);
    for (const Value& e : entities.Get()) {
        EXPECT_EQ(e.AsObject()->TypeName(), "TestData.Entity");
        EXPECT_EQ(e["entityName"].Text(), "");
        EXPECT_EQ(e["level"].GetInt32(), 0);
        EXPECT_EQ(e["xp"].GetUInt64(), 0u);
    }
    // The second entity's record is a ClassWithId: same metadata, and its name references
    // the first entity's string.
    EXPECT_EQ(entities.Get()[0].AsObject()->info, entities.Get()[1].AsObject()->info);
    EXPECT_EQ(entities.Get()[0]["entityName"].Identity(), entities.Get()[1]["entityName"].Identity());
    // Two tiles reference the list's entities (forward references, ids 31 and 86): the
    // graph shares those nodes.
    EXPECT_EQ(withEntity, 2);
    // A set ignores the order of the tiles and merges repeats. With two referring tiles and two
    // distinct identities, each entity must be referenced by exactly one tile.
    std::set<const void*> tileEntities;
    for (const Value& t : tiles->elements) {
        if (!t["entity"].IsNull()) tileEntities.insert(t["entity"].Identity());
    }
    EXPECT_EQ(tileEntities, (std::set<const void*>{entities.Get()[0].Identity(), entities.Get()[1].Identity()}));
}

}  // namespace
}  // namespace engine::nrbf
