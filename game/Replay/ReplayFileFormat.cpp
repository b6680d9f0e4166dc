#include "game/Replay/ReplayFileFormat.h"

#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/io/lzf/Lzf.h"
#include "engine/io/nrbf/Graph.h"
#include "engine/io/nrbf/Reader.h"
#include "engine/io/nrbf/Writer.h"
#include "game/Replay/ReplayRecordingStream.h"
#include "game/Types/GameParameters.h"

namespace {
namespace nrbf = eng::nrbf;

constexpr std::string_view cGameLibrary = "KiteSurf, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// The 3-vector and quaternion sit apart from the game's classes, as a maths library's would.
constexpr std::string_view cMathLibrary =
    "KiteSurf.Math, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr nrbf::LibraryNames cNames{cGameLibrary, cMathLibrary, "KiteSurf.Math.Vector3",
                                    "KiteSurf.Math.Quaternion"};

eng::Vector3 FromValue(const nrbf::Vector3Value& v) {
    return {v.x, v.y, v.z};
}
eng::Quaternion FromValue(const nrbf::QuaternionValue& q) {
    return {q.x, q.y, q.z, q.w};
}
template <class E>
std::int32_t Raw(E value) {
    return static_cast<std::int32_t>(value);
}

// --- header list ---------------------------------------------------------------------------------

const nrbf::Object& SettingsToGraph(nrbf::Graph& g, const GameParameters& s) {
    nrbf::Object& o = g.NewObject("GameParameters");
    o.AddEnum("mGameMode", "GameMode", Raw(s.GameMode()))
        .AddEnum("mTutorial", "TutorialType", Raw(s.Tutorial()))
        .AddEnum("mLocation", "Location", Raw(s.Location()))
        .AddEnum("mWeatherTime", "WeatherTime", Raw(s.WeatherTime()))
        .AddEnum("mWindDirection", "WindDirection", Raw(s.WindDirection()))
        .AddEnum("mWindSpeed", "WindSpeed", Raw(s.WindSpeed()))
        .AddEnum("mChallengeID", "ChallengeID", Raw(s.ChallengeID()))
        .AddEnum("mChallengeType", "ChallengeType", Raw(s.Challenge()))
        .AddInt32("mKiteID", s.KiteID())
        .AddInt32("mKiteColorID", s.KiteColorID())
        .AddInt32("mBoardID", s.BoardID())
        .AddInt32("mCharacterID", s.CharacterID())
        .AddInt32("mHarnessID", s.HarnessID())
        .AddInt32("mChallengeShakasAwarded", s.ChallengeShakasAwarded())
        .AddBool("mBoardInUse", s.BoardInUse())
        .AddBool("mBoardCanCarve", s.BoardCanCarve())
        .AddBool("mCanJump", s.CanJump())
        .AddBool("mCanGrab", s.CanGrab())
        .AddBool("mFirstTimeGameModeSuccess", s.FirstTimeGameModeSuccess())
        .AddBool("mAllowBoardSettingChanges", s.AllowBoardSettingChanges())
        .AddBool("mAllowBarControlSettingChanges", s.AllowBarControlSettingChanges());
    return o;
}

