#pragma once
// The NRBF object-graph model: objects (class instances with named, typed members in declared
// order), arrays and strings, all owned by one Graph. The game describes its records by building a
// Graph and hands it to nrbf::Write; nrbf::Read gives a Graph back, and the game binds it to its own
// types by member names and types (Object::Get*), never by class or library names.
//
// Writing, in short:
//   nrbf::Graph g(names);                                           // the application's LibraryNames
//   nrbf::Object& jump = g.NewObject("JumpData_Replay");            // library: names.own
//   desc ? jump.AddObject("mTrickDescription", *desc)                // shared: written once
//        : jump.AddNull("mTrickDescription", "AirTrickDescriptor");  // a null still has a class
//   jump.AddEnum("mCurrentGrab", "BoardGrabType", grab).AddSingle("mTakeoffSpeed", speed);
//   ... nrbf::Write(g, nrbf::Value::Ref(root), bytes);
// Every object of one class must add the same members with the same types in the same order (the
// first object's class record states them for all); a difference makes the graph invalid and the
// write fail.
//
// Reading, in short:
//   nrbf::ReadResult r = nrbf::Read(bytes);
//   const nrbf::Object* root = r.RootObject();
//   float t; if (!root || !root->GetSingle("mGameTime", t)) ...bad file...
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/io/nrbf/Value.h"

namespace eng::nrbf {

namespace detail {
class StreamParser;
}
class Graph;

// A library argument: left out (nullopt), the graph's own library; "" names the system library.
using Library = std::optional<std::string_view>;

struct MemberInfo {
    std::string name;
    TypeInfo type;
};

// The members of a class as its class record states them, shared by all its objects.
struct ClassLayout {
    const ClassName* cls = nullptr;
    std::vector<MemberInfo> members;
};

class Object {
public:
    // Moved only into the graph's store; a copy would share the members it points at.
    Object(Object&&) = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const ClassName& Class() const { return *mLayout->cls; }
    const ClassLayout& Layout() const { return *mLayout; }
    std::size_t MemberCount() const { return mCount; }
    const std::string& MemberName(std::size_t i) const { return mLayout->members[i].name; }
    const Value& MemberValue(std::size_t i) const { return mValues[i]; }
    // The member of that name, or null. Cheap when members are looked up in declared order.
    const Value* Find(std::string_view name) const;
    // Position of this object in its graph (the writer's id tables use it).
    std::size_t Index() const { return mIndex; }

    // Binding: true and `out` set when the member exists with that type; false leaves `out` alone.
    bool GetBool(std::string_view name, bool& out) const;
    bool GetInt32(std::string_view name, std::int32_t& out) const;
    bool GetSingle(std::string_view name, float& out) const;
    bool GetDateTime(std::string_view name, std::uint64_t& stored) const;
    bool GetString(std::string_view name, std::string& out) const;  // false for a null string
    bool GetEnum(std::string_view name, std::int32_t& out) const;
    bool GetVector3(std::string_view name, Vector3Value& out) const;
    bool GetQuaternion(std::string_view name, QuaternionValue& out) const;
    // True for an object reference (out = it) or a null (out = nullptr).
    bool GetObject(std::string_view name, const Object*& out) const;
    bool GetList(std::string_view name, ListView& out) const;

    // Building, members in declared order. Each returns *this for chaining.
    Object& Add(std::string_view name, const Value& value);
    Object& AddBool(std::string_view name, bool v) { return Add(name, Value::Bool(v)); }
    Object& AddInt32(std::string_view name, std::int32_t v) { return Add(name, Value::Int32(v)); }
    Object& AddSingle(std::string_view name, float v) { return Add(name, Value::Single(v)); }
    Object& AddDateTime(std::string_view name, std::uint64_t stored) {
        return Add(name, Value::DateTime(stored));
    }
    Object& AddVector3(std::string_view name, const Vector3Value& v) { return Add(name, Value::Vector3(v)); }
    Object& AddQuaternion(std::string_view name, const QuaternionValue& q) {
        return Add(name, Value::Quaternion(q));
    }
    Object& AddString(std::string_view name, std::string_view text);
    Object& AddEnum(std::string_view name, std::string_view enumClass, std::int32_t value,
                    Library library = std::nullopt);
    // A reference: the target is written once however many members refer to it.
    Object& AddObject(std::string_view name, const Object& target) { return Add(name, Value::Ref(target)); }
    Object& AddNull(std::string_view name, std::string_view className, Library library = std::nullopt);

private:
    friend class Graph;
    friend class detail::StreamParser;
    Object(Graph* graph, ClassLayout* layout, std::size_t index)
        : mGraph(graph), mLayout(layout), mIndex(index) {}

