// Streams from outside are untrusted: every malformed or unsupported one gives an error result with
// a fixed text, never a crash, an exception or unbounded memory (the sanitizer build checks leaks).
#include <gtest/gtest.h>

#include <random>

#include "engine/core/Log.h"
#include "engine/io/nrbf/Reader.h"
#include "engine/io/nrbf/Writer.h"
#include "tests/engine/nrbf/GameNames.h"
#include "tests/engine/nrbf/ReplayModel.h"
#include "tests/engine/nrbf/Serialise.h"
#include "tests/engine/nrbf/StreamBytes.h"
#include "tests/support/AllocationCounter.h"

namespace {
using namespace eng::nrbf;
using namespace nrbf_test;
using R = RecordType;
using nrbf_test::StreamBytes;

constexpr int cPrimitive = 0, cObject = 2, cClass = 4;
constexpr int cChar = 3, cInt32 = 8, cDateTime = 13;

// Header and library 2, then the first record of class "A" with one member "m" of `type`.
StreamBytes ClassA(int type, int extra = -1) {
    StreamBytes s;
    s.Header(1).Library(2);
    s.Rec(R::ClassWithMembersAndTypes).I32(1).Str("A").I32(1).Str("m").U8(type);
    if (extra >= 0) s.U8(extra);
    s.I32(2);
    return s;
}

StreamBytes Cycle(bool self) {
    StreamBytes s = ClassA(cObject);
    s.Rec(R::MemberReference).I32(self ? 1 : 2);
    if (!self) s.Rec(R::ClassWithId).I32(2).I32(1).Rec(R::MemberReference).I32(1);
    return s.End();
}

StreamBytes DeepValueObjects(int depth) {
    StreamBytes s = ClassA(cObject);
    s.Rec(R::ClassWithMembersAndTypes).I32(-2).Str("N").I32(1).Str("m").U8(cObject).I32(2);
    for (int i = 0; i < depth; ++i) s.Rec(R::ClassWithId).I32(-3 - i).I32(-2);
    s.Rec(R::ObjectNull);
    return s.End();
}

TEST(NrbfMalformed, RejectsEachWithItsReason) {
    struct Case {
        const char* what;
        StreamBytes bytes;
        const char* error;
    };
    const Case cases[] = {
        {"empty", StreamBytes(), "truncated stream"},
        {"no header", StreamBytes().Rec(R::BinaryObjectString).I32(1).Str("a"), "not an NRBF stream"},
        {"version 2.0", StreamBytes().U8(0).I32(1).I32(-1).I32(2).I32(0), "unsupported stream version"},
        {"huge string",
         StreamBytes().Header().Rec(R::BinaryObjectString).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(7),
         "string too long"},
        {"six-byte length",
         StreamBytes()
             .Header()
             .Rec(R::BinaryObjectString)
             .I32(1)
             .U8(0xFF)
             .U8(0xFF)
             .U8(0xFF)
             .U8(0xFF)
             .U8(0xFF)
             .U8(1),
         "bad string length"},
        {"string past the end", StreamBytes().Header().Rec(R::BinaryObjectString).I32(1).U8(100).U8('a'),
         "truncated stream"},
        {"huge member count",
         StreamBytes().Header().Library(2).Rec(R::ClassWithMembersAndTypes).I32(1).Str("A").I32(0x7FFFFFFF),
         "member count out of range"},
        {"negative member count",
         StreamBytes().Header().Library(2).Rec(R::ClassWithMembersAndTypes).I32(1).Str("A").I32(-1),
         "member count out of range"},
        {"members past the end",
         StreamBytes()
             .Header()
             .Library(2)
             .Rec(R::ClassWithMembersAndTypes)
             .I32(1)
             .Str("A")
             .I32(1000)
             .Str("m"),
         "truncated stream"},
        {"bad member type", ClassA(9), "bad member type"},
        {"char member", ClassA(cPrimitive, cChar), "unsupported primitive type"},
        {"huge class array",
         StreamBytes()
             .Header()
             .Library(2)
             .Rec(R::BinaryArray)
             .I32(1)
             .U8(0)
             .I32(1)
             .I32(0x7FFFFFFF)
             .U8(cClass)
             .Str("A")
             .I32(2),
         "too many values"},
        {"huge byte array", StreamBytes().Header().Rec(R::ArraySinglePrimitive).I32(1).I32(0x7FFFFFFF).U8(2),
         "truncated stream"},
        {"negative array length", StreamBytes().Header().Rec(R::ArraySingleObject).I32(1).I32(-5),
         "array length out of range"},
        {"int array", StreamBytes().Header().Rec(R::ArraySinglePrimitive).I32(1).I32(1).U8(cInt32).I32(5),
         "unsupported primitive array"},
        {"rectangular array", StreamBytes().Header().Rec(R::BinaryArray).I32(1).U8(2).I32(2).I32(1).I32(1),
         "unsupported array shape"},
        {"jagged array", StreamBytes().Header().Rec(R::BinaryArray).I32(1).U8(1).I32(1).I32(1),
         "unsupported array shape"},
        {"two ranks", StreamBytes().Header().Rec(R::BinaryArray).I32(1).U8(0).I32(2).I32(1).I32(1),
         "unsupported array shape"},
        {"short null run past the end",
         StreamBytes().Header().Rec(R::ArraySingleObject).I32(1).I32(3).Rec(R::ObjectNullMultiple256).U8(4),
         "null run past the array end"},
        {"long null run past the end",
         StreamBytes()
             .Header()
             .Rec(R::ArraySingleObject)
             .I32(1)
             .I32(3)
             .Rec(R::ObjectNullMultiple)
             .I32(0x7FFFFFFF),
         "null run past the array end"},
        {"empty null run",
         StreamBytes().Header().Rec(R::ArraySingleObject).I32(1).I32(3).Rec(R::ObjectNullMultiple256).U8(0),
         "null run past the array end"},
        {"null run as a member", ClassA(cObject).Rec(R::ObjectNullMultiple256).U8(2), "unexpected record"},
        {"system class without types",
         StreamBytes().Header().Rec(R::SystemClassWithMembers).I32(1).Str("A").I32(0),
         "class records without member types are not supported"},
        {"class without types", StreamBytes().Header().Rec(R::ClassWithMembers).I32(1).Str("A").I32(0).I32(2),
         "class records without member types are not supported"},
        {"method call", StreamBytes().Header().Rec(R::MethodCall).I32(0),
         "method call records are not supported"},
        {"unknown record", StreamBytes().Header().U8(0x30), "unknown record type"},
        {"unknown metadata", StreamBytes().Header().Rec(R::ClassWithId).I32(1).I32(7),
         "unknown class metadata"},
        {"unknown class library",
         StreamBytes().Header().Rec(R::ClassWithMembersAndTypes).I32(1).Str("A").I32(0).I32(9),
         "unknown library"},
        {"unknown member library",
         StreamBytes()
             .Header()
             .Library(2)
             .Rec(R::ClassWithMembersAndTypes)
             .I32(1)
             .Str("A")
             .I32(1)
             .Str("m")
             .U8(cClass)
             .Str("B")
             .I32(9),
         "unknown library"},
        {"duplicate library", StreamBytes().Header().Library(2).Library(2), "duplicate library id"},
        {"duplicate object id",
         StreamBytes()
             .Header()
             .Rec(R::BinaryObjectString)
             .I32(1)
             .Str("a")
             .Rec(R::BinaryObjectString)
             .I32(1)
             .Str("b"),
         "duplicate object id"},
        {"object id zero", StreamBytes().Header().Rec(R::BinaryObjectString).I32(0).Str("a"),
         "bad object id"},
        {"top-level reference", StreamBytes().Header().Rec(R::MemberReference).I32(1), "unexpected record"},
        {"date-time past year 9999", ClassA(cPrimitive, cDateTime).U64(cMaxDateTimeTicks + 1).End(),
         "date-time out of range"},
        {"dangling reference", ClassA(cObject).Rec(R::MemberReference).I32(99).End(), "dangling reference"},
        {"root missing", StreamBytes().Header(5).Rec(R::BinaryObjectString).I32(1).Str("a").End(),
         "root object missing"},
        {"cycle of two", Cycle(false), "cyclic reference"},
        {"cycle of one", Cycle(true), "cyclic reference"},
        {"value objects 40 deep", DeepValueObjects(40), "records nested too deeply"},
    };
    for (const Case& c : cases) {
        eng::LogCapture log;
        const ReadResult r = Read(c.bytes.b);
        EXPECT_FALSE(r.Ok()) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
        EXPECT_EQ(r.graph, nullptr) << c.what;
        EXPECT_TRUE(r.root.IsNull()) << c.what;
        EXPECT_EQ(r.pastLimits, std::string_view(c.error) == "too many values") << c.what;
        EXPECT_TRUE(log.Contains(std::string("nrbf: stream rejected: ") + c.error, eng::LogLevel::Error))
            << c.what;
    }
    // The same shapes within bounds read.
    EXPECT_TRUE(Read(DeepValueObjects(20).b).Ok());
    EXPECT_TRUE(Read(ClassA(cPrimitive, cDateTime).U64(cMaxDateTimeTicks).End().b).Ok());
}

TEST(NrbfMalformed, EveryTruncationIsRejected) {
    const std::vector<std::uint8_t> streams[] = {Serialise(replay_model::MakeHeaders(2)),
                                                 Serialise(replay_model::MakeRecording(5, 8))};
    for (const auto& full : streams) {
        ASSERT_TRUE(Read(full).Ok());
        for (std::size_t n = 0; n < full.size(); ++n) {
            const ReadResult r = Read(std::span(full.data(), n));
            ASSERT_EQ(r.error, "truncated stream") << "prefix of " << n << " bytes";
            EXPECT_LE(r.errorOffset, n);  // the start of the field that did not fit
        }
    }
}

TEST(NrbfMalformed, LimitsBoundObjectsValuesReferencesAndStrings) {
    StreamBytes strings;
    strings.Header();
    for (int id = 1; id <= 5; ++id) strings.Rec(R::BinaryObjectString).I32(id).Str("abc");
    strings.End();
    EXPECT_TRUE(Read(strings.b).Ok());
    const std::vector<std::uint8_t> recording = Serialise(replay_model::MakeRecording(20, 32));
    ASSERT_TRUE(Read(recording).Ok());
    // The counts a caller sizes by say that they were past its limits; a malformed stream does not.
    const struct {
        const std::vector<std::uint8_t>& bytes;
        ReadLimits limits;
        const char* error;
        bool pastLimits;
    } cases[] = {
        {strings.b, {.maxRecords = 3}, "too many objects", true},
        {strings.b, {.maxStringBytes = 2}, "string too long", false},
        {recording, {.maxValues = 500}, "too many values", true},
        {recording, {.maxReferences = 50}, "too many references", true},
        {recording, {.maxMembers = 12}, "member count out of range", false},
    };
    for (const auto& c : cases) {
        const ReadResult r = Read(c.bytes, c.limits);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.pastLimits, c.pastLimits) << c.error;
    }
}

