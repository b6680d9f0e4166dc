// Progress, XP and unlocks: the packed words "Chutex" and "Ziruzi" and the
// challenge bests "CH" + id.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "game/Shared/Constants.h"
#include "game/Shared/Pallix.h"
#include "game/Shared/ProfilePrefs.h"

namespace {

constexpr const char* cProgressKey = "Chutex";
constexpr const char* cUnlocksKey = "Ziruzi";

// Fixed 5-bit markers in bits 0-4 of each word; written with every write, never read.
constexpr uint32_t cProgressMarker = 0x16;  // 10110
constexpr uint32_t cUnlocksMarker = 0x0B;   // 01011

// "Chutex" layout: bits 5-8 last lesson completed, 9 reserved, 10-14 last
// challenge completed, 15-18 last lesson watched, 19 reserved, 20-31 XP.
constexpr int cLastTutorialShift = 5;
constexpr uint32_t cLastTutorialMask = 0xF;
constexpr int cLastChallengeShift = 10;
constexpr uint32_t cLastChallengeMask = 0x1F;
constexpr int cLastWatchedShift = 15;
constexpr uint32_t cLastWatchedMask = 0xF;
// The XP bits are the topmost ones, so the shift alone isolates them and no mask is needed.
constexpr int cXPShift = 20;
constexpr int cMaxXP = 4095;  // XP, the 12-bit field's largest value
// Feature u sits in bit u + 6 of the unlock word, clear of the marker in bits 0-4; feature 3, for
// example, is bit 9.
constexpr int cUnlockBitOffset = 6;

// These bounds must fit their fields: 4 bits hold a lesson up to 15 and 5 bits a challenge up to
// 31. Enumerators beyond that would need a new layout.
constexpr int cLastTutorial = static_cast<int>(TutorialType::UnHooked);
constexpr int cLastChallenge = static_cast<int>(ChallengeID::Challenge12);

// The unpacked word, in plain ints so that callers can compare and add before WriteProgress packs
// it again.
struct Progress {
    int lastTutorialCompleted = 0;
    int lastChallengeCompleted = 0;
    int lastTutorialWatched = 0;
    int xp = 0;
};

// The stored word comes from outside: fields beyond their enumerations are
// clamped here, before anything indexes with them (and a later write repairs them).
int ClampField(uint32_t value, int highest, const char* what) {
    if (static_cast<int>(value) > highest) {
        eng::log::Error("profile", std::string("Stored progress out of range - ") + what);
        return highest;
    }
    return static_cast<int>(value);
}

Progress ReadProgress() {
    const uint32_t word = static_cast<uint32_t>(ProfilePrefs::GetInt(cProgressKey));
    Progress p;
    p.lastTutorialCompleted = ClampField((word >> cLastTutorialShift) & cLastTutorialMask, cLastTutorial,
                                         "last tutorial completed");
    p.lastChallengeCompleted = ClampField((word >> cLastChallengeShift) & cLastChallengeMask, cLastChallenge,
                                          "last challenge completed");
    p.lastTutorialWatched =
        ClampField((word >> cLastWatchedShift) & cLastWatchedMask, cLastTutorial, "last tutorial watched");
    // Unsigned, logical shift: the stored int is negative once XP reaches 2048.
    p.xp = static_cast<int>(word >> cXPShift);
    return p;
}

// Packs all four fields at once, so callers start from ReadProgress; a field left at its default
// would overwrite the stored one with 0. The clamps keep a large value from spilling into its
// neighbour. Lesson 3, challenge 2, watched 4 and XP 375 give 0x17720876: 0x177 is the XP, 0x20000
// the watched lesson, 0x800 the challenge, 0x60 the lesson and 0x16 the marker.
void WriteProgress(const Progress& p) {
    const uint32_t word =
        cProgressMarker |
        (static_cast<uint32_t>(std::clamp(p.lastTutorialCompleted, 0, cLastTutorial)) << cLastTutorialShift) |
        (static_cast<uint32_t>(std::clamp(p.lastChallengeCompleted, 0, cLastChallenge))
         << cLastChallengeShift) |
        (static_cast<uint32_t>(std::clamp(p.lastTutorialWatched, 0, cLastTutorial)) << cLastWatchedShift) |
        (static_cast<uint32_t>(std::clamp(p.xp, 0, cMaxXP)) << cXPShift);
    ProfilePrefs::SetSignedInt(cProgressKey, static_cast<int>(word));
}

// XP after adding `reward`, held within the field: never wrapping, never below 0.
int BoundedXP(int xp, int reward) {
    // The 64-bit sum cannot overflow before the clamp. XP 4090 plus 75 makes 4165 and is held at
    // 4095; 20 minus 50 becomes 0.
    const int64_t sum = static_cast<int64_t>(xp) + reward;
    return static_cast<int>(std::clamp<int64_t>(sum, 0, cMaxXP));
}

// Tests the range only; whether the build has the lesson is for TutorialImplemented to say.
bool IsLesson(TutorialType t) {
    const int v = static_cast<int>(t);
    return v >= 0 && v <= cLastTutorial;
}

std::string BestScoreKey(ChallengeID id) {
    return "CH" + std::to_string(static_cast<int>(id));
}

}  // namespace

