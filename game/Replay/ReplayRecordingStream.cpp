/*
 * Turns a recording into an NRBF byte stream and back, with one description of the layout serving
 * both directions. The templated functions walk the records in a fixed order: given an Emit they
 * lay bytes down, given a Scan they compare the structural bytes with those same values and take
 * the fields. Recording stands between that walk and the game's types. Both directions advance the
 * same id counter in Layout, so the steps have to run in RecordingStream's order or the ids no
 * longer agree.
 */
#include "game/Replay/ReplayRecordingStream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/io/nrbf/NrbfTypes.h"
#include "game/Replay/ReplayFileFormat.h"
#include "game/Types/BoardGrabType.h"

namespace replay_stream {
namespace {
namespace nrbf = eng::nrbf;
using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::QuaternionValue;
using nrbf::RecordType;
using nrbf::Vector3Value;
using Bytes = std::vector<std::uint8_t>;

// Ids as the graph writer hands them out: the root 1, the game's library 2, the frame list 3 and
// its array 4, then the frames, then each frame's four records; the rest follow as they are met.
constexpr std::int32_t cRootId = 1;
constexpr std::int32_t cGameLibraryId = 2;
constexpr std::int32_t cFrameListId = 3;
constexpr std::int32_t cFrameArrayId = 4;
constexpr std::int32_t cFirstFrameId = 5;
// A count read from a file is bounded by what the format can hold and by the bytes its items need
// at the least, before anything is sized by it: a few bytes can claim millions of frames.
// A frame takes its slot's reference (5), its own object (33), its input (17), rider (132), kite
// (80), animation (150) and jump (52 with no trick) records: 469 bytes, of which 400 are taken.
constexpr std::int32_t cMaxFrames = ReplayData::cFrameCount;  // the ring's frames
constexpr std::size_t cLeastBytesPerFrame = 400;
// A grab list's slot is an enumeration object of 13 bytes.
constexpr std::size_t cLeastBytesPerGrab = 13;

// --- the records' fields, filled from a recording or from a stream ------------------------------

struct Jump {
    // The index is a position in Recording::descriptors, not a stream id; TrickReference maps
    // between the two.
    std::int32_t trick = -1;  // index into the recording's descriptors; -1 for none
    std::int32_t grab = 0;
    float f[6] = {};  // takeoff speed, landing speed, time in air, in-air share, time landed, rotation
    bool b[5] = {};   // taking off, landing, has landed, toeside takeoff, data valid
};

// Plain values for one frame, grouped by type rather than in stream order. FrameRecords sets the
// order on the wire, and the arrays must keep the order of the members they stand for, as they are
// written in a loop.
struct Frame {
    float gameTime = 0.0f;
    float barAngle = 0.0f, edgeForce = 0.0f;
    QuaternionValue rotation;
    Vector3Value position, boardVelocity;
    float rider[6] = {};  // pop score, speed, speed normalised, carve speed normalised, lean, absorption
    bool inWater = false;
    std::int32_t state = 0, tricksAvailable = 0;
    Jump jump;
    Vector3Value kitePosition;
    QuaternionValue kiteRotation, linesRotation;
    Vector3Value lookAt, posLeft, posRight;
    float anim[4] = {};  // look-at weight, kite angle, handedness, bar offset
    QuaternionValue rotLeft, rotRight;
    float weightLeft = 0.0f, weightRight = 0.0f;
    std::int32_t grabId = 0;
};

// One trick's fixed data, held once however many jump records cite it.
struct Descriptor {
    std::int32_t trickType = 0;
    bool jumpRotation = false, leadingFoot = false;
    std::int32_t rotationRequired = 0;
    float f[6] = {};  // ideal landing time, pop rotation speed, to-axis speed, to-axis share, pop, boost
    std::vector<std::int32_t> grabs;
};

// A reader fills `frames`; a writer reads each frame's fields from `source` as the layout reaches
// them, so a save holds no copy of the whole recording.
struct Recording {
    std::int32_t currentSaveFrame = 0;
    float start = 0.0f, end = 0.0f;
    std::vector<Frame> frames;
    std::vector<Descriptor> descriptors;

    // Null when reading. When set, it must outlive this object, and the accessors below return the
    // scratch frame instead of an element of `frames`.
    const ReplayData* source = nullptr;
    // Refilled by each accessor call when writing, so a reference from one call shows the next
    // frame's values after the next call.
    Frame scratch;
    // Keyed by address: two descriptors with equal contents at different addresses are numbered
    // apart.
    std::unordered_map<const AirTrickDescriptor*, std::int32_t> descriptorIndex;

