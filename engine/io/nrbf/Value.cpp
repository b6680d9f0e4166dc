/*
 * Stores a value as a kind tag plus a small union, and reads it back only through checks on that
 * tag. The static makers set the tag together with the one union member that belongs to it, and
 * each typed read tests the tag before touching the union, leaving the caller's output unchanged
 * when it returns false. Enumerations, 3-vectors and quaternions have a second route: a plain
 * object with the right members is read by member name. Objects, arrays, strings and class names
 * are held as bare addresses, so copying a value copies no graph data.
 */
#include "engine/io/nrbf/Value.h"

#include <bit>

#include "engine/io/nrbf/Graph.h"

namespace eng::nrbf {

Value Value::Bool(bool v) {
    return Primitive(PrimitiveType::Boolean, v ? 1 : 0);
}
Value Value::Int32(std::int32_t v) {
    // Going through uint32_t keeps the upper 32 bits zero: -1 is stored as 0x00000000FFFFFFFF
    // rather than sign-extended, and AsInt32 undoes exactly this.
    return Primitive(PrimitiveType::Int32, static_cast<std::uint32_t>(v));
}
Value Value::Single(float v) {
    return Primitive(PrimitiveType::Single, std::bit_cast<std::uint32_t>(v));
}
Value Value::DateTime(std::uint64_t stored) {
    return Primitive(PrimitiveType::DateTime, stored);
}

Value Value::Primitive(PrimitiveType type, std::uint64_t bits) {
    Value v;
    v.mKind = ValueKind::Primitive;
    v.mPrimitive = type;
    v.u.bits = bits;
    return v;
}

Value Value::Vector3(const Vector3Value& in) {
    Value v;
    v.mKind = ValueKind::Vector3;
    v.u.f[0] = in.x;
    v.u.f[1] = in.y;
    v.u.f[2] = in.z;
    // AsVector3 never reads the fourth slot; zeroing it leaves no part of the array unset.
    v.u.f[3] = 0.0f;
    return v;
}

Value Value::Quaternion(const QuaternionValue& in) {
    Value v;
    v.mKind = ValueKind::Quaternion;
    // Slots run x, y, z, w here; the w-first order of the stream is made by the writer.
    v.u.f[0] = in.x;
    v.u.f[1] = in.y;
    v.u.f[2] = in.z;
    v.u.f[3] = in.w;
    return v;
}

Value Value::Ref(const Object& target) {
    Value v;
    v.mKind = ValueKind::Object;
    v.u.object = &target;
    return v;
}

Value Value::Ref(const Array& target) {
    Value v;
    v.mKind = ValueKind::Array;
    v.u.array = &target;
    return v;
}

// Same payload as Ref(Object), but the different kind makes the writer nest the object inside its
// parent instead of queueing it and citing an id.
Value Value::Inline(const Object& valueObject) {
    Value v;
    v.mKind = ValueKind::ValueObject;
    v.u.object = &valueObject;
    return v;
}

Value Value::Null(const TypeInfo& declared) {
    Value v;
    // mKind stays Null, so the typed reads still refuse the value even though PrimitiveKind() now
    // gives the declared primitive.
    v.mPrimitive = declared.primitive;
    v.u.null = {declared.cls, declared.kind, declared.primitive};
    return v;
}

Value Value::NullString() {
    return Null(TypeInfo{BinaryType::String, PrimitiveType::Null, nullptr});
}

// Keeps the address, and the writer recognises repeated strings by that address, so values sharing
// one interned string share one string record.
Value Value::StringAt(const std::string& interned) {
    Value v;
    v.mKind = ValueKind::String;
    v.u.string = &interned;
    return v;
}

Value Value::EnumOf(const ClassName& enumClass, std::int32_t value) {
    Value v;
    v.mKind = ValueKind::Enum;
    v.u.en = {&enumClass, value};
    return v;
}

TypeInfo Value::NullType() const {
    // A non-null value gives the default TypeInfo, the same as a default-made null does, so test
    // IsNull() before relying on the result.
    if (mKind != ValueKind::Null) return {};
    return TypeInfo{u.null.kind, u.null.primitive, u.null.cls};
}

const ClassName* Value::EnumClass() const {
    return mKind == ValueKind::Enum ? u.en.cls : nullptr;
}
const std::string* Value::StringPtr() const {
    return mKind == ValueKind::String ? u.string : nullptr;
}

bool Value::AsBool(bool& out) const {
    if (mKind != ValueKind::Primitive || mPrimitive != PrimitiveType::Boolean) return false;
    out = u.bits != 0;
    return true;
}

bool Value::AsInt32(std::int32_t& out) const {
    if (mKind != ValueKind::Primitive || mPrimitive != PrimitiveType::Int32) return false;
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(u.bits));
    return true;
}