std::shared_ptr<GameParameters> SettingsFromGraph(const nrbf::Object& o) {
    std::int32_t e[8] = {};
    std::int32_t n[6] = {};
    bool b[7] = {};
    if (!o.GetEnum("mGameMode", e[0]) || !o.GetEnum("mTutorial", e[1]) || !o.GetEnum("mLocation", e[2]) ||
        !o.GetEnum("mWeatherTime", e[3]) || !o.GetEnum("mWindDirection", e[4]) ||
        !o.GetEnum("mWindSpeed", e[5]) || !o.GetEnum("mChallengeID", e[6]) ||
        !o.GetEnum("mChallengeType", e[7]) || !o.GetInt32("mKiteID", n[0]) ||
        !o.GetInt32("mKiteColorID", n[1]) || !o.GetInt32("mBoardID", n[2]) ||
        !o.GetInt32("mCharacterID", n[3]) || !o.GetInt32("mHarnessID", n[4]) ||
        !o.GetInt32("mChallengeShakasAwarded", n[5]) || !o.GetBool("mBoardInUse", b[0]) ||
        !o.GetBool("mBoardCanCarve", b[1]) || !o.GetBool("mCanJump", b[2]) || !o.GetBool("mCanGrab", b[3]) ||
        !o.GetBool("mFirstTimeGameModeSuccess", b[4]) || !o.GetBool("mAllowBoardSettingChanges", b[5]) ||
        !o.GetBool("mAllowBarControlSettingChanges", b[6])) {
        return nullptr;
    }
    auto s = std::make_shared<GameParameters>();
    s->SetGameMode(static_cast<GameMode>(e[0]));
    s->SetTutorial(static_cast<TutorialType>(e[1]));
    s->SetLocation(static_cast<Location>(e[2]));
    s->SetWeatherTime(static_cast<WeatherTime>(e[3]));
    s->SetWindDirection(static_cast<WindDirection>(e[4]));
    s->SetWindSpeed(static_cast<WindSpeed>(e[5]));
    s->SetChallengeID(static_cast<ChallengeID>(e[6]));
    s->SetChallenge(static_cast<ChallengeType>(e[7]));
    s->SetKiteID(n[0]);
    s->SetKiteColorID(n[1]);
    s->SetBoardID(n[2]);
    s->SetCharacterID(n[3]);
    s->SetHarnessID(n[4]);
    s->SetChallengeShakasAwarded(n[5]);
    s->SetBoardInUse(b[0]);
    s->SetBoardCanCarve(b[1]);
    s->SetCanJump(b[2]);
    s->SetCanGrab(b[3]);
    s->SetFirstTimeGameModeSuccess(b[4]);
    s->SetAllowBoardSettingChanges(b[5]);
    s->SetAllowBarControlSettingChanges(b[6]);
    return s;
}

// --- recording -------------------------------------------------------------------------------------

// The general reader's work on one stream, in values bound (members of the objects read, slots of
// the lists taken), is held to the stream's size whatever it cites by reference: a frame of our
// layout binds 49 values from its 469 bytes, one every 10 bytes, while a reference of 5 bytes can
// cite an object whose members would be bound again.
class WorkBudget {
public:
    explicit WorkBudget(std::size_t streamBytes) : mLeft(streamBytes) {}
    bool Spend(std::size_t values) {
        mSpent = values > mLeft;
        mLeft = mSpent ? 0 : mLeft - values;
        return !mSpent;
    }
    bool Spent() const { return mSpent; }

private:
    std::size_t mLeft;
    bool mSpent = false;
};

// Descriptors of `descriptor`'s class whose grab list holds `items`: each would bind it again.
std::size_t CitationsOf(const nrbf::Graph& graph, const nrbf::Object& descriptor, const nrbf::Array* items) {
    std::size_t citations = 0;
    for (std::size_t i = 0; i < graph.ObjectCount(); ++i) {
        const nrbf::Object& other = graph.ObjectAt(i);
        nrbf::ListView grabs;
        if (&other.Class() == &descriptor.Class() && other.GetList("pGrabs", grabs) && grabs.items == items)
            ++citations;
    }
    return citations;
}