    Graph* mGraph;
    ClassLayout* mLayout;
    std::size_t mIndex;
    // The members: in the graph's pool for an object read from a stream, in mBuilt for one built.
    Value* mValues = nullptr;
    std::size_t mCount = 0;
    std::vector<Value> mBuilt;
    mutable std::size_t mHint = 0;  // slot after the last member found
};

class Array {
public:
    const TypeInfo& Element() const { return mElement; }
    // The member type of a member that refers to this array (class arrays: "Element[]").
    TypeInfo MemberType() const;
    bool IsBytes() const { return mElement.kind == BinaryType::Primitive; }  // only Byte is held
    std::size_t Length() const { return IsBytes() ? mBytes.size() : mItems.size(); }
    const Value& Item(std::size_t i) const { return mItems[i]; }
    std::span<const std::uint8_t> Bytes() const { return mBytes; }
    std::size_t Index() const { return mIndex; }

private:
    friend class Graph;
    friend class detail::StreamParser;
    Array(const TypeInfo& element, const ClassName* arrayClass, std::size_t index)
        : mElement(element), mArrayClass(arrayClass), mIndex(index) {}

    TypeInfo mElement;
    const ClassName* mArrayClass;  // "Element[]" in the element's library, for class elements
    std::size_t mIndex;
    std::vector<Value> mItems;
    std::vector<std::uint8_t> mBytes;
};

// Pass as a list's capacity to get what successive adds would have made (see GrownCapacity).
inline constexpr std::int32_t cGrownCapacity = -1;

class Graph {
public:
    // Objects of classes named without a library go under `names.own`; 3-vectors and quaternions
    // are written as `names` gives. A graph without names (the reader's, until a stream names its
    // surrogates) can hold them but not write them.
    explicit Graph(const LibraryNames& names = {});
    ~Graph();
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    Object& NewObject(std::string_view className, Library library = std::nullopt);
    Array& NewByteArray(std::span<const std::uint8_t> bytes);
    // A growable list of references to `elementClass` objects (null entries allowed): its `_items`
    // has `capacity` slots (at least the count), the ones past the count null; `_version` is the
    // count. Lists of capacity 0 of one element class share one empty array, as real lists do.
    Object& NewObjectList(std::string_view elementClass, std::span<const Object* const> items,
                          std::int32_t capacity = cGrownCapacity, Library library = std::nullopt);
    // A growable list of enumeration values; the slots past the count hold the value 0.
    Object& NewEnumList(std::string_view enumClass, std::span<const std::int32_t> values,
                        std::int32_t capacity = cGrownCapacity, Library library = std::nullopt);

    // A string value (equal strings share one string object).
    Value String(std::string_view text);
    Value Enum(std::string_view enumClass, std::int32_t value, Library library = std::nullopt);
    // A null reference declared as `className` (an empty library means a system class).
    Value NullObject(std::string_view className, Library library = std::nullopt);

    const ClassName& Intern(std::string_view name, std::string_view library);
    // The library a `Library` argument stands for.
    std::string_view LibraryOf(const Library& library) const { return library ? *library : mOwnLibrary; }
    const ClassName& Vector3Class() const { return *mVector3Class; }
    const ClassName& QuaternionClass() const { return *mQuaternionClass; }
    // The declared type a value gives the member that holds it.
    TypeInfo TypeOf(const Value& value) const;

    // False once objects of one class were built with differing members.
    bool Valid() const { return mValid; }
    std::size_t ObjectCount() const { return mObjects.size(); }
    std::size_t ArrayCount() const { return mArrays.size(); }
    const Object& ObjectAt(std::size_t i) const { return mObjects[i]; }
    const Array& ArrayAt(std::size_t i) const { return mArrays[i]; }

private:
    friend class Object;
    friend class detail::StreamParser;

    ClassLayout& NewLayout(const ClassName& cls);
    Object& NewObjectOf(ClassLayout& layout);
    // `count` null values for a read object's members, that never move: a stream's objects share a
    // few blocks instead of taking an allocation each.
    Value* PooledValues(std::size_t count);
    Array& NewArray(const TypeInfo& element);
    void MarkInvalid();

    std::deque<Object> mObjects;
    std::vector<std::unique_ptr<Value[]>> mValueBlocks;
    Value* mPoolNext = nullptr;
    std::size_t mPoolLeft = 0;
    std::deque<Array> mArrays;
    std::deque<ClassLayout> mLayouts;
    std::unordered_map<std::string, ClassName> mClasses;  // key: name '\n' library; nodes never move
    std::unordered_map<const ClassName*, ClassLayout*> mBuiltLayouts;  // layouts of built objects
    std::unordered_map<const ClassName*, Array*> mEmptyArrays;         // shared empty list arrays
    std::unordered_set<std::string> mStrings;  // nodes never move, so values may point at them
    std::string mScratch;  // lookup key, reused so that interning allocates only for new names
    std::string mOwnLibrary;
    const ClassName* mVector3Class;
    const ClassName* mQuaternionClass;
    bool mValid = true;
};

}  // namespace eng::nrbf
