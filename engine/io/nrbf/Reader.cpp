/*
 * Turns a byte stream into a Graph in one forward pass, followed by two passes over what was
 * built. Records nest, so ReadRecord, ReadClassRecord, ReadObjectBody, ReadValue, ReadArray and
 * ReadElements call one another recursively, each filling a Value slot that its caller owns. A
 * reference may name an object that comes later in the stream, so its slot is noted in mFixups and
 * filled by Resolve after the end record; CheckCycles then needs those filled slots. Running
 * totals are charged against the caller's limits along the way, and the first failure stops the
 * parse and discards the graph.
 */
#include "engine/io/nrbf/Reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace eng::nrbf {
namespace detail {

// Which surrogate a value object's members make it, and where each surrogate member sits.
enum class Shape : std::uint8_t { None, Enum, Vector3, Quaternion };

// Records by id. Writers number objects densely from 1, so positive ids within the number of records
// a stream can hold are indexed directly; any other id goes to an ordered map: value objects' negative
// ids, and class and library records, which are few but take their ids from the objects' count, so a
// dense table of them would be mostly holes (2.9 MB of them for a 2,100-frame recording in another
// writer's layout). No choice of ids can make an insert or a look-up slow, as one that collides in a
// hash table would.
template <class T>
class IdTable {
public:
    // Set this before the first Emplace: the limit decides which of the two stores Find looks in,
    // so an entry stored under another limit could be missed. Left at 0, it sends every id to the
    // map.
    void SetDenseLimit(std::size_t ids) { mDenseIds = ids; }
    // The entry and true, or the entry already there and false.
    std::pair<T*, bool> Emplace(std::int32_t id, T value) {
        if (IsDense(id)) {
            // Id 3 lands at index 2. Should the deque be shorter, it grows to 3 entries, and the
            // ones skipped stay empty until their own ids arrive in whatever order the stream has
            // them.
            const auto key = static_cast<std::size_t>(id - 1);
            if (key >= mDense.size()) mDense.resize(key + 1);  // a deque keeps earlier entries in place
            std::optional<T>& slot = mDense[key];
            if (slot) return {&*slot, false};
            slot.emplace(std::move(value));
            return {&*slot, true};
        }
        auto [it, added] = mSparse.emplace(id, std::move(value));
        return {&it->second, added};
    }
    T* Find(std::int32_t id) {
        if (IsDense(id)) {
            const auto key = static_cast<std::size_t>(id - 1);
            return key < mDense.size() && mDense[key] ? &*mDense[key] : nullptr;
        }
        auto it = mSparse.find(id);
        return it == mSparse.end() ? nullptr : &it->second;
    }

private:
    bool IsDense(std::int32_t id) const { return id > 0 && static_cast<std::size_t>(id) <= mDenseIds; }

    std::size_t mDenseIds = 0;
    std::deque<std::optional<T>> mDense;
    std::map<std::int32_t, T> mSparse;
};

// What a class record leaves behind for later objects of the same class. The layout belongs to the
// graph; `slot` is filled for vectors and quaternions, while an enumeration has a single member
// and needs no mapping.
struct Metadata {
    ClassLayout* layout = nullptr;
    Shape shape = Shape::None;
    std::array<std::uint8_t, 4> slot{};  // member index of value__ / x, y, z / w, x, y, z
};

// Holds the state of one parse of one stream. The limits and the graph are held by reference, so
// both must outlive the parser.
class StreamParser {
public:
    StreamParser(std::span<const std::uint8_t> bytes, const ReadLimits& limits, Graph& graph)
        : mBytes(bytes), mLimits(limits), mGraph(graph) {}

    bool Parse(Value& root);
    const char* Error() const { return mError; }
    std::size_t ErrorOffset() const { return mErrorOffset; }
    bool PastLimits() const { return mPastLimits; }

private:
    // Keeps the first failure and its offset, so a caller that fails again on the way out does not
    // hide the cause. It returns false so that a reading method can end with `return Fail(...)`.
    // The offset is where reading had got to, usually just past the value that was refused.
    bool Fail(const char* why) {
        if (!mError) {
            mError = why;
            mErrorOffset = mPos;
        }
        return false;
    }