// Before: an array's slots were all made when its length was read, so a length of two million
// (within the bound on values) at the end of a stream of a few bytes held 48 MB before the stream
// ran out. Slots are made as far as the rest of the stream can fill them, a byte a record at the
// least; a run of nulls, a few bytes for any number of slots, grows them past that, and the
// references read into the slots before it still land.
TEST(NrbfMalformed, AnArraysSlotsAreSizedByWhatTheRestOfTheStreamHolds) {
    constexpr std::int32_t cLength = 2'000'000;
    StreamBytes cut;
    cut.Header(1).Rec(R::ArraySingleObject).I32(1).I32(cLength).Rec(R::ObjectNull).Rec(R::ObjectNull);
    {
        eng::LogCapture log;
        test::AllocationCounter counter;
        EXPECT_EQ(Read(cut.b).error, "truncated stream");
        EXPECT_LT(counter.PeakBytes(), 1 << 20);
    }
    // A string, two references to it, nulls up to the last slot and a reference there.
    StreamBytes runs;
    runs.Header(1).Rec(R::ArraySingleObject).I32(1).I32(cLength);
    runs.Rec(R::BinaryObjectString)
        .I32(2)
        .Str("s")
        .Rec(R::MemberReference)
        .I32(2)
        .Rec(R::MemberReference)
        .I32(2);
    runs.Rec(R::ObjectNullMultiple).I32(cLength - 4).Rec(R::MemberReference).I32(2).End();
    const ReadResult r = Read(runs.b);
    ASSERT_TRUE(r.Ok()) << r.error;
    const Array* root = r.root.AsArray();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->Length(), static_cast<std::size_t>(cLength));
    for (const std::size_t slot : {std::size_t{0}, std::size_t{1}, std::size_t{2}, root->Length() - 1}) {
        ASSERT_NE(root->Item(slot).AsString(), nullptr) << slot;
        EXPECT_EQ(*root->Item(slot).AsString(), "s") << slot;
    }
    EXPECT_TRUE(root->Item(3).IsNull());
    EXPECT_TRUE(root->Item(root->Length() - 2).IsNull());
}