    std::int32_t FrameCount() const {
        return source ? source->FrameCount() : static_cast<std::int32_t>(frames.size());
    }
    float& GameTime(std::int32_t k);
    Frame& Records(std::int32_t k);  // all but the jump record
    Jump& JumpOf(std::int32_t k);
};

// --- the two directions ---------------------------------------------------------------------------

// Lays the bytes down, into room made ahead in large steps rather than a vector's checked insert
// per field (the fields are most of the work).
class Emit {
public:
    static constexpr bool cReading = false;
    // The vector's size is room, not content, while this object lives. Whatever the caller
    // reserved becomes usable at once, and bytes already there are overwritten, because laying
    // down starts at 0.
    explicit Emit(Bytes& out) : mOut(out) { mOut.resize(std::max(mOut.capacity(), cInitialRoom)); }
    // Trims `out` to what was laid down.
    ~Emit() { mOut.resize(mSize); }
    // A copy would share the vector, and its destructor would trim it to the copy's own size.
    Emit(const Emit&) = delete;
    Emit& operator=(const Emit&) = delete;
    bool Ok() const { return true; }
    void Fail() { KS_VERIFY(false, "a recording's own fields always fit its layout"); }
    void Raw(std::span<const std::uint8_t> bytes) {
        if (bytes.empty()) return;
        // Room may reallocate the vector, so the bytes passed in must not lie inside it.
        std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    }
    void Byte(std::uint8_t v) { *Room(1) = v; }
    void Record(RecordType r) { Byte(static_cast<std::uint8_t>(r)); }
    void Id(std::int32_t v) { Put32(static_cast<std::uint32_t>(v)); }
    // The fields are taken by non-const reference to match Scan's signatures, which lets one
    // template call either. The float's bits are stored as they are, so negative zero and NaN
    // survive.
    void Val(float& v) { Put32(std::bit_cast<std::uint32_t>(v)); }
    void Val(std::int32_t& v) { Put32(static_cast<std::uint32_t>(v)); }
    void Val(bool& v) { Byte(v ? 1 : 0); }

private:
    static constexpr std::size_t cInitialRoom = 4096;
    std::uint8_t* Room(std::size_t n) {
        // Doubling keeps growth rare: with 4094 bytes used of 4096, a 4-byte field needs 4098 and
        // the room becomes 8192. A single block larger than the doubled size gets exactly what it
        // needs. The returned pointer holds until the next call.
        if (mSize + n > mOut.size()) mOut.resize(std::max(2 * mOut.size(), mSize + n));
        std::uint8_t* p = mOut.data() + mSize;
        mSize += n;
        return p;
    }
    // Low byte first by shifts, so the stream does not depend on the machine's byte order.
    void Put32(std::uint32_t v) {
        std::uint8_t* p = Room(4);
        p[0] = static_cast<std::uint8_t>(v);
        p[1] = static_cast<std::uint8_t>(v >> 8);
        p[2] = static_cast<std::uint8_t>(v >> 16);
        p[3] = static_cast<std::uint8_t>(v >> 24);
    }
    Bytes& mOut;
    std::size_t mSize = 0;
};

// Checks every structural byte against what Emit would lay down, and takes the values.
class Scan {
public:
    static constexpr bool cReading = true;
    explicit Scan(std::span<const std::uint8_t> bytes) : mBytes(bytes) {}
    bool Ok() const { return mOk; }
    // A failure is sticky: Take then returns null and every later read leaves its target
    // unchanged, so callers may run on and test Ok at the end of a step.
    void Fail() { mOk = false; }
    // Leftover bytes count as a mismatch, so a valid stream followed by anything more is not at
    // its end.
    bool AtEnd() const { return mOk && mPos == mBytes.size(); }
    std::size_t Left() const { return mBytes.size() - mPos; }
    void Raw(std::span<const std::uint8_t> bytes) {
        const std::uint8_t* p = Take(bytes.size());
        if (p && std::memcmp(p, bytes.data(), bytes.size()) != 0) mOk = false;
    }
    void Byte(std::uint8_t v) {
        const std::uint8_t* p = Take(1);
        if (p && *p != v) mOk = false;
    }
    void Record(RecordType r) { Byte(static_cast<std::uint8_t>(r)); }
    // The expected id is worked out by the caller; the stream's id is compared and then dropped.
    void Id(std::int32_t v) {
        std::uint32_t got = 0;
        if (Get32(got) && got != static_cast<std::uint32_t>(v)) mOk = false;
    }
    void Val(float& v) {
        std::uint32_t bits = 0;
        if (Get32(bits)) v = std::bit_cast<float>(bits);
    }
    void Val(std::int32_t& v) {
        std::uint32_t bits = 0;
        if (Get32(bits)) v = static_cast<std::int32_t>(bits);
    }
    // Any non-zero byte reads as true, whereas Emit writes 1.
    void Val(bool& v) {
        if (const std::uint8_t* p = Take(1)) v = *p != 0;
    }
    // Takes the record byte when it is `r`.
    bool Next(RecordType r) {
        // A mismatch neither moves the position nor fails the scan, so the caller can go on to
        // expect a different record.
        if (!mOk || mPos >= mBytes.size() || mBytes[mPos] != static_cast<std::uint8_t>(r)) return false;
        ++mPos;
        return true;
    }

private:
    const std::uint8_t* Take(std::size_t n) {
        // Comparing with what is left, rather than adding n to the position, cannot overflow and
        // keeps the position within the span.
        if (!mOk || Left() < n) {
            mOk = false;
            return nullptr;
        }
        const std::uint8_t* p = mBytes.data() + mPos;
        mPos += n;
        return p;
    }
    bool Get32(std::uint32_t& v) {
        const std::uint8_t* p = Take(4);
        if (!p) return false;
        // Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more does
        // not go through a signed int.
        v = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
            static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        return true;
    }
    std::span<const std::uint8_t> mBytes;
    std::size_t mPos = 0;
    bool mOk = true;
};

// --- class records --------------------------------------------------------------------------------

void PutString(Bytes& b, std::string_view s) {
    // Length-prefixed: the byte count in 7-bit groups, low first, high bit = more follow.
    auto n = static_cast<std::uint32_t>(s.size());
    // The test comes last so that an empty string still gets its single 0 length byte. A length of
    // 200 gives 0xC8 (the low seven bits, 72, with the high bit set) and then 0x01.
    do {
        const auto group = static_cast<std::uint8_t>(n & 0x7F);
        n >>= 7;
        b.push_back(n ? static_cast<std::uint8_t>(group | 0x80) : group);
    } while (n);
    b.insert(b.end(), s.begin(), s.end());
}
void PutI32(Bytes& b, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}
Bytes StringBytes(std::string_view s) {
    Bytes b;
    PutString(b, s);
    return b;
}

// One member of a class record. `primitive` counts for primitives alone, `cls` for the two class
// kinds, and `library` for game or maths classes.
struct Member {
    std::string_view name;
    BinaryType kind = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::Null;
    std::string cls;
    std::int32_t library = 0;
};
Member Single(std::string_view name) {
    return {name, BinaryType::Primitive, PrimitiveType::Single, {}, 0};
}
Member Int32(std::string_view name) {
    return {name, BinaryType::Primitive, PrimitiveType::Int32, {}, 0};
}
Member Boolean(std::string_view name) {
    return {name, BinaryType::Primitive, PrimitiveType::Boolean, {}, 0};
}
Member Of(std::string_view name, std::string_view cls, std::int32_t library = cGameLibraryId) {
    return {name, BinaryType::Class, PrimitiveType::Null, std::string(cls), library};
}
Member SystemOf(std::string_view name, std::string cls) {
    return {name, BinaryType::SystemClass, PrimitiveType::Null, std::move(cls), 0};
}

// A class's first object carries the class record; later ones cite that object's id.
struct ClassRecord {
    // Built once and then laid down or compared as a block, so a single changed character in a
    // name makes an existing stream fail to read.
    Bytes body;  // after the object id: name, members, their types, the library id
    bool system = false;
    // 0 means not met yet. Nested values have negative ids, so the test must be for 0 and not for
    // a positive id.
    std::int32_t firstId = 0;
};

ClassRecord Class(std::string_view name, std::initializer_list<Member> members,
                  std::int32_t library = cGameLibraryId) {
    ClassRecord c;
    // Library 0 marks a system class: its body has no closing library id, and Object picks the
    // record type to suit.
    c.system = library == 0;
    PutString(c.body, name);
    PutI32(c.body, static_cast<std::int32_t>(members.size()));
    // The format wants three separate runs: all names, then all kinds, then the extra type
    // information. One loop over the members would interleave them.
    for (const Member& m : members) PutString(c.body, m.name);
    for (const Member& m : members) c.body.push_back(static_cast<std::uint8_t>(m.kind));
    // A primitive adds its type byte, a system class its name, and any other class its name and
    // library id.
    for (const Member& m : members) {
        if (m.kind == BinaryType::Primitive) c.body.push_back(static_cast<std::uint8_t>(m.primitive));
        if (m.kind == BinaryType::SystemClass || m.kind == BinaryType::Class) PutString(c.body, m.cls);
        if (m.kind == BinaryType::Class) PutI32(c.body, m.library);
    }
    if (!c.system) PutI32(c.body, library);
    return c;
}

// State for one pass over one stream. The counter and each record's firstId change during the
// walk, so every read or write needs a new Layout.
struct Layout {
    std::int32_t counter = 0;  // the last id handed out
    std::string gameLibrary, mathsLibrary, quaternionClass, vector3Class;
    ClassRecord root, frameList, frame, input, jump, descriptor, grabList;
    ClassRecord characterState, tricksAvailable, grab, trickType;
    // These cite the maths library, whose id is known once the frame count is.
    ClassRecord character, kite, anim, quaternion, vector3;