    // Compares n with the bytes left instead of adding it to mPos, a sum that could wrap. The
    // subtraction cannot wrap, because mPos moves forward only after a successful Need.
    bool Need(std::size_t n) { return mBytes.size() - mPos >= n || Fail("truncated stream"); }
    bool U8(std::uint8_t& v) {
        if (!Need(1)) return false;
        v = mBytes[mPos++];
        return true;
    }
    // Assembles n bytes, low byte first, whatever the byte order of the machine: 2C 01 gives
    // 0x012C, or 300. n must be at most 8, the width of the result.
    bool Raw(int n, std::uint64_t& v) {
        if (!Need(static_cast<std::size_t>(n))) return false;
        v = 0;
        for (int i = 0; i < n; ++i) v |= std::uint64_t{mBytes[mPos++]} << (8 * i);
        return true;
    }
    bool I32(std::int32_t& v) {
        std::uint64_t bits = 0;
        if (!Raw(4, bits)) return false;
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
        return true;
    }
    bool Str(std::string& out);
    bool Count(std::int32_t& n, std::size_t max, const char* why) {
        if (!I32(n)) return false;
        return (n >= 0 && static_cast<std::size_t>(n) <= max) || Fail(why);
    }
    // Charges `add` to a running total before the work it pays for. The total never passes max, so
    // max - used cannot wrap, and a refused charge leaves the total as it was. Going over budget
    // here is what sets mPastLimits, and only if no earlier error stands, so the flag describes
    // the error reported.
    bool Budget(std::size_t& used, std::size_t add, std::size_t max, const char* why) {
        if (add > max - used) {
            if (!mError) mPastLimits = true;
            return Fail(why);
        }
        used += add;
        return true;
    }
    bool Register(std::int32_t id, const Value& v);
    bool Defer(Value& slot, std::int32_t id);
    void GrowSlots(Array& a, std::size_t count, std::size_t fixupsFrom);

    bool ReadLibrary();
    bool ReadTypeExtra(TypeInfo& t);
    bool ReadClassRecord(RecordType type, Value& out, int depth);
    bool ReadObjectBody(std::int32_t id, const Metadata& meta, Value& out, int depth);
    bool ReadRecord(std::uint8_t type, Value& slot, const TypeInfo& declared, int depth);
    bool ReadValue(const TypeInfo& type, Value& slot, int depth);
    bool ReadPrimitive(PrimitiveType type, Value& out);
    bool ReadArray(RecordType type, Value& out, int depth);
    bool ReadElements(Array& a, std::size_t length, int depth);
    bool Resolve(std::int32_t rootId, Value& root);
    bool CheckCycles();

    std::span<const std::uint8_t> mBytes;
    const ReadLimits& mLimits;
    Graph& mGraph;
    std::size_t mPos = 0;
    const char* mError = nullptr;
    std::size_t mErrorOffset = 0;
    bool mPastLimits = false;
    std::size_t mRecords = 0;
    std::size_t mValues = 0;
    std::size_t mReferences = 0;
    IdTable<Value> mIds;          // objects, arrays and strings by object id
    IdTable<Metadata> mMetadata;  // entries never move: the cache points at them
    std::array<std::pair<std::int32_t, const Metadata*>, 32> mMetadataCache{};
    IdTable<std::string> mLibraries;
    // The pointers lead into pooled member values, which stay put, or into an array's mItems,
    // which may move while the array grows; GrowSlots repairs the latter.
    std::vector<std::pair<Value*, std::int32_t>> mFixups;  // member references, resolved at the end
    std::string mText;                                     // scratch for names
};

bool StreamParser::Str(std::string& out) {
    // 7-bit groups, low first, at most five bytes for a 31-bit length.
    std::uint32_t length = 0;
    // The bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
    for (int i = 0;; ++i) {
        std::uint8_t b = 0;
        if (!U8(b)) return false;
        // Four bytes have supplied 28 bits, so the fifth may add three more; a larger value would
        // pass 31 bits or ask for a sixth byte.
        if (i == 4 && b > 0x07) return Fail("bad string length");
        length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) break;
        if (i == 4) return Fail("bad string length");
    }
    // Both checks come before the copy, so a length that the limit or the stream cannot cover
    // allocates nothing.
    if (length > mLimits.maxStringBytes) return Fail("string too long");
    if (!Need(length)) return false;
    out.assign(reinterpret_cast<const char*>(mBytes.data() + mPos), length);
    mPos += length;
    return true;
}

