#pragma once
// One member value or array slot of an NRBF object graph. Small and copyable: strings, objects,
// arrays and class names live in the Graph that made the value, which must outlive it.
#include <cstdint>
#include <span>
#include <string>

#include "engine/io/nrbf/NrbfTypes.h"

namespace eng::nrbf {

class Object;
class Array;
struct ListView;

// A class's full name and library, interned by a Graph (compare by address within one graph).
struct ClassName {
    std::string name;
    std::string library;  // empty for a class of the system library (written without a library id)
    bool IsSystem() const { return library.empty(); }
};

// A member's declared type as a class record states it.
struct TypeInfo {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // for Primitive and PrimitiveArray
    const ClassName* cls = nullptr;                 // for Class and SystemClass
    bool operator==(const TypeInfo&) const = default;
};

enum class ValueKind : std::uint8_t {
    Null,         // null reference; NullType() is the declared member type
    Primitive,    // Boolean, Int32, Single, DateTime, ...: PrimitiveKind() and Bits()
    String,       // a string object (AsString)
    Enum,         // enumeration value object: EnumClass() and its value__ (AsEnum)
    Vector3,      // 3-vector through its surrogate (AsVector3)
    Quaternion,   // quaternion through its surrogate (AsQuaternion)
    Object,       // reference to an object of the graph (AsObject)
    ValueObject,  // a value-type object written nested in its parent (AsObject)
    Array,        // reference to an array of the graph (AsArray, AsBytes)
};

class Value {
public:
    Value() = default;  // a null object reference

    static Value Bool(bool v);
    static Value Int32(std::int32_t v);
    static Value Single(float v);
    // `stored` is the 64-bit stored form (see StoredLocalTime in NrbfTypes.h).
    static Value DateTime(std::uint64_t stored);
    // Any fixed-size primitive from its little-endian bits (Single: the float's bit pattern).
    static Value Primitive(PrimitiveType type, std::uint64_t bits);
    static Value Vector3(const Vector3Value& v);
    static Value Quaternion(const QuaternionValue& q);
    static Value Ref(const Object& target);
    static Value Ref(const Array& target);
    static Value Inline(const Object& valueObject);
    static Value Null(const TypeInfo& declared);
    static Value NullString();
    // Strings and enumeration values need the graph's storage: see Graph::String and Graph::Enum.
    static Value StringAt(const std::string& interned);
    static Value EnumOf(const ClassName& enumClass, std::int32_t value);

    ValueKind Kind() const { return mKind; }
    bool IsNull() const { return mKind == ValueKind::Null; }
    PrimitiveType PrimitiveKind() const { return mPrimitive; }
    std::uint64_t Bits() const { return mKind == ValueKind::Primitive ? u.bits : 0; }
    TypeInfo NullType() const;             // declared type of a Null value
    const ClassName* EnumClass() const;    // class of an Enum value
    const std::string* StringPtr() const;  // interned string of a String value

    // Typed reads, strict on type: true and `out` set only when the value is of that type.
    bool AsBool(bool& out) const;
    bool AsInt32(std::int32_t& out) const;
    bool AsSingle(float& out) const;
    bool AsDateTime(std::uint64_t& stored) const;
    const std::string* AsString() const;  // null for anything but a string (a null string too)
    // An Enum value, or an object whose one member is value__ (Int32).
    bool AsEnum(std::int32_t& out) const;
    // A Vector3 value, or an object with Single members x, y, z (by name).
    bool AsVector3(Vector3Value& out) const;
    // A Quaternion value, or an object with Single members w, x, y, z (by name).
    bool AsQuaternion(QuaternionValue& out) const;
    const Object* AsObject() const;  // Object and ValueObject; null otherwise
    const Array* AsArray() const;
    bool AsBytes(std::span<const std::uint8_t>& out) const;  // an array of Byte
    // A growable list: an object with `_items` (an array, or null when empty) and `_size` (Int32,
    // 0 to the array's length). The view covers the first `_size` slots.
    bool AsList(ListView& out) const;

private:
    ValueKind mKind = ValueKind::Null;
    PrimitiveType mPrimitive = PrimitiveType::Null;
    union Payload {
        std::uint64_t bits;
        float f[4];
        const Object* object;
        const Array* array;
        const std::string* string;
        struct {
            const ClassName* cls;
            std::int32_t value;
        } en;
        struct {
            const ClassName* cls;
            BinaryType kind;
            PrimitiveType primitive;
        } null;
    } u{.null = {nullptr, BinaryType::Object, PrimitiveType::Null}};
};

// The counted part of a growable list's `_items`.
struct ListView {
    const Array* items = nullptr;
    std::int32_t count = 0;
    const Value& operator[](std::int32_t i) const;
};

}  // namespace eng::nrbf
