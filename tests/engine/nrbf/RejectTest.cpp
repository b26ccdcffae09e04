// The reader on damaged, hostile and inconsistent input: an error with a byte offset and a
// reason, never a crash, a hang or an unbounded allocation.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/nrbf/Nrbf.h"
#include "tests/engine/nrbf/NrbfTestSupport.h"

namespace engine::nrbf {
namespace {

using test::LoadFixture;
using test::StreamBytes;

// Expects a failure whose message names a byte offset and contains `why`.
void ExpectRejected(const std::vector<std::uint8_t>& bytes, const std::string& why, const ReaderOptions& options = {}) {
    auto r = Read(bytes, options);
    ASSERT_FALSE(r.IsOk()) << "accepted a stream that should fail with: " << why;
    EXPECT_NE(r.Error().find("at byte offset " + std::to_string(r.ErrorOffset())), std::string::npos) << r.Error();
    EXPECT_LE(r.ErrorOffset(), bytes.size()) << r.Error();
    EXPECT_NE(r.Error().find(why), std::string::npos) << r.Error();
}

// Root 1 is class N.Node (library 2) with one member `next` typed N.Node.
StreamBytes NodeClass(std::int32_t id) {
    StreamBytes s;
    s.U8(5).I32(id).Str("N.Node").I32(1).Str("next").U8(4).Str("N.Node").I32(2).I32(2);
    return s;
}

std::vector<std::uint8_t> Concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(NrbfReader, EmptyInputIsRejected) { ExpectRejected({}, "truncated"); }

TEST(NrbfReader, RandomBytesAreRejected) {
    // A fixed LCG, so the bytes are the same on every standard library.
    std::uint32_t state = 12345;
    for (int file = 0; file < 200; ++file) {
        std::vector<std::uint8_t> bytes(1 + file * 37 % 4096);
        for (auto& b : bytes) {
            state = state * 1664525u + 1013904223u;
            b = static_cast<std::uint8_t>(state >> 24);
        }
        if (file % 2) bytes[0] = 0;  // get past the header check now and then
        auto r = Read(bytes);
        EXPECT_FALSE(r.IsOk());
        EXPECT_NE(r.Error().find("at byte offset"), std::string::npos) << r.Error();
    }
}

TEST(NrbfReader, EveryTruncationOfEveryFixtureIsRejected) {
    for (const char* name : {"empty_string.dat", "primitives.dat", "primitive_arrays.dat", "string_array.dat",
                             "game_data.dat"}) {
        const auto full = LoadFixture(name);
        ASSERT_FALSE(full.empty()) << name;
        for (std::size_t n = 0; n < full.size(); ++n) {
            const std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
            auto r = Read(cut);
            ASSERT_FALSE(r.IsOk()) << name << " cut at " << n;
            EXPECT_NE(r.Error().find("truncated"), std::string::npos) << name << " cut at " << n << ": " << r.Error();
            EXPECT_LE(r.ErrorOffset(), n) << name << " cut at " << n << ": " << r.Error();
        }
    }
}

TEST(NrbfReader, ObjectContainingItselfIsRejectedAsCyclic) {
    StreamBytes s;
    s.Header().Library(2);
    s.bytes = Concat({s.bytes, NodeClass(1).bytes});
    s.U8(9).I32(1).End();  // next -> itself
    ExpectRejected(s.bytes, "contains itself");
}

TEST(NrbfReader, TwoObjectsReferencingEachOtherAreRejectedAsCyclic) {
    StreamBytes s;
    s.Header().Library(2);
    s.bytes = Concat({s.bytes, NodeClass(1).bytes});
    s.U8(9).I32(3);               // 1.next -> 3
    s.U8(1).I32(3).I32(1).U8(9).I32(1);  // 3 (ClassWithId of 1's class).next -> 1
    s.End();
    ExpectRejected(s.bytes, "contains itself");
}

TEST(NrbfReader, AcyclicSharingIsAccepted) {
    StreamBytes s;
    s.Header().Library(2);
    s.U8(5).I32(1).Str("N.Pair").I32(2).Str("a").Str("b").U8(4).U8(4).Str("N.Node").I32(2).Str("N.Node").I32(2).I32(2);
    s.U8(9).I32(3).U8(9).I32(3);  // a and b -> 3
    s.bytes = Concat({s.bytes, NodeClass(3).bytes});
    s.U8(10).End();
    auto r = Read(s.bytes);
    ASSERT_TRUE(r.IsOk()) << r.Error();
    EXPECT_EQ(r.Get()["a"].Identity(), r.Get()["b"].Identity());
}

TEST(NrbfReader, ReferenceThatNeverResolvesIsRejected) {
    StreamBytes s;
    s.Header().Library(2);
    s.bytes = Concat({s.bytes, NodeClass(1).bytes});
    s.U8(9).I32(77).End();
    ExpectRejected(s.bytes, "reference to object id 77, which the stream never defines");
}

TEST(NrbfReader, MissingRootIsRejected) {
    StreamBytes s;
    s.Header(5).U8(6).I32(1).Str("x").End();
    ExpectRejected(s.bytes, "root object id 5 is never defined");
}

TEST(NrbfReader, OversizedLengthsAreRejectedBeforeAllocating) {
    {
        StreamBytes s;  // 2^31-1 Int32 elements in a few bytes
        s.Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(8).End();
        ExpectRejected(s.bytes, "budget");
    }
    {
        StreamBytes s;  // within the budget, but far more than the input holds
        s.Header().U8(15).I32(1).I32(100000).U8(8).End();
        ExpectRejected(s.bytes, "truncated: array of 100000 Int32 elements needs at least 400000 bytes");
    }
    {
        StreamBytes s;  // 2^31-1 object elements, all one null run
        s.Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End();
        ExpectRejected(s.bytes, "budget");
    }
    {
        StreamBytes s;  // rectangular array whose lengths multiply past 64 bits
        s.Header().U8(7).I32(1).U8(2).I32(4);
        for (int i = 0; i < 4; ++i) s.I32(0x7FFFFFFF);
        s.U8(2).End();
        ExpectRejected(s.bytes, "budget");
    }
    {
        StreamBytes s;  // a string claiming 2 GB
        s.Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).End();
        ExpectRejected(s.bytes, "truncated: string of 2147483647 bytes");
    }
    {
        StreamBytes s;  // a class claiming a billion members
        s.Header().U8(4).I32(1).Str("C").I32(1000000000).End();
        ExpectRejected(s.bytes, "member count 1000000000 exceeds");
    }
    {
        StreamBytes s;  // within the input, but over a small budget
        s.Header().U8(15).I32(1).I32(100).U8(2);
        for (int i = 0; i < 100; ++i) s.U8(1);
        s.End();
        ReaderOptions small;
        small.maxValues = 50;
        ExpectRejected(s.bytes, "budget", small);
    }
}

TEST(NrbfReader, BadRecordTypesAreRejected) {
    {
        StreamBytes s;
        s.Header().U8(0x13).End();
        ExpectRejected(s.bytes, "unknown record type 0x13");
    }
    {
        StreamBytes s;
        s.U8(0x42);
        ExpectRejected(s.bytes, "expected a SerializationHeader");
    }
    {
        StreamBytes s;  // a null record where only referenceable records may stand
        s.Header().U8(10).End();
        ExpectRejected(s.bytes, "ObjectNull record is not allowed at the top level");
    }
    {
        StreamBytes s;
        s.Header().U8(21).End();
        ExpectRejected(s.bytes, "method records are not supported");
    }
    {
        StreamBytes s;  // a second header inside a class
        s.Header().U8(4).I32(1).Str("C").I32(1).Str("m").U8(2).U8(0).End();
        ExpectRejected(s.bytes, "SerializationHeader record cannot stand for a member");
    }
}

TEST(NrbfReader, InconsistentStreamsAreRejected) {
    {
        StreamBytes s;
        s.Header().U8(0).I32(1).I32(-1).I32(2).I32(0).End();  // version 2.0 header... as a record
        ExpectRejected(s.bytes, "");
    }
    {
        StreamBytes s;
        s.U8(0).I32(1).I32(-1).I32(2).I32(0).End();
        ExpectRejected(s.bytes, "unsupported format version 2.0");
    }
    {
        StreamBytes s;  // object id defined twice
        s.Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").End();
        ExpectRejected(s.bytes, "object id 1 defined twice");
    }
    {
        StreamBytes s;  // ClassWithId before any metadata
        s.Header().U8(1).I32(1).I32(9).End();
        ExpectRejected(s.bytes, "no earlier class record defines");
    }
    {
        StreamBytes s;  // class in a library never declared
        s.Header().U8(3).I32(1).Str("C").I32(0).I32(8).End();
        ExpectRejected(s.bytes, "library id 8 is not defined");
    }
    {
        StreamBytes s;  // a run of nulls longer than the array
        s.Header().U8(17).I32(1).I32(2).U8(13).U8(3).End();
        ExpectRejected(s.bytes, "run of 3 nulls does not fit the 2 elements");
    }
    {
        StreamBytes s;  // a run of nulls as a class member
        s.Header().U8(4).I32(1).Str("C").I32(1).Str("m").U8(2).U8(13).U8(2).End();
        ExpectRejected(s.bytes, "ObjectNullMultiple256 outside an array");
    }
    {
        StreamBytes s;  // invalid primitive type
        s.Header().U8(15).I32(1).I32(1).U8(4).U8(0).End();
        ExpectRejected(s.bytes, "invalid primitive type 4");
    }
    {
        StreamBytes s;  // malformed decimal
        s.Header().U8(15).I32(1).I32(1).U8(5).Str("1.2.3").End();
        ExpectRejected(s.bytes, "malformed Decimal");
    }
    {
        StreamBytes s;  // invalid UTF-8 char
        s.Header().U8(15).I32(1).I32(1).U8(3).U8(0xC0).U8(0x80).End();
        ExpectRejected(s.bytes, "invalid UTF-8");
    }
    {
        StreamBytes s;  // rank 2 single array
        s.Header().U8(7).I32(1).U8(0).I32(2).I32(1).I32(1).U8(1).End();
        ExpectRejected(s.bytes, "must have rank 1");
    }
    {
        StreamBytes s;  // bytes after the end
        s.Header().U8(6).I32(1).Str("x").End().U8(0);
        ExpectRejected(s.bytes, "1 bytes after the MessageEnd record");
        ReaderOptions lenient;
        lenient.allowTrailingBytes = true;
        EXPECT_TRUE(Read(s.bytes, lenient).IsOk());
    }
}

TEST(NrbfReader, ErrorsNameTheMemberTheyHappenIn) {
    StreamBytes s;
    s.Header().Library(2).U8(5).I32(1).Str("N.C").I32(1).Str("when").U8(0).U8(13).I32(2);
    for (int i = 0; i < 8; ++i) s.U8(0xFF);  // DateTime ticks out of range
    s.End();
    ExpectRejected(s.bytes, "DateTime ticks out of range (in member 'when' of N.C)");
}

TEST(NrbfReader, DeepReferenceChainIsRejectedAtTheDepthLimit) {
    ReaderOptions options;
    options.maxDepth = 64;
    auto chain = [](int length) {
        StreamBytes s;
        s.Header().Library(2);
        s.bytes = Concat({s.bytes, NodeClass(1).bytes});
        s.U8(9).I32(2 + 1);
        for (int i = 1; i < length; ++i) {
            s.U8(1).I32(2 + i).I32(1);
            if (i + 1 < length) s.U8(9).I32(3 + i);
            else s.U8(10);
        }
        return s.End().bytes;
    };
    EXPECT_TRUE(Read(chain(64), options).IsOk());
    ExpectRejected(chain(65), "nests deeper than the limit of 64", options);
    ExpectRejected(chain(100000), "nests deeper than the limit of 256");  // default limit, no stack overflow
}

TEST(NrbfReader, DeepInlineNestingIsRejectedWithoutRecursingForever) {
    StreamBytes s;
    s.Header();
    s.U8(4).I32(1).Str("C").I32(1).Str("m").U8(2);  // member typed Object
    for (int i = 0; i < 100000; ++i) s.U8(1).I32(-2 - i).I32(1);  // inline ClassWithId, nested
    s.U8(10).End();
    ExpectRejected(s.bytes, "nested deeper than the limit of 256");
}

TEST(NrbfReader, ManyReferencesToALargeStringHitTheStringBudget) {
    StreamBytes s;
    s.Header();
    std::string big(100, 'x');
    s.U8(16).I32(1).I32(1000).U8(6).I32(2).Str(big);
    for (int i = 1; i < 1000; ++i) s.U8(9).I32(2);
    s.End();
    ReaderOptions options;
    options.maxStringBytes = 50000;
    ExpectRejected(s.bytes, "strings exceed the budget", options);
    EXPECT_TRUE(Read(s.bytes).IsOk());
}

}  // namespace
}  // namespace engine::nrbf