// Makes an object, array or string findable by Resolve. A value object's negative id is left out
// here, though its class record still enters mMetadata under that id, so later ClassWithId records
// can cite it.
bool StreamParser::Register(std::int32_t id, const Value& v) {
    if (id == 0) return Fail("bad object id");
    if (id < 0) return true;  // a value object: nothing may refer to it
    if (!mIds.Emplace(id, v).second) return Fail("duplicate object id");
    return true;
}

// A reference takes its type byte and the id at the least.
constexpr std::size_t cReferenceBytes = 5;

bool StreamParser::Defer(Value& slot, std::int32_t id) {
    if (!Budget(mReferences, 1, mLimits.maxReferences, "too many references")) return false;
    if (mFixups.size() == mFixups.capacity()) {
        // Grown as usual, but never past what the caller allows or the rest of the stream can cite.
        const std::size_t held = mFixups.size();
        // With 64 references held and 50 bytes left, at most 64 + 1 + 10 = 75 can ever be held, so
        // 75 slots are reserved instead of 128. Each of the three bounds is above `held`, the
        // budget having just admitted this reference, so there is room for the entry added below.
        const std::size_t citable = held + 1 + (mBytes.size() - mPos) / cReferenceBytes;
        mFixups.reserve(std::min({std::max<std::size_t>(2 * held, 64), citable, mLimits.maxReferences}));
    }
    mFixups.emplace_back(&slot, id);
    return true;
}

bool StreamParser::ReadLibrary() {
    std::int32_t id = 0;
    std::string name;
    if (!I32(id) || !Str(name)) return false;
    // Libraries share the record budget with objects, so a stream made of library records alone is
    // bounded too.
    if (!Budget(mRecords, 1, mLimits.maxRecords, "too many objects")) return false;
    if (!mLibraries.Emplace(id, std::move(name)).second) return Fail("duplicate library id");
    return true;
}

// Reads what follows a type's kind byte: a primitive code, a class name, or a class name with a
// library id. The remaining kinds carry nothing more, and reading a byte for them would put the
// rest of the stream out of step.
bool StreamParser::ReadTypeExtra(TypeInfo& t) {
    switch (t.kind) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
            std::uint8_t p = 0;
            if (!U8(p)) return false;
            t.primitive = static_cast<PrimitiveType>(p);
            if (PrimitiveSize(t.primitive) == 0) return Fail("unsupported primitive type");
            return true;
        }
        case BinaryType::SystemClass:
            if (!Str(mText)) return false;
            t.cls = &mGraph.Intern(mText, {});
            return true;
        case BinaryType::Class: {
            std::int32_t lib = 0;
            if (!Str(mText) || !I32(lib)) return false;
            // Looked up at once, unlike an object reference: a library record has to come before
            // the first type that cites it.
            const std::string* library = mLibraries.Find(lib);
            if (!library) return Fail("unknown library");
            t.cls = &mGraph.Intern(mText, *library);
            return true;
        }
        default:
            return true;
    }
}

namespace {
// Decides by member names and types alone, without looking at the class name. For a vector
// declared as z, x, y the slots become {1, 2, 0}: x is member 1, y is member 2 and z is member 0.
// Layouts that do not fit keep Shape::None and are read as ordinary objects.
Metadata ShapeOf(ClassLayout& layout) {
    Metadata m{&layout, Shape::None, {}};
    const auto& members = layout.members;
    auto isPrimitive = [&](std::size_t i, PrimitiveType p) {
        return members[i].type.kind == BinaryType::Primitive && members[i].type.primitive == p;
    };
    if (members.size() == 1 && members[0].name == cEnumValueMember && isPrimitive(0, PrimitiveType::Int32)) {
        m.shape = Shape::Enum;
        return m;
    }
    static constexpr std::string_view cVector[] = {"x", "y", "z"};
    static constexpr std::string_view cQuaternion[] = {"w", "x", "y", "z"};
    std::span<const std::string_view> names;
    if (members.size() == 3) names = cVector;
    if (members.size() == 4) names = cQuaternion;
    if (names.empty()) return m;
    unsigned found = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        // ReadObjectBody takes four raw bytes for each member of a shaped value, so one member of
        // another type rules the shape out.
        if (!isPrimitive(i, PrimitiveType::Single)) return m;
        for (std::size_t k = 0; k < names.size(); ++k) {
            // The bit test makes a repeated name count once: x, x, y sets bits 0 and 1, giving 3
            // instead of the 7 required below, and the class stays unshaped.
            if (members[i].name == names[k] && !(found & (1u << k))) {
                found |= 1u << k;
                m.slot[k] = static_cast<std::uint8_t>(i);
            }
        }
    }
    // One bit for each name, so a complete vector gives (1 << 3) - 1 = 7 and a complete quaternion
    // 15.
    if (found == (1u << names.size()) - 1) m.shape = names.size() == 3 ? Shape::Vector3 : Shape::Quaternion;
    return m;
}
}  // namespace

