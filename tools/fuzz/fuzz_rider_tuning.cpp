// Fuzz driver for the rider tuning: whatever the document holds, what the models get has its tables'
// shapes and only numbers a rider can have.
#include <cmath>
#include <cstdlib>

#include "engine/resources/Resources.h"
#include "game/KiteSurf/Character/RiderTuning.h"
#include "tools/fuzz/FuzzTarget.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}
void Check(QVAMinMax r) {
    Check(std::isfinite(r.min) && std::isfinite(r.max));
}

}  // namespace

std::vector<fuzz::Bytes> fuzz::MadeSeeds() {
    const std::string shipped = *eng::Resources::LoadText(cRiderTuningPath);
    std::vector<Bytes> seeds{FromText(shipped)};
    // Numbers no rider has in the places the models divide by, size rings by or step with.
    for (const char* hostile : {R"("pMaxSpeed": 1e30)", R"("pPullUpWindow": 3e38)", R"("pPopWindow": -1)",
                                R"("pMaxRotationPerSecond": 0)", R"("pRotationRequired": -1000000)"}) {
        std::string text = shipped;
        const std::string field = std::string(hostile).substr(0, std::string(hostile).find(':') + 1);
        const std::size_t at = text.find(field);
        if (at == std::string::npos) continue;
        text.replace(at, text.find_first_of(",\n}", at) - at, hostile);
        seeds.push_back(FromText(text));
    }
    seeds.push_back(FromText(R"({"landing": {"pAbsorbtionMinMax": {"min": -1e6, "max": 1e30}}})"));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RiderTuning t = RiderTuning::FromText({reinterpret_cast<const char*>(data), size});
    const OnBoardTuning& o = t.onBoard;
    Check(o.pBoardSpeedScalars.size() == 3);
    for (const BoardSpeedScalars& row : o.pBoardSpeedScalars) {
        Check(PointOfSailDragTable::IsUsable(row.pPosDragMinMax));
        Check(row.maxSpeed);
    }
    Check(PointOfSailDragTable::IsUsable(t.bodyDrag.pPosDrag));
    Check(o.pFallDnScoreThreshold < o.pPullUpScoreThreshold);
    // The windows' rings are sized by them.
    Check(o.pPullUpWindow >= 0.02f && o.pPullUpWindow <= 10.0f);
    Check(o.pPopWindow >= 0.02f && o.pPopWindow <= 10.0f);
    for (QVAMinMax r : {o.pAcceleration, o.pMaxCarveSpeed, o.pMaxLeanSpeed, t.jump.pResidualPopForce,
                        t.landing.pAbsorbtionMinMax})
        Check(r);
    Check(std::isfinite(t.bodyDrag.pMaxSpeed) && t.bodyDrag.pMaxSpeed > 0.0f);
    Check(t.jump.pMaxRotationPerSecond > 0.0f && std::isfinite(t.jump.pMaxRotationPerSecond));
    Check(t.jump.pAirTrickDescriptions.size() == RiderTuning::cAirTrickCount);
    for (const auto& a : t.jump.pAirTrickDescriptions)
        Check(a->pRotateToAxisSpeed > 0.0f && std::abs(a->pRotationRequired) <= 1440);
    Check(t.landing.pLandingVelocityMinMax.min <= t.landing.pLandingVelocityMinMax.max);
    return 0;
}
