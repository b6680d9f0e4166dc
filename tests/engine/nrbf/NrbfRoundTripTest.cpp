// Round trips through our writer and reader, binding by member names and types, and the date-time
// and capacity helpers the file store relies on.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/io/nrbf/Reader.h"
#include "engine/io/nrbf/Writer.h"
#include "tests/engine/nrbf/GameNames.h"
#include "tests/engine/nrbf/ReplayModel.h"
#include "tests/engine/nrbf/Serialise.h"
#include "tests/engine/nrbf/StreamBytes.h"

namespace {
using namespace eng::nrbf;
using namespace nrbf_test;
using R = RecordType;
using nrbf_test::StreamBytes;

TEST(NrbfRoundTrip, RecordingKeepsEveryValueAndSharesDescriptors) {
    // 300 frames in 600 slots: the slack is one null run longer than 255.
    const replay_model::Recording original = replay_model::MakeRecording(300, 600);
    const std::vector<std::uint8_t> bytes = Serialise(original);
    const ReadResult r = Read(bytes);
    ASSERT_TRUE(r.Ok()) << r.error << " at " << r.errorOffset;
    replay_model::Recording back;
    ASSERT_TRUE(replay_model::FromGraph(r.root, back));
    // FromGraph numbers descriptors by object identity: copies instead of shared objects would
    // give more than four.
    EXPECT_EQ(back.descriptors.size(), 4u);
    EXPECT_EQ(back, original);

    // Writing the read graph again lays it out byte for byte the same.
    std::vector<std::uint8_t> again;
    ASSERT_TRUE(Write(*r.graph, r.root, again));
    EXPECT_EQ(again, bytes);
}

TEST(NrbfRoundTrip, HeaderListsOfSeveralSizes) {
    for (int count : {0, 1, 5}) {
        const std::vector<replay_model::ReplayDataHeader> original = replay_model::MakeHeaders(count);
        const ReadResult r = Read(Serialise(original));
        ASSERT_TRUE(r.Ok()) << r.error;
        std::vector<replay_model::ReplayDataHeader> back;
        ASSERT_TRUE(replay_model::FromGraph(r.root, back));
        EXPECT_EQ(back, original) << count << " headers";
    }
}

TEST(NrbfRoundTrip, BytesRootAndWrongRootKinds) {
    Graph g(cGameNames);
    const std::vector<std::uint8_t> payload = {0, 1, 2, 255};
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(Write(g, Value::Ref(g.NewByteArray(payload)), bytes));
    const ReadResult r = Read(bytes);
    ASSERT_TRUE(r.Ok());
    std::span<const std::uint8_t> back;
    ASSERT_TRUE(r.RootBytes(back));
    EXPECT_EQ(std::vector<std::uint8_t>(back.begin(), back.end()), payload);
    EXPECT_EQ(r.RootObject(), nullptr);
    replay_model::Recording recording;
    EXPECT_FALSE(replay_model::FromGraph(r.root, recording));

    // A header list where a recording is expected, and the other way round.
    const ReadResult headers = Read(Serialise(replay_model::MakeHeaders(2)));
    ASSERT_TRUE(headers.Ok());
    EXPECT_FALSE(headers.RootBytes(back));
    EXPECT_FALSE(replay_model::FromGraph(headers.root, recording));
    std::vector<replay_model::ReplayDataHeader> list;
    const ReadResult rec = Read(Serialise(replay_model::MakeRecording(5, 8)));
    ASSERT_TRUE(rec.Ok());
    EXPECT_FALSE(replay_model::FromGraph(rec.root, list));
}

TEST(NrbfBinding, MembersBindByNameAndTypeOnly) {
    Graph g(cGameNames);
    Object& o = g.NewObject("Whatever", "Some.Other.Library");
    o.AddInt32("mCount", 3).AddSingle("mSpeed", 2.5f).AddNull("mNext", "Whatever", "Some.Other.Library");
    o.Add("mNoName", Value::NullString()).AddString("mName", "a").AddEnum("mMode", "Mode", 4);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(Write(g, Value::Ref(o), bytes));
    const ReadResult r = Read(bytes);
    ASSERT_TRUE(r.Ok());
    const Object& back = *r.RootObject();

    std::int32_t i = 0;
    float f = 0.0f;
    std::string s = "unchanged";
    const Object* next = &back;
    EXPECT_TRUE(back.GetSingle("mSpeed", f));  // out of declared order
    EXPECT_EQ(f, 2.5f);
    EXPECT_TRUE(back.GetInt32("mCount", i));
    EXPECT_EQ(i, 3);
    EXPECT_FALSE(back.GetSingle("mCount", f));  // an Int32 is no Single
    EXPECT_FALSE(back.GetInt32("mMissing", i));
    EXPECT_TRUE(back.GetObject("mNext", next));
    EXPECT_EQ(next, nullptr);
    EXPECT_FALSE(back.GetObject("mCount", next));
    EXPECT_FALSE(back.GetString("mNoName", s));
    EXPECT_EQ(s, "unchanged");
    EXPECT_TRUE(back.GetString("mName", s));
    EXPECT_EQ(s, "a");
    EXPECT_TRUE(back.GetEnum("mMode", i));
    EXPECT_EQ(i, 4);
    EXPECT_FALSE(back.GetInt32("mMode", i));
    EXPECT_EQ(back.Class().name, "Whatever");
}

// A quaternion written as a plain struct (x, y, z, w) and a 3-vector written by reference both
// bind by member names.
TEST(NrbfBinding, SurrogatesBindByMemberNamesInAnyOrder) {
    constexpr int cPrimitive = 0, cClass = 4, cSingle = 11;
    StreamBytes s;
    s.Header(1).Library(2, "Foreign, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    s.Rec(R::ClassWithMembersAndTypes).I32(1).Str("Holder").I32(2).Str("mRot").Str("mPos");
    s.U8(cClass).U8(cClass).Str("Quat").I32(2).Str("Vec").I32(2).I32(2);
    s.Rec(R::ClassWithMembersAndTypes).I32(-3).Str("Quat").I32(4).Str("x").Str("y").Str("z").Str("w");
    s.U8(cPrimitive)
        .U8(cPrimitive)
        .U8(cPrimitive)
        .U8(cPrimitive)
        .U8(cSingle)
        .U8(cSingle)
        .U8(cSingle)
        .U8(cSingle);
    s.I32(2).F32(1.0f).F32(2.0f).F32(3.0f).F32(4.0f);
    s.Rec(R::MemberReference).I32(4);
    s.Rec(R::ClassWithMembersAndTypes).I32(4).Str("Vec").I32(3).Str("z").Str("y").Str("x");
    s.U8(cPrimitive).U8(cPrimitive).U8(cPrimitive).U8(cSingle).U8(cSingle).U8(cSingle).I32(2);
    s.F32(9.0f).F32(8.0f).F32(7.0f);
    s.End();
    const ReadResult r = Read(s.b);
    ASSERT_TRUE(r.Ok()) << r.error;
    QuaternionValue q;
    Vector3Value v;
    ASSERT_TRUE(r.RootObject()->GetQuaternion("mRot", q));
    EXPECT_EQ(q, (QuaternionValue{1.0f, 2.0f, 3.0f, 4.0f}));
    EXPECT_EQ(r.RootObject()->Find("mRot")->Kind(), ValueKind::Quaternion);
    ASSERT_TRUE(r.RootObject()->GetVector3("mPos", v));
    EXPECT_EQ(v, (Vector3Value{7.0f, 8.0f, 9.0f}));
}

// Forms a .NET serialiser may use that our writer does not: a library between member values, forward
// references, a string reached by reference, the three null forms, a boxed primitive in an object
// member, and another object of a value class citing a negative metadata id.
TEST(NrbfReader, AcceptsTheOtherFormsOfAStream) {
    constexpr int cPrimitive = 0, cString = 1, cObject = 2, cObjectArray = 5, cInt32 = 8, cSingle = 11;
    StreamBytes s;
    s.Header(1).Library(2, "Foreign, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    s.Rec(R::ClassWithMembersAndTypes)
        .I32(1)
        .Str("Root")
        .I32(4)
        .Str("mObj")
        .Str("mText")
        .Str("mItems")
        .Str("mBoxed");
    s.U8(cObject).U8(cString).U8(cObjectArray).U8(cObject).I32(2);
    s.Library(3, "Other, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");  // between member values
    s.Rec(R::ClassWithMembersAndTypes)
        .I32(-4)
        .Str("Mode")
        .I32(1)
        .Str("value__")
        .U8(cPrimitive)
        .U8(cInt32)
        .I32(3);
    s.I32(7);
    s.Rec(R::MemberReference).I32(6);  // forward, to a string
    s.Rec(R::MemberReference).I32(5);  // forward, to an array
    s.Rec(R::MemberPrimitiveTyped).U8(cSingle).F32(2.5f);
    s.Rec(R::ArraySingleObject).I32(5).I32(9);
    s.Rec(R::ObjectNull).Rec(R::ObjectNullMultiple256).U8(3).Rec(R::ObjectNullMultiple).I32(2);
    s.Rec(R::ClassWithId).I32(-7).I32(-4).I32(9);
    s.Rec(R::MemberReference).I32(6).Rec(R::BinaryObjectString).I32(8).Str("inline");
    s.Rec(R::BinaryObjectString).I32(6).Str("hello");
    s.End();
    const ReadResult r = Read(s.b);
    ASSERT_TRUE(r.Ok()) << r.error << " at " << r.errorOffset;
    const Object& root = *r.RootObject();
    std::int32_t mode = 0;
    std::string text;
    float boxed = 0.0f;
    EXPECT_TRUE(root.GetEnum("mObj", mode));
    EXPECT_EQ(mode, 7);
    EXPECT_TRUE(root.GetString("mText", text));
    EXPECT_EQ(text, "hello");
    EXPECT_TRUE(root.GetSingle("mBoxed", boxed));
    EXPECT_EQ(boxed, 2.5f);
    const Array* items = root.Find("mItems")->AsArray();
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Length(), 9u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(items->Item(i).IsNull()) << i;
    EXPECT_TRUE(items->Item(6).AsEnum(mode));
    EXPECT_EQ(mode, 9);
    EXPECT_EQ(items->Item(6).EnumClass()->library,
              "Other, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(*items->Item(7).AsString(), "hello");  // reached by reference
    EXPECT_EQ(*items->Item(8).AsString(), "inline");
}

TEST(NrbfWriter, RefusesObjectsOfOneClassWithDifferentMembers) {
    Graph g(cGameNames);
    Object& a = g.NewObject("Rec");
    a.AddInt32("mA", 1);
    Object& b = g.NewObject("Rec");
    b.AddSingle("mA", 1.0f);  // same name, other type
    Object& c = g.NewObject("Rec");
    c.AddInt32("mA", 1).AddInt32("mB", 2);  // a member the first one lacks
    const Object* items[] = {&a, &b, &c};
    eng::LogCapture log;
    std::vector<std::uint8_t> out = {1};
    EXPECT_FALSE(Write(g, Value::Ref(g.NewObjectList("Rec", items)), out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(log.Contains("differing members", eng::LogLevel::Error));

    Graph other(cGameNames);
    Object& lone = other.NewObject("Rec");
    lone.AddInt32("mA", 1).AddInt32("mB", 2);
    Object& shorter = other.NewObject("Rec");
    shorter.AddInt32("mA", 1);
    Object& holder = other.NewObject("Holder");
    holder.AddObject("mFirst", lone).AddObject("mSecond", shorter);
    EXPECT_FALSE(Write(other, Value::Ref(holder), out));
    EXPECT_FALSE(Write(other, Value(), out));  // a null root
}

// The format names no classes of its own: the application's names are what the bytes carry, and
// a graph given none cannot write a 3-vector or quaternion (it would write a nameless class).
TEST(NrbfWriter, WritesTheNamesTheApplicationGives) {
    constexpr LibraryNames names{"Lib, Version=2.0.0.0", "Maths, Version=3.0.0.0", "Maths.V3", "Maths.Q"};
    Graph g(names);
    Object& o = g.NewObject("Rec");
    o.AddVector3("mPos", {1, 2, 3}).AddQuaternion("mRot", {0, 0, 0, 1});
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(Write(g, Value::Ref(o), out));
    const std::string bytes(out.begin(), out.end());
    for (std::string_view name : {names.own, names.maths, names.vector3Class, names.quaternionClass})
        EXPECT_NE(bytes.find(name), std::string::npos) << name;
    EXPECT_EQ(bytes.find("KiteSurf"), std::string::npos);

    const struct Case {
        const char* name;
        bool vector;
    } cases[] = {{"3-vector", true}, {"quaternion", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph unnamed;
        Object& rec = unnamed.NewObject("Rec", "Lib");
        c.vector ? rec.AddVector3("mPos", {1, 2, 3}) : rec.AddQuaternion("mRot", {0, 0, 0, 1});
        eng::LogCapture log;
        EXPECT_FALSE(Write(unnamed, Value::Ref(rec), out));
        EXPECT_TRUE(log.Contains("class has no name", eng::LogLevel::Error));
    }
}

TEST(NrbfWriter, RefusesObjectsOfAnotherGraph) {
    Graph a, b;
    Object& foreign = b.NewObject("Rec");
    Object& o = a.NewObject("Holder");
    o.AddObject("mRef", foreign);
    std::vector<std::uint8_t> out;
    EXPECT_FALSE(Write(a, Value::Ref(o), out));
    EXPECT_FALSE(Write(a, Value::Ref(foreign), out));
}

TEST(NrbfDateTime, StoredFormAndLocalTicks) {
    constexpr std::int64_t cT = 630822816000000000;  // 2000-01-01 00:00
    constexpr std::int64_t cOffset = -5 * 3600 * cTicksPerSecond;
    struct Case {
        std::uint64_t stored;
        DateTimeKind kind;
        std::int64_t local;  // with cOffset
    };
    const Case cases[] = {
        // Local values hold the wall-clock ticks already: the zone offset never shifts them.
        {StoredLocalTime(cT), DateTimeKind::Local, cT},
        {static_cast<std::uint64_t>(cT) | (std::uint64_t{3} << 62), DateTimeKind::Local, cT},
        {static_cast<std::uint64_t>(cT) | (std::uint64_t{1} << 62), DateTimeKind::Utc, cT + cOffset},
        {static_cast<std::uint64_t>(cT), DateTimeKind::Unspecified, cT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredKind(c.stored), c.kind);
        EXPECT_EQ(LocalTicks(c.stored, cOffset), c.local);
    }
    EXPECT_EQ(StoredTicks(StoredLocalTime(cT)), cT);
    EXPECT_EQ(StoredLocalTime(cT) >> 62, 2u);
}

TEST(NrbfList, GrownCapacityFollowsSuccessiveAdds) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {2100, 4096}};
    for (auto [count, capacity] : cases) EXPECT_EQ(GrownCapacity(count), capacity) << count;

    Graph g(cGameNames);
    const std::int32_t values[] = {1, 2, 3};
    Object& list = g.NewEnumList("Mode", values, 2);  // less than the count: the count wins
    ListView view;
    ASSERT_TRUE(Value::Ref(list).AsList(view));
    EXPECT_EQ(view.count, 3);
    EXPECT_EQ(view.items->Length(), 3u);
}

}  // namespace