// Two forms meet in ReadObjectBody. ClassWithId cites the id under which an earlier class record
// was stored; the other two describe the class in full and are themselves its first object.
bool StreamParser::ReadClassRecord(RecordType type, Value& out, int depth) {
    std::int32_t id = 0;
    if (!I32(id)) return false;
    if (type == RecordType::ClassWithId) {
        std::int32_t metadataId = 0;
        if (!I32(metadataId)) return false;
        // Streams cite a handful of classes over and over: a small cache in front of the table.
        auto& cached = mMetadataCache[static_cast<std::uint32_t>(metadataId) % mMetadataCache.size()];
        // An unused cache entry holds id 0 and a null pointer, so the id alone is not enough to
        // tell a hit. Ids that differ by 32 share an entry and replace each other, which costs a
        // table look-up but gives the same result. An entry cannot go stale, because a second
        // class record with the same id is refused.
        if (!cached.second || cached.first != metadataId) {
            const Metadata* meta = mMetadata.Find(metadataId);
            if (!meta) return Fail("unknown class metadata");
            cached = {metadataId, meta};
        }
        return ReadObjectBody(id, *cached.second, out, depth);
    }
    std::string className;
    std::int32_t count = 0;
    if (!Str(className) || !Count(count, mLimits.maxMembers, "member count out of range")) return false;
    // Each member takes at least a name byte and a type byte.
    if (!Need(2 * static_cast<std::size_t>(count))) return false;
    if (!Budget(mRecords, 1, mLimits.maxRecords, "too many objects")) return false;
    std::vector<MemberInfo> members(static_cast<std::size_t>(count));
    // The stream groups the description by column: first the names, then the kind bytes, then the
    // extra data of each type. Three loops follow that order; merging them would read the wrong
    // bytes.
    for (MemberInfo& m : members) {
        if (!Str(m.name)) return false;
    }
    for (MemberInfo& m : members) {
        std::uint8_t kind = 0;
        if (!U8(kind)) return false;
        if (kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) return Fail("bad member type");
        m.type.kind = static_cast<BinaryType>(kind);
    }
    for (MemberInfo& m : members) {
        if (!ReadTypeExtra(m.type)) return false;
    }
    const ClassName* cls = nullptr;
    if (type == RecordType::ClassWithMembersAndTypes) {
        std::int32_t lib = 0;
        if (!I32(lib)) return false;
        const std::string* library = mLibraries.Find(lib);
        if (!library) return Fail("unknown library");
        cls = &mGraph.Intern(className, *library);
    } else {
        cls = &mGraph.Intern(className, {});
    }
    ClassLayout& layout = mGraph.NewLayout(*cls);
    // The members must be in place before ShapeOf, which reads them through the layout.
    layout.members = std::move(members);
    // Stored before the body is read, so that an object nested in this first one can already cite
    // the class by ClassWithId.
    auto [meta, added] = mMetadata.Emplace(id, ShapeOf(layout));
    if (!added) return Fail("duplicate object id");
    // The graph writes its surrogates back under the first names the stream gave them.
    if (meta->shape == Shape::Vector3 && mGraph.mVector3Class->name.empty()) mGraph.mVector3Class = cls;
    if (meta->shape == Shape::Quaternion && mGraph.mQuaternionClass->name.empty())
        mGraph.mQuaternionClass = cls;
    return ReadObjectBody(id, *meta, out, depth);
}

