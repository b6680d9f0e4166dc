/*
 * Writes a graph as one NRBF stream, breadth first from the root. Run gives the root an id, writes
 * the header, then drains a queue: writing an object or array may meet further references, which
 * get ids and join the queue, and an end record closes the stream. Strings and value objects are
 * instead written in place where they are met. Tables of ids already given out turn repeated
 * classes, libraries and strings into short citations. Every failure passes through Fail and
 * unwinds as false, after which Write empties the output.
 */
#include "engine/io/nrbf/Writer.h"

#include <bit>
#include <deque>
#include <span>
#include <string_view>
#include <unordered_map>

#include "engine/core/Log.h"

namespace eng::nrbf {
namespace {

// Value objects nested in value objects: ours nest one deep; this only stops a self-nesting graph.
constexpr int cMaxNesting = 64;
// Output reserved per object up front: a recording frame's objects average about 80 bytes.
constexpr std::size_t cBytesPerObjectGuess = 96;

// Serves a single write: the id tables and the counter are never reset. The graph must not gain
// objects or arrays meanwhile, because the id tables are sized once in the constructor.
class StreamWriter {
public:
    StreamWriter(const Graph& graph, std::vector<std::uint8_t>& out)
        : mGraph(graph), mOut(out), mObjectIds(graph.ObjectCount(), 0), mArrayIds(graph.ArrayCount(), 0) {}

    bool Run(const Value& root);
    const char* Error() const { return mError; }

private:
    // Keeps the first reason given and returns false, so callers can fail and return in one
    // statement.
    bool Fail(const char* why) {
        if (!mError) mError = why;
        return false;
    }

    void U8(std::uint8_t v) { mOut.push_back(v); }
    void U8(RecordType r) { mOut.push_back(static_cast<std::uint8_t>(r)); }
    void I32(std::int32_t v) { Raw(static_cast<std::uint32_t>(v), 4); }
    // Emits the low `bytes` bytes, lowest first, whatever the host's byte order; `bytes` may be at
    // most 8. Raw(0x0102, 4) gives 02 01 00 00.
    void Raw(std::uint64_t bits, int bytes) {
        std::uint8_t buf[8];
        for (int i = 0; i < bytes; ++i) buf[i] = static_cast<std::uint8_t>(bits >> (8 * i));
        mOut.insert(mOut.end(), buf, buf + bytes);
    }
    void Str(std::string_view s) {
        // Length-prefixed: the byte count in 7-bit groups, low first, high bit = more follow.
        auto n = static_cast<std::uint32_t>(s.size());
        // The test comes last so that an empty string still writes its single zero length byte. A
        // length of 300 gives AC 02: the low group 0x2C with the high bit set, then 2.
        do {
            const auto group = static_cast<std::uint8_t>(n & 0x7F);
            n >>= 7;
            U8(n ? static_cast<std::uint8_t>(group | 0x80) : group);
        } while (n);
        mOut.insert(mOut.end(), s.begin(), s.end());
    }

    bool Owned(const Object& o) const {
        // An object of another graph can have the same index, so the address decides; the range
        // test must come first to keep ObjectAt within bounds.
        return o.Index() < mGraph.ObjectCount() && &mGraph.ObjectAt(o.Index()) == &o;
    }
    bool Owned(const Array& a) const {
        return a.Index() < mGraph.ArrayCount() && &mGraph.ArrayAt(a.Index()) == &a;
    }

    // One counter serves objects, arrays, strings and libraries, starting at 1, which leaves 0
    // free to mean "no id yet". Nested value objects take the same numbers negated.
    std::int32_t NextId() { return ++mCounter; }
    // Id of a referenced object or array; a first meeting assigns one and queues it for writing.
    bool RefId(const Value& v, std::int32_t& id);
    std::int32_t LibraryId(const ClassName& cls);
    void EnsureLibraries(const ClassLayout& layout);