std::shared_ptr<const AirTrickDescriptor> DescriptorFromGraph(const nrbf::Graph& graph, const nrbf::Object& o,
                                                              WorkBudget& budget) {
    auto d = std::make_shared<AirTrickDescriptor>();
    std::int32_t trickType = 0;
    nrbf::ListView grabs;
    if (!budget.Spend(o.MemberCount())) return nullptr;
    if (!o.GetEnum("pTrickType", trickType) || !o.GetBool("pIsJumpRotation", d->pIsJumpRotation) ||
        !o.GetBool("pLandOnLeadingFoot", d->pLandOnLeadingFoot) ||
        !o.GetInt32("pRotationRequired", d->pRotationRequired) ||
        !o.GetSingle("pIdealTimeForLanding", d->pIdealTimeForLanding) ||
        !o.GetSingle("pPopRotationSpeed", d->pPopRotationSpeed) ||
        !o.GetSingle("pRotateToAxisSpeed", d->pRotateToAxisSpeed) ||
        !o.GetSingle("pRotateToAxisPerc", d->pRotateToAxisPerc) || !o.GetSingle("pPopPerc", d->pPopPerc) ||
        !o.GetSingle("pBoostPerc", d->pBoostPerc) || !o.GetList("pGrabs", grabs)) {
        return nullptr;
    }
    d->pTrickType = static_cast<AirTrickType>(trickType);
    // A list past the kinds is refused before anything is copied. One that many descriptors share
    // would be bound again for each, which can be work past the stream's size: it is refused as that.
    const auto count = static_cast<std::size_t>(grabs.count);
    if (grabs.count > replay_stream::cMaxGrabs) {
        budget.Spend(CitationsOf(graph, o, grabs.items) * count);
        return nullptr;
    }
    if (!budget.Spend(count)) return nullptr;
    d->pGrabs.reserve(static_cast<std::size_t>(grabs.count));
    for (std::int32_t i = 0; i < grabs.count; ++i) {
        std::int32_t grab = 0;
        if (!grabs[i].AsEnum(grab)) return nullptr;
        d->pGrabs.push_back(static_cast<BoardGrabType>(grab));
    }
    return d;
}

// What the general reader may hold of a recording's inner stream, charged before it sizes anything:
// the most a frame takes in any writer's layout, with room, for every frame of the ring. A frame is
// 6 objects, 48 members, 41 fields of its vectors, quaternions and enumerations unpacked, 2 slots
// of the frame list (a grown list's capacity is under twice its count) and 6 references to its
// objects; a descriptor of its own adds 3 objects (it, its grab list and the list's array), 44
// values (11 members, an enumeration's field, the list's 3, 16 slots and 13 boxed grabs' fields)
// and 16 references (the 3 objects, 13 boxed grabs cited). So 9 records, 135 values and 22
// references a frame at the most; 2,100 frames in the peer's layout take 12,631, 191,087 and 14,290,
// with a descriptor in every frame 14,723, 216,238 and 16,803.
constexpr std::size_t cRingFrames = ReplayData::cFrameCount;
constexpr std::size_t cRecordsPerFrame = 16;
constexpr std::size_t cValuesPerFrame = 160;
constexpr std::size_t cReferencesPerFrame = 24;
constexpr nrbf::ReadLimits cRecordingLimits{
    .maxRecords = cRingFrames * cRecordsPerFrame,
    .maxValues = cRingFrames * cValuesPerFrame,
    .maxReferences = cRingFrames * cReferencesPerFrame,
};
// The outer stream holds its byte array, and a peer may put library records beside it.
constexpr nrbf::ReadLimits cOuterLimits{.maxRecords = 16, .maxValues = 16, .maxReferences = 16};

// The outer stream up to the byte array's length: the stream header (root 1, header -1, version
// 1.0), then the array record of id 1.
constexpr std::array<std::uint8_t, 22> cOuterPrefix = {
    0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0F, 0x01, 0x00, 0x00, 0x00,
};
constexpr std::size_t cOuterFixed = cOuterPrefix.size() + 4 + 1 + 1;  // + length, Byte code, end

// Runs a read; an allocation that fails (a count no check foresaw) refuses the file, never the game.
template <class Read>
auto Guarded(Read read) -> decltype(read()) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    eng::log::Error("replay", "Replay file too large to load");
    return {};
}

// The packed bytes of an outer stream laid out as WriteRecordingFile lays it out.
bool OuterAsWritten(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t>& packed) {
    if (bytes.size() < cOuterFixed || !std::equal(cOuterPrefix.begin(), cOuterPrefix.end(), bytes.begin()))
        return false;
    const std::uint8_t* p = bytes.data() + cOuterPrefix.size();
    const std::size_t n = static_cast<std::size_t>(p[0]) | static_cast<std::size_t>(p[1]) << 8 |
                          static_cast<std::size_t>(p[2]) << 16 | static_cast<std::size_t>(p[3]) << 24;
    if (n != bytes.size() - cOuterFixed || p[4] != static_cast<std::uint8_t>(nrbf::PrimitiveType::Byte) ||
        bytes.back() != static_cast<std::uint8_t>(nrbf::RecordType::MessageEnd))
        return false;
    packed = bytes.subspan(cOuterPrefix.size() + 5, n);
    return true;
}

