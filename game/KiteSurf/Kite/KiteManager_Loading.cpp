// Loading the chosen kite for the session and setting the flight model's tuning from its ratings and
// the wind speed's ranges.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/Kite/KiteTemplates.h"
#include "game/Shared/EquipmentLoader.h"
#include "game/Shared/Pallix.h"

namespace {

// Ids are positions in pKites, so the first entry is always treated as the trainer: it gets the
// fixed tuning and a texture path without a size suffix.
constexpr int cTrainerKiteID = 0;
constexpr float cReferenceKiteSize = 9.0f;  // m^2: the size the models are made at (scale 1)

// Stands in for the list when no kite was authored: the trainer kite's model and defaults.
const KiteSettings& BuiltInKite() {
    // Built once on first use and kept for the whole run, so the references to it and to its
    // strings that other methods hand out stay valid.
    static const KiteSettings kite = [] {
        KiteSettings k;
        k.pName = "Trainer";
        k.pModelFilePath = cTrainerKiteModelPath;
        k.pKiteSchoolOnly = true;
        return k;
    }();
    return kite;
}

}  // namespace

// Makes each kite's id equal to its index, which is what KiteRecord looks up by. Reordering pKites
// afterwards leaves stale ids until this runs again.
void KiteManager::NumberKites() {
    for (size_t i = 0; i < pKites.size(); ++i) pKites[i].SetID(static_cast<int>(i));
}

int KiteManager::ValidKiteID(int kiteID) const {
    return EquipmentIndex(static_cast<int>(pKites.size()), kiteID,
                          "Kite id out of range - using the first kite");
}

// The range is checked here as well because an empty list has no valid index; the built-in trainer
// is returned then. The reference points into pKites, so don't hold it across a change to that
// list.
const KiteSettings& KiteManager::KiteRecord(int kiteID) const {
    if (kiteID >= 0 && kiteID < static_cast<int>(pKites.size())) return pKites[static_cast<size_t>(kiteID)];
    return BuiltInKite();
}

// Canopy area in m^2: the stronger the wind, the smaller the kite. An unknown wind speed gets the
// reference size, hence scale 1.
float KiteManager::KiteSizeForWindSpeed(WindSpeed windSpeed) {
    switch (windSpeed) {
        case WindSpeed::kt16:
            return 11.0f;
        case WindSpeed::kt24:
            return 9.0f;
        case WindSpeed::kt32:
            return 7.0f;
        default:
            return 9.0f;
    }
}

// Area grows with the square of length, so the scale is the square root of the size ratio: 11 m^2
// gives sqrt(11/9), about 1.11, and 7 m^2 gives about 0.88.
float KiteManager::ScaleForWindSpeed(WindSpeed windSpeed) {
    return 1.0f / eng::mathf::Sqrt(cReferenceKiteSize / KiteSizeForWindSpeed(windSpeed));
}

// Takes the wind speed from the player's profile, or 24 knots when there is no profile.
void KiteManager::Initialise(int kiteID) {
    WindSpeed windSpeed = WindSpeed::kt24;
    if (Pallix* profile = Pallix::instance()) windSpeed = profile->GameSettings()->WindSpeed();
    Initialise(kiteID, windSpeed);
}

// Both guards return before anything is changed, so a refused call leaves the loaded kite and its
// tuning as they were. Cleanup must run between two sessions.
void KiteManager::Initialise(int kiteID, WindSpeed windSpeed) {
    if (HasKiteModel()) {
        eng::log::Error(
            "kite", "A kite is already loaded - probably it hasn't been destroyed after the last session");
        return;
    }
    if (!pLinesRoot) {
        eng::log::Error("kite", "Kite has no lines root");
        return;
    }
    const int id = ValidKiteID(kiteID);
    const KiteSettings& record = KiteRecord(id);
    // Kept for LoadTexture, which takes no wind speed of its own and must pick the texture for the
    // size loaded here.
    mSessionWindSpeed = windSpeed;

    eng::Scene& scene = GetGameObject().GetScene();
    eng::GameObject* model = nullptr;
    // Only the model falls back to the trainer's; the tuning below still comes from the chosen
    // kite's record.
    if (eng::Templates::Has(record.ModelFilePath())) {
        model = eng::Templates::Instantiate(scene, record.ModelFilePath(), &pLinesRoot->GetTransform());
    } else {
        eng::log::Error("kite", "Kite model not found - using the trainer kite model");
        model = eng::Templates::Instantiate(scene, cTrainerKiteModelPath, &pLinesRoot->GetTransform());
    }
    if (model == nullptr) return;  // logged by the templates; the kite stays unloaded

    const float scale = ScaleForWindSpeed(windSpeed);
    model->GetTransform().SetLocalScale({scale, scale, scale});
    AttachKiteModel(*model);
    CalculateKiteParameters(id, windSpeed);
}