// Reads the member values of one object, in the order its class record declares them. A shaped
// value with a negative id becomes a plain Value without an object; the same layout with a
// positive id becomes a real object, since references may name it.
bool StreamParser::ReadObjectBody(std::int32_t id, const Metadata& meta, Value& out, int depth) {
    const auto& members = meta.layout->members;
    if (!Budget(mValues, members.size(), mLimits.maxValues, "too many values")) return false;
    if (meta.shape != Shape::None && id < 0) {
        // A surrogate value nested in its parent: no object of its own.
        std::uint64_t bits[4] = {};
        // The members of a shaped value are primitives, so they follow one another without record
        // bytes, four bytes each.
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (!Raw(4, bits[i])) return false;
        }
        // Takes a position in the surrogate's name order, not in the stream: for members declared
        // as z, x, y, f(0) reads bits[1].
        auto f = [&](int k) { return std::bit_cast<float>(static_cast<std::uint32_t>(bits[meta.slot[k]])); };
        if (meta.shape == Shape::Enum) {
            out = Value::EnumOf(*meta.layout->cls,
                                static_cast<std::int32_t>(static_cast<std::uint32_t>(bits[0])));
        } else if (meta.shape == Shape::Vector3) {
            out = Value::Vector3({f(0), f(1), f(2)});
        } else {
            // The name order is w, x, y, z, while QuaternionValue holds w last, hence the 0 at the
            // end.
            out = Value::Quaternion({f(1), f(2), f(3), f(0)});
        }
        return true;
    }
    if (!Budget(mRecords, 1, mLimits.maxRecords, "too many objects")) return false;
    Object& o = mGraph.NewObjectOf(*meta.layout);
    o.mValues = mGraph.PooledValues(members.size());  // never moved: fix-ups keep pointers into it
    o.mCount = members.size();
    // Must be set before Register, which stores a copy of it for Resolve. A value object with a
    // negative id is marked inline instead of being a shared reference.
    out = id < 0 ? Value::Inline(o) : Value::Ref(o);
    if (!Register(id, out)) return false;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!ReadValue(members[i].type, o.mValues[i], depth)) return false;
    }
    return true;
}

bool StreamParser::ReadPrimitive(PrimitiveType type, Value& out) {
    const int size = PrimitiveSize(type);
    // Needed although ReadTypeExtra checks declared types, because MemberPrimitiveTyped brings a
    // type code straight from the stream.
    if (size == 0) return Fail("unsupported primitive type");
    std::uint64_t bits = 0;
    if (!Raw(size, bits)) return false;
    // The 62-bit field can hold up to 4,611,686,018,427,387,903, well above the last valid tick,
    // so the range needs a test of its own.
    if (type == PrimitiveType::DateTime && StoredTicks(bits) > cMaxDateTimeTicks) {
        return Fail("date-time out of range");
    }
    out = Value::Primitive(type, bits);
    return true;
}

// A primitive member is stored bare, its type being known from the class record; any other member
// starts with a record byte. Depth rises here and in ReadElements, once for each level of nesting.
bool StreamParser::ReadValue(const TypeInfo& type, Value& slot, int depth) {
    if (type.kind == BinaryType::Primitive) return ReadPrimitive(type.primitive, slot);
    std::uint8_t record = 0;
    if (!U8(record)) return false;
    return ReadRecord(record, slot, type, depth + 1);
}