// Random damage to a valid recording: whatever comes out is an error or a graph, never a crash,
// and binding a damaged graph fails cleanly.
TEST(NrbfMalformed, RandomDamageNeverCrashes) {
    const std::vector<std::uint8_t> valid = Serialise(replay_model::MakeRecording(6, 8));
    std::mt19937 rng(20240611);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bytes = valid;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = rng() % bytes.size();
            switch (rng() % 4) {
                case 0:
                    bytes[at] = static_cast<std::uint8_t>(rng());
                    break;
                case 1:  // a large or negative count
                    for (std::size_t k = 0; k < 4 && at + k < bytes.size(); ++k)
                        bytes[at + k] = k == 3 ? 0x7F : 0xFF;
                    break;
                case 2:
                    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                default:
                    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                 static_cast<std::uint8_t>(rng()));
            }
            if (bytes.empty()) bytes.push_back(0);
        }
        const ReadResult r = Read(bytes);
        EXPECT_EQ(r.Ok(), r.graph != nullptr);
        EXPECT_EQ(r.Ok(), r.error.empty());
        if (r.Ok()) {
            ++accepted;
            replay_model::Recording out;
            replay_model::FromGraph(r.root, out);
        }
    }
    EXPECT_GT(accepted, 0);  // some damage only changes values
}

}  // namespace

