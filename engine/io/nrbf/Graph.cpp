/*
 * Builds and reads a graph of typed objects, arrays and strings, all owned by one Graph. Class
 * names are interned, so one address stands for one name and library pair, and layouts and shared
 * empty arrays are looked up by that address. Objects made by NewObject for one class share a
 * layout: the first to reach a member slot defines it, and Add checks later objects against it,
 * marking the graph invalid on a mismatch. Reading goes through Object::Find, which the typed
 * getters wrap. Objects, arrays and values refer into the Graph's storage, so the Graph must
 * outlive them.
 */
#include "engine/io/nrbf/Graph.h"

#include "engine/core/Log.h"

namespace eng::nrbf {

// --- Object ------------------------------------------------------------------------------------

const Value* Object::Find(std::string_view name) const {
    // The search starts just after the last hit and wraps round, so reading members in layout
    // order finds each at the first probe. With 5 members and a hint of 3 the order is 3, 4, 0, 1,
    // 2. The hint stays below the count, so one subtraction is enough to wrap. A miss leaves the
    // hint alone.
    const std::size_t n = mCount;
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t i = mHint + k;
        if (i >= n) i -= n;
        if (mLayout->members[i].name == name) {
            mHint = i + 1 < n ? i + 1 : 0;
            // For an object being built this points into mBuilt, so a later Add may leave it
            // dangling.
            return &mValues[i];
        }
    }
    return nullptr;
}

bool Object::GetBool(std::string_view name, bool& out) const {
    const Value* v = Find(name);
    return v && v->AsBool(out);
}

bool Object::GetInt32(std::string_view name, std::int32_t& out) const {
    const Value* v = Find(name);
    return v && v->AsInt32(out);
}

bool Object::GetSingle(std::string_view name, float& out) const {
    const Value* v = Find(name);
    return v && v->AsSingle(out);
}

bool Object::GetDateTime(std::string_view name, std::uint64_t& stored) const {
    const Value* v = Find(name);
    return v && v->AsDateTime(stored);
}

bool Object::GetString(std::string_view name, std::string& out) const {
    const Value* v = Find(name);
    const std::string* s = v ? v->AsString() : nullptr;
    // An absent member and one that holds no string both give false, with `out` untouched.
    if (!s) return false;
    out = *s;
    return true;
}

bool Object::GetEnum(std::string_view name, std::int32_t& out) const {
    const Value* v = Find(name);
    return v && v->AsEnum(out);
}

bool Object::GetVector3(std::string_view name, Vector3Value& out) const {
    const Value* v = Find(name);
    return v && v->AsVector3(out);
}

bool Object::GetQuaternion(std::string_view name, QuaternionValue& out) const {
    const Value* v = Find(name);
    return v && v->AsQuaternion(out);
}

bool Object::GetObject(std::string_view name, const Object*& out) const {
    const Value* v = Find(name);
    if (!v) return false;
    // A null member is a success with `out` set to nullptr. False means the member is absent or is
    // not an object, and `out` is then left alone, so callers must check the result before the
    // pointer.
    if (v->IsNull()) {
        out = nullptr;
        return true;
    }
    const Object* o = v->AsObject();
    if (!o) return false;
    out = o;
    return true;
}

bool Object::GetList(std::string_view name, ListView& out) const {
    const Value* v = Find(name);
    return v && v->AsList(out);
}

// Members must be added in the same order and with the same types for each object of a class. If
// the first object adds x then y, the layout becomes x, y; a second one that starts with y does
// not match slot 0 and marks the graph invalid. The value is stored even then, so calls can go on
// being chained.
Object& Object::Add(std::string_view name, const Value& value) {
    const std::size_t slot = mCount;
    const TypeInfo type = mGraph->TypeOf(value);
    auto& members = mLayout->members;
    if (slot < members.size()) {
        if (members[slot].name != name || !(members[slot].type == type)) mGraph->MarkInvalid();
    } else {
        members.push_back(MemberInfo{std::string(name), type});
    }
    mBuilt.push_back(value);
    // Adding to mBuilt can move its storage, so the pointer and count that Find reads are
    // refreshed each time.
    mValues = mBuilt.data();
    mCount = mBuilt.size();
    return *this;
}

Object& Object::AddString(std::string_view name, std::string_view text) {
    return Add(name, mGraph->String(text));
}

Object& Object::AddEnum(std::string_view name, std::string_view enumClass, std::int32_t value,
                        Library library) {
    return Add(name, mGraph->Enum(enumClass, value, library));
}

Object& Object::AddNull(std::string_view name, std::string_view className, Library library) {
    return Add(name, mGraph->NullObject(className, library));
}

// --- Array -------------------------------------------------------------------------------------