using TrickTable = std::unordered_map<const nrbf::Object*, std::shared_ptr<const AirTrickDescriptor>>;

bool JumpFromGraph(const nrbf::Graph& graph, const nrbf::Object& o, TrickTable& tricks, WorkBudget& budget,
                   JumpData_Replay& j) {
    const nrbf::Object* trick = nullptr;
    std::int32_t grab = 0;
    if (!o.GetObject("mTrickDescription", trick) || !o.GetEnum("mCurrentGrab", grab) ||
        !o.GetSingle("mTakeoffSpeed", j.mTakeoffSpeed) || !o.GetSingle("mLandingSpeed", j.mLandingSpeed) ||
        !o.GetSingle("mTimeInAir", j.mTimeInAir) || !o.GetSingle("mAnimInAirPerc", j.mAnimInAirPerc) ||
        !o.GetSingle("mTimeLanded", j.mTimeLanded) || !o.GetSingle("mRotAchievedPerc", j.mRotAchievedPerc) ||
        !o.GetBool("mAnimTakingOff", j.mAnimTakingOff) || !o.GetBool("mAnimLanding", j.mAnimLanding) ||
        !o.GetBool("mHasLanded", j.mHasLanded) || !o.GetBool("mToesideTakeoff", j.mToesideTakeoff) ||
        !o.GetBool("mDataValid", j.mDataValid)) {
        return false;
    }
    j.mCurrentGrab = static_cast<BoardGrabType>(grab);
    if (trick) {
        // Every jump record that cites one descriptor object shares the one read back.
        auto [it, added] = tricks.try_emplace(trick, nullptr);
        if (added) it->second = DescriptorFromGraph(graph, *trick, budget);
        if (!it->second) return false;
        j.mTrickDescription = it->second;
    }
    return true;
}

