// Lifetime statistics: folding each stored session in, and the read-outs of
// the statistics screen and the achievement evaluation.
#include <cstdint>
#include <limits>

#include "game/Shared/Pallix.h"
#include "game/Shared/ProfilePrefs.h"

namespace {

constexpr float cSecondsPerHour = 3600.0f;

// A sum of counts held within an int: the stored value is outside input.
int SaturatingSum(int stored, int added) {
    const int64_t sum = static_cast<int64_t>(stored) + added;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

void AddInt(const char* key, int value) {
    ProfilePrefs::SetSignedInt(key, SaturatingSum(ProfilePrefs::GetInt(key), value));
}
void AddFloat(const char* key, float value) {
    ProfilePrefs::SetSignedFloat(key, ProfilePrefs::GetFloat(key) + value);
}
// Written only when the session beat the stored value.
void MaxFloat(const char* key, float value) {
    if (value > ProfilePrefs::GetFloat(key)) ProfilePrefs::SetSignedFloat(key, value);
}

}  // namespace

void Pallix::DeclareStatsKeys() {
    // Counts, only ever added to (within an int) from 0, or a session's own.
    for (const char* key : {"Sessions", "Jumps", "JumpsLanded", "LastSessionJumpsLanded", "OnDemandLandings",
                            "ChallengePoints"})
        ProfilePrefs::DeclareInt(key, 0, std::numeric_limits<int>::max());
    // Times (s), heights (m), distances (game km) and a speed: sums and bests of a session's values,
    // none below 0; a value that is not finite reads as 0 (ProfilePrefs::GetFloat).
    for (const char* key :
         {"SessionsTime", "SessionsLongest", "JumpHeight", "JumpHangTime", "JumpTotalHeight",
          "JumpTotalHangTime", "JumpGrabTime", "JumpTotalGrabTime", "GroundDistance",
          "LastSessionGroundDistance", "MaxSpeed", "BestSessionJumpHeightTotal", "BestInAirGroundDistance"})
        ProfilePrefs::DeclareFloat(key, 0.0f, std::numeric_limits<float>::max());
    for (const char* key : {"RiderHasFallen", "RiderHasWipedOut", "RiderHasDroppedKite"})
        ProfilePrefs::DeclareBool(key);
}

void Pallix::AddSessionStats(const SessionStats& theStats) {
    // One transaction: a kill leaves none or all of a session, and the sums are read inside it, so a
    // second instance of the game cannot slip an increment in between. A busy store runs it again later,
    // on the sums as they are then.
    ProfilePrefs::Transaction([stats = theStats] {
        // Key by key in this order; "km" values are in the game's 1600 m unit.
        AddInt("Sessions", 1);
        AddFloat("SessionsTime", stats.SessionTimeSeconds());
        MaxFloat("SessionsLongest", stats.SessionTimeSeconds());
        AddInt("Jumps", stats.TotalJumpsAttempted());
        AddInt("JumpsLanded", stats.TotalJumpsLanded());
        ProfilePrefs::SetSignedInt("LastSessionJumpsLanded", stats.TotalJumpsLanded());
        MaxFloat("JumpHeight", stats.MaxJumpHeight());
        MaxFloat("JumpHangTime", stats.MaxHangTime());
        AddFloat("JumpTotalHeight", stats.TotalJumpHeight());
        AddFloat("JumpTotalHangTime", stats.TotalHangTime());
        MaxFloat("JumpGrabTime", stats.MaxGrabTime());
        AddFloat("JumpTotalGrabTime", stats.TotalGrabTime());
        AddFloat("GroundDistance", stats.KilometresCovered());
        ProfilePrefs::SetSignedFloat("LastSessionGroundDistance", stats.KilometresCovered());
        MaxFloat("MaxSpeed", stats.MaxSpeedKph());
        MaxFloat("BestSessionJumpHeightTotal", stats.TotalJumpHeight());
        MaxFloat("BestInAirGroundDistance", stats.MaxGroundDistanceWhiltInAir());
        ProfilePrefs::SetSignedBool("RiderHasFallen", stats.HasFallen());
        ProfilePrefs::SetSignedBool("RiderHasWipedOut", stats.HasWipedOut());
        ProfilePrefs::SetSignedBool("RiderHasDroppedKite", stats.HasDroppedKite());
    });
}

void Pallix::AddChallengeScores(int challengeScore) {
    ProfilePrefs::Transaction([challengeScore] { AddInt("ChallengePoints", challengeScore); });
}

void Pallix::AddOnDemandTricks(int onDemandTricksLanded) {
    ProfilePrefs::Transaction([onDemandTricksLanded] { AddInt("OnDemandLandings", onDemandTricksLanded); });
}

int Pallix::TotalSessions() const {
    return ProfilePrefs::GetInt("Sessions");
}
float Pallix::SessionsTotalTimeSeconds() const {
    return ProfilePrefs::GetFloat("SessionsTime");
}
float Pallix::SessionsLongestSeconds() const {
    return ProfilePrefs::GetFloat("SessionsLongest");
}
float Pallix::SessionsAverageSeconds() const {
    const int sessions = TotalSessions();
    if (sessions <= 0) return 0.0f;
    return SessionsTotalTimeSeconds() / static_cast<float>(sessions);
}
int Pallix::TotalJumps() const {
    return ProfilePrefs::GetInt("Jumps");
}
int Pallix::TotalJumpsLanded() const {
    return ProfilePrefs::GetInt("JumpsLanded");
}
int Pallix::LastSessionJumpsLanded() const {
    return ProfilePrefs::GetInt("LastSessionJumpsLanded");
}
int Pallix::TotalOnDemandTricksLanded() const {
    return ProfilePrefs::GetInt("OnDemandLandings");
}
int Pallix::TotalChallengePoints() const {
    return ProfilePrefs::GetInt("ChallengePoints");
}
float Pallix::JumpsBestHeight() const {
    return ProfilePrefs::GetFloat("JumpHeight");
}
float Pallix::JumpsBestHangTimeSeconds() const {
    return ProfilePrefs::GetFloat("JumpHangTime");
}
float Pallix::JumpsBestGrabTimeSeconds() const {
    return ProfilePrefs::GetFloat("JumpGrabTime");
}
float Pallix::JumpsTotalHeight() const {
    return ProfilePrefs::GetFloat("JumpTotalHeight");
}
float Pallix::JumpsTotalHangTimeSeconds() const {
    return ProfilePrefs::GetFloat("JumpTotalHangTime");
}
float Pallix::JumpsTotalGrabTimeSeconds() const {
    return ProfilePrefs::GetFloat("JumpTotalGrabTime");
}
float Pallix::LastSessionDistanceCoveredKm() const {
    return ProfilePrefs::GetFloat("LastSessionGroundDistance");
}
float Pallix::DistanceCoveredKm() const {
    return ProfilePrefs::GetFloat("GroundDistance");
}
float Pallix::BestSpeedKph() const {
    return ProfilePrefs::GetFloat("MaxSpeed");
}
float Pallix::BestSessionJumpsTotalHeight() const {
    return ProfilePrefs::GetFloat("BestSessionJumpHeightTotal");
}
float Pallix::BestInAirGroundDistanceCovered() const {
    return ProfilePrefs::GetFloat("BestInAirGroundDistance");
}
bool Pallix::LastSessionRiderFellInWater() const {
    return ProfilePrefs::GetBool("RiderHasFallen");
}
bool Pallix::LastSessionRiderWipedOut() const {
    return ProfilePrefs::GetBool("RiderHasWipedOut");
}
bool Pallix::LastSessionRiderDroppedKite() const {
    return ProfilePrefs::GetBool("RiderHasDroppedKite");
}
float Pallix::AverageSpeedKph() const {
    const float hours = SessionsTotalTimeSeconds() / cSecondsPerHour;
    if (hours <= 0.0f) return 0.0f;
    return DistanceCoveredKm() / hours;
}
