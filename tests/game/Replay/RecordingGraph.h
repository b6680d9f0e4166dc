#pragma once
// A recording laid out by the general NRBF writer from an object graph built member by member, as
// another writer of the format would lay it out; shared by the stream's tests, the file store's and
// the fuzz driver's seeds.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/io/nrbf/Graph.h"
#include "engine/io/nrbf/Writer.h"
#include "game/Replay/ReplayData.h"
#include "game/Replay/ReplayFileFormat.h"

namespace replay_test {
namespace nrbf = eng::nrbf;
namespace graph_detail {

template <class E>
inline std::int32_t Raw(E value) {
    return static_cast<std::int32_t>(value);
}
inline nrbf::Vector3Value Val(const eng::Vector3& v) {
    return {v.x, v.y, v.z};
}
inline nrbf::QuaternionValue Val(const eng::Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
}  // namespace graph_detail

// The recording as an object graph, member by member as the game's records declare them: what the
// general writer lays out is the reference. Write gives nothing when the graph cannot be written.
class GraphOfRecording {
public:
    using Bytes = std::vector<std::uint8_t>;

    explicit GraphOfRecording(std::int32_t listCapacity = nrbf::cGrownCapacity) : mCapacity(listCapacity) {}

    Bytes Write(const ReplayData& data) {
        std::vector<const nrbf::Object*> frames;
        for (int i = 0; i < data.FrameCount(); ++i) frames.push_back(&Frame(data.FrameAt(i)));
        nrbf::Object& root = g.NewObject("ReplayData");
        root.AddObject("mFrameData", g.NewObjectList("ReplayFrameData", frames, mCapacity))
            .AddInt32("mCurrentSaveFrame", data.CurrentSaveFrame())
            .AddSingle("mReplayStartGameTime", data.StartGameTime())
            .AddSingle("mReplayEndGameTime", data.EndGameTime());
        Bytes out;
        if (!nrbf::Write(g, nrbf::Value::Ref(root), out)) out.clear();
        return out;
    }

    // Every descriptor is an object of its own (as one per jump would be), and all of them cite one
    // grab list of `grabs`, written once: the shape of a writer that shares one list object.
    GraphOfRecording& ShareOneGrabList(const std::vector<std::int32_t>& grabs) {
        mSharedGrabs = &g.NewEnumList("BoardGrabType", grabs);
        return *this;
    }
    // The same with a list of `entries` slots that all cite one boxed grab, written once: five bytes
    // a slot, as a writer that boxes an enumeration value once and refers to it lays it out.
    GraphOfRecording& ShareOneBoxedGrab(BoardGrabType grab, std::int32_t entries) {
        nrbf::Object& boxed = g.NewObject("BoardGrabType");
        boxed.AddInt32(nrbf::cEnumValueMember, graph_detail::Raw(grab));
        const std::vector<const nrbf::Object*> items(static_cast<std::size_t>(entries), &boxed);
        mSharedGrabs = &g.NewObjectList("BoardGrabType", items, entries);
        return *this;
    }

private:
    const nrbf::Object& Descriptor(const AirTrickDescriptor& d) {
        std::vector<std::int32_t> grabs;
        for (BoardGrabType grab : d.pGrabs) grabs.push_back(graph_detail::Raw(grab));
        nrbf::Object& o = g.NewObject("AirTrickDescriptor");
        o.AddEnum("pTrickType", "AirTrickType", graph_detail::Raw(d.pTrickType))
            .AddBool("pIsJumpRotation", d.pIsJumpRotation)
            .AddBool("pLandOnLeadingFoot", d.pLandOnLeadingFoot)
            .AddInt32("pRotationRequired", d.pRotationRequired)
            .AddSingle("pIdealTimeForLanding", d.pIdealTimeForLanding)
            .AddSingle("pPopRotationSpeed", d.pPopRotationSpeed)
            .AddSingle("pRotateToAxisSpeed", d.pRotateToAxisSpeed)
            .AddSingle("pRotateToAxisPerc", d.pRotateToAxisPerc)
            .AddSingle("pPopPerc", d.pPopPerc)
            .AddSingle("pBoostPerc", d.pBoostPerc)
            .AddObject("pGrabs", mSharedGrabs ? *mSharedGrabs : g.NewEnumList("BoardGrabType", grabs));
        return o;
    }