std::unique_ptr<ReplayFrameData> FrameFromGraph(const nrbf::Graph& graph, const nrbf::Object& o,
                                                TrickTable& tricks, WorkBudget& budget) {
    const nrbf::Object *in = nullptr, *rider = nullptr, *kite = nullptr, *anim = nullptr, *jump = nullptr;
    float gameTime = 0.0f;
    if (!o.GetSingle("mGameTime", gameTime) || !o.GetObject("mInputData", in) || !in ||
        !o.GetObject("mCharacterData", rider) || !rider || !o.GetObject("mKiteData", kite) || !kite ||
        !o.GetObject("mAnimData", anim) || !anim ||
        !budget.Spend(o.MemberCount() + in->MemberCount() + rider->MemberCount() + kite->MemberCount() +
                      anim->MemberCount())) {
        return nullptr;
    }
    float barAngle = 0.0f, edgeForce = 0.0f;
    if (!in->GetSingle("mBarAngle", barAngle) || !in->GetSingle("mAccelerometerY", edgeForce)) return nullptr;

    nrbf::QuaternionValue rotation;
    nrbf::Vector3Value position, boardVelocity;
    float rf[6] = {};
    bool inWater = false;
    std::int32_t state = 0, tricksAvailable = 0;
    if (!rider->GetQuaternion("mRotation", rotation) || !rider->GetVector3("mPosition", position) ||
        !rider->GetVector3("mBoardVelocity", boardVelocity) ||
        !rider->GetSingle("mPopScoreDuringLoad", rf[0]) || !rider->GetSingle("mBoardSpeed", rf[1]) ||
        !rider->GetSingle("mBoardSpeedNormalised", rf[2]) ||
        !rider->GetSingle("mBoardCarveSpeedNormalised", rf[3]) ||
        !rider->GetSingle("mBoardLeanAngle", rf[4]) || !rider->GetSingle("mAbsorbtionPerc", rf[5]) ||
        !rider->GetBool("mRiderInWater", inWater) || !rider->GetEnum("mCharacterState", state) ||
        !rider->GetEnum("mTricksAvailable", tricksAvailable) || !rider->GetObject("mJumpData", jump) ||
        !jump || !budget.Spend(jump->MemberCount())) {
        return nullptr;
    }
    JumpData_Replay jumpData;
    if (!JumpFromGraph(graph, *jump, tricks, budget, jumpData)) return nullptr;

    nrbf::Vector3Value kitePosition;
    nrbf::QuaternionValue kiteRotation, linesRotation;
    if (!kite->GetVector3("mPosition", kitePosition) || !kite->GetQuaternion("mRotation", kiteRotation) ||
        !kite->GetQuaternion("mLinesRotation", linesRotation)) {
        return nullptr;
    }

    nrbf::Vector3Value lookAt, posLeft, posRight;
    nrbf::QuaternionValue rotLeft, rotRight;
    float af[6] = {};
    std::int32_t grabId = 0;
    if (!anim->GetVector3("mLookAtPosition", lookAt) || !anim->GetSingle("mLookAtWeight", af[0]) ||
        !anim->GetSingle("mKiteAngle", af[1]) || !anim->GetSingle("mHandednessPerc", af[2]) ||
        !anim->GetSingle("mControlBarOffset", af[3]) || !anim->GetQuaternion("mHandTargetRotLeft", rotLeft) ||
        !anim->GetVector3("mHandTargetPosLeft", posLeft) || !anim->GetSingle("mHandWeightLeft", af[4]) ||
        !anim->GetQuaternion("mHandTargetRotRight", rotRight) ||
        !anim->GetVector3("mHandTargetPosRight", posRight) || !anim->GetSingle("mHandWeightRight", af[5]) ||
        !anim->GetInt32("mGrabID", grabId)) {
        return nullptr;
    }
    AnimData_Replay animData;
    animData.UpdateAnimData_Replay(FromValue(lookAt), af[0], af[1], grabId, af[2], af[3], FromValue(rotLeft),
                                   FromValue(posLeft), af[4], FromValue(rotRight), FromValue(posRight),
                                   af[5]);

    return std::make_unique<ReplayFrameData>(
        gameTime, InputData_Replay(barAngle, edgeForce),
        CharacterData_Replay(FromValue(rotation), FromValue(position), FromValue(boardVelocity), rf[0], rf[1],
                             rf[2], rf[3], rf[4], rf[5], inWater, static_cast<CharacterState>(state),
                             static_cast<TrickSelectionType>(tricksAvailable), jumpData),
        KiteData_Replay(FromValue(kitePosition), FromValue(kiteRotation), FromValue(linesRotation)),
        std::move(animData));
}

}  // namespace

const eng::nrbf::LibraryNames& ReplayFileFormat::Names() {
    return cNames;
}

std::uint64_t ReplayFileFormat::StoredDateTime(const eng::DateTime& local) {
    const eng::DateTime wall = local.Kind() == eng::DateTimeKind::Utc ? local.ToLocalTime() : local;
    return nrbf::StoredLocalTime(wall.Ticks());
}

eng::DateTime ReplayFileFormat::LocalDateTime(std::uint64_t stored) {
    const std::int64_t ticks = nrbf::StoredTicks(stored);
    if (nrbf::StoredKind(stored) == nrbf::DateTimeKind::Utc)
        return eng::DateTime::FromTicks(ticks, eng::DateTimeKind::Utc).ToLocalTime();
    return eng::DateTime::FromTicks(ticks, eng::DateTimeKind::Local);
}

bool ReplayFileFormat::WriteHeaders(const std::vector<ReplayDataHeader>& headers,
                                    std::vector<std::uint8_t>& out) {
    nrbf::Graph g(cNames);
    std::vector<const nrbf::Object*> items;
    items.reserve(headers.size());
    const GameParameters defaults;
    for (const ReplayDataHeader& h : headers) {
        const GameParameters* settings = h.ReplayGameSettings();
        nrbf::Object& o = g.NewObject("ReplayDataHeader");
        o.AddDateTime("mDateTime", StoredDateTime(h.TimeOfRecording()))
            .AddObject("mGameSettings", SettingsToGraph(g, settings ? *settings : defaults))
            .AddString("mDataPath", h.DataPath());
        items.push_back(&o);
    }
    return nrbf::Write(g, nrbf::Value::Ref(g.NewObjectList("ReplayDataHeader", items)), out);
}