// Fixed tuning that needs no ratings or wind entry. It writes the same fields as the scaled branch
// of CalculateKiteParameters; a field added to only one of them would keep the previous kite's
// value after a switch.
void KiteManager::SetTrainerKiteParameters() {
    mDriveSpeedMin = 25.0f;
    mDriveSpeedMax = 40.0f;
    mAngularAcceleration = 950.0f;
    mAngularVelocityMin = 210.0f;
    mAngularVelocityMax = 290.0f;
    // Overspeed limits are factors: 1.07 allows 7% over the normal speed, while the 1.0 used in
    // the air allows none.
    mMaxDriveOverspeedPercOnBoard = 1.07f;
    mMaxAngularOverspeedPercOnBoard = 1.1f;
    mMaxDriveOverspeedPercInAir = 1.0f;
    mMaxAngularOverspeedPercInAir = 1.0f;
    mMaxSteeringAcceleration = 16.0f;
    mMaxSteeringVelocity = 16.0f;
    mMaxWindowInfluenceAngle = 60.0f;
}

// Turns a kite's ratings and the wind speed into the flight model's values. Whichever branch is
// taken, the full set of tuning fields is written.
void KiteManager::CalculateKiteParameters(int kiteID, WindSpeed windSpeed) {
    const int id = ValidKiteID(kiteID);
    const KiteSettings& kite = KiteRecord(id);
    // Zero, negative and NaN lengths fail the first test and infinity fails the second; all of
    // them get the default length of a fresh KiteSettings.
    mLineLength = kite.LineLength() > 0.0f && std::isfinite(kite.LineLength()) ? kite.LineLength()
                                                                               : KiteSettings().pLineLength;

    const int entry = static_cast<int>(windSpeed);
    // The tests run in this order because the later ones index pKiteSizeScalars: the list's size
    // and the entry's range must be settled before IsValid reads the entry.
    if (id == cTrainerKiteID || id < 0) {
        SetTrainerKiteParameters();
    } else if (pKiteSizeScalars.size() != 3) {
        // Each error keeps the kite flyable on the trainer's tuning rather than on zeros.
        eng::log::Error("kite", "Kite Size Scalars does not match Wind Speed Options");
        SetTrainerKiteParameters();
    } else if (entry < 0 || entry >= static_cast<int>(pKiteSizeScalars.size())) {
        eng::log::Error("kite", "Invalid wind speed");
        SetTrainerKiteParameters();
    } else if (!pKiteSizeScalars[static_cast<size_t>(entry)].IsValid()) {
        eng::log::Error("kite", "Kite Size Scalars entry is invalid - using the trainer kite's tuning");
        SetTrainerKiteParameters();
    } else {
        const KiteSizeScalars& s = pKiteSizeScalars[static_cast<size_t>(entry)];
        // One rating sets both ends of a speed range, so a better Drive raises or lowers the
        // minimum and maximum together as authored. Kiteloop does the same for the four overspeed
        // factors.
        mDriveSpeedMin = s.minDriveSpeed.ScaledValue(kite.Drive());
        mDriveSpeedMax = s.maxDriveSpeed.ScaledValue(kite.Drive());
        mAngularVelocityMin = s.minAngularVelocity.ScaledValue(kite.TurnSpeed());
        mAngularVelocityMax = s.maxAngularVelocity.ScaledValue(kite.TurnSpeed());
        mAngularAcceleration = s.angularAcceleration.ScaledValue(kite.Response());
        mMaxDriveOverspeedPercOnBoard = s.driveOverspeedOnBoard.ScaledValue(kite.Kiteloop());
        mMaxAngularOverspeedPercOnBoard = s.angularOverspeedOnBoard.ScaledValue(kite.Kiteloop());
        mMaxDriveOverspeedPercInAir = s.driveOverspeedInAir.ScaledValue(kite.Kiteloop());
        mMaxAngularOverspeedPercInAir = s.angularOverspeedInAir.ScaledValue(kite.Kiteloop());
        // These three ignore the ratings, so kites tuned from the same wind entry share them.
        mMaxSteeringAcceleration = s.steeringAcceleration;
        mMaxSteeringVelocity = s.steeringVelocity;
        mMaxWindowInfluenceAngle = s.windowInfluenceAngle;
    }
    // Outside the branches on purpose: boost and hangtime come from the kite's own record even
    // when the tuning fell back to the trainer's.
    mBoostStat = kite.Boost();
    mHangtimeStat = kite.Hangtime();
}