    // Builds the records that do not cite the maths library. The other five have empty bodies
    // until SetMathsLibrary, so no object of theirs may be laid before it.
    Layout() {
        const nrbf::LibraryNames& names = ReplayFileFormat::Names();
        gameLibrary = names.own;
        mathsLibrary = names.maths;
        quaternionClass = names.quaternionClass;
        vector3Class = names.vector3Class;
        root =
            Class("ReplayData",
                  {SystemOf("mFrameData", nrbf::ListClassName("ReplayFrameData", gameLibrary)),
                   Int32("mCurrentSaveFrame"), Single("mReplayStartGameTime"), Single("mReplayEndGameTime")});
        frameList = Class(nrbf::ListClassName("ReplayFrameData", gameLibrary),
                          {Of("_items", "ReplayFrameData[]"), Int32("_size"), Int32("_version")}, 0);
        // Members are listed in the order their values follow in the stream. A change here needs
        // the same change in the function that lays the values.
        frame = Class("ReplayFrameData",
                      {Single("mGameTime"), Of("mInputData", "InputData_Replay"),
                       Of("mCharacterData", "CharacterData_Replay"), Of("mKiteData", "KiteData_Replay"),
                       Of("mAnimData", "AnimData_Replay")});
        // The second member carries the frame's edge force: FrameRecords writes barAngle and then
        // edgeForce. The member's spelling is part of the stored format.
        input = Class("InputData_Replay", {Single("mBarAngle"), Single("mAccelerometerY")});
        jump = Class("JumpData_Replay",
                     {Of("mTrickDescription", "AirTrickDescriptor"), Of("mCurrentGrab", "BoardGrabType"),
                      Single("mTakeoffSpeed"), Single("mLandingSpeed"), Single("mTimeInAir"),
                      Single("mAnimInAirPerc"), Single("mTimeLanded"), Single("mRotAchievedPerc"),
                      Boolean("mAnimTakingOff"), Boolean("mAnimLanding"), Boolean("mHasLanded"),
                      Boolean("mToesideTakeoff"), Boolean("mDataValid")});
        descriptor = Class(
            "AirTrickDescriptor",
            {Of("pTrickType", "AirTrickType"), Boolean("pIsJumpRotation"), Boolean("pLandOnLeadingFoot"),
             Int32("pRotationRequired"), Single("pIdealTimeForLanding"), Single("pPopRotationSpeed"),
             Single("pRotateToAxisSpeed"), Single("pRotateToAxisPerc"), Single("pPopPerc"),
             Single("pBoostPerc"), SystemOf("pGrabs", nrbf::ListClassName("BoardGrabType", gameLibrary))});
        grabList = Class(nrbf::ListClassName("BoardGrabType", gameLibrary),
                         {Of("_items", "BoardGrabType[]"), Int32("_size"), Int32("_version")}, 0);
        characterState = EnumClass("CharacterState");
        tricksAvailable = EnumClass("TrickSelectionType");
        grab = EnumClass("BoardGrabType");
        trickType = EnumClass("AirTrickType");
    }

    static ClassRecord EnumClass(std::string_view name) {
        // An enumeration is stored as a class with a single Int32 member, so Enum lays an object
        // followed by one value.
        return Class(name, {Int32(nrbf::cEnumValueMember)});
    }