TypeInfo Array::MemberType() const {
    switch (mElement.kind) {
        case BinaryType::Primitive:
            return TypeInfo{BinaryType::PrimitiveArray, mElement.primitive, nullptr};
        case BinaryType::String:
            return TypeInfo{BinaryType::StringArray, PrimitiveType::Null, nullptr};
        case BinaryType::Class:
        case BinaryType::SystemClass:
            // The array's own class, "Name[]", was interned by NewArray; the element's kind
            // carries over, so an array of a system class is itself typed as a system class.
            return TypeInfo{mElement.kind, PrimitiveType::Null, mArrayClass};
        default:
            return TypeInfo{BinaryType::ObjectArray, PrimitiveType::Null, nullptr};
    }
}

// --- Graph -------------------------------------------------------------------------------------

Graph::Graph(const LibraryNames& names)
    : mOwnLibrary(names.own),
      mVector3Class(&Intern(names.vector3Class, names.maths)),
      mQuaternionClass(&Intern(names.quaternionClass, names.maths)) {}

Graph::~Graph() = default;

// The constructor's initialisers already call this, so mScratch and mClasses must be declared
// before mVector3Class and mQuaternionClass. Neither argument may view mScratch, which is
// overwritten first.
const ClassName& Graph::Intern(std::string_view name, std::string_view library) {
    mScratch.assign(name);
    // The separator keeps pairs apart: without it, "ab" with "c" and "a" with "bc" would give the
    // same key.
    mScratch.push_back('\n');
    mScratch.append(library);
    auto it = mClasses.find(mScratch);
    if (it == mClasses.end()) {
        it = mClasses.emplace(mScratch, ClassName{std::string(name), std::string(library)}).first;
    }
    return it->second;
}

// Makes a fresh layout on each call, even for a class that has one; NewObject does the sharing.
// Objects keep the layout's address, so the container must not move its elements as it grows.
ClassLayout& Graph::NewLayout(const ClassName& cls) {
    mLayouts.push_back(ClassLayout{&cls, {}});
    return mLayouts.back();
}

Object& Graph::NewObjectOf(ClassLayout& layout) {
    // The size before the push is the new object's index, which it keeps as its number.
    mObjects.push_back(Object(this, &layout, mObjects.size()));
    return mObjects.back();
}

// Hands out consecutive runs from the current block. Four requests for 1000 values use 4000 of
// 4096; a fifth does not fit in the 96 left and starts a new block. A request for 1024 still comes
// from the pool, while 1025 gets its own block and leaves the pool position as it was. Runs are
// not given back singly; the blocks belong to the graph.
Value* Graph::PooledValues(std::size_t count) {
    // Values a block holds; an object of more than a quarter of that gets a block of its own, so a
    // block's unused end is never more than a quarter of it.
    constexpr std::size_t cBlockValues = 4096;
    if (count > cBlockValues / 4) return mValueBlocks.emplace_back(std::make_unique<Value[]>(count)).get();
    if (count > mPoolLeft) {
        mPoolNext = mValueBlocks.emplace_back(std::make_unique<Value[]>(cBlockValues)).get();
        mPoolLeft = cBlockValues;
    }
    Value* values = mPoolNext;
    mPoolNext += count;
    mPoolLeft -= count;
    return values;
}

Array& Graph::NewArray(const TypeInfo& element) {
    const ClassName* arrayClass = nullptr;
    if (element.cls && (element.kind == BinaryType::Class || element.kind == BinaryType::SystemClass)) {
        // Only class elements need a named array class, placed in the element's own library. Other
        // arrays are described by their element type alone and keep a null here.
        arrayClass = &Intern(element.cls->name + "[]", element.cls->library);
    }
    mArrays.push_back(Array(element, arrayClass, mArrays.size()));
    return mArrays.back();
}

Object& Graph::NewObject(std::string_view className, Library library) {
    const ClassName& cls = Intern(className, LibraryOf(library));
    // The reference is to the map's own slot, so filling it in below records the layout for the
    // next object of this class.
    ClassLayout*& layout = mBuiltLayouts[&cls];
    if (!layout) layout = &NewLayout(cls);
    return NewObjectOf(*layout);
}

Array& Graph::NewByteArray(std::span<const std::uint8_t> bytes) {
    Array& a = NewArray(TypeInfo{BinaryType::Primitive, PrimitiveType::Byte, nullptr});
    // Bytes are copied into mBytes, not stored as one Value each in mItems.
    a.mBytes.assign(bytes.begin(), bytes.end());
    return a;
}

namespace {
// Never gives fewer slots than there are items when a plain capacity is asked for: 0 with 3 items
// gives 3, and 10 with 3 items gives 10. cGrownCapacity is a marker, not a size, and leaves the
// choice to GrownCapacity.
std::int32_t ListCapacity(std::int32_t requested, std::size_t count) {
    const auto n = static_cast<std::int32_t>(count);
    if (requested == cGrownCapacity) return GrownCapacity(n);
    return requested < n ? n : requested;
}
}  // namespace