// Reads one record whose type byte has already been taken and puts its value in `slot`. `declared`
// gives a null its type, so a null member still knows the class it was declared with.
bool StreamParser::ReadRecord(std::uint8_t type, Value& slot, const TypeInfo& declared, int depth) {
    // Library records may stand before a value. Taking them in a loop means that a long run of
    // them does not deepen the recursion.
    while (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
        if (!ReadLibrary() || !U8(type)) return false;
    }
    const auto record = static_cast<RecordType>(type);
    switch (record) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            // Each level uses the native call stack, so depth is checked before going further
            // down. Top-level records have depth 0, and a depth equal to the limit is still
            // accepted.
            if (static_cast<std::size_t>(depth) > mLimits.maxDepth) return Fail("records nested too deeply");
            return ReadClassRecord(record, slot, depth);
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            if (static_cast<std::size_t>(depth) > mLimits.maxDepth) return Fail("records nested too deeply");
            return ReadArray(record, slot, depth);
        case RecordType::BinaryObjectString: {
            std::int32_t id = 0;
            std::string text;
            if (!I32(id) || !Str(text)) return false;
            if (!Budget(mRecords, 1, mLimits.maxRecords, "too many objects")) return false;
            slot = mGraph.String(text);
            return Register(id, slot);
        }
        case RecordType::MemberPrimitiveTyped: {
            std::uint8_t p = 0;
            return U8(p) && ReadPrimitive(static_cast<PrimitiveType>(p), slot);
        }
        case RecordType::MemberReference: {
            std::int32_t id = 0;
            if (!I32(id)) return false;
            // A typed null holds the place until Resolve overwrites it with the target.
            slot = Value::Null(declared);
            return Defer(slot, id);
        }
        case RecordType::ObjectNull:
            slot = Value::Null(declared);
            return true;
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
            return Fail("class records without member types are not supported");
        case RecordType::MethodCall:
        case RecordType::MethodReturn:
            return Fail("method call records are not supported");
        // Runs of nulls make sense only among array elements, where ReadElements handles them
        // before it gets here. A library record cannot arrive either, as the loop above has
        // consumed it.
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
        case RecordType::MessageEnd:
        case RecordType::SerializedStreamHeader:
        case RecordType::BinaryLibrary:
            return Fail("unexpected record");
    }
    // Reached by a byte that matches no enumerator, such as 18.
    return Fail("unknown record type");
}

// Reduces the different array headers to one element type and one length, then reads either raw
// bytes or a record for each element.
bool StreamParser::ReadArray(RecordType type, Value& out, int depth) {
    // Any non-negative length reads; byte arrays are then bounded by the bytes left, others by the
    // value budget.
    constexpr std::size_t cMaxLength = 0x7FFFFFFF;
    std::int32_t id = 0;
    std::int32_t length = 0;
    TypeInfo element;
    if (!I32(id)) return false;
    if (type == RecordType::BinaryArray) {
        std::uint8_t shape = 0;
        std::int32_t rank = 0;
        if (!U8(shape) || !I32(rank)) return false;
        // Only one-dimensional arrays with no lower bound pass, so exactly one length follows.
        if (shape != 0 || rank != 1) return Fail("unsupported array shape");
        std::uint8_t kind = 0;
        if (!Count(length, cMaxLength, "array length out of range") || !U8(kind)) return false;
        if (kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) return Fail("bad member type");
        element.kind = static_cast<BinaryType>(kind);
        if (!ReadTypeExtra(element)) return false;
    } else if (type == RecordType::ArraySinglePrimitive) {
        std::uint8_t p = 0;
        if (!Count(length, cMaxLength, "array length out of range") || !U8(p)) return false;
        element = TypeInfo{BinaryType::Primitive, static_cast<PrimitiveType>(p), nullptr};
    } else {
        if (!Count(length, cMaxLength, "array length out of range")) return false;
        element.kind = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
    }
    // An Array holds either bytes or Values, so no other primitive has a place in it. This also
    // refuses an invalid code from ArraySinglePrimitive, which skips ReadTypeExtra.
    if (element.kind == BinaryType::Primitive && element.primitive != PrimitiveType::Byte) {
        return Fail("unsupported primitive array");
    }
    if (element.kind == BinaryType::PrimitiveArray || element.kind == BinaryType::ObjectArray ||
        element.kind == BinaryType::StringArray) {
        return Fail("unsupported array shape");  // arrays of arrays
    }
    if (!Budget(mRecords, 1, mLimits.maxRecords, "too many objects")) return false;
    Array& a = mGraph.NewArray(element);
    out = Value::Ref(a);
    if (!Register(id, out)) return false;
    if (element.kind == BinaryType::Primitive) {
        if (!Need(static_cast<std::size_t>(length))) return false;
        a.mBytes.assign(
            mBytes.begin() + static_cast<std::ptrdiff_t>(mPos),
            mBytes.begin() + static_cast<std::ptrdiff_t>(mPos + static_cast<std::size_t>(length)));
        mPos += static_cast<std::size_t>(length);
        return true;
    }
    // The whole length is charged in advance, because a null run of five bytes can claim millions
    // of slots.
    if (!Budget(mValues, static_cast<std::size_t>(length), mLimits.maxValues, "too many values"))
        return false;
    // Every record in an array takes a byte at the least, so the rest of the stream sizes its slots;
    // only a run of nulls, a few bytes for any number of slots, grows them past that.
    a.mItems.reserve(std::min(static_cast<std::size_t>(length), mBytes.size() - mPos));
    return ReadElements(a, static_cast<std::size_t>(length), depth);
}

