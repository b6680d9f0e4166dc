// Fuzz driver for the rider tuning: whatever the document holds, what the models get has its tables'
// shapes and only numbers a rider can have.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/resources/Resources.h"
#include "game/KiteSurf/Character/RiderTuning.h"
#include "tools/fuzz/FuzzTarget.h"

namespace {

// Reads each input as a rider tuning and aborts, naming the broken condition, if a value the
// checks cover is out of its bounds. MadeSeeds starts from the resource tuning and swaps one field
// at a time for an extreme number, so that each such seed is otherwise a whole document.
void Holds(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: the tuning read breaks: %s\n", what);
    std::abort();
}
bool Finite(QVAMinMax r) {
    return std::isfinite(r.min) && std::isfinite(r.max);
}
// #condition turns the expression into text, so the message shows the very check that failed.
#define KS_CHECK(condition) Holds(condition, #condition)

}  // namespace

std::vector<fuzz::Bytes> fuzz::MadeSeeds() {
    const std::string shipped = *eng::Resources::LoadText(cRiderTuningPath);
    std::vector<Bytes> seeds{FromText(shipped)};
    // Numbers no rider has in the places the models divide by, size rings by or step with.
    for (const char* hostile : {R"("pMaxSpeed": 1e30)", R"("pPullUpWindow": 3e38)", R"("pPopWindow": -1)",
                                R"("pMaxRotationPerSecond": 0)", R"("pRotationRequired": -1000000)"}) {
        std::string text = shipped;
        // Cuts the key with its quotes and colon: "pPopWindow": -1 gives "pPopWindow": as the text
        // to look for.
        const std::string field = std::string(hostile).substr(0, std::string(hostile).find(':') + 1);
        const std::size_t at = text.find(field);
        // A field the tuning does not hold gives no seed.
        if (at == std::string::npos) continue;
        // Replaces the key and its value, up to the next comma, line end or closing brace. Only
        // the first place the key occurs is changed.
        text.replace(at, text.find_first_of(",\n}", at) - at, hostile);
        seeds.push_back(FromText(text));
    }
    seeds.push_back(FromText(R"({"landing": {"pAbsorbtionMinMax": {"min": -1e6, "max": 1e30}}})"));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RiderTuning t = RiderTuning::FromText({reinterpret_cast<const char*>(data), size});
    const OnBoardTuning& o = t.onBoard;
    KS_CHECK(o.pBoardSpeedScalars.size() == 3);
    for (const BoardSpeedScalars& row : o.pBoardSpeedScalars) {
        KS_CHECK(PointOfSailDragTable::IsUsable(row.pPosDragMinMax));
        KS_CHECK(Finite(row.maxSpeed));
    }
    KS_CHECK(PointOfSailDragTable::IsUsable(t.bodyDrag.pPosDrag));
    KS_CHECK(o.pFallDnScoreThreshold < o.pPullUpScoreThreshold);
    // The windows' rings are sized by them.
    KS_CHECK(o.pPullUpWindow >= 0.02f && o.pPullUpWindow <= 10.0f);
    // Written as two bounds that must both hold, so NaN fails as well: a comparison with it is
    // false.
    KS_CHECK(o.pPopWindow >= 0.02f && o.pPopWindow <= 10.0f);
    for (QVAMinMax r : {o.pAcceleration, o.pMaxCarveSpeed, o.pMaxLeanSpeed, t.jump.pResidualPopForce,
                        t.landing.pAbsorbtionMinMax})
        KS_CHECK(Finite(r));
    // The finite test is needed beside the sign test, since infinity is also above zero.
    KS_CHECK(std::isfinite(t.bodyDrag.pMaxSpeed) && t.bodyDrag.pMaxSpeed > 0.0f);
    KS_CHECK(t.jump.pMaxRotationPerSecond > 0.0f && std::isfinite(t.jump.pMaxRotationPerSecond));
    KS_CHECK(t.jump.pAirTrickDescriptions.size() == RiderTuning::cAirTrickCount);
    for (const auto& a : t.jump.pAirTrickDescriptions)
        KS_CHECK(a->pRotateToAxisSpeed > 0.0f && std::abs(a->pRotationRequired) <= 1440);
    KS_CHECK(t.landing.pLandingVelocityMinMax.min <= t.landing.pLandingVelocityMinMax.max);
    return 0;
}