bool Value::AsSingle(float& out) const {
    if (mKind != ValueKind::Primitive || mPrimitive != PrimitiveType::Single) return false;
    out = std::bit_cast<float>(static_cast<std::uint32_t>(u.bits));
    return true;
}

bool Value::AsDateTime(std::uint64_t& stored) const {
    if (mKind != ValueKind::Primitive || mPrimitive != PrimitiveType::DateTime) return false;
    stored = u.bits;
    return true;
}

const std::string* Value::AsString() const {
    return StringPtr();
}

bool Value::AsEnum(std::int32_t& out) const {
    if (mKind == ValueKind::Enum) {
        out = u.en.value;
        return true;
    }
    const Object* o = AsObject();
    // The fallback demands exactly one member, so an object that merely contains such a member
    // among others is not taken for an enumeration.
    if (!o || o->MemberCount() != 1 || o->MemberName(0) != cEnumValueMember) return false;
    return o->MemberValue(0).AsInt32(out);
}

bool Value::AsVector3(Vector3Value& out) const {
    if (mKind == ValueKind::Vector3) {
        out = {u.f[0], u.f[1], u.f[2]};
        return true;
    }
    const Object* o = AsObject();
    // Filled aside first: if x and y are found but z is missing, `out` keeps its old contents.
    // Extra members do not matter here.
    Vector3Value v;
    if (!o || !o->GetSingle("x", v.x) || !o->GetSingle("y", v.y) || !o->GetSingle("z", v.z)) return false;
    out = v;
    return true;
}

bool Value::AsQuaternion(QuaternionValue& out) const {
    if (mKind == ValueKind::Quaternion) {
        // Braces fill fields by position, so QuaternionValue must declare x, y, z, w in the order
        // the slots were filled.
        out = {u.f[0], u.f[1], u.f[2], u.f[3]};
        return true;
    }
    const Object* o = AsObject();
    QuaternionValue q;
    if (!o || !o->GetSingle("w", q.w) || !o->GetSingle("x", q.x) || !o->GetSingle("y", q.y) ||
        !o->GetSingle("z", q.z)) {
        return false;
    }
    out = q;
    return true;
}

const Object* Value::AsObject() const {
    return mKind == ValueKind::Object || mKind == ValueKind::ValueObject ? u.object : nullptr;
}

const Array* Value::AsArray() const {
    return mKind == ValueKind::Array ? u.array : nullptr;
}

bool Value::AsBytes(std::span<const std::uint8_t>& out) const {
    const Array* a = AsArray();
    if (!a || !a->IsBytes()) return false;
    out = a->Bytes();
    return true;
}

bool Value::AsList(ListView& out) const {
    const Object* o = AsObject();
    if (!o) return false;
    const Value* items = o->Find("_items");
    std::int32_t size = 0;
    if (!items || !o->GetInt32("_size", size) || size < 0) return false;
    const Array* array = items->AsArray();
    if (array) {
        // Spare capacity is fine: four slots with `_size` 3 give a count of 3, while `_size` 5
        // fails. Byte arrays are refused because the view hands out Value slots.
        if (array->IsBytes() || static_cast<std::size_t>(size) > array->Length()) return false;
    } else if (!items->IsNull() || size != 0) {
        return false;
    }
    // For a null `_items` with `_size` 0 the view has a null array and a count of 0.
    out = ListView{array, size};
    return true;
}

// Does no range check: `i` must lie in 0 to count - 1, and an empty view must not be indexed, as
// its array may be null.
const Value& ListView::operator[](std::int32_t i) const {
    return items->Item(static_cast<std::size_t>(i));
}

}  // namespace eng::nrbf