namespace {
// Ids chosen to share one bucket of a hash table keyed by the raw id, then many references to one of
// them: about 1 MB that a table walking one long chain per look-up takes some 20 s to read. The ids
// are indexed so that no choice of them costs more than a direct or ordered look-up.
TEST(NrbfMalformed, CollidingIdsAndManyReferencesReadQuickly) {
    constexpr int cStrings = 40'000, cReferences = 152'000;
    constexpr std::int32_t cStride = 50'021;  // a prime near the table's bucket count for 1 MB
    StreamBytes s;
    s.Header(1).Rec(R::ArraySingleObject).I32(1).I32(cStrings + cReferences);
    for (int k = 1; k <= cStrings; ++k) s.Rec(R::BinaryObjectString).I32(k * cStride).Str("s");
    for (int k = 0; k < cReferences; ++k) s.Rec(R::MemberReference).I32(cStride);
    s.End();
    const ReadResult r = Read(s.b);
    ASSERT_TRUE(r.Ok()) << r.error;
    const Array* root = r.root.AsArray();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->Length(), static_cast<std::size_t>(cStrings + cReferences));
    EXPECT_EQ(*root->Item(cStrings + 7).AsString(), "s");
}

// Before: class and library records were indexed directly by id like objects, but they take their
// ids from the objects' count, so a few of them held a table the size of their ids: a 2,100-frame
// recording in another writer's layout held 2.9 MB of holes, and one library and one value class
// numbered near the stream's record bound held 25 MB. Only objects are indexed directly.
TEST(NrbfMalformed, ClassAndLibraryIdsFarFromOneHoldNoTableOfTheirSize) {
    constexpr std::int32_t cFar = 199'000;        // within the direct index of a 1 MB stream
    constexpr std::int32_t cPadding = 1'000'000;  // bytes of a byte array, so the stream is 1 MB
    StreamBytes s;
    s.Header(1).Library(cFar);
    s.Rec(R::ClassWithMembersAndTypes).I32(1).Str("Root").I32(1).Str("v");
    s.U8(static_cast<int>(BinaryType::Class)).Str("Pad").I32(cFar).I32(cFar);
    s.Rec(R::ClassWithMembersAndTypes).I32(-cFar).Str("Pad").I32(1).Str("x");
    s.U8(static_cast<int>(BinaryType::Primitive)).U8(static_cast<int>(PrimitiveType::Int32)).I32(cFar).I32(7);
    s.Rec(R::ArraySinglePrimitive).I32(2).I32(cPadding).U8(static_cast<int>(PrimitiveType::Byte));
    s.b.resize(s.b.size() + cPadding, 0);
    s.End();
    ReadResult r;
    {
        test::AllocationCounter counter;
        r = Read(s.b);
        EXPECT_LT(counter.PeakBytes(), static_cast<long long>(cPadding) + (1 << 20))
            << "the byte array's copy and little else";
    }
    ASSERT_TRUE(r.Ok()) << r.error;
    const Object* pad = nullptr;
    std::int32_t x = 0;
    ASSERT_TRUE(r.RootObject() && r.RootObject()->GetObject("v", pad) && pad && pad->GetInt32("x", x));
    EXPECT_EQ(x, 7);
}
}  // namespace