    // Replacing the records also clears their firstId, so this has to run before the first object
    // of any of the five, once per stream.
    void SetMathsLibrary(std::int32_t id) {
        const std::string& q = quaternionClass;
        const std::string& v = vector3Class;
        character =
            Class("CharacterData_Replay",
                  {Of("mRotation", q, id), Of("mPosition", v, id), Of("mBoardVelocity", v, id),
                   Single("mPopScoreDuringLoad"), Single("mBoardSpeed"), Single("mBoardSpeedNormalised"),
                   Single("mBoardCarveSpeedNormalised"), Single("mBoardLeanAngle"), Single("mAbsorbtionPerc"),
                   Boolean("mRiderInWater"), Of("mCharacterState", "CharacterState"),
                   Of("mTricksAvailable", "TrickSelectionType"), Of("mJumpData", "JumpData_Replay")});
        kite = Class("KiteData_Replay",
                     {Of("mPosition", v, id), Of("mRotation", q, id), Of("mLinesRotation", q, id)});
        anim = Class(
            "AnimData_Replay",
            {Of("mLookAtPosition", v, id), Single("mLookAtWeight"), Single("mKiteAngle"),
             Single("mHandednessPerc"), Single("mControlBarOffset"), Of("mHandTargetRotLeft", q, id),
             Of("mHandTargetPosLeft", v, id), Single("mHandWeightLeft"), Of("mHandTargetRotRight", q, id),
             Of("mHandTargetPosRight", v, id), Single("mHandWeightRight"), Int32("mGrabID")});
        quaternion = Class(q, {Single("w"), Single("x"), Single("y"), Single("z")}, id);
        vector3 = Class(v, {Single("x"), Single("y"), Single("z")}, id);
    }
};

// --- the records in the order the graph writer lays them out ------------------------------------

template <class IO>
void Object(IO& io, ClassRecord& cls, std::int32_t id) {
    // The first object of a class describes it in full and fixes the id that later ones cite. A
    // later object's head is just 9 bytes: the record byte, its own id and the cited id. When
    // reading, the same choice tells which form to expect.
    if (cls.firstId == 0) {
        cls.firstId = id;
        io.Record(cls.system ? RecordType::SystemClassWithMembersAndTypes
                             : RecordType::ClassWithMembersAndTypes);
        io.Id(id);
        io.Raw(cls.body);
    } else {
        io.Record(RecordType::ClassWithId);
        io.Id(id);
        io.Id(cls.firstId);
    }
}

// References run ahead of their objects: an id is cited here and the object is laid later under
// the same id. That is why each step works ids out in advance or queues them for the next.
template <class IO>
void Ref(IO& io, std::int32_t id) {
    io.Record(RecordType::MemberReference);
    io.Id(id);
}

// Enumeration values, 3-vectors and quaternions are nested in place under negated ids.
template <class IO>
void Enum(IO& io, Layout& l, ClassRecord& cls, std::int32_t& v) {
    // The negated id still uses up a number. With the counter at 15 the value gets -16, and the
    // next object or reference gets 17.
    Object(io, cls, -++l.counter);
    io.Val(v);
}
template <class IO>
void Vec(IO& io, Layout& l, Vector3Value& v) {
    Object(io, l.vector3, -++l.counter);
    io.Val(v.x);
    io.Val(v.y);
    io.Val(v.z);
}
template <class IO>
void Quat(IO& io, Layout& l, QuaternionValue& q) {
    Object(io, l.quaternion, -++l.counter);
    io.Val(q.w);  // the surrogate writes w first
    io.Val(q.x);
    io.Val(q.y);
    io.Val(q.z);
}

template <class IO>
void Nulls(IO& io, std::int32_t run) {
    // Picks the form by the length of the run: 1 takes one byte, 2 to 255 take two, and 256 or
    // more take five. A run of 0 lays nothing. A reader expects the same form, so another encoding
    // of the same run is a mismatch.
    if (run == 1) {
        io.Record(RecordType::ObjectNull);
    } else if (run > 1 && run < 256) {
        io.Record(RecordType::ObjectNullMultiple256);
        io.Byte(static_cast<std::uint8_t>(run));
    } else if (run >= 256) {
        io.Record(RecordType::ObjectNullMultiple);
        io.Id(run);
    }
}

template <class IO>
void ClassArray(IO& io, std::int32_t id, std::int32_t length, std::span<const std::uint8_t> elementName) {
    io.Record(RecordType::BinaryArray);
    io.Id(id);
    io.Byte(0);  // single-dimensional, zero lower bound
    // The rank, then the length of that one dimension.
    io.Id(1);
    io.Id(length);
    io.Byte(static_cast<std::uint8_t>(BinaryType::Class));
    // The name comes with its length prefix already in front, as StringBytes makes it.
    io.Raw(elementName);
    io.Id(cGameLibraryId);
}

// A count as a list stores it; a reader bounds it by `most` and by the bytes left.
template <class IO>
bool Count(IO& io, std::int32_t& n, std::int32_t most, std::size_t leastBytesPerItem) {
    // When writing, this lays the count down and the bounds do not apply.
    io.Val(n);
    if constexpr (IO::cReading) {
        // The sign is tested before the cast to an unsigned type. Dividing the bytes left avoids
        // an overflowing product: with 4000 bytes left and 400 per frame, 10 frames pass and 11
        // fail.
        if (!io.Ok() || n < 0 || n > most || static_cast<std::size_t>(n) > io.Left() / leastBytesPerItem)
            io.Fail();
    }
    return io.Ok();
}

// Cites a jump's trick, or null for none, and gives a descriptor its id at the first citation.
// From a counter of c, the first jump's trick gets c+1 and its grab value -(c+2). A second jump
// with the same trick cites c+1 again and its grab takes -(c+3), so a new trick in the third gets
// c+4.
template <class IO>
void TrickReference(IO& io, Layout& l, std::vector<std::int32_t>& descriptorIds, Recording& r, Jump& j) {
    if constexpr (IO::cReading) {
        if (io.Next(RecordType::ObjectNull)) {
            j.trick = -1;
            return;
        }
        io.Record(RecordType::MemberReference);
        // Read as a value, not checked with Id, because either a known descriptor or the next new
        // one is valid here.
        std::int32_t id = 0;
        io.Val(id);
        if (!io.Ok()) return;
        if (id == l.counter + 1) {  // first met: the writer numbers it next
            ++l.counter;
            j.trick = static_cast<std::int32_t>(descriptorIds.size());
            // The id list and r.descriptors grow together, so one index serves both. The
            // descriptor's fields stay at their defaults until DescriptorRecords reaches it.
            descriptorIds.push_back(id);
            r.descriptors.emplace_back();
            return;
        }
        // The ids come from a rising counter, so the list is sorted and can be searched by halves.
        // An id that is neither next nor known fails the read.
        const auto it = std::lower_bound(descriptorIds.begin(), descriptorIds.end(), id);
        if (it == descriptorIds.end() || *it != id) return io.Fail();
        j.trick = static_cast<std::int32_t>(it - descriptorIds.begin());
    } else {
        if (j.trick < 0) return io.Record(RecordType::ObjectNull);
        // JumpOf has just given a new descriptor the next index, so an index equal to the list's
        // size means a first citation.
        if (j.trick == static_cast<std::int32_t>(descriptorIds.size())) descriptorIds.push_back(++l.counter);
        Ref(io, descriptorIds[static_cast<std::size_t>(j.trick)]);
    }
}

// The stream header, the game's library and the root recording object.
template <class IO>
void StreamHeader(IO& io, Layout& l, Recording& r) {
    io.Record(RecordType::SerializedStreamHeader);
    io.Id(cRootId);
    io.Id(-1);  // header id
    io.Id(1);   // major version
    io.Id(0);   // minor version

    // The library has to come before the root, whose class record cites its id.
    io.Record(RecordType::BinaryLibrary);
    io.Id(cGameLibraryId);
    // The temporary string lasts until the call returns, and Raw has copied or compared it by
    // then.
    io.Raw(StringBytes(l.gameLibrary));
    Object(io, l.root, cRootId);
    Ref(io, cFrameListId);
    io.Val(r.currentSaveFrame);
    io.Val(r.start);
    io.Val(r.end);
}

// The list of frames, its array, and each frame's time and references to its four records.
template <class IO>
bool FrameList(IO& io, Layout& l, Recording& r, std::int32_t& n) {
    Object(io, l.frameList, cFrameListId);
    Ref(io, cFrameArrayId);
    // Gives the real count to a writer. A reader has no frames yet, so this is 0 until Count takes
    // the stream's value.
    n = r.FrameCount();
    if (!Count(io, n, cMaxFrames, cLeastBytesPerFrame)) return false;
    // Sized after Count has bounded n, so a false count cannot cause a huge allocation.
    if constexpr (IO::cReading) r.frames.resize(static_cast<std::size_t>(n));
    io.Id(n);  // _version: one change per frame added
    // The array is longer than the list when the list has room to spare, and the extra slots are
    // laid as nulls. Both directions derive the length from n, so a stream with another capacity
    // is rejected.
    const std::int32_t capacity = nrbf::GrownCapacity(n);
    ClassArray(io, cFrameArrayId, capacity, StringBytes("ReplayFrameData"));
    for (std::int32_t k = 0; k < n; ++k) Ref(io, cFirstFrameId + k);
    Nulls(io, capacity - n);
    // Moves the counter to the last frame's id. With 2 frames, which have ids 5 and 6, it becomes
    // 6 and the first record gets 7.
    l.counter = cFirstFrameId - 1 + n;

    for (std::int32_t k = 0; k < n; ++k) {
        Object(io, l.frame, cFirstFrameId + k);
        io.Val(r.GameTime(k));
        // Input, rider, kite and animation take consecutive ids: with 2 frames, 7 to 10 for the
        // first and 11 to 14 for the second. FrameRecords works out the same ids.
        for (int record = 0; record < 4; ++record) Ref(io, ++l.counter);
    }
    return io.Ok();
}

// Each frame's input, rider, kite and animation records; the rider's cites the maths library
// first, and queues its jump record.
template <class IO>
bool FrameRecords(IO& io, Layout& l, Recording& r, std::vector<std::int32_t>& jumpIds) {
    // The caller sizes jumpIds to the frame count; the ids themselves are filled in below.
    const auto n = static_cast<std::int32_t>(jumpIds.size());
    const std::int32_t firstRecordId = cFirstFrameId + n;
    // The library takes the next id, which is handed out inside the loop at the first frame.
    // Nothing may advance the counter in between. With no frames the library is not laid and its
    // id is not used.
    l.SetMathsLibrary(l.counter + 1);
    for (std::int32_t k = 0; k < n; ++k) {
        Frame& f = r.Records(k);
        // The inverse of the numbering in FrameList: with 2 frames the second frame's input is 7 +
        // 4 = 11, its rider 12, kite 13 and animation 14.
        const std::int32_t id = firstRecordId + 4 * k;
        Object(io, l.input, id);
        io.Val(f.barAngle);
        io.Val(f.edgeForce);

        // The library record falls between the first input and the first rider, since the rider is
        // the first object to cite it.
        if (k == 0) {
            io.Record(RecordType::BinaryLibrary);
            io.Id(++l.counter);
            io.Raw(StringBytes(l.mathsLibrary));
        }
        Object(io, l.character, id + 1);
        Quat(io, l, f.rotation);
        Vec(io, l, f.position);
        Vec(io, l, f.boardVelocity);
        for (float& v : f.rider) io.Val(v);
        io.Val(f.inWater);
        Enum(io, l, l.characterState, f.state);
        Enum(io, l, l.tricksAvailable, f.tricksAvailable);
        // The jump's id is taken here, between the rider's nested values and the kite's. With 2
        // frames the library is 15, the first rider's five values are -16 to -20 and its jump is
        // 21. Eight more values bring the counter to 29, so the second jump is 35.
        jumpIds[static_cast<std::size_t>(k)] = ++l.counter;
        Ref(io, l.counter);

        Object(io, l.kite, id + 2);
        Vec(io, l, f.kitePosition);
        Quat(io, l, f.kiteRotation);
        Quat(io, l, f.linesRotation);

        Object(io, l.anim, id + 3);
        Vec(io, l, f.lookAt);
        for (float& v : f.anim) io.Val(v);
        Quat(io, l, f.rotLeft);
        Vec(io, l, f.posLeft);
        io.Val(f.weightLeft);
        Quat(io, l, f.rotRight);
        Vec(io, l, f.posRight);
        io.Val(f.weightRight);
        io.Val(f.grabId);
        // Stops at the first bad frame instead of running through the rest with a failed scan.
        if (!io.Ok()) return false;
    }
    return true;
}

// The jump records; each distinct descriptor is numbered where first cited.
template <class IO>
bool JumpRecords(IO& io, Layout& l, Recording& r, const std::vector<std::int32_t>& jumpIds,
                 std::vector<std::int32_t>& descriptorIds) {
    for (std::size_t k = 0; k < jumpIds.size(); ++k) {
        // Must go in frame order, and before TrickReference: when writing, this call appends a
        // descriptor at its first citation and sets the index that TrickReference tests.
        Jump& j = r.JumpOf(static_cast<std::int32_t>(k));
        Object(io, l.jump, jumpIds[k]);
        TrickReference(io, l, descriptorIds, r, j);
        Enum(io, l, l.grab, j.grab);
        for (float& v : j.f) io.Val(v);
        for (bool& v : j.b) io.Val(v);
        if (!io.Ok()) return false;
    }
    return true;
}

// The trick descriptors, each citing its grab list.
template <class IO>
bool DescriptorRecords(IO& io, Layout& l, Recording& r, const std::vector<std::int32_t>& descriptorIds,
                       std::vector<std::int32_t>& listIds) {
    listIds.resize(descriptorIds.size());
    for (std::size_t d = 0; d < descriptorIds.size(); ++d) {
        // When writing, r.descriptors is complete by now, because every jump has been visited.
        Descriptor& desc = r.descriptors[d];
        Object(io, l.descriptor, descriptorIds[d]);
        Enum(io, l, l.trickType, desc.trickType);
        io.Val(desc.jumpRotation);
        io.Val(desc.leadingFoot);
        io.Val(desc.rotationRequired);
        for (float& v : desc.f) io.Val(v);
        // Queued for GrabLists. The trick type above has used a number too, so successive list ids
        // are 2 apart.
        listIds[d] = ++l.counter;
        Ref(io, l.counter);
    }
    return io.Ok();
}

// The grab lists and their arrays; lists of no slots share one empty array, numbered where first
// cited.
template <class IO>
bool GrabLists(IO& io, Layout& l, Recording& r, const std::vector<std::int32_t>& listIds) {
    // An array still to be laid, with the descriptor whose grabs fill it. Arrays follow after all
    // the lists, in the order their ids were given.
    struct GrabArray {
        std::int32_t id;
        std::size_t descriptor;
    };
    std::vector<GrabArray> arrays;
    std::int32_t emptyArrayId = 0;
    for (std::size_t d = 0; d < listIds.size(); ++d) {
        Descriptor& desc = r.descriptors[d];
        Object(io, l.grabList, listIds[d]);
        // Ref cannot be used when reading: the expected id depends on whether the list has slots,
        // and the count that tells comes after the id in the stream.
        io.Record(RecordType::MemberReference);
        auto g = static_cast<std::int32_t>(desc.grabs.size());
        // Gives the id a list of this length must cite. From a counter of c, lists with no slots,
        // some slots and no slots cite c+1, c+2 and c+1 again.
        const auto arrayIdFor = [&](std::int32_t count) {
            return nrbf::GrownCapacity(count) == 0 && emptyArrayId != 0 ? emptyArrayId : l.counter + 1;
        };
        // A writer knows the length and so the id. A reader starts from 0, takes the stream's id,
        // and has it checked once the count is in.
        std::int32_t arrayId = IO::cReading ? 0 : arrayIdFor(g);
        io.Val(arrayId);
        if (!Count(io, g, cMaxGrabs, cLeastBytesPerGrab)) return false;
        if (arrayId != arrayIdFor(g)) io.Fail();
        if constexpr (IO::cReading) desc.grabs.resize(static_cast<std::size_t>(g));
        io.Id(g);
        // True for a newly numbered array. The shared empty one has an older id when cited again,
        // so it is not queued twice.
        if (arrayId == l.counter + 1) {
            ++l.counter;
            if (nrbf::GrownCapacity(g) == 0) emptyArrayId = arrayId;
            arrays.push_back({arrayId, d});
        }
        if (!io.Ok()) return false;
    }
    const Bytes grabName = StringBytes("BoardGrabType");
    // An empty array is queued once, under the first descriptor that cites it, and lays a head
    // with no elements.
    for (const GrabArray& a : arrays) {
        std::vector<std::int32_t>& grabs = r.descriptors[a.descriptor].grabs;
        const auto g = static_cast<std::int32_t>(grabs.size());
        const std::int32_t slots = nrbf::GrownCapacity(g);
        ClassArray(io, a.id, slots, grabName);
        for (std::int32_t& grab : grabs) Enum(io, l, l.grab, grab);
        // The slack slots are full objects and use up ids like the filled ones. A reader insists
        // on 0 in them, as it does on the other fixed parts.
        for (std::int32_t i = g; i < slots; ++i) {
            std::int32_t unused = 0;  // enumerations are values: slack slots hold 0
            Enum(io, l, l.grab, unused);
            if (unused != 0) io.Fail();
        }
        if (!io.Ok()) return false;
    }
    return true;
}

// The walk shared by reading and writing. Each step queues the ids it has cited but not laid, and
// the next step lays those objects in the same order, so neither the steps nor the queues may be
// rearranged.
template <class IO>
bool RecordingStream(IO& io, Recording& r) {
    Layout l;
    StreamHeader(io, l, r);
    std::int32_t n = 0;
    // The early return matters for what follows: n is bounded by the time it sizes jumpIds.
    if (!FrameList(io, l, r, n)) return false;
    std::vector<std::int32_t> jumpIds(static_cast<std::size_t>(n));
    if (!FrameRecords(io, l, r, jumpIds)) return false;
    std::vector<std::int32_t> descriptorIds;
    if (!JumpRecords(io, l, r, jumpIds, descriptorIds)) return false;
    std::vector<std::int32_t> listIds;
    if (!DescriptorRecords(io, l, r, descriptorIds, listIds)) return false;
    if (!GrabLists(io, l, r, listIds)) return false;
    io.Record(RecordType::MessageEnd);
    return io.Ok();
}

// --- between the fields and the game's records ---------------------------------------------------

Vector3Value Put(const eng::Vector3& v) {
    return {v.x, v.y, v.z};
}
// Passed on as x, y, z, w; the stream's order with w first is made in Quat alone.
QuaternionValue Put(const eng::Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
eng::Vector3 Take(const Vector3Value& v) {
    return {v.x, v.y, v.z};
}
eng::Quaternion Take(const QuaternionValue& q) {
    return {q.x, q.y, q.z, q.w};
}
template <class E>
std::int32_t Raw(E value) {
    return static_cast<std::int32_t>(value);
}

// FrameList needs the times before any other field, so this avoids filling the whole scratch
// frame. It returns a reference because Val takes one in both directions.
float& Recording::GameTime(std::int32_t k) {
    if (!source) return frames[static_cast<std::size_t>(k)].gameTime;
    scratch.gameTime = source->FrameAt(k).GameTime();
    return scratch.gameTime;
}

// Overwrites the scratch frame, so the caller must be done with one frame before asking for the
// next.
Frame& Recording::Records(std::int32_t k) {
    if (!source) return frames[static_cast<std::size_t>(k)];
    const ReplayFrameData& src = source->FrameAt(k);
    Frame& f = scratch;
    f.barAngle = src.InputData().BarAngle();
    f.edgeForce = src.InputData().BoardEdgeForce();

    const CharacterData_Replay& c = src.CharacterData();
    f.rotation = Put(c.Rotation());
    f.position = Put(c.Position());
    f.boardVelocity = Put(c.BoardVelocity());
    // The index order is the order of the rider's six float members in the stream. RecordingOf
    // hands the same indices back to the constructor.
    f.rider[0] = c.PopScoreDuringLoad();
    f.rider[1] = c.BoardSpeed();
    f.rider[2] = c.BoardSpeedNormalised();
    f.rider[3] = c.BoardCarveSpeedNormalised();
    f.rider[4] = c.BoardLeanAngle();
    f.rider[5] = c.AbsorbtionPerc();
    f.inWater = c.RiderInWater();
    f.state = Raw(c.CharacterState());
    f.tricksAvailable = Raw(c.TricksAvailable());

    const KiteData_Replay& kite = src.KiteData();
    f.kitePosition = Put(kite.Position());
    f.kiteRotation = Put(kite.KiteRotation());
    f.linesRotation = Put(kite.LinesRotation());

    const AnimData_Replay& a = src.AnimData();
    f.lookAt = Put(a.LookAtPosition());
    f.anim[0] = a.LookAtWeight();
    f.anim[1] = a.KiteAngle();
    f.anim[2] = a.HandednessPerc();
    f.anim[3] = a.ControlBarOffset();
    f.rotLeft = Put(a.LeftHandRotation());
    f.posLeft = Put(a.LeftHandPosition());
    f.weightLeft = a.LeftHandWeight();
    f.rotRight = Put(a.RightHandRotation());
    f.posRight = Put(a.RightHandPosition());
    f.weightRight = a.RightHandWeight();
    f.grabId = a.GrabID();
    return f;
}

Jump& Recording::JumpOf(std::int32_t k) {
    if (!source) return frames[static_cast<std::size_t>(k)].jump;
    const JumpData_Replay& j = source->FrameAt(k).CharacterData().JumpData();
    Jump& out = scratch.jump;
    // The scratch jump still holds the frame before, so without this reset a jump with no trick
    // would cite the previous one.
    out.trick = -1;
    if (const AirTrickDescriptor* d = j.mTrickDescription.get()) {
        // Descriptors are numbered in the order jump records first cite them, as the layout does.
        auto [it, added] = descriptorIndex.try_emplace(d, static_cast<std::int32_t>(descriptors.size()));
        // The index was the vector's size before this append, so it is the new element's position.
        // A descriptor met again keeps its first index and is not copied again.
        if (added) {
            Descriptor& desc = descriptors.emplace_back();
            desc.trickType = Raw(d->pTrickType);
            desc.jumpRotation = d->pIsJumpRotation;
            desc.leadingFoot = d->pLandOnLeadingFoot;
            desc.rotationRequired = d->pRotationRequired;
            desc.f[0] = d->pIdealTimeForLanding;
            desc.f[1] = d->pPopRotationSpeed;
            desc.f[2] = d->pRotateToAxisSpeed;
            desc.f[3] = d->pRotateToAxisPerc;
            desc.f[4] = d->pPopPerc;
            desc.f[5] = d->pBoostPerc;
            // The list is saved in its own order, since the stream stores the slots by position.
            for (BoardGrabType grab : d->pGrabs) desc.grabs.push_back(Raw(grab));
        }
        out.trick = it->second;
    }
    out.grab = Raw(j.mCurrentGrab);
    // Both arrays follow the member order of the jump's class record, floats first and then flags,
    // because JumpRecords writes each in a loop.
    out.f[0] = j.mTakeoffSpeed;
    out.f[1] = j.mLandingSpeed;
    out.f[2] = j.mTimeInAir;
    out.f[3] = j.mAnimInAirPerc;
    out.f[4] = j.mTimeLanded;
    out.f[5] = j.mRotAchievedPerc;
    out.b[0] = j.mAnimTakingOff;
    out.b[1] = j.mAnimLanding;
    out.b[2] = j.mHasLanded;
    out.b[3] = j.mToesideTakeoff;
    out.b[4] = j.mDataValid;
    return out;
}

// Builds the game's records after a complete read. The descriptors come first so that the frames
// can point at them.
std::unique_ptr<ReplayData> RecordingOf(const Recording& r) {
    // Every jump record citing one descriptor shares the one built here.
    std::vector<std::shared_ptr<const AirTrickDescriptor>> descriptors;
    descriptors.reserve(r.descriptors.size());
    for (const Descriptor& in : r.descriptors) {
        auto d = std::make_shared<AirTrickDescriptor>();
        d->pTrickType = static_cast<AirTrickType>(in.trickType);
        d->pIsJumpRotation = in.jumpRotation;
        d->pLandOnLeadingFoot = in.leadingFoot;
        d->pRotationRequired = in.rotationRequired;
        d->pIdealTimeForLanding = in.f[0];
        d->pPopRotationSpeed = in.f[1];
        d->pRotateToAxisSpeed = in.f[2];
        d->pRotateToAxisPerc = in.f[3];
        d->pPopPerc = in.f[4];
        d->pBoostPerc = in.f[5];
        for (std::int32_t grab : in.grabs) d->pGrabs.push_back(static_cast<BoardGrabType>(grab));
        descriptors.push_back(std::move(d));
    }
    std::vector<std::unique_ptr<ReplayFrameData>> frames;
    frames.reserve(r.frames.size());
    for (const Frame& f : r.frames) {
        JumpData_Replay jump;
        // The index is in range here: TrickReference sets it to -1 or to a position in the
        // descriptor list.
        if (f.jump.trick >= 0) jump.mTrickDescription = descriptors[static_cast<std::size_t>(f.jump.trick)];
        jump.mCurrentGrab = static_cast<BoardGrabType>(f.jump.grab);
        jump.mTakeoffSpeed = f.jump.f[0];
        jump.mLandingSpeed = f.jump.f[1];
        jump.mTimeInAir = f.jump.f[2];
        jump.mAnimInAirPerc = f.jump.f[3];
        jump.mTimeLanded = f.jump.f[4];
        jump.mRotAchievedPerc = f.jump.f[5];
        jump.mAnimTakingOff = f.jump.b[0];
        jump.mAnimLanding = f.jump.b[1];
        jump.mHasLanded = f.jump.b[2];
        jump.mToesideTakeoff = f.jump.b[3];
        jump.mDataValid = f.jump.b[4];

        AnimData_Replay anim;
        // The grab id sits between the kite angle and the handedness in this call, although it
        // comes last in the stream's record.
        anim.UpdateAnimData_Replay(Take(f.lookAt), f.anim[0], f.anim[1], f.grabId, f.anim[2], f.anim[3],
                                   Take(f.rotLeft), Take(f.posLeft), f.weightLeft, Take(f.rotRight),
                                   Take(f.posRight), f.weightRight);
        frames.push_back(std::make_unique<ReplayFrameData>(
            f.gameTime, InputData_Replay(f.barAngle, f.edgeForce),
            CharacterData_Replay(Take(f.rotation), Take(f.position), Take(f.boardVelocity), f.rider[0],
                                 f.rider[1], f.rider[2], f.rider[3], f.rider[4], f.rider[5], f.inWater,
                                 static_cast<CharacterState>(f.state),
                                 static_cast<TrickSelectionType>(f.tricksAvailable), jump),
            KiteData_Replay(Take(f.kitePosition), Take(f.kiteRotation), Take(f.linesRotation)),
            std::move(anim)));
    }
    // The save position and the time window are handed over as stored, not worked out again from
    // the frames.
    return std::make_unique<ReplayData>(std::move(frames), r.currentSaveFrame, r.start, r.end);
}

// A frame's records take some 480 bytes in the stream.
constexpr std::size_t cBytesPerFrameGuess = 512;

}  // namespace

// Replaces the contents of `out`. Clearing keeps the vector's capacity, so a reused buffer may
// need no new allocation.
void WriteRecording(const ReplayData& replayData, std::vector<std::uint8_t>& out) {
    out.clear();
    // The extra 1024 bytes go towards the parts that do not grow with the frames, such as the
    // class records. For 100 frames this reserves 52224 bytes; if that falls short, Emit grows the
    // vector.
    out.reserve(static_cast<std::size_t>(replayData.FrameCount()) * cBytesPerFrameGuess + 1024);
    Recording r;
    r.currentSaveFrame = replayData.CurrentSaveFrame();
    r.start = replayData.StartGameTime();
    r.end = replayData.EndGameTime();
    r.source = &replayData;
    // Trims `out` when it goes out of scope at the end of the function. Until then the vector's
    // size is larger than the stream or equal to it.
    Emit io(out);
    RecordingStream(io, r);
}

std::unique_ptr<ReplayData> ReadRecording(std::span<const std::uint8_t> bytes) {
    Recording r;
    Scan io(bytes);
    // All or nothing: a mismatch, a short stream or bytes after the end record give null, and the
    // game's records are built after the whole stream has passed.
    if (!RecordingStream(io, r) || !io.AtEnd()) return nullptr;
    return RecordingOf(r);
}

}  // namespace replay_stream
