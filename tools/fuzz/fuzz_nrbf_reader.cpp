// Fuzz driver for the NRBF reader: reads the input and, when it is accepted, binds every value the
// way the game's file store would, so accessors meet whatever the reader let through.

#include "engine/io/nrbf/Reader.h"
#include "engine/io/nrbf/Writer.h"
#include "tests/engine/nrbf/GameNames.h"
#include "tools/fuzz/FuzzTarget.h"

namespace {
namespace nrbf = eng::nrbf;

// Reads each input as an NRBF stream and, when it is accepted, tries every accessor here on the
// root, on each object's members and on the items of each array that is not bytes, then writes the
// graph back. Most accessors are bound to meet a value of another type, so their results are
// ignored unless a later step needs them. The seeds are a header list, a recording and that
// recording wrapped in a byte array.
void Touch(const nrbf::Value& v) {
    bool b;
    std::int32_t i;
    float f;
    std::uint64_t t;
    nrbf::Vector3Value p;
    nrbf::QuaternionValue q;
    nrbf::ListView list;
    std::span<const std::uint8_t> bytes;
    v.AsBool(b);
    v.AsInt32(i);
    v.AsSingle(f);
    // t has no value until AsDateTime accepts, so the ticks are converted only then.
    if (v.AsDateTime(t)) nrbf::LocalTicks(t, 0);
    v.AsString();
    v.AsEnum(i);
    v.AsVector3(p);
    v.AsQuaternion(q);
    v.AsBytes(bytes);
    if (v.AsList(list)) {
        for (std::int32_t k = 0; k < list.count; ++k) list[k].AsObject();
    }
}

void Target(std::span<const std::uint8_t> in) {
    const nrbf::ReadResult r = nrbf::Read(in);
    if (!r.Ok()) return;
    Touch(r.root);
    // Objects and arrays are taken by index from the graph and not by following references from
    // the root. The walk therefore ends even if objects refer to each other in a ring, and it
    // meets those the root does not lead to.
    for (std::size_t o = 0; o < r.graph->ObjectCount(); ++o) {
        const nrbf::Object& obj = r.graph->ObjectAt(o);
        for (std::size_t m = 0; m < obj.MemberCount(); ++m) Touch(obj.MemberValue(m));
        obj.Find("mFrameData");
    }
    for (std::size_t a = 0; a < r.graph->ArrayCount(); ++a) {
        const nrbf::Array& arr = r.graph->ArrayAt(a);
        // IsBytes does not change during the loop, so a byte array has no item touched.
        for (std::size_t k = 0; !arr.IsBytes() && k < arr.Length(); ++k) Touch(arr.Item(k));
    }
    std::vector<std::uint8_t> again;  // what was read must write back
    nrbf::Write(*r.graph, r.root, again);
}

}  // namespace

std::vector<fuzz::Bytes> fuzz::MadeSeeds() {
    std::vector<fuzz::Bytes> seeds;
    {
        nrbf::Graph g(nrbf_test::cGameNames);
        nrbf::Object& settings = g.NewObject("GameParameters");
        settings.AddEnum("mGameMode", "GameMode", 2).AddInt32("mKiteID", 3).AddBool("mCanJump", true);
        std::vector<const nrbf::Object*> headers;
        for (int h = 0; h < 3; ++h) {
            nrbf::Object& o = g.NewObject("ReplayDataHeader");
            // All three headers refer to the one settings object, and the first two also share a
            // data path.
            o.AddDateTime("mDateTime", nrbf::StoredLocalTime(630822816000000000 + h));
            o.AddObject("mGameSettings", settings).AddString("mDataPath", h == 2 ? "/1.rep" : "/2.rep");
            headers.push_back(&o);
        }
        seeds.emplace_back();
        nrbf::Write(g, nrbf::Value::Ref(g.NewObjectList("ReplayDataHeader", headers)), seeds.back());
    }
    {
        nrbf::Graph g(nrbf_test::cGameNames);
        const std::int32_t grabs[] = {1, 2};
        nrbf::Object& trick = g.NewObject("AirTrickDescriptor");
        trick.AddEnum("pTrickType", "AirTrickType", 1)
            .AddObject("pGrabs", g.NewEnumList("BoardGrabType", grabs));
        std::vector<const nrbf::Object*> frames;
        for (int i = 0; i < 6; ++i) {
            nrbf::Object& jump = g.NewObject("JumpData_Replay");
            // Frames 1, 3 and 5 refer to the same trick object, while 0, 2 and 4 hold a typed
            // null.
            i % 2 ? jump.AddObject("mTrickDescription", trick)
                  : jump.AddNull("mTrickDescription", "AirTrickDescriptor");
            nrbf::Object& f = g.NewObject("ReplayFrameData");
            f.AddSingle("mGameTime", 0.02f * static_cast<float>(i)).AddQuaternion("mRotation", {0, 0, 0, 1});
            f.AddVector3("mPosition", {1, 2, 3}).AddObject("mJumpData", jump);
            frames.push_back(&f);
        }
        nrbf::Object& root = g.NewObject("ReplayData");
        root.AddObject("mFrameData", g.NewObjectList("ReplayFrameData", frames, 300))
            .AddInt32("mCurrentSaveFrame", 2);
        seeds.emplace_back();
        nrbf::Write(g, nrbf::Value::Ref(root), seeds.back());
        nrbf::Graph outer;
        seeds.emplace_back();
        // seeds[1] is the recording just written. It is looked up after emplace_back, which may
        // move the vector's elements, so a reference taken earlier could dangle.
        nrbf::Write(outer, nrbf::Value::Ref(outer.NewByteArray(seeds[1])), seeds.back());
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Target({data, size});
    return 0;
}