    const nrbf::Object& Frame(const ReplayFrameData& f) {
        nrbf::Object& in = g.NewObject("InputData_Replay");
        in.AddSingle("mBarAngle", f.InputData().BarAngle())
            .AddSingle("mAccelerometerY", f.InputData().BoardEdgeForce());

        const JumpData_Replay& j = f.CharacterData().JumpData();
        nrbf::Object& jump = g.NewObject("JumpData_Replay");
        if (const AirTrickDescriptor* d = j.mTrickDescription.get()) {
            auto [it, added] = mTricks.try_emplace(d, nullptr);
            if (added || mSharedGrabs) it->second = &Descriptor(*d);
            jump.AddObject("mTrickDescription", *it->second);
        } else {
            jump.AddNull("mTrickDescription", "AirTrickDescriptor");
        }
        jump.AddEnum("mCurrentGrab", "BoardGrabType", graph_detail::Raw(j.mCurrentGrab))
            .AddSingle("mTakeoffSpeed", j.mTakeoffSpeed)
            .AddSingle("mLandingSpeed", j.mLandingSpeed)
            .AddSingle("mTimeInAir", j.mTimeInAir)
            .AddSingle("mAnimInAirPerc", j.mAnimInAirPerc)
            .AddSingle("mTimeLanded", j.mTimeLanded)
            .AddSingle("mRotAchievedPerc", j.mRotAchievedPerc)
            .AddBool("mAnimTakingOff", j.mAnimTakingOff)
            .AddBool("mAnimLanding", j.mAnimLanding)
            .AddBool("mHasLanded", j.mHasLanded)
            .AddBool("mToesideTakeoff", j.mToesideTakeoff)
            .AddBool("mDataValid", j.mDataValid);

        const CharacterData_Replay& c = f.CharacterData();
        nrbf::Object& rider = g.NewObject("CharacterData_Replay");
        rider.AddQuaternion("mRotation", graph_detail::Val(c.Rotation()))
            .AddVector3("mPosition", graph_detail::Val(c.Position()))
            .AddVector3("mBoardVelocity", graph_detail::Val(c.BoardVelocity()))
            .AddSingle("mPopScoreDuringLoad", c.PopScoreDuringLoad())
            .AddSingle("mBoardSpeed", c.BoardSpeed())
            .AddSingle("mBoardSpeedNormalised", c.BoardSpeedNormalised())
            .AddSingle("mBoardCarveSpeedNormalised", c.BoardCarveSpeedNormalised())
            .AddSingle("mBoardLeanAngle", c.BoardLeanAngle())
            .AddSingle("mAbsorbtionPerc", c.AbsorbtionPerc())
            .AddBool("mRiderInWater", c.RiderInWater())
            .AddEnum("mCharacterState", "CharacterState", graph_detail::Raw(c.CharacterState()))
            .AddEnum("mTricksAvailable", "TrickSelectionType", graph_detail::Raw(c.TricksAvailable()))
            .AddObject("mJumpData", jump);

        const KiteData_Replay& k = f.KiteData();
        nrbf::Object& kite = g.NewObject("KiteData_Replay");
        kite.AddVector3("mPosition", graph_detail::Val(k.Position()))
            .AddQuaternion("mRotation", graph_detail::Val(k.KiteRotation()))
            .AddQuaternion("mLinesRotation", graph_detail::Val(k.LinesRotation()));

        const AnimData_Replay& a = f.AnimData();
        nrbf::Object& anim = g.NewObject("AnimData_Replay");
        anim.AddVector3("mLookAtPosition", graph_detail::Val(a.LookAtPosition()))
            .AddSingle("mLookAtWeight", a.LookAtWeight())
            .AddSingle("mKiteAngle", a.KiteAngle())
            .AddSingle("mHandednessPerc", a.HandednessPerc())
            .AddSingle("mControlBarOffset", a.ControlBarOffset())
            .AddQuaternion("mHandTargetRotLeft", graph_detail::Val(a.LeftHandRotation()))
            .AddVector3("mHandTargetPosLeft", graph_detail::Val(a.LeftHandPosition()))
            .AddSingle("mHandWeightLeft", a.LeftHandWeight())
            .AddQuaternion("mHandTargetRotRight", graph_detail::Val(a.RightHandRotation()))
            .AddVector3("mHandTargetPosRight", graph_detail::Val(a.RightHandPosition()))
            .AddSingle("mHandWeightRight", a.RightHandWeight())
            .AddInt32("mGrabID", a.GrabID());

        nrbf::Object& frame = g.NewObject("ReplayFrameData");
        frame.AddSingle("mGameTime", f.GameTime())
            .AddObject("mInputData", in)
            .AddObject("mCharacterData", rider)
            .AddObject("mKiteData", kite)
            .AddObject("mAnimData", anim);
        return frame;
    }

    nrbf::Graph g{ReplayFileFormat::Names()};
    std::int32_t mCapacity;
    std::unordered_map<const AirTrickDescriptor*, const nrbf::Object*> mTricks;
    const nrbf::Object* mSharedGrabs = nullptr;
};

}  // namespace replay_test