std::optional<std::vector<ReplayDataHeader>> ReplayFileFormat::ReadHeaders(
    std::span<const std::uint8_t> bytes, std::vector<ReplayDataHeader>* rest) {
    if (rest) rest->clear();
    auto headers = Guarded([bytes, rest] { return HeadersFrom(bytes, rest); });
    if (!headers && rest) rest->clear();
    return headers;
}

std::optional<std::vector<ReplayDataHeader>> ReplayFileFormat::HeadersFrom(
    std::span<const std::uint8_t> bytes, std::vector<ReplayDataHeader>* rest) {
    const nrbf::ReadResult r = nrbf::Read(bytes);
    nrbf::ListView list;
    if (!r.Ok() || !r.root.AsList(list)) {
        eng::log::Error("replay", "Replay header list unreadable");
        return std::nullopt;
    }
    auto read = [](const nrbf::Object* o) -> std::optional<ReplayDataHeader> {
        const nrbf::Object* s = nullptr;
        std::uint64_t stored = 0;
        const nrbf::Value* path = o ? o->Find("mDataPath") : nullptr;
        const std::string* dataPath = path ? path->AsString() : nullptr;
        std::shared_ptr<GameParameters> settings;
        if (!o || !o->GetDateTime("mDateTime", stored) || !o->GetObject("mGameSettings", s) || !s ||
            !dataPath || !(settings = SettingsFromGraph(*s))) {
            return std::nullopt;
        }
        return ReplayDataHeader(LocalDateTime(stored), std::move(settings),
                                dataPath->size() <= cMaxDataPathBytes ? *dataPath : std::string());
    };
    // Past what the game keeps, slots are read only for `rest`, and a slot citing a header read
    // before is passed over: many can cite one header by reference.
    const auto slots = static_cast<std::int32_t>(std::min(static_cast<std::size_t>(list.count), cMaxHeaders));
    if (list.count > slots)
        eng::log::Error("replay",
                        rest ? "Saved replay list holds more rides than the game keeps - the rest unshown"
                             : "Saved replay list holds more rides than the game keeps - the rest refused");
    std::vector<ReplayDataHeader> headers;
    // Each header is an object the stream holds: a count past them is sized by nothing.
    headers.reserve(std::min(static_cast<std::size_t>(slots), r.graph->ObjectCount()));
    for (std::int32_t i = 0; i < slots; ++i) {
        std::optional<ReplayDataHeader> h = read(list[i].AsObject());
        if (!h) {
            eng::log::Error("replay", "Replay header list unreadable");
            return std::nullopt;
        }
        headers.push_back(std::move(*h));
    }
    if (rest && list.count > slots) {
        std::unordered_set<const nrbf::Object*> cited;
        for (std::int32_t i = 0; i < slots; ++i) cited.insert(list[i].AsObject());
        bool damaged = false;
        for (std::int32_t i = slots; i < list.count; ++i) {
            const nrbf::Object* o = list[i].AsObject();
            if (!cited.insert(o).second) continue;
            // The rest were never shown: a damaged one is left out, not the list.
            std::optional<ReplayDataHeader> h = read(o);
            if (h)
                rest->push_back(std::move(*h));
            else
                damaged = true;
        }
        if (damaged) eng::log::Error("replay", "Saved replay header past those shown unreadable - dropped");
    }
    return headers;
}

bool ReplayFileFormat::WriteRecording(const ReplayData& replayData, std::vector<std::uint8_t>& out) {
    replay_stream::WriteRecording(replayData, out);
    return true;
}

std::unique_ptr<ReplayData> ReplayFileFormat::ReadRecording(std::span<const std::uint8_t> bytes) {
    return Guarded([bytes] { return RecordingFrom(bytes); });
}

