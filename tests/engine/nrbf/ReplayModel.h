/*
 * Builds repeatable replay data, turns it into an NRBF object graph and back, and prints it as
 * text. MakeHeaders and MakeRecording fill plain structs from small index formulas; the ToGraph
 * overloads make graph objects from them, and the FromGraph overloads read such a graph by member
 * name, giving up at the first member that cannot be read. The defaulted comparisons then show
 * whether a round trip kept the values, list capacities included. Writing and reading share the
 * name tables, where a row's position ties a member name to an array element. Frames refer to
 * tricks by index into one descriptor list, and both directions keep that sharing.
 */
#pragma once
// Plain stand-ins for the replay records and their two graphs (the header list and the recording),
// with the conversions to and from an NRBF graph the way the game's file store binds them, the
// deterministic test data that the C# peer (peer/NrbfPeer.cs) generates by the same formulas, and
// a canonical text dump that both sides print identically.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/nrbf/Graph.h"
#include "tests/engine/nrbf/GameNames.h"

namespace replay_model {

namespace nrbf = eng::nrbf;
using nrbf::QuaternionValue;
using nrbf::Vector3Value;

// --- header list ---------------------------------------------------------------------------------

struct GameParameters {
    std::int32_t enums[8] = {};  // mGameMode .. mChallengeType
    std::int32_t ints[6] = {};   // mKiteID .. mChallengeShakasAwarded
    bool flags[7] = {};          // mBoardInUse .. mAllowBarControlSettingChanges
    bool operator==(const GameParameters&) const = default;
};

struct ReplayDataHeader {
    // An encoded value rather than plain ticks: MakeHeaders fills it through StoredLocalTime, and
    // Dump takes ticks and kind out of it again with LocalTicks and StoredKind.
    std::uint64_t dateTime = 0;  // stored form
    GameParameters settings;
    std::string dataPath;
    bool operator==(const ReplayDataHeader&) const = default;
};

// Row k gives the member name and the enum type name for settings.enums[k]. Writing uses both
// columns, reading only the first. Moving a row moves the value too: row 2 is what ties enums[2]
// to mLocation.
inline constexpr const char* cSettingEnums[8][2] = {
    {"mGameMode", "GameMode"},       {"mTutorial", "TutorialType"},       {"mLocation", "Location"},
    {"mWeatherTime", "WeatherTime"}, {"mWindDirection", "WindDirection"}, {"mWindSpeed", "WindSpeed"},
    {"mChallengeID", "ChallengeID"}, {"mChallengeType", "ChallengeType"}};
// Same order as settings.ints; element k is written, read and dumped as entry k.
inline constexpr const char* cSettingInts[6] = {"mKiteID",      "mKiteColorID", "mBoardID",
                                                "mCharacterID", "mHarnessID",   "mChallengeShakasAwarded"};
inline constexpr const char* cSettingFlags[7] = {"mBoardInUse",
                                                 "mBoardCanCarve",
                                                 "mCanJump",
                                                 "mCanGrab",
                                                 "mFirstTimeGameModeSuccess",
                                                 "mAllowBoardSettingChanges",
                                                 "mAllowBarControlSettingChanges"};

// --- recording -------------------------------------------------------------------------------------

struct AirTrickDescriptor {
    std::int32_t trickType = 0;
    bool isJumpRotation = false, landOnLeadingFoot = false;
    std::int32_t rotationRequired = 0;
    float f[6] = {};  // pIdealTimeForLanding .. pBoostPerc
    std::vector<std::int32_t> grabs;
    // Length of the list's backing array, not its number of grabs. It takes part in comparison and
    // in the dump, so the right grabs with another capacity still count as a difference.
    std::int32_t grabsCapacity = 0;
    bool operator==(const AirTrickDescriptor&) const = default;
};

struct JumpData {
    // An index lets comparison see sharing: two frames with the same number mean one descriptor
    // object, not two objects with equal contents.
    std::int32_t trick = -1;  // index into Recording::descriptors; -1 for none (a shared descriptor)
    std::int32_t currentGrab = 0;
    float f[6] = {};  // mTakeoffSpeed .. mRotAchievedPerc
    bool b[5] = {};   // mAnimTakingOff .. mDataValid
    bool operator==(const JumpData&) const = default;
};

struct Frame {
    float gameTime = 0.0f;
    float barAngle = 0.0f, accelerometerY = 0.0f;
    // rider
    QuaternionValue rotation;
    Vector3Value position, boardVelocity;
    float riderF[6] = {};  // mPopScoreDuringLoad .. mAbsorbtionPerc
    bool riderInWater = false;
    std::int32_t characterState = 0, tricksAvailable = 0;
    JumpData jump;
    // kite
    Vector3Value kitePosition;
    QuaternionValue kiteRotation, linesRotation;
    // animation
    Vector3Value lookAt;
    float animF[4] = {};  // mLookAtWeight, mKiteAngle, mHandednessPerc, mControlBarOffset
    QuaternionValue handRotLeft;
    Vector3Value handPosLeft;
    float handWeightLeft = 0.0f;
    QuaternionValue handRotRight;
    Vector3Value handPosRight;
    float handWeightRight = 0.0f;
    std::int32_t grabId = 0;
    // Compares floats by value, so 0.0 equals -0.0 and a NaN makes a frame unequal even to itself.
    // Dump is stricter on zeros, since it prints bit patterns.
    bool operator==(const Frame&) const = default;
};

struct Recording {
    std::vector<Frame> frames;
    std::int32_t capacity = 0;  // of the frame list
    std::int32_t currentSaveFrame = 0;
    float startTime = 0.0f, endTime = 0.0f;
    // FromGraph numbers descriptors as it meets them, so a list in another order does not compare
    // equal after a round trip. If frame 0 uses entry 1 and frame 1 uses entry 0, they come back
    // as 0 and 1 with the two entries swapped.
    std::vector<AirTrickDescriptor> descriptors;  // in the order frames first refer to them
    bool operator==(const Recording&) const = default;
};

inline constexpr const char* cDescriptorFloats[6] = {
    "pIdealTimeForLanding", "pPopRotationSpeed", "pRotateToAxisSpeed",
    "pRotateToAxisPerc",    "pPopPerc",          "pBoostPerc"};
inline constexpr const char* cJumpFloats[6] = {"mTakeoffSpeed",  "mLandingSpeed", "mTimeInAir",
                                               "mAnimInAirPerc", "mTimeLanded",   "mRotAchievedPerc"};
inline constexpr const char* cJumpFlags[5] = {"mAnimTakingOff", "mAnimLanding", "mHasLanded",
                                              "mToesideTakeoff", "mDataValid"};
inline constexpr const char* cRiderFloats[6] = {"mPopScoreDuringLoad",   "mBoardSpeed",
                                                "mBoardSpeedNormalised", "mBoardCarveSpeedNormalised",
                                                "mBoardLeanAngle",       "mAbsorbtionPerc"};
inline constexpr const char* cAnimFloats[4] = {"mLookAtWeight", "mKiteAngle", "mHandednessPerc",
                                               "mControlBarOffset"};

// --- deterministic data (the C# peer uses the same formulas) ----------------------------------------

// Quarter steps are exact in float, so both languages produce the same bits.
inline float F(int i, int k) {
    return static_cast<float>((i * 131 + k * 977) % 2001 - 1000) * 0.25f;
}
// Stays within 0 to 96 for non-negative arguments; callers take a further remainder where they
// want a smaller range. I(7, 7) is 126 % 97 = 29.
inline std::int32_t I(int i, int k) {
    return (i * 13 + k * 5) % 97;
}
inline bool B(int i, int k) {
    return (i + k) % 3 == 0;
}

// 2000-01-01 00:00 local, in ticks, plus h hours, one second and half a second.
inline std::int64_t HeaderLocalTicks(int h) {
    // A tick is 100 ns, so an hour is 36'000'000'000 ticks and the last term is 1.5 seconds. The
    // half second makes a loss of sub-second precision visible.
    return 630822816000000000LL + static_cast<std::int64_t>(h) * 36'000'000'000LL + 15'000'000LL;
}

// The count must not be negative, as the cast to size_t would turn it into a huge size. Zero gives
// an empty list.
inline std::vector<ReplayDataHeader> MakeHeaders(int count) {
    std::vector<ReplayDataHeader> headers(static_cast<std::size_t>(count));
    for (int h = 0; h < count; ++h) {
        ReplayDataHeader& r = headers[static_cast<std::size_t>(h)];
        r.dateTime = nrbf::StoredLocalTime(HeaderLocalTicks(h));
        for (int k = 0; k < 8; ++k) r.settings.enums[k] = I(h, k) % 9;
        // Slots start at 10 so that these values do not simply repeat the enum inputs, which use
        // slots 0 to 7.
        for (int k = 0; k < 6; ++k) r.settings.ints[k] = I(h, 10 + k);
        for (int k = 0; k < 7; ++k) r.settings.flags[k] = B(h, k);
        // The number in the path is the header's offset in seconds, matching HeaderLocalTicks: h =
        // 0 gives "/1.5.rep" and h = 1 gives "/3601.5.rep".
        r.dataPath = std::string("/").append(std::to_string(h * 3600 + 1)).append(".5.rep");
    }
    return headers;
}

// Uses slots k to k + 3, so the next free slot is k + 4. The result is not a unit quaternion: Q(0,
// 0) is (-250, -5.75, 238.5, -17.5). Code that normalised rotations would change the data.
inline QuaternionValue Q(int i, int k) {
    return {F(i, k), F(i, k + 1), F(i, k + 2), F(i, k + 3)};
}
// Uses slots k to k + 2.
inline Vector3Value V(int i, int k) {
    return {F(i, k), F(i, k + 1), F(i, k + 2)};
}

// Four descriptors (two with no grabs, whose lists share one empty array on the .NET side); frame i
// refers to descriptor i % 5, or to none when that is 4.
inline Recording MakeRecording(int frameCount, int capacity) {
    Recording r;
    r.capacity = capacity;
    r.currentSaveFrame = I(7, 7);
    r.startTime = F(7, 8);
    r.endTime = F(7, 9);
    // Covers an empty list, a single element and five elements, the last including the enum value
    // 0.
    const std::vector<std::int32_t> grabs[4] = {{}, {2}, {1, 2, 3, 4, 0}, {}};
    for (int d = 0; d < 4; ++d) {
        AirTrickDescriptor a;
        a.trickType = d + 1;
        a.isJumpRotation = B(d, 1);
        a.landOnLeadingFoot = B(d, 2);
        a.rotationRequired = 180 * d;
        // Descriptors take i from 1000 upwards, which keeps their inputs apart from those of
        // frames numbered below 1000.
        for (int k = 0; k < 6; ++k) a.f[k] = F(1000 + d, k);
        a.grabs = grabs[d];
        // The capacity follows from the number of grabs alone, so lists of equal length get equal
        // capacities, here the two empty ones.
        a.grabsCapacity = nrbf::GrownCapacity(static_cast<std::int32_t>(a.grabs.size()));
        r.descriptors.push_back(a);
    }
    for (int i = 0; i < frameCount; ++i) {
        // Each float in a frame has its own slot, running from 0 to 58 without gaps or overlaps.
        // Since 977 and 2001 share no factor, all 59 values in one frame differ, so two swapped
        // float members show up. A new float should take a slot after 58 to leave the others
        // unchanged.
        Frame f;
        // Times do not keep rising: they climb by 32.75 a frame from -250 to 241.25 at frame 15,
        // then wrap to -226.25 at frame 16. Do not use this data where frames must be in time
        // order.
        f.gameTime = F(i, 0);
        f.barAngle = F(i, 1);
        f.accelerometerY = F(i, 2);
        f.rotation = Q(i, 3);
        f.position = V(i, 7);
        f.boardVelocity = V(i, 10);
        for (int k = 0; k < 6; ++k) f.riderF[k] = F(i, 13 + k);
        f.riderInWater = B(i, 0);
        f.characterState = I(i, 1) % 8;
        f.tricksAvailable = I(i, 2) % 4;
        // Frames 0 and 5 share descriptor 0, frames 1 and 6 share descriptor 1, and frames 4 and 9
        // have none, so ten frames exercise both a shared reference and a null one.
        f.jump.trick = i % 5 == 4 ? -1 : i % 5;
        f.jump.currentGrab = I(i, 3) % 5;
        for (int k = 0; k < 6; ++k) f.jump.f[k] = F(i, 19 + k);
        for (int k = 0; k < 5; ++k) f.jump.b[k] = B(i, 1 + k);
        f.kitePosition = V(i, 25);
        f.kiteRotation = Q(i, 28);
        f.linesRotation = Q(i, 32);
        f.lookAt = V(i, 36);
        for (int k = 0; k < 4; ++k) f.animF[k] = F(i, 39 + k);
        f.handRotLeft = Q(i, 43);
        f.handPosLeft = V(i, 47);
        f.handWeightLeft = F(i, 50);
        f.handRotRight = Q(i, 51);
        f.handPosRight = V(i, 55);
        f.handWeightRight = F(i, 58);
        f.grabId = I(i, 4);
        r.frames.push_back(f);
    }
    return r;
}

// --- to and from the graph ----------------------------------------------------------------------------

inline nrbf::Value ToGraph(nrbf::Graph& g, const std::vector<ReplayDataHeader>& headers) {
    // Holds addresses of objects made by the graph, so these must stay put while more are created,
    // and the graph must outlive the use of the returned value.
    std::vector<const nrbf::Object*> items;
    for (const ReplayDataHeader& h : headers) {
        nrbf::Object& s = g.NewObject("GameParameters");
        for (int k = 0; k < 8; ++k) s.AddEnum(cSettingEnums[k][0], cSettingEnums[k][1], h.settings.enums[k]);
        for (int k = 0; k < 6; ++k) s.AddInt32(cSettingInts[k], h.settings.ints[k]);
        for (int k = 0; k < 7; ++k) s.AddBool(cSettingFlags[k], h.settings.flags[k]);
        nrbf::Object& o = g.NewObject("ReplayDataHeader");
        o.AddDateTime("mDateTime", h.dateTime)
            .AddObject("mGameSettings", s)
            .AddString("mDataPath", h.dataPath);
        items.push_back(&o);
    }
    return nrbf::Value::Ref(g.NewObjectList("ReplayDataHeader", items));
}

// If the root is not a list, out is left as it was. A failure at a later item leaves the headers
// read before it, so callers must check the result before using out.
inline bool FromGraph(const nrbf::Value& root, std::vector<ReplayDataHeader>& out) {
    nrbf::ListView list;
    if (!root.AsList(list)) return false;
    out.clear();
    for (std::int32_t i = 0; i < list.count; ++i) {
        const nrbf::Object* o = list[i].AsObject();
        const nrbf::Object* s = nullptr;
        ReplayDataHeader h;
        // A reference member can be read successfully and still be null, hence the separate test
        // on s before its members are used.
        if (!o || !o->GetDateTime("mDateTime", h.dateTime) || !o->GetObject("mGameSettings", s) || !s ||
            !o->GetString("mDataPath", h.dataPath)) {
            return false;
        }
        for (int k = 0; k < 8; ++k) {
            if (!s->GetEnum(cSettingEnums[k][0], h.settings.enums[k])) return false;
        }
        for (int k = 0; k < 6; ++k) {
            if (!s->GetInt32(cSettingInts[k], h.settings.ints[k])) return false;
        }
        for (int k = 0; k < 7; ++k) {
            if (!s->GetBool(cSettingFlags[k], h.settings.flags[k])) return false;
        }
        out.push_back(h);
    }
    return true;
}

inline nrbf::Value ToGraph(nrbf::Graph& g, const Recording& r) {
    // Descriptors come first, at the same positions as in the recording, so a frame can look up
    // its object by index. Making one inside the frame loop instead would give each frame its own
    // copy and lose the sharing.
    std::vector<const nrbf::Object*> descriptors;
    for (const AirTrickDescriptor& d : r.descriptors) {
        nrbf::Object& o = g.NewObject("AirTrickDescriptor");
        o.AddEnum("pTrickType", "AirTrickType", d.trickType)
            .AddBool("pIsJumpRotation", d.isJumpRotation)
            .AddBool("pLandOnLeadingFoot", d.landOnLeadingFoot)
            .AddInt32("pRotationRequired", d.rotationRequired);
        for (int k = 0; k < 6; ++k) o.AddSingle(cDescriptorFloats[k], d.f[k]);
        o.AddObject("pGrabs", g.NewEnumList("BoardGrabType", d.grabs, d.grabsCapacity));
        descriptors.push_back(&o);
    }
    std::vector<const nrbf::Object*> frames;
    for (const Frame& f : r.frames) {
        nrbf::Object& in = g.NewObject("InputData_Replay");
        in.AddSingle("mBarAngle", f.barAngle).AddSingle("mAccelerometerY", f.accelerometerY);
        nrbf::Object& jump = g.NewObject("JumpData_Replay");
        // Any negative index is written as null. Others are used unchecked, so they must be below
        // descriptors.size().
        if (f.jump.trick >= 0) {
            jump.AddObject("mTrickDescription", *descriptors[static_cast<std::size_t>(f.jump.trick)]);
        } else {
            // A null reference still needs the member's declared type name, since there is no
            // object to take it from.
            jump.AddNull("mTrickDescription", "AirTrickDescriptor");
        }
        jump.AddEnum("mCurrentGrab", "BoardGrabType", f.jump.currentGrab);
        for (int k = 0; k < 6; ++k) jump.AddSingle(cJumpFloats[k], f.jump.f[k]);
        for (int k = 0; k < 5; ++k) jump.AddBool(cJumpFlags[k], f.jump.b[k]);
        nrbf::Object& rider = g.NewObject("CharacterData_Replay");
        rider.AddQuaternion("mRotation", f.rotation)
            .AddVector3("mPosition", f.position)
            .AddVector3("mBoardVelocity", f.boardVelocity);
        for (int k = 0; k < 6; ++k) rider.AddSingle(cRiderFloats[k], f.riderF[k]);
        rider.AddBool("mRiderInWater", f.riderInWater)
            .AddEnum("mCharacterState", "CharacterState", f.characterState)
            .AddEnum("mTricksAvailable", "TrickSelectionType", f.tricksAvailable)
            .AddObject("mJumpData", jump);
        nrbf::Object& kite = g.NewObject("KiteData_Replay");
        kite.AddVector3("mPosition", f.kitePosition)
            .AddQuaternion("mRotation", f.kiteRotation)
            .AddQuaternion("mLinesRotation", f.linesRotation);
        nrbf::Object& anim = g.NewObject("AnimData_Replay");
        anim.AddVector3("mLookAtPosition", f.lookAt);
        for (int k = 0; k < 4; ++k) anim.AddSingle(cAnimFloats[k], f.animF[k]);
        anim.AddQuaternion("mHandTargetRotLeft", f.handRotLeft)
            .AddVector3("mHandTargetPosLeft", f.handPosLeft)
            .AddSingle("mHandWeightLeft", f.handWeightLeft)
            .AddQuaternion("mHandTargetRotRight", f.handRotRight)
            .AddVector3("mHandTargetPosRight", f.handPosRight)
            .AddSingle("mHandWeightRight", f.handWeightRight)
            .AddInt32("mGrabID", f.grabId);
        nrbf::Object& frame = g.NewObject("ReplayFrameData");
        frame.AddSingle("mGameTime", f.gameTime)
            .AddObject("mInputData", in)
            .AddObject("mCharacterData", rider)
            .AddObject("mKiteData", kite)
            .AddObject("mAnimData", anim);
        frames.push_back(&frame);
    }
    nrbf::Object& root = g.NewObject("ReplayData");
    // The capacity goes in beside the frames because it sets the array length that FromGraph later
    // reads back; the frame count is held separately.
    root.AddObject("mFrameData", g.NewObjectList("ReplayFrameData", frames, r.capacity))
        .AddInt32("mCurrentSaveFrame", r.currentSaveFrame)
        .AddSingle("mReplayStartGameTime", r.startTime)
        .AddSingle("mReplayEndGameTime", r.endTime);
    return nrbf::Value::Ref(root);
}

// Appends to d.grabs without clearing it, so d must be freshly constructed. On failure d may be
// partly filled.
inline bool DescriptorFromGraph(const nrbf::Object& o, AirTrickDescriptor& d) {
    nrbf::ListView grabs;
    if (!o.GetEnum("pTrickType", d.trickType) || !o.GetBool("pIsJumpRotation", d.isJumpRotation) ||
        !o.GetBool("pLandOnLeadingFoot", d.landOnLeadingFoot) ||
        !o.GetInt32("pRotationRequired", d.rotationRequired) || !o.GetList("pGrabs", grabs)) {
        return false;
    }
    for (int k = 0; k < 6; ++k) {
        if (!o.GetSingle(cDescriptorFloats[k], d.f[k])) return false;
    }
    // Capacity comes from the backing array and the loop below runs to the list's count, so unused
    // slots at the end are not read as grabs. A list view with no array gives capacity 0.
    d.grabsCapacity = grabs.items ? static_cast<std::int32_t>(grabs.items->Length()) : 0;
    for (std::int32_t i = 0; i < grabs.count; ++i) {
        std::int32_t grab = 0;
        if (!grabs[i].AsEnum(grab)) return false;
        d.grabs.push_back(grab);
    }
    return true;
}

// Fills f and adds to r.descriptors when the frame's trick has not been met before. The caller
// must pass the same map for all frames of a recording, and the map must match r.descriptors.
// Growing that list does not disturb f, which lives in r.frames.
inline bool FrameFromGraph(const nrbf::Object& o, Recording& r,
                           std::unordered_map<const nrbf::Object*, std::int32_t>& descriptorIndex, Frame& f) {
    const nrbf::Object *in = nullptr, *rider = nullptr, *kite = nullptr, *anim = nullptr, *jump = nullptr;
    // These four parts are required, so null is refused as well as a failed read.
    if (!o.GetSingle("mGameTime", f.gameTime) || !o.GetObject("mInputData", in) || !in ||
        !o.GetObject("mCharacterData", rider) || !rider || !o.GetObject("mKiteData", kite) || !kite ||
        !o.GetObject("mAnimData", anim) || !anim) {
        return false;
    }
    if (!in->GetSingle("mBarAngle", f.barAngle) || !in->GetSingle("mAccelerometerY", f.accelerometerY))
        return false;
    if (!rider->GetQuaternion("mRotation", f.rotation) || !rider->GetVector3("mPosition", f.position) ||
        !rider->GetVector3("mBoardVelocity", f.boardVelocity) ||
        !rider->GetBool("mRiderInWater", f.riderInWater) ||
        !rider->GetEnum("mCharacterState", f.characterState) ||
        !rider->GetEnum("mTricksAvailable", f.tricksAvailable) || !rider->GetObject("mJumpData", jump) ||
        !jump) {
        return false;
    }
    for (int k = 0; k < 6; ++k) {
        if (!rider->GetSingle(cRiderFloats[k], f.riderF[k])) return false;
    }
    const nrbf::Object* trick = nullptr;
    // Unlike the other references, a null trick is accepted here; it stands for a jump without a
    // descriptor.
    if (!jump->GetObject("mTrickDescription", trick) || !jump->GetEnum("mCurrentGrab", f.jump.currentGrab)) {
        return false;
    }
    for (int k = 0; k < 6; ++k) {
        if (!jump->GetSingle(cJumpFloats[k], f.jump.f[k])) return false;
    }
    for (int k = 0; k < 5; ++k) {
        if (!jump->GetBool(cJumpFlags[k], f.jump.b[k])) return false;
    }
    f.jump.trick = -1;
    if (trick) {
        // Keyed by object address, not by contents: two equal but separate objects get two
        // entries. The size is taken before the push below, so it is the new descriptor's index.
        // Tricks A, B, A give 0, 1, 0, and the third finds the existing entry and reads nothing.
        auto [it, added] =
            descriptorIndex.try_emplace(trick, static_cast<std::int32_t>(r.descriptors.size()));
        if (added) {
            AirTrickDescriptor d;
            if (!DescriptorFromGraph(*trick, d)) return false;
            r.descriptors.push_back(d);
        }
        f.jump.trick = it->second;
    }
    if (!kite->GetVector3("mPosition", f.kitePosition) || !kite->GetQuaternion("mRotation", f.kiteRotation) ||
        !kite->GetQuaternion("mLinesRotation", f.linesRotation)) {
        return false;
    }
    if (!anim->GetVector3("mLookAtPosition", f.lookAt) ||
        !anim->GetQuaternion("mHandTargetRotLeft", f.handRotLeft) ||
        !anim->GetVector3("mHandTargetPosLeft", f.handPosLeft) ||
        !anim->GetSingle("mHandWeightLeft", f.handWeightLeft) ||
        !anim->GetQuaternion("mHandTargetRotRight", f.handRotRight) ||
        !anim->GetVector3("mHandTargetPosRight", f.handPosRight) ||
        !anim->GetSingle("mHandWeightRight", f.handWeightRight) || !anim->GetInt32("mGrabID", f.grabId)) {
        return false;
    }
    for (int k = 0; k < 4; ++k) {
        if (!anim->GetSingle(cAnimFloats[k], f.animF[k])) return false;
    }
    return true;
}

inline bool FromGraph(const nrbf::Value& rootValue, Recording& r) {
    const nrbf::Object* root = rootValue.AsObject();
    nrbf::ListView frames;
    // Done before any check, so even a root that is not an object leaves r empty. A failure
    // further on leaves it partly filled.
    r = Recording{};
    if (!root || !root->GetList("mFrameData", frames) ||
        !root->GetInt32("mCurrentSaveFrame", r.currentSaveFrame) ||
        !root->GetSingle("mReplayStartGameTime", r.startTime) ||
        !root->GetSingle("mReplayEndGameTime", r.endTime)) {
        return false;
    }
    r.capacity = frames.items ? static_cast<std::int32_t>(frames.items->Length()) : 0;
    // One map for the whole recording; a new one per frame would add a shared descriptor again for
    // each frame that uses it.
    std::unordered_map<const nrbf::Object*, std::int32_t> descriptorIndex;
    // Sized up front so that each frame is read straight into its place.
    r.frames.resize(static_cast<std::size_t>(frames.count));
    for (std::int32_t i = 0; i < frames.count; ++i) {
        const nrbf::Object* o = frames[i].AsObject();
        if (!o || !FrameFromGraph(*o, r, descriptorIndex, r.frames[static_cast<std::size_t>(i)]))
            return false;
    }
    return true;
}

// --- canonical dump (floats as bit patterns so that both sides print the same text) ------------------

inline void Put(std::string& s, float v) {
    char buf[16];
    // Eight hex digits, zero-padded: 1.0f prints as 3f800000 and -250.0f as c37a0000. With the
    // leading space and the terminator that is 10 bytes, within the buffer's 16.
    std::snprintf(buf, sizeof buf, " %08x", std::bit_cast<std::uint32_t>(v));
    s += buf;
}
inline void Put(std::string& s, std::int64_t v) {
    s += " " + std::to_string(v);
}
// Sizes must be cast before they reach Put, as a size_t matches the numeric and bool overloads
// equally well and the call would be ambiguous.
inline void Put(std::string& s, std::int32_t v) {
    s += " " + std::to_string(v);
}
// A string literal passed to Put would convert to bool and print 1, which is why labels and paths
// are appended with += instead.
inline void Put(std::string& s, bool v) {
    s += v ? " 1" : " 0";
}
inline void Put(std::string& s, const Vector3Value& v) {
    Put(s, v.x);
    Put(s, v.y);
    Put(s, v.z);
}
inline void Put(std::string& s, const QuaternionValue& q) {
    Put(s, q.x);
    Put(s, q.y);
    Put(s, q.z);
    Put(s, q.w);
}

// The first line carries the count, then comes one line per header. Field order is part of the
// format, so a change here needs the same change in the peer.
inline std::string Dump(const std::vector<ReplayDataHeader>& headers) {
    std::string s = "headers";
    Put(s, static_cast<std::int32_t>(headers.size()));
    s += "\n";
    for (const ReplayDataHeader& h : headers) {
        s += "header";
        Put(s, nrbf::LocalTicks(h.dateTime, 0));
        Put(s, static_cast<std::int32_t>(nrbf::StoredKind(h.dateTime)));
        // The path is written without quotes or escapes; a space or line break in it would blur
        // the field boundaries. The paths from MakeHeaders contain neither.
        s += " " + h.dataPath;
        for (std::int32_t v : h.settings.enums) Put(s, v);
        for (std::int32_t v : h.settings.ints) Put(s, v);
        for (bool v : h.settings.flags) Put(s, v);
        s += "\n";
    }
    return s;
}

// One summary line, then a line per frame, then a line per descriptor. The summary has no
// descriptor count, and a frame gives only an index, so a descriptor's number is its position
// among the last lines.
inline std::string Dump(const Recording& r) {
    std::string s = "recording";
    Put(s, static_cast<std::int32_t>(r.frames.size()));
    Put(s, r.capacity);
    Put(s, r.currentSaveFrame);
    Put(s, r.startTime);
    Put(s, r.endTime);
    s += "\n";
    for (const Frame& f : r.frames) {
        s += "frame";
        Put(s, f.gameTime);
        Put(s, f.barAngle);
        Put(s, f.accelerometerY);
        Put(s, f.rotation);
        Put(s, f.position);
        Put(s, f.boardVelocity);
        for (float v : f.riderF) Put(s, v);
        Put(s, f.riderInWater);
        Put(s, f.characterState);
        Put(s, f.tricksAvailable);
        s += " jump";
        // Prints -1 for no trick. Because the index is printed, a descriptor that was duplicated
        // instead of shared changes the text even when its contents are equal.
        Put(s, f.jump.trick);
        Put(s, f.jump.currentGrab);
        for (float v : f.jump.f) Put(s, v);
        for (bool v : f.jump.b) Put(s, v);
        s += " kite";
        Put(s, f.kitePosition);
        Put(s, f.kiteRotation);
        Put(s, f.linesRotation);
        s += " anim";
        Put(s, f.lookAt);
        for (float v : f.animF) Put(s, v);
        Put(s, f.handRotLeft);
        Put(s, f.handPosLeft);
        Put(s, f.handWeightLeft);
        Put(s, f.handRotRight);
        Put(s, f.handPosRight);
        Put(s, f.handWeightRight);
        Put(s, f.grabId);
        s += "\n";
    }
    for (const AirTrickDescriptor& d : r.descriptors) {
        s += "descriptor";
        Put(s, d.trickType);
        Put(s, d.isJumpRotation);
        Put(s, d.landOnLeadingFoot);
        Put(s, d.rotationRequired);
        for (float v : d.f) Put(s, v);
        // Capacity comes before the count, and the count tells how many grab values end the line;
        // an empty list prints 0 and nothing after it.
        Put(s, d.grabsCapacity);
        Put(s, static_cast<std::int32_t>(d.grabs.size()));
        for (std::int32_t v : d.grabs) Put(s, v);
        s += "\n";
    }
    return s;
}

}  // namespace replay_model