// Builds base path, colour number, then size suffix: colour 2 at 32 knots ends in "2_7", and for
// the trainer just "2".
std::string KiteManager::KiteTexturePath(int kiteID, int kiteColorID, WindSpeed windSpeed) const {
    const int id = ValidKiteID(kiteID);
    const KiteSettings& kite = KiteRecord(id);
    // A kite with fewer than two colours has only colour 0; a header's id may name any number.
    const int colours = static_cast<int>(kite.ColorVariants().size());
    int colour = 0;
    // Colour 0 on a kite without variants skips the check, so this ordinary case logs nothing.
    if (colours >= 2 || kiteColorID != 0) {
        colour = EquipmentIndex(colours >= 2 ? colours : 1, kiteColorID,
                                "Kite colour id out of range - using the first colour");
    }
    std::string path = kite.TextureFilePath() + std::to_string(colour);
    if (id != cTrainerKiteID) {
        switch (windSpeed) {
            case WindSpeed::kt24:
                path += "_9";
                break;
            case WindSpeed::kt32:
                path += "_7";
                break;
            default:
                path += "_12";
                break;
        }
    }
    return path;
}

// Call after Initialise, so that the session's wind speed is the one the model was scaled for.
std::shared_ptr<eng::Texture> KiteManager::LoadTexture(int kiteID, int kiteColorID) const {
    return eng::Resources::Load<eng::Texture>(KiteTexturePath(kiteID, kiteColorID, mSessionWindSpeed));
}

// Gives the material to the first renderer that isn't the shadow mesh, which relies on the canopy
// being the first such child.
void KiteManager::ApplySharedMaterial(int /*kiteID*/, std::shared_ptr<eng::Material> material) {
    if (!HasKiteModel()) return;
    for (eng::MeshRenderer* renderer : mKiteRoot->GetComponentsInChildren<eng::MeshRenderer>(true)) {
        if (renderer->GetGameObject().Name() == "shadowDummy") continue;
        // The material is moved away here, so the loop has to end: a second renderer would receive
        // an empty pointer.
        renderer->SetSharedMaterial(std::move(material));
        return;
    }
}

// Returns a reference into the kite's record; copy the path if pKites may change while it is in
// use.
const std::string& KiteManager::GetBarModelPathForKite(int kiteID) const {
    return KiteRecord(ValidKiteID(kiteID)).BarModelFilePath();
}

const std::string& KiteManager::GetBarTexturePathForKite(int kiteID) const {
    return KiteRecord(ValidKiteID(kiteID)).BarTextureFilePath();
}

// Destroys the model and drops the handles into it, after which Initialise accepts a new kite. The
// root is reset last of its uses, since Destroy needs it. Tuning values and the session's wind
// speed are left alone.
void KiteManager::Cleanup() {
    if (!HasKiteModel()) return;
    GetGameObject().GetScene().Destroy(mKiteRoot.Get());
    mKiteRoot.Reset();
    mKiteRootRight.Reset();
    mKiteRigidbody.Reset();
}