std::unique_ptr<ReplayData> ReplayFileFormat::RecordingFrom(std::span<const std::uint8_t> bytes) {
    // Our own layout straight from the bytes; anything else (a peer's, a damaged one) through the graph.
    if (std::unique_ptr<ReplayData> direct = replay_stream::ReadRecording(bytes)) return direct;
    const nrbf::ReadResult r = nrbf::Read(bytes, cRecordingLimits);
    if (r.pastLimits) {
        eng::log::Error("replay", "Replay recording holds more than a recording can");
        return nullptr;
    }
    const nrbf::Object* root = r.Ok() ? r.RootObject() : nullptr;
    nrbf::ListView list;
    std::int32_t currentSaveFrame = 0;
    float start = 0.0f, end = 0.0f;
    if (!root || !root->GetList("mFrameData", list) ||
        !root->GetInt32("mCurrentSaveFrame", currentSaveFrame) ||
        !root->GetSingle("mReplayStartGameTime", start) || !root->GetSingle("mReplayEndGameTime", end)) {
        eng::log::Error("replay", "Replay recording unreadable");
        return nullptr;
    }
    if (list.count > ReplayData::cFrameCount) {
        eng::log::Error("replay", "Replay recording holds more frames than a recording can");
        return nullptr;
    }
    TrickTable tricks;
    WorkBudget budget(bytes.size());
    std::vector<std::unique_ptr<ReplayFrameData>> frames;
    frames.reserve(static_cast<std::size_t>(list.count));
    for (std::int32_t i = 0; i < list.count; ++i) {
        const nrbf::Object* o = list[i].AsObject();
        std::unique_ptr<ReplayFrameData> frame = o ? FrameFromGraph(*r.graph, *o, tricks, budget) : nullptr;
        if (!frame) {
            eng::log::Error("replay", budget.Spent() ? "Replay recording cites more than its size holds"
                                                     : "Replay recording has a damaged frame");
            return nullptr;
        }
        frames.push_back(std::move(frame));
    }
    return std::make_unique<ReplayData>(std::move(frames), currentSaveFrame, start, end);
}

namespace {
std::unique_ptr<ReplayData> Unpacked(std::span<const std::uint8_t> packed) {
    std::vector<std::uint8_t> inner;
    if (!eng::lzf::Decompress(packed, inner, ReplayFileFormat::cMaxRecordingBytes)) {
        eng::log::Error("replay", "Replay file is not a recording");
        return nullptr;
    }
    return ReplayFileFormat::ReadRecording(inner);
}
}  // namespace

bool ReplayFileFormat::WriteRecordingFile(const ReplayData& replayData, std::vector<std::uint8_t>& out) {
    out.clear();
    // The inner stream's buffer is kept from save to save: a fresh megabyte costs more in page
    // faults than laying the records down does.
    static thread_local std::vector<std::uint8_t> sInner;
    if (!WriteRecording(replayData, sInner)) return false;
    // The outer stream is one byte array as its root, laid out around the compressed bytes in place.
    out.reserve(cOuterPrefix.size() + 5 + sInner.size() + sInner.size() / 20 + 64);
    out.assign(cOuterPrefix.begin(), cOuterPrefix.end());
    out.insert(out.end(), 4, 0);  // the length, known once compressed
    out.push_back(static_cast<std::uint8_t>(nrbf::PrimitiveType::Byte));
    const std::size_t head = out.size();
    if (!eng::lzf::CompressAppend(sInner, out)) {
        out.clear();
        return false;
    }
    const auto n = static_cast<std::uint32_t>(out.size() - head);
    for (int i = 0; i < 4; ++i)
        out[cOuterPrefix.size() + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (8 * i));
    out.push_back(static_cast<std::uint8_t>(nrbf::RecordType::MessageEnd));
    return true;
}

std::unique_ptr<ReplayData> ReplayFileFormat::ReadRecordingFile(std::span<const std::uint8_t> bytes) {
    return Guarded([bytes] { return RecordingFileFrom(bytes); });
}

std::unique_ptr<ReplayData> ReplayFileFormat::RecordingFileFrom(std::span<const std::uint8_t> bytes) {
    std::span<const std::uint8_t> packed;
    if (!OuterAsWritten(bytes, packed)) {
        const nrbf::ReadResult r = nrbf::Read(bytes, cOuterLimits);
        if (!r.Ok() || !r.RootBytes(packed)) {
            eng::log::Error("replay", "Replay file is not a recording");
            return nullptr;
        }
        return Unpacked(packed);
    }
    return Unpacked(packed);
}
