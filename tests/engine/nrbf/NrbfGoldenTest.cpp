// Golden bytes of small graphs: the record layout a .NET serialiser produces, written out field by
// field (ids: one counter for libraries, objects, strings and arrays; value objects negated).
#include <gtest/gtest.h>

#include "engine/io/nrbf/Graph.h"
#include "engine/io/nrbf/Writer.h"
#include "tests/engine/nrbf/GameNames.h"
#include "tests/engine/nrbf/StreamBytes.h"

namespace {
using namespace eng::nrbf;
using namespace nrbf_test;
using R = RecordType;
using nrbf_test::StreamBytes;

// Two separate code sets. These say what kind of member or element follows, and those on the next
// line say which primitive it is, so 1 means a string here and a Boolean there.
constexpr int cPrimitive = 0, cString = 1, cSystemClass = 3, cClass = 4;
constexpr int cBoolean = 1, cByte = 2, cInt32 = 8, cSingle = 11, cDateTime = 13;

// A failed write is reported without stopping the test, so the byte comparison in the caller still
// runs on whatever was written.
std::vector<std::uint8_t> Written(const Graph& g, const Value& root) {
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(Write(g, root, out));
    return out;
}

TEST(NrbfGolden, ObjectWithPrimitivesStringNullAndEnumeration) {
    Graph g(cGameNames);
    Object& o = g.NewObject("Sample");
    o.AddBool("mFlag", true).AddInt32("mCount", -2).AddSingle("mSpeed", 1.5f).AddString("mName", "kite");
    o.AddNull("mNext", "Sample").AddEnum("mMode", "GameMode", 3);

    StreamBytes e;
    e.Header(1).Library(2);
    // A full class record gives its id, name and member count, then all member names, all kind
    // codes, the extra type details and the library id. The values follow in member order.
    e.Rec(R::ClassWithMembersAndTypes).I32(1).Str("Sample").I32(6);
    e.Str("mFlag").Str("mCount").Str("mSpeed").Str("mName").Str("mNext").Str("mMode");
    e.U8(cPrimitive).U8(cPrimitive).U8(cPrimitive).U8(cString).U8(cClass).U8(cClass);
    // Six members but five details: primitives add their type code, classes a name and library id,
    // and the string adds nothing.
    e.U8(cBoolean).U8(cInt32).U8(cSingle).Str("Sample").I32(2).Str("GameMode").I32(2);
    e.I32(2);  // the class's library
    e.U8(1).I32(-2).F32(1.5f);
    e.Rec(R::BinaryObjectString).I32(3).Str("kite");
    e.Rec(R::ObjectNull);
    // An enumeration is written in place as a value object with a single Int32 member. Its id is
    // the next from the counter, negated: 1 is the object, 2 the library, 3 the string, so this is
    // -4.
    e.Rec(R::ClassWithMembersAndTypes)
        .I32(-4)
        .Str("GameMode")
        .I32(1)
        .Str("value__")
        .U8(cPrimitive)
        .U8(cInt32);
    // Library 2 closes the class description; 3 is the enumeration's value.
    e.I32(2).I32(3);
    e.End();
    EXPECT_EQ(Written(g, Value::Ref(o)), e.b);
}

TEST(NrbfGolden, ListWithSlackAndTwoReferencesToOneSharedObject) {
    Graph g(cGameNames);
    Object& shared = g.NewObject("Desc");
    shared.AddInt32("pValue", 7);
    Object& a = g.NewObject("Jump");
    a.AddObject("mDesc", shared);
    Object& b = g.NewObject("Jump");
    b.AddObject("mDesc", shared);
    const Object* items[] = {&a, &b};
    // Capacity 3 for two items leaves one unused slot, which must appear in the array as a null.
    Object& list = g.NewObjectList("Jump", items, 3);

    StreamBytes e;
    e.Header(1).Library(2);  // cited by the list's `_items` type
    e.Rec(R::SystemClassWithMembersAndTypes).I32(1).Str(ListClassName("Jump", cGameLibrary)).I32(3);
    e.Str("_items").Str("_size").Str("_version").U8(cClass).U8(cPrimitive).U8(cPrimitive);
    e.Str("Jump[]").I32(2).U8(cInt32).U8(cInt32);
    // The list's own values: a reference to array 3, then size 2 and version 2. The array follows
    // as a record of its own.
    e.Rec(R::MemberReference).I32(3).I32(2).I32(2);
    // Array id 3, the code for a single-dimension array, rank 1 and length 3. The length is the
    // capacity, not the item count.
    e.Rec(R::BinaryArray).I32(3).U8(0).I32(1).I32(3).U8(cClass).Str("Jump").I32(2);
    e.Rec(R::MemberReference).I32(4).Rec(R::MemberReference).I32(5).Rec(R::ObjectNull);
    // Referenced objects are queued and written after the record that cites them. The two Jumps
    // therefore get ids 4 and 5 from the array, and Desc gets 6 when the first Jump refers to it.
    e.Rec(R::ClassWithMembersAndTypes)
        .I32(4)
        .Str("Jump")
        .I32(1)
        .Str("mDesc")
        .U8(cClass)
        .Str("Desc")
        .I32(2)
        .I32(2);
    e.Rec(R::MemberReference).I32(6);
    // The second Jump has the same layout, so it cites object 4 for its metadata and gives only
    // its values. Its reference is again to 6, which is why Desc is written once.
    e.Rec(R::ClassWithId).I32(5).I32(4).Rec(R::MemberReference).I32(6);
    e.Rec(R::ClassWithMembersAndTypes)
        .I32(6)
        .Str("Desc")
        .I32(1)
        .Str("pValue")
        .U8(cPrimitive)
        .U8(cInt32)
        .I32(2);
    e.I32(7);
    e.End();
    EXPECT_EQ(Written(g, Value::Ref(list)), e.b);
}

// The three null forms for the unused slots of a one-item list.
TEST(NrbfGolden, NullRunsInListSlack) {
    struct Case {
        std::int32_t capacity;
        std::vector<std::uint8_t> tail;
    };
    // The unused slots number capacity minus 1. A run of up to 255 fits the one-byte count; at
    // capacity 257 the 256 nulls need the four-byte form, low byte first: 00 01 00 00.
    const Case cases[] = {
        {1, {}},
        {2, {0x0A}},                            // one null
        {4, {0x0D, 3}},                         // a short run
        {256, {0x0D, 255}},                     // the longest short run
        {257, {0x0E, 0x00, 0x01, 0x00, 0x00}},  // 256 nulls
    };
    for (const Case& c : cases) {
        Graph g(cGameNames);
        Object& item = g.NewObject("Item");
        const Object* items[] = {&item};
        Object& list = g.NewObjectList("Item", items, c.capacity);

        StreamBytes e;
        e.Header(1).Library(2);
        e.Rec(R::SystemClassWithMembersAndTypes).I32(1).Str(ListClassName("Item", cGameLibrary)).I32(3);
        e.Str("_items").Str("_size").Str("_version").U8(cClass).U8(cPrimitive).U8(cPrimitive);
        e.Str("Item[]").I32(2).U8(cInt32).U8(cInt32);
        e.Rec(R::MemberReference).I32(3).I32(1).I32(1);
        e.Rec(R::BinaryArray).I32(3).U8(0).I32(1).I32(c.capacity).U8(cClass).Str("Item").I32(2);
        e.Rec(R::MemberReference).I32(4);
        e.b.insert(e.b.end(), c.tail.begin(), c.tail.end());
        // Item has no members, so a count of 0 is followed directly by the library id.
        e.Rec(R::ClassWithMembersAndTypes).I32(4).Str("Item").I32(0).I32(2);
        e.End();
        EXPECT_EQ(Written(g, Value::Ref(list)), e.b) << "capacity " << c.capacity;
    }
}

// A list of enumerations keeps value objects of value 0 in its slack; later ones cite the first
// one's negative id as their metadata.
TEST(NrbfGolden, EnumerationListWithSlack) {
    Graph g(cGameNames);
    const std::int32_t grabs[] = {2};
    // No capacity is given: one item still yields an array of length 4, so three slots are slack.
    Object& list = g.NewEnumList("BoardGrabType", grabs);

    StreamBytes e;
    e.Header(1).Library(2);
    e.Rec(R::SystemClassWithMembersAndTypes).I32(1).Str(ListClassName("BoardGrabType", cGameLibrary)).I32(3);
    e.Str("_items").Str("_size").Str("_version").U8(cClass).U8(cPrimitive).U8(cPrimitive);
    e.Str("BoardGrabType[]").I32(2).U8(cInt32).U8(cInt32);
    e.Rec(R::MemberReference).I32(3).I32(1).I32(1);
    e.Rec(R::BinaryArray).I32(3).U8(0).I32(1).I32(4).U8(cClass).Str("BoardGrabType").I32(2);
    // Enumeration items sit in the array itself and not behind references, so the first one
    // carries the full class description under id -4. After it come library 2 and the value 2.
    e.Rec(R::ClassWithMembersAndTypes).I32(-4).Str("BoardGrabType").I32(1).Str("value__");
    e.U8(cPrimitive).U8(cInt32).I32(2).I32(2);
    for (int id : {-5, -6, -7}) e.Rec(R::ClassWithId).I32(id).I32(-4).I32(0);
    e.End();
    EXPECT_EQ(Written(g, Value::Ref(list)), e.b);
}

TEST(NrbfGolden, LocalDateTimeSurrogatesAndRepeatedString) {
    // 2000-01-01 12:00 local is stored as its wall-clock ticks, whatever the zone.
    constexpr std::int64_t cMidnight2000 = 630822816000000000;
    constexpr std::int64_t cHour = 3600 * cTicksPerSecond;
    Graph g(cGameNames);
    Object& o = g.NewObject("Stamp");
    o.AddDateTime("mDateTime", StoredLocalTime(cMidnight2000 + 12 * cHour));
    o.AddQuaternion("mRot", {1.0f, 2.0f, 3.0f, 4.0f}).AddVector3("mPos", {5.0f, 6.0f, 7.0f});
    o.AddString("mA", "x").AddString("mB", "x");

    StreamBytes e;
    // The vector and quaternion classes bring in a second library. Both libraries are numbered
    // before the value objects, which therefore start at -4.
    e.Header(1).Library(2).Library(3, cMathLibrary);
    e.Rec(R::ClassWithMembersAndTypes).I32(1).Str("Stamp").I32(5);
    e.Str("mDateTime").Str("mRot").Str("mPos").Str("mA").Str("mB");
    e.U8(cPrimitive).U8(cClass).U8(cClass).U8(cString).U8(cString);
    // The details skip the two strings: a primitive code for the date, then name and library 3 for
    // each maths class. The final 2 is the library of Stamp itself.
    e.U8(cDateTime).Str(cQuaternionClass).I32(3).Str(cVector3Class).I32(3).I32(2);
    // The ticks fill the low 62 bits and the kind the top two, where 2 marks local time.
    e.U64(static_cast<std::uint64_t>(cMidnight2000 + 12 * cHour) | (std::uint64_t{2} << 62));
    e.Rec(R::ClassWithMembersAndTypes)
        .I32(-4)
        .Str(cQuaternionClass)
        .I32(4)
        .Str("w")
        .Str("x")
        .Str("y")
        .Str("z");
    e.U8(cPrimitive)
        .U8(cPrimitive)
        .U8(cPrimitive)
        .U8(cPrimitive)
        .U8(cSingle)
        .U8(cSingle)
        .U8(cSingle)
        .U8(cSingle);
    // AddQuaternion takes x, y, z, w, here 1, 2, 3, 4, but the members are declared with w in
    // front, so 4 is written first.
    e.I32(3).F32(4.0f).F32(1.0f).F32(2.0f).F32(3.0f);  // w first
    e.Rec(R::ClassWithMembersAndTypes).I32(-5).Str(cVector3Class).I32(3).Str("x").Str("y").Str("z");
    e.U8(cPrimitive).U8(cPrimitive).U8(cPrimitive).U8(cSingle).U8(cSingle).U8(cSingle);
    e.I32(3).F32(5.0f).F32(6.0f).F32(7.0f);
    // Equal text is stored once: mA writes the string as id 6 and mB refers back to it.
    e.Rec(R::BinaryObjectString).I32(6).Str("x");
    e.Rec(R::MemberReference).I32(6);
    e.End();
    EXPECT_EQ(Written(g, Value::Ref(o)), e.b);
}

TEST(NrbfGolden, ByteArrayRoot) {
    Graph g(cGameNames);
    const std::uint8_t bytes[] = {1, 2, 250};
    Array& a = g.NewByteArray(bytes);

    StreamBytes e;
    // Bytes need no class description, so no library record is written. The array's id, its length
    // of 3 and the type code are followed by the raw bytes.
    e.Header(1).Rec(R::ArraySinglePrimitive).I32(1).I32(3).U8(cByte).U8(1).U8(2).U8(250).End();
    EXPECT_EQ(Written(g, Value::Ref(a)), e.b);
}

// Empty lists of one element class share one zero-length array, as .NET's empty lists do.
TEST(NrbfGolden, EmptyListsShareOneArray) {
    Graph g(cGameNames);
    Object& holder = g.NewObject("Holder");
    holder.AddObject("mA", g.NewEnumList("BoardGrabType", {}))
        .AddObject("mB", g.NewEnumList("BoardGrabType", {}));
    const std::string list = ListClassName("BoardGrabType", cGameLibrary);

    StreamBytes e;
    e.Header(1).Library(2);
    e.Rec(R::ClassWithMembersAndTypes).I32(1).Str("Holder").I32(2).Str("mA").Str("mB");
    // The generic list is a system class, so its detail is the name alone with no library id. The
    // 2 at the end belongs to Holder.
    e.U8(cSystemClass).U8(cSystemClass).Str(list).Str(list).I32(2);
    e.Rec(R::MemberReference).I32(3).Rec(R::MemberReference).I32(4);
    e.Rec(R::SystemClassWithMembersAndTypes).I32(3).Str(list).I32(3);
    e.Str("_items").Str("_size").Str("_version").U8(cClass).U8(cPrimitive).U8(cPrimitive);
    e.Str("BoardGrabType[]").I32(2).U8(cInt32).U8(cInt32);
    // Array 5 with size 0 and version 0.
    e.Rec(R::MemberReference).I32(5).I32(0).I32(0);
    // The second list reuses the metadata of list 3 and points at the same array 5. A separate
    // empty array would have taken id 6 and added another record at the end.
    e.Rec(R::ClassWithId).I32(4).I32(3).Rec(R::MemberReference).I32(5).I32(0).I32(0);
    e.Rec(R::BinaryArray).I32(5).U8(0).I32(1).I32(0).U8(cClass).Str("BoardGrabType").I32(2);
    e.End();
    EXPECT_EQ(Written(g, Value::Ref(holder)), e.b);
}

}  // namespace