// Extends the array to `count` slots, filling the new ones with typed nulls. `fixupsFrom` is the
// size mFixups had when the array began; earlier entries cannot point into it and are not
// searched.
void StreamParser::GrowSlots(Array& a, std::size_t count, std::size_t fixupsFrom) {
    // The old address is kept as an integer because resize may free that storage, after which it
    // serves only for comparing and computing an index.
    const auto before = reinterpret_cast<std::uintptr_t>(a.mItems.data());
    const std::size_t held = a.mItems.size();
    a.mItems.resize(count, Value::Null(a.mElement));
    const auto after = reinterpret_cast<std::uintptr_t>(a.mItems.data());
    if (after == before || held == 0) return;
    // The slots moved: references read into them since the array began move with them.
    for (std::size_t k = fixupsFrom; k < mFixups.size(); ++k) {
        const auto at = reinterpret_cast<std::uintptr_t>(mFixups[k].first);
        // Elements that are objects add fix-ups for their own members, which lie outside this
        // range and stay as they are. An entry that was three slots past the old start becomes the
        // address of item 3 in the new storage.
        if (at >= before && at < before + held * sizeof(Value))
            mFixups[k].first = a.mItems.data() + (at - before) / sizeof(Value);
    }
}

bool StreamParser::ReadElements(Array& a, std::size_t length, int depth) {
    const std::size_t fixupsFrom = mFixups.size();
    // The number of slots is also the progress counter, so a library record, which adds none,
    // leaves the position unchanged.
    while (a.mItems.size() < length) {
        const std::size_t i = a.mItems.size();
        std::uint8_t type = 0;
        if (!U8(type)) return false;
        const auto record = static_cast<RecordType>(type);
        std::size_t nulls = 0;
        if (record == RecordType::BinaryLibrary) {
            if (!ReadLibrary()) return false;
            continue;
        }
        if (record == RecordType::ObjectNull) {
            nulls = 1;
        } else if (record == RecordType::ObjectNullMultiple256) {
            std::uint8_t n = 0;
            if (!U8(n)) return false;
            nulls = n;
        } else if (record == RecordType::ObjectNullMultiple) {
            std::int32_t n = 0;
            if (!I32(n)) return false;
            // A negative count becomes length + 1, which the test below refuses.
            nulls = n < 0 ? length + 1 : static_cast<std::size_t>(n);
        } else {
            // The slot has to exist before the record is read into it. Reading nested records does
            // not resize this array, so the reference to the slot holds until ReadRecord returns.
            GrowSlots(a, i + 1, fixupsFrom);
            if (!ReadRecord(type, a.mItems[i], a.mElement, depth + 1)) return false;
            continue;
        }
        // With length 10 and 4 slots filled, a run of 6 is accepted and one of 7 refused. An empty
        // run is refused as well.
        if (nulls == 0 || nulls > length - i) return Fail("null run past the array end");
        GrowSlots(a, i + nulls, fixupsFrom);
    }
    return true;
}

// One pass in any order is enough, because the id table holds finished values and never a
// reference still waiting. Each slot gets a copy of the target's Value, so several references lead
// to the same object.
bool StreamParser::Resolve(std::int32_t rootId, Value& root) {
    for (auto [slot, id] : mFixups) {
        const Value* target = mIds.Find(id);
        if (!target) return Fail("dangling reference");
        *slot = *target;
    }
    const Value* top = mIds.Find(rootId);
    if (!top) return Fail("root object missing");
    root = *top;
    return true;
}

