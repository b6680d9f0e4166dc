#pragma once
// Names, type codes and date-time helpers shared by the NRBF object-graph model, writer and reader.
// NRBF is the .NET binary serialisation format: a stream of records that lay out an object graph,
// each object written once and referred to by its object id wherever it occurs again.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng::nrbf {

// The names an application writes its classes under, byte for byte as its files carry them. The
// application gives them; the format itself names none of its own.
struct LibraryNames {
    std::string_view own;    // library (assembly) of the application's own classes
    std::string_view maths;  // library of the 3-vector and quaternion classes
    // 3-vector written through its member surrogate: Single members "x", "y", "z" in this order.
    std::string_view vector3Class;
    // Quaternion written through its member surrogate: Single members "w", "x", "y", "z" in this order.
    std::string_view quaternionClass;
};
// An enumeration value is an object of the enumeration's class with this one Int32 member.
inline constexpr std::string_view cEnumValueMember = "value__";
// The growable list class as a real serialiser names it; the element class and library follow in [[ ]].
inline constexpr std::string_view cListClassPrefix = "System.Collections.Generic.List`1";

// Full class name of a growable list of `elementClass` objects from `library`.
std::string ListClassName(std::string_view elementClass, std::string_view library);

// A list's capacity after `count` successive adds to an empty list: 0, then 4, then doubling.
std::int32_t GrownCapacity(std::int32_t count);

// The record that a stream's every record starts with (one byte).
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,                     // another object of a class already described
    SystemClassWithMembers = 2,          // not supported: no member types
    ClassWithMembers = 3,                // not supported: no member types
    SystemClassWithMembersAndTypes = 4,  // first object of a system-library class
    ClassWithMembersAndTypes = 5,        // first object of a class of a named library
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,  // 2 to 255 nulls in an array
    ObjectNullMultiple = 14,     // more nulls in an array
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,    // not supported
    MethodReturn = 22,  // not supported
};

// How a member's type is declared in a class record.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,  // class of the system library, named without a library id
    Class = 4,        // class of a named library
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Primitive type codes of the format. The model holds the fixed-size ones; Char and Decimal are not read.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// Bytes a primitive takes in a stream; 0 for the ones the model does not hold.
int PrimitiveSize(PrimitiveType type);

// A 3-vector as the surrogate writes it.
struct Vector3Value {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    bool operator==(const Vector3Value&) const = default;
};

// A quaternion, held x, y, z, w; the surrogate writes w first.
struct QuaternionValue {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
    bool operator==(const QuaternionValue&) const = default;
};

// --- DateTime ---------------------------------------------------------------------------------
// A stored DateTime is 64 bits: ticks (100 ns since 1 January of year 1) in the low 62 bits and the
// kind in the top two. A Local value holds the local wall-clock ticks, as the .NET formatter stores
// it (the same bits under every time zone); only a Utc value holds UTC ticks.

inline constexpr std::int64_t cTicksPerSecond = 10'000'000;                   // 100 ns ticks
inline constexpr std::int64_t cMaxDateTimeTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// Stored form of a local wall-clock time.
std::uint64_t StoredLocalTime(std::int64_t localTicks);
// Ticks field of a stored value.
std::int64_t StoredTicks(std::uint64_t stored);
// Kind of a stored value; both 2 and 3 (Local, daylight-ambiguous) read as Local.
DateTimeKind StoredKind(std::uint64_t stored);
// Local wall-clock ticks of a stored value: Local and Unspecified carry them already; Utc carries
// UTC ticks, to which `utcOffsetTicks` (local minus UTC) is added.
std::int64_t LocalTicks(std::uint64_t stored, std::int64_t utcOffsetTicks);

}  // namespace eng::nrbf