    void WriteTypeInfo(const TypeInfo& t);
    void WriteTypeExtra(const TypeInfo& t);
    bool WriteObject(const Object& o, std::int32_t id, int nesting);
    bool WriteCompact(const Value& v);
    bool WriteValue(const TypeInfo& declared, const Value& v, int nesting);
    bool WriteArray(const Array& a, std::int32_t id);
    void FlushNulls(std::int32_t& run);

    const Graph& mGraph;
    std::vector<std::uint8_t>& mOut;
    std::int32_t mCounter = 0;
    // Indexed by Object::Index(); 0 until the object is first referenced.
    std::vector<std::int32_t> mObjectIds;
    std::vector<std::int32_t> mArrayIds;
    // Keyed by address, not text: equal strings at two addresses become two records.
    std::unordered_map<const std::string*, std::int32_t> mStringIds;
    // The keys view the library names inside the graph's ClassName entries, which must stay in
    // place during the write.
    std::unordered_map<std::string_view, std::int32_t> mLibraryIds;
    std::unordered_map<const ClassName*, std::int32_t> mClassLibraryIds;  // saves hashing library names
    // Maps a layout to the id of the first object written with it, the one whose record spells out
    // the class.
    std::unordered_map<const ClassLayout*, std::int32_t> mLayoutIds;
    std::unordered_map<const ClassName*, std::int32_t> mCompactIds;  // enumeration, 3-vector, quaternion
    // Objects and arrays that have an id but no record yet; each enters once, when its id is
    // assigned.
    std::deque<Value> mQueue;
    const char* mError = nullptr;
};

bool StreamWriter::RefId(const Value& v, std::int32_t& id) {
    std::int32_t* slot = nullptr;
    if (const Object* o = v.AsObject()) {
        if (!Owned(*o)) return Fail("object of another graph");
        slot = &mObjectIds[o->Index()];
    } else if (const Array* a = v.AsArray()) {
        if (!Owned(*a)) return Fail("array of another graph");
        slot = &mArrayIds[a->Index()];
    } else {
        // Only the root can end here, since WriteValue calls this for Object and Array kinds
        // alone.
        return Fail("root must be an object or array");
    }
    // The id is fixed before the target is written, so a later meeting, even from within the
    // target's own members, only cites it and nothing is queued twice.
    if (*slot == 0) {
        *slot = NextId();
        mQueue.push_back(v);
    }
    id = *slot;
    return true;
}

// Looks up by class address first, then by library name, so two classes of one library share an
// id. A new library has its record written on the spot, so the first call for it must come between
// records, never inside one.
std::int32_t StreamWriter::LibraryId(const ClassName& cls) {
    auto [known, firstTime] = mClassLibraryIds.try_emplace(&cls, 0);
    if (!firstTime) return known->second;
    auto [it, added] = mLibraryIds.try_emplace(cls.library, 0);
    if (added) {
        it->second = NextId();
        U8(RecordType::BinaryLibrary);
        I32(it->second);
        Str(cls.library);
    }
    known->second = it->second;
    return it->second;
}

// Puts out every library record the class record will cite. Without this, the LibraryId calls made
// while writing the class record would drop a library record into its middle.
void StreamWriter::EnsureLibraries(const ClassLayout& layout) {
    if (!layout.cls->IsSystem()) LibraryId(*layout.cls);
    for (const MemberInfo& m : layout.members) {
        if (m.type.kind == BinaryType::Class && m.type.cls) LibraryId(*m.type.cls);
    }
}

void StreamWriter::WriteTypeInfo(const TypeInfo& t) {
    U8(static_cast<std::uint8_t>(t.kind));
}

// Follows the type codes with the detail some kinds need; the others write nothing. Both class
// kinds need a non-null `cls`.
void StreamWriter::WriteTypeExtra(const TypeInfo& t) {
    switch (t.kind) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            U8(static_cast<std::uint8_t>(t.primitive));
            break;
        case BinaryType::SystemClass:
            Str(t.cls->name);
            break;
        case BinaryType::Class:
            Str(t.cls->name);
            I32(LibraryId(*t.cls));
            break;
        default:
            break;
    }
}

bool StreamWriter::WriteObject(const Object& o, std::int32_t id, int nesting) {
    const ClassLayout& layout = o.Layout();
    // Values are written with no names or count beside them, so a missing one would shift
    // everything after it.
    if (o.MemberCount() != layout.members.size()) return Fail("object lacks members of its class");
    // Registered before the members are written, so a nested object of the same layout can already
    // cite it. If object 5 was first, object 9 writes only ClassWithId, 9, 5 and then its values.
    auto [it, first] = mLayoutIds.try_emplace(&layout, id);
    if (first) EnsureLibraries(layout);  // later objects cite a record whose libraries are out already
    if (!first) {
        U8(RecordType::ClassWithId);
        I32(id);
        I32(it->second);
    } else {
        const bool system = layout.cls->IsSystem();
        U8(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        I32(id);
        Str(layout.cls->name);
        I32(static_cast<std::int32_t>(layout.members.size()));
        // Three separate passes: all names, then all type codes, then all type details, as the
        // record groups them by sort rather than by member.
        for (const MemberInfo& m : layout.members) Str(m.name);
        for (const MemberInfo& m : layout.members) WriteTypeInfo(m.type);
        for (const MemberInfo& m : layout.members) WriteTypeExtra(m.type);
        if (!system) I32(LibraryId(*layout.cls));
    }
    for (std::size_t i = 0; i < layout.members.size(); ++i) {
        if (!WriteValue(layout.members[i].type, o.MemberValue(i), nesting)) return false;
    }
    return true;
}

// An enumeration value, 3-vector or quaternion: a value object of fixed members, nested in place.
bool StreamWriter::WriteCompact(const Value& v) {
    // Each name list must keep the order in which `bits` is filled below, because values are
    // matched to names by position alone.
    static constexpr std::string_view cEnumNames[] = {cEnumValueMember};
    static constexpr std::string_view cVectorNames[] = {"x", "y", "z"};
    static constexpr std::string_view cQuaternionNames[] = {"w", "x", "y", "z"};
    const ClassName* cls = nullptr;
    std::span<const std::string_view> names;
    PrimitiveType type = PrimitiveType::Single;
    std::uint32_t bits[4] = {};
    if (v.Kind() == ValueKind::Enum) {
        cls = v.EnumClass();
        names = cEnumNames;
        type = PrimitiveType::Int32;
        std::int32_t e = 0;
        v.AsEnum(e);
        bits[0] = static_cast<std::uint32_t>(e);
    } else if (v.Kind() == ValueKind::Vector3) {
        cls = &mGraph.Vector3Class();
        names = cVectorNames;
        Vector3Value p;
        v.AsVector3(p);
        bits[0] = std::bit_cast<std::uint32_t>(p.x);
        bits[1] = std::bit_cast<std::uint32_t>(p.y);
        bits[2] = std::bit_cast<std::uint32_t>(p.z);
    } else {
        // WriteValue passes only the three compact kinds, so what remains here is a quaternion.
        cls = &mGraph.QuaternionClass();
        names = cQuaternionNames;
        QuaternionValue q;
        v.AsQuaternion(q);
        bits[0] = std::bit_cast<std::uint32_t>(q.w);  // the surrogate writes w first
        bits[1] = std::bit_cast<std::uint32_t>(q.x);
        bits[2] = std::bit_cast<std::uint32_t>(q.y);
        bits[3] = std::bit_cast<std::uint32_t>(q.z);
    }
    if (cls->name.empty()) return Fail("3-vector or quaternion class has no name");
    // Negative because the value is nested and not a reference target: after id 7 this one becomes
    // -8. A later value of the class cites that negative id as its metadata.
    const std::int32_t id = -NextId();
    const bool system = cls->IsSystem();
    // The class alone is a sufficient key, as the member list is fixed for each kind and no layout
    // is involved.
    auto [it, first] = mCompactIds.try_emplace(cls, id);
    // Must precede the class record, which ends with this library's id.
    if (first && !system) LibraryId(*cls);
    if (!first) {
        U8(RecordType::ClassWithId);
        I32(id);
        I32(it->second);
    } else {
        U8(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        I32(id);
        Str(cls->name);
        I32(static_cast<std::int32_t>(names.size()));
        for (std::string_view n : names) Str(n);
        for (std::size_t i = 0; i < names.size(); ++i) U8(static_cast<std::uint8_t>(BinaryType::Primitive));
        for (std::size_t i = 0; i < names.size(); ++i) U8(static_cast<std::uint8_t>(type));
        if (!system) I32(LibraryId(*cls));
    }
    // Members declared primitive have no record byte, so the values follow as bare 4-byte words.
    for (std::size_t i = 0; i < names.size(); ++i) Raw(bits[i], 4);
    return true;
}

bool StreamWriter::WriteValue(const TypeInfo& declared, const Value& v, int nesting) {
    if (declared.kind == BinaryType::Primitive) {
        // A declared primitive is written as bare bytes whose size a reader takes from the class
        // record, so a value of another type would misalign the rest of the stream. A size of 0
        // means there is no fixed width to write.
        if (v.Kind() != ValueKind::Primitive || v.PrimitiveKind() != declared.primitive ||
            PrimitiveSize(declared.primitive) == 0) {
            return Fail("value does not match its member type");
        }
        Raw(v.Bits(), PrimitiveSize(declared.primitive));
        return true;
    }
    // From here each value opens with a record type byte, chosen by the value's own kind.
    switch (v.Kind()) {
        case ValueKind::Null:
            U8(RecordType::ObjectNull);
            return true;
        case ValueKind::Primitive:
            // A primitive in a member declared as an object carries its type with it.
            if (PrimitiveSize(v.PrimitiveKind()) == 0) return Fail("value does not match its member type");
            U8(RecordType::MemberPrimitiveTyped);
            U8(static_cast<std::uint8_t>(v.PrimitiveKind()));
            Raw(v.Bits(), PrimitiveSize(v.PrimitiveKind()));
            return true;
        case ValueKind::String: {
            const std::string* s = v.StringPtr();
            // The first meeting writes the text in place under a new id; later ones cite that id.
            auto [it, first] = mStringIds.try_emplace(s, 0);
            if (!first) {
                U8(RecordType::MemberReference);
                I32(it->second);
                return true;
            }
            it->second = NextId();
            U8(RecordType::BinaryObjectString);
            I32(it->second);
            Str(*s);
            return true;
        }
        case ValueKind::Object:
        case ValueKind::Array: {
            std::int32_t id = 0;
            // Only the reference goes out here; the target's own record follows when Run takes it
            // from the queue.
            if (!RefId(v, id)) return false;
            U8(RecordType::MemberReference);
            I32(id);
            return true;
        }
        case ValueKind::ValueObject:
            // Queued objects and array items start at 0, so 64 nested levels pass and the 65th
            // fails. References do not add depth, as their targets are written from the queue and
            // not by recursion.
            if (nesting >= cMaxNesting) return Fail("value objects nested too deeply");
            if (!Owned(*v.AsObject())) return Fail("object of another graph");
            // Nested objects are not shared: one object placed inline twice is written twice, each
            // time under a fresh id.
            return WriteObject(*v.AsObject(), -NextId(), nesting + 1);
        case ValueKind::Enum:
        case ValueKind::Vector3:
        case ValueKind::Quaternion:
            return WriteCompact(v);
    }
    return Fail("value does not match its member type");
}

// Picks the shortest form for a run of nulls: one byte for a single null, two bytes for 2 to 255,
// five bytes from 256 up. A run of 0 writes nothing, so it can be called before every item.
void StreamWriter::FlushNulls(std::int32_t& run) {
    if (run == 1) {
        U8(RecordType::ObjectNull);
    } else if (run > 1 && run < 256) {
        U8(RecordType::ObjectNullMultiple256);
        U8(static_cast<std::uint8_t>(run));
    } else if (run >= 256) {
        U8(RecordType::ObjectNullMultiple);
        I32(run);
    }
    run = 0;
}

bool StreamWriter::WriteArray(const Array& a, std::int32_t id) {
    const TypeInfo& element = a.Element();
    const auto length = static_cast<std::int32_t>(a.Length());
    // Bytes go out as one block after the header, with no record per element.
    if (a.IsBytes()) {
        U8(RecordType::ArraySinglePrimitive);
        I32(id);
        I32(length);
        U8(static_cast<std::uint8_t>(PrimitiveType::Byte));
        mOut.insert(mOut.end(), a.Bytes().begin(), a.Bytes().end());
        return true;
    }
    if (element.kind == BinaryType::Class || element.kind == BinaryType::SystemClass) {
        // Must come before the array record starts, since WriteTypeExtra puts this library's id
        // inside the header.
        if (element.kind == BinaryType::Class) LibraryId(*element.cls);
        U8(RecordType::BinaryArray);
        I32(id);
        U8(0);  // single-dimensional, zero lower bound
        I32(1);
        I32(length);
        WriteTypeInfo(element);
        WriteTypeExtra(element);
    } else {
        U8(element.kind == BinaryType::String ? RecordType::ArraySingleString
                                              : RecordType::ArraySingleObject);
        I32(id);
        I32(length);
    }
    // Nulls are counted and held back until a non-null item or the end. The items null, null, A,
    // null become a run of 2, then A, then a single null.
    std::int32_t nulls = 0;
    for (std::size_t i = 0; i < a.Length(); ++i) {
        const Value& v = a.Item(i);
        if (v.IsNull()) {
            ++nulls;
            continue;
        }
        FlushNulls(nulls);
        if (!WriteValue(element, v, 0)) return false;
    }
    // Trailing nulls are still pending here; without this the array would hold fewer items than
    // its stated length.
    FlushNulls(nulls);
    return true;
}

bool StreamWriter::Run(const Value& root) {
    if (!mGraph.Valid()) return Fail("graph has objects of one class with differing members");
    mOut.reserve(mGraph.ObjectCount() * cBytesPerObjectGuess);
    std::int32_t rootId = 0;
    // Comes before the header because the header carries the root's id, and it also seeds the
    // queue. As the first id handed out, the root's is 1.
    if (!RefId(root, rootId)) return false;
    U8(RecordType::SerializedStreamHeader);
    I32(rootId);
    I32(-1);  // header id
    I32(1);   // major version
    I32(0);   // minor version
    while (!mQueue.empty()) {
        // Copied, because pop_front destroys the front element and writing it may push more onto
        // the queue.
        const Value next = mQueue.front();
        mQueue.pop_front();
        if (const Object* o = next.AsObject()) {
            // RefId stored this id when it queued the object, so it is never 0 here.
            if (!WriteObject(*o, mObjectIds[o->Index()], 0)) return false;
        } else if (const Array* a = next.AsArray()) {
            if (!WriteArray(*a, mArrayIds[a->Index()])) return false;
        }
    }
    U8(RecordType::MessageEnd);
    return true;
}

}  // namespace

// Replaces whatever `out` held, on failure too: a stream cut off midway is cleared, leaving the
// caller either a complete stream or an empty vector.
bool Write(const Graph& graph, const Value& root, std::vector<std::uint8_t>& out) {
    out.clear();
    StreamWriter writer(graph, out);
    if (writer.Run(root)) return true;
    out.clear();
    // Error() is non-null here, since each path that returns false has gone through Fail.
    log::Error("nrbf", std::string("nrbf: graph not written: ") + writer.Error());
    return false;
}

}  // namespace eng::nrbf