// A node is open while its children are being walked and done afterwards. Meeting an open node
// again means a cycle; meeting a done one means a shared target, which is allowed and not walked
// twice. If A refers to B and C, and both refer to D, D is done when C reaches it.
bool StreamParser::CheckCycles() {
    // Depth-first over references with an explicit stack: a reference chain may be very long.
    enum : std::uint8_t { cNew = 0, cOpen = 1, cDone = 2 };
    std::vector<std::uint8_t> objectState(mGraph.ObjectCount(), cNew);
    std::vector<std::uint8_t> arrayState(mGraph.ArrayCount(), cNew);
    struct Frame {
        const Object* object;
        const Array* array;
        std::size_t next;
    };
    std::vector<Frame> stack;
    auto open = [&](const Value& v) {
        if (const Object* o = v.AsObject()) {
            std::uint8_t& s = objectState[o->Index()];
            if (s == cOpen) return false;
            if (s == cNew) {
                s = cOpen;
                stack.push_back({o, nullptr, 0});
            }
        } else if (const Array* a = v.AsArray()) {
            std::uint8_t& s = arrayState[a->Index()];
            if (s == cOpen) return false;
            if (s == cNew) {
                s = cOpen;
                stack.push_back({nullptr, a, 0});
            }
        }
        return true;
    };
    auto walk = [&](const Value& start) {
        if (!open(start)) return false;
        while (!stack.empty()) {
            Frame& f = stack.back();
            // A byte array has a length but no items, so it counts as having no children.
            const std::size_t count = f.object             ? f.object->MemberCount()
                                      : f.array->IsBytes() ? 0
                                                           : f.array->Length();
            if (f.next == count) {
                if (f.object) objectState[f.object->Index()] = cDone;
                if (f.array) arrayState[f.array->Index()] = cDone;
                stack.pop_back();
                continue;
            }
            const Value& child = f.object ? f.object->MemberValue(f.next) : f.array->Item(f.next);
            // Advanced before `open`, which may push a frame and move the stack's storage, leaving
            // `f` dangling. `child` refers into the graph and is not affected.
            ++f.next;
            if (!open(child)) return false;
        }
        return true;
    };
    // Starts from each object, not just the root, so a cycle the root does not reach is found too.
    // Nodes already done return at once, and the second loop picks up arrays that no object leads
    // to.
    for (std::size_t i = 0; i < mGraph.ObjectCount(); ++i) {
        if (!walk(Value::Ref(mGraph.ObjectAt(i)))) return Fail("cyclic reference");
    }
    for (std::size_t i = 0; i < mGraph.ArrayCount(); ++i) {
        if (!walk(Value::Ref(mGraph.ArrayAt(i)))) return Fail("cyclic reference");
    }
    return true;
}

// Reads the header, then top-level records up to the end record. A stream that stops before it
// fails as truncated, and bytes after it are not read.
bool StreamParser::Parse(Value& root) {
    // A record takes at least 5 bytes (type and id), so no stream holds more ids than this.
    const std::size_t ids = std::min<std::size_t>(mBytes.size() / 5, mLimits.maxRecords);
    mIds.SetDenseLimit(ids);
    std::uint8_t type = 0;
    if (!U8(type)) return false;
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
        return Fail("not an NRBF stream");
    std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    if (!I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
    if (major != 1 || minor != 0) return Fail("unsupported stream version");
    for (;;) {
        if (!U8(type)) return false;
        const auto record = static_cast<RecordType>(type);
        if (record == RecordType::MessageEnd) break;
        if (record == RecordType::BinaryLibrary) {
            if (!ReadLibrary()) return false;
            continue;
        }
        // A reference here would leave a fix-up pointing at the local `top`, which is gone by the
        // time Resolve writes to it.
        if (record == RecordType::MemberReference || record == RecordType::ObjectNull ||
            record == RecordType::MemberPrimitiveTyped) {
            return Fail("unexpected record");
        }
        // The value itself is dropped; what was read stays in the graph and is found again by its
        // id.
        Value top;
        if (!ReadRecord(type, top, TypeInfo{}, 0)) return false;
    }
    // The order matters: until Resolve has run, references are still nulls and a cycle would go
    // unseen.
    return Resolve(rootId, root) && CheckCycles();
}

}  // namespace detail

// Gives back either a whole graph with its root or an error without a graph. The root points into
// the graph, so keep the graph for as long as the root is in use.
ReadResult Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    ReadResult result;
    result.graph = std::make_unique<Graph>();
    detail::StreamParser parser(bytes, limits, *result.graph);
    if (parser.Parse(result.root)) return result;
    result.error = parser.Error();
    result.errorOffset = parser.ErrorOffset();
    result.pastLimits = parser.PastLimits();
    // Resolve may have set the root before CheckCycles failed, so it is cleared before the graph
    // it points into is freed.
    result.root = Value();
    result.graph.reset();
    log::Error("nrbf", std::string("nrbf: stream rejected: ") + result.error);
    return result;
}

}  // namespace eng::nrbf