Object& Graph::NewObjectList(std::string_view elementClass, std::span<const Object* const> items,
                             std::int32_t capacity, Library library) {
    const ClassName& element = Intern(elementClass, LibraryOf(library));
    const std::int32_t slots = ListCapacity(capacity, items.size());
    // Lists with no slots share one array per element class; the lookup leaves a null entry the
    // first time, which is filled in below.
    Array* array = slots == 0 ? mEmptyArrays[&element] : nullptr;
    if (!array) {
        const BinaryType kind = element.IsSystem() ? BinaryType::SystemClass : BinaryType::Class;
        array = &NewArray(TypeInfo{kind, PrimitiveType::Null, &element});
        const Value null = Value::Null(array->mElement);
        array->mItems.assign(static_cast<std::size_t>(slots), null);
        for (std::size_t i = 0; i < items.size(); ++i) {
            // A null item keeps the typed null already in its slot. Three items with a capacity of
            // 8 give 8 slots, the last 5 null, and a _size of 3.
            if (items[i]) array->mItems[i] = Value::Ref(*items[i]);
        }
        if (slots == 0) mEmptyArrays[&element] = array;
    }
    const auto count = static_cast<std::int32_t>(items.size());
    Object& list = NewObject(ListClassName(elementClass, LibraryOf(library)), std::string_view{});
    list.Add("_items", Value::Ref(*array)).AddInt32("_size", count).AddInt32("_version", count);
    return list;
}

Object& Graph::NewEnumList(std::string_view enumClass, std::span<const std::int32_t> values,
                           std::int32_t capacity, Library library) {
    const ClassName& element = Intern(enumClass, LibraryOf(library));
    const std::int32_t slots = ListCapacity(capacity, values.size());
    Array* array = slots == 0 ? mEmptyArrays[&element] : nullptr;
    if (!array) {
        const BinaryType kind = element.IsSystem() ? BinaryType::SystemClass : BinaryType::Class;
        array = &NewArray(TypeInfo{kind, PrimitiveType::Null, &element});
        // Enumerations are value types: unused slots hold the value 0, not null.
        array->mItems.assign(static_cast<std::size_t>(slots), Value::EnumOf(element, 0));
        for (std::size_t i = 0; i < values.size(); ++i) array->mItems[i] = Value::EnumOf(element, values[i]);
        if (slots == 0) mEmptyArrays[&element] = array;
    }
    const auto count = static_cast<std::int32_t>(values.size());
    // The list class is interned with an empty library; the element's library goes into the class
    // name through ListClassName instead.
    Object& list = NewObject(ListClassName(enumClass, LibraryOf(library)), std::string_view{});
    list.Add("_items", Value::Ref(*array)).AddInt32("_size", count).AddInt32("_version", count);
    return list;
}

Value Graph::String(std::string_view text) {
    mScratch.assign(text);
    auto it = mStrings.find(mScratch);
    if (it == mStrings.end()) it = mStrings.insert(mScratch).first;
    // Equal texts share one pooled string, and the value refers to that entry, so entries must
    // stay put for the life of the graph.
    return Value::StringAt(*it);
}

Value Graph::Enum(std::string_view enumClass, std::int32_t value, Library library) {
    return Value::EnumOf(Intern(enumClass, LibraryOf(library)), value);
}

Value Graph::NullObject(std::string_view className, Library library) {
    const ClassName& cls = Intern(className, LibraryOf(library));
    const BinaryType kind = cls.IsSystem() ? BinaryType::SystemClass : BinaryType::Class;
    // The null carries its class, so TypeOf gives it the same type as a real object of that class.
    // One object may therefore hold null where another holds an instance, and Add still finds the
    // layout matching.
    return Value::Null(TypeInfo{kind, PrimitiveType::Null, &cls});
}

TypeInfo Graph::TypeOf(const Value& value) const {
    auto classType = [](const ClassName* cls) {
        return TypeInfo{cls->IsSystem() ? BinaryType::SystemClass : BinaryType::Class, PrimitiveType::Null,
                        cls};
    };
    switch (value.Kind()) {
        case ValueKind::Null:
            return value.NullType();
        case ValueKind::Primitive:
            return TypeInfo{BinaryType::Primitive, value.PrimitiveKind(), nullptr};
        case ValueKind::String:
            return TypeInfo{BinaryType::String, PrimitiveType::Null, nullptr};
        case ValueKind::Enum:
            return classType(value.EnumClass());
        case ValueKind::Vector3:
            // Vectors and quaternions carry no class of their own; theirs are the two interned by
            // the constructor.
            return classType(mVector3Class);
        case ValueKind::Quaternion:
            return classType(mQuaternionClass);
        case ValueKind::Object:
        case ValueKind::ValueObject:
            return classType(&value.AsObject()->Class());
        case ValueKind::Array:
            return value.AsArray()->MemberType();
    }
    return {};
}

void Graph::MarkInvalid() {
    // Logs the first mismatch only; later ones find mValid already false.
    if (mValid) log::Error("nrbf", "nrbf: objects of one class were built with differing members");
    mValid = false;
}

}  // namespace eng::nrbf