// Best-score keys are declared for ids 1 to cLastChallenge, the same range OnChallengeSuccess
// accepts before it stores a best.
void Pallix::DeclareProgressKeys() {
    // Packed words: every value reads, its fields held to their ranges as they are read.
    ProfilePrefs::DeclareInt(cProgressKey, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ProfilePrefs::DeclareInt(cUnlocksKey, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // A best score or time (s): a negative one is never stored.
    for (int id = 1; id <= cLastChallenge; ++id)
        ProfilePrefs::DeclareInt(BestScoreKey(static_cast<ChallengeID>(id)), 0,
                                 std::numeric_limits<int>::max());
}

TutorialType Pallix::LastTutorialCompleted() const {
    return static_cast<TutorialType>(ReadProgress().lastTutorialCompleted);
}

ChallengeID Pallix::LastChallengeCompleted() const {
    return static_cast<ChallengeID>(ReadProgress().lastChallengeCompleted);
}

TutorialType Pallix::LastTutorialWatched() const {
    return static_cast<TutorialType>(ReadProgress().lastTutorialWatched);
}

int Pallix::XP() const {
    return ReadProgress().xp;
}

// The result is not held to 1: XP may reach 4095, which over 3500 is 1.17.
float Pallix::NormalisedXP() const {
    return static_cast<float>(XP()) / static_cast<float>(Constants::OVERALL_XP_MAX_VALUE);
}

// Summed from the reward table, so it follows any change there: three lessons at 25, three at 50
// and two at 75 make 375.
float Pallix::NormalisedXPWhenJumpsUnlocked() {
    int xp = 0;
    for (int t = 0; t <= static_cast<int>(TutorialType::AdvancedJumping); ++t) {
        xp += XpForTutorial(static_cast<TutorialType>(t));
    }
    return static_cast<float>(xp) / static_cast<float>(Constants::OVERALL_XP_MAX_VALUE);
}

// Anything that is not a listed lesson earns 0, so callers may loop over raw numbers without
// testing them first.
int Pallix::XpForTutorial(TutorialType tutorial) {
    switch (tutorial) {
        case TutorialType::KiteControl:
        case TutorialType::BodyDragging:
        case TutorialType::BoardStarts:
            return 25;
        case TutorialType::BoardControl:
        case TutorialType::ChangeDirection:
        case TutorialType::CarvingTurns:
            return 50;
        case TutorialType::FirstJumps:
        case TutorialType::AdvancedJumping:
        case TutorialType::Grabs:
            return 75;
        case TutorialType::BoardOffs:
            return 125;
        case TutorialType::UnHooked:
            return 150;
        case TutorialType::None:
            break;
    }
    return 0;
}

// A lesson that opens nothing gives an empty list. This is the lesson's own share only;
// UnlocksOnCompleting adds what missing lessons pass on.
std::vector<UnlockType> Pallix::UnlockablesForTutorial(TutorialType tutorial) {
    switch (tutorial) {
        case TutorialType::ChangeDirection:
            return {UnlockType::Freeride};
        case TutorialType::CarvingTurns:
            return {UnlockType::Toeside};
        case TutorialType::AdvancedJumping:
            return {UnlockType::Jumps};
        case TutorialType::Grabs:
            return {UnlockType::Grabs, UnlockType::Challenge};
        case TutorialType::BoardOffs:
            return {UnlockType::BoardOffs};
        case TutorialType::UnHooked:
            return {UnlockType::Unhooked};
        default:
            break;
    }
    return {};
}

bool Pallix::TutorialImplemented(TutorialType tutorial) const {
    const int t = static_cast<int>(tutorial);
    // Shifting a 32-bit word by a negative count or by more than 31 is undefined, so such values
    // are answered before the shift. A mask of 5 reports lessons 0 and 2.
    if (t < 0 || t > 31) return false;
    return (static_cast<uint32_t>(mTutorialsAvailable) >> t) & 1u;
}

bool Pallix::FeatureUnlocked(UnlockType feature) const {
    const int u = static_cast<int>(feature);
    // Toeside serves as the highest feature here and in UnlockFeature. A feature numbered after it
    // would read as locked until both bounds are moved.
    if (u < 0 || u > static_cast<int>(UnlockType::Toeside)) return false;
    const uint32_t word = static_cast<uint32_t>(ProfilePrefs::GetInt(cUnlocksKey));
    return (word >> (u + cUnlockBitOffset)) & 1u;
}

int Pallix::ChallengeScore(ChallengeID id) const {
    // Progress keeps only the highest completed id, so the test is by number: with 5 completed, id
    // 6 gives 0 and id 4 reads "CH4".
    if (static_cast<int>(id) > static_cast<int>(LastChallengeCompleted())) return 0;
    return ProfilePrefs::GetInt(BestScoreKey(id));
}

std::string Pallix::ChallengeScoreString(ChallengeID id, bool scoreIsPointsNotTime) const {
    // Reads the key directly, without the progress test that ChallengeScore makes.
    const int stored = ProfilePrefs::GetInt(BestScoreKey(id));
    if (scoreIsPointsNotTime) return eng::fmt::Number(stored, "#,#", VZLCultureInfo());
    // Whole minutes, then the remaining seconds: 125 splits into 2 and 5. D2 is a minimum width,
    // so 6000 shows as 100 minutes and is not cut.
    return eng::fmt::Number(stored / 60, "D2", VZLCultureInfo()) + "' " +
           eng::fmt::Number(stored % 60, "D2", VZLCultureInfo()) + "\"";
}

void Pallix::OnTutorialWatched(TutorialType tutorial) {
    if (!IsLesson(tutorial)) {
        eng::log::Error("profile", "Unknown tutorial for progress");
        return;
    }
    Progress p = ReadProgress();
    // Only the highest lesson is kept, so watching lesson 2 after lesson 5 writes nothing.
    if (static_cast<int>(tutorial) <= p.lastTutorialWatched) return;
    p.lastTutorialWatched = static_cast<int>(tutorial);
    WriteProgress(p);
}

void Pallix::OnTutorialFinishedInSuccess(TutorialType tutorial) {
    // Sent before the checks, so repeats of a finished lesson are counted by analytics too.
    SendTutorialEvent(tutorial, "completed");
    if (!IsLesson(tutorial)) {
        eng::log::Error("profile", "Unknown tutorial for progress");
        return;
    }
    Progress p = ReadProgress();
    if (static_cast<int>(tutorial) <= p.lastTutorialCompleted) return;  // a repeat changes no progress
    p.lastTutorialCompleted = static_cast<int>(tutorial);
    // Adds the reward of this lesson alone; lessons skipped on the way up add nothing.
    p.xp = BoundedXP(p.xp, XpForTutorial(tutorial));
    WriteProgress(p);
    ProcessTutorialUnlocks(tutorial);
    // Reached only when the lesson is a new highest one, so a repeat does not play the reward
    // again.
    GameSettings()->SetFirstTimeGameModeSuccess(true);
}

// Relies on the lesson mask set during Initialise. With the mask still 0, the walk would run to
// the last lesson and return the features of every later non-optional one.
std::vector<UnlockType> Pallix::UnlocksOnCompleting(TutorialType tutorial) const {
    // Lessons this build lacks pass their features on to the lesson before them,
    // up to the next lesson that exists; the two optional lessons' own features
    // come only from completing them.
    std::vector<UnlockType> unlocks;
    int t = static_cast<int>(tutorial);
    // The body runs before the test, so the completed lesson itself is handled first. If
    // AdvancedJumping is missing and Grabs exists, completing the lesson before AdvancedJumping
    // also returns Jumps, and the walk stops at Grabs.
    do {
        const auto lesson = static_cast<TutorialType>(t);
        const bool optional = lesson == TutorialType::BoardOffs || lesson == TutorialType::UnHooked;
        // A missing optional lesson is passed over without ending the walk. In a build with
        // neither of them, completing Grabs returns just Grabs and Challenge.
        if (!(optional && !TutorialImplemented(lesson))) {
            for (UnlockType feature : UnlockablesForTutorial(lesson)) unlocks.push_back(feature);
        }
        ++t;
    } while (t <= cLastTutorial && !TutorialImplemented(static_cast<TutorialType>(t)));
    return unlocks;
}

void Pallix::ProcessTutorialUnlocks(TutorialType tutorial) {
    for (UnlockType feature : UnlocksOnCompleting(tutorial)) UnlockFeature(feature);
}

// Sets one bit and keeps the others, so unlocking a feature twice does no harm. Feature 2 on an
// empty word gives 0x10B: bit 8 plus the marker 0x0B.
void Pallix::UnlockFeature(UnlockType feature) {
    const int u = static_cast<int>(feature);
    if (u < 0 || u > static_cast<int>(UnlockType::Toeside)) {
        eng::log::Error("profile", "Unknown feature to unlock");
        return;
    }
    const uint32_t word = static_cast<uint32_t>(ProfilePrefs::GetInt(cUnlocksKey)) |
                          (1u << (u + cUnlockBitOffset)) | cUnlocksMarker;
    ProfilePrefs::SetSignedInt(cUnlocksKey, static_cast<int>(word));
}

void Pallix::UnlockAllTutorials() {
    Progress p = ReadProgress();
    int xpUpToGrabs = 0;  // 450: the rewards of the nine lessons up to Grabs
    for (int t = 0; t <= static_cast<int>(TutorialType::Grabs); ++t)
        xpUpToGrabs += XpForTutorial(static_cast<TutorialType>(t));
    p.lastTutorialCompleted = static_cast<int>(TutorialType::Grabs);
    p.lastTutorialWatched = static_cast<int>(TutorialType::Grabs);
    // Raises the XP to the lessons' total but never lowers it, so a second call adds nothing.
    p.xp = std::max(p.xp, xpUpToGrabs);
    WriteProgress(p);
    // Has to follow WriteProgress, because it reads the last completed lesson back from the store.
    RefactorTutorialUnlocks();
}

void Pallix::RefactorTutorialUnlocks() {
    // This wipes the marker bits too; the first UnlockFeature call puts them back.
    ProfilePrefs::SetSignedInt(cUnlocksKey, 0);
    const int last = ReadProgress().lastTutorialCompleted;
    // Replays each lesson up to the last completed one. Features reached by more than one lesson
    // just set the same bit again.
    for (int t = 0; t <= last; ++t) ProcessTutorialUnlocks(static_cast<TutorialType>(t));
}

// Reads and writes the whole word itself, so a caller must not hold a Progress across this call
// and write it back, or the added XP is lost.
void Pallix::AddXP(int reward) {
    Progress p = ReadProgress();
    p.xp = BoundedXP(p.xp, reward);
    WriteProgress(p);
}

// Reports the run, hands the stars to the session settings, adds their XP and then decides about
// the best score. The XP is earned whether or not the score is a new best.
bool Pallix::OnChallengeSuccess(const ChallengeDescriptor& challengeDescriptor, int scoreVal,
                                int starsAwarded) {
    const ChallengeID id = challengeDescriptor.challengeID;
    if (scoreVal < 0) return false;  // refused: nothing is reported as completed
    SendChallengeEvent(id, "completed", scoreVal);

    if (starsAwarded < 0 || starsAwarded > 3) {
        eng::log::Error("profile", "Challenge stars out of range");
        starsAwarded = std::clamp(starsAwarded, 0, 3);
    }
    // Set before the id is checked, so the stars can be shown even for a challenge that has no
    // progress field.
    GameSettings()->SetChallengeShakasAwarded(starsAwarded);
    mLastChallengeSuccessful = true;

    Progress p = ReadProgress();
    p.xp = BoundedXP(p.xp, Constants::XP_PER_STAR * starsAwarded);
    const int idValue = static_cast<int>(id);
    if (idValue < 1 || idValue > cLastChallenge) {
        // No best-score key and no progress field for it; keep the stars' XP only.
        eng::log::Error("profile", "Unknown challenge for progress");
        WriteProgress(p);
        return false;
    }
    // A first success is stored without comparing. In a challenge where the lowest value wins, an
    // unset best of 0 could never be beaten.
    if (idValue > p.lastChallengeCompleted) {
        p.lastChallengeCompleted = idValue;
        // The new challenge and the stars' XP go out together in one write of the word.
        WriteProgress(p);
        ProfilePrefs::SetSignedInt(BestScoreKey(id), scoreVal);
        GameSettings()->SetFirstTimeGameModeSuccess(true);
        return true;
    }
    WriteProgress(p);
    const int best = ProfilePrefs::GetInt(BestScoreKey(id));
    // Strict either way, so equalling the best returns false. With a best of 90 where lower is
    // better, 85 is stored and 90 is not.
    const bool better = challengeDescriptor.highestIsBest ? scoreVal > best : scoreVal < best;
    if (!better) return false;
    ProfilePrefs::SetSignedInt(BestScoreKey(id), scoreVal);
    return true;
}

bool Pallix::ConsumeFirstTimeGameModeSuccess() {
    // Holding the pointer makes the read and the clearing act on the same settings object. A
    // second call returns false until another first success sets the flag.
    const std::shared_ptr<GameParameters> settings = GameSettings();
    const bool value = settings->FirstTimeGameModeSuccess();
    settings->SetFirstTimeGameModeSuccess(false);
    return value;
}

int Pallix::ConsumeChallengeShakasAwarded() {
    const std::shared_ptr<GameParameters> settings = GameSettings();
    const int value = settings->ChallengeShakasAwarded();
    // Back to 0 after the read, so the same stars are not played twice.
    settings->SetChallengeShakasAwarded(0);
    return value;
}
