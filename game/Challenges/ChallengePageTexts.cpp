/*
 * Formats points and durations as the short texts the challenge pages show.
 */
#include "game/Challenges/ChallengePageTexts.h"

#include "engine/core/TextFormat.h"
#include "game/QVA/QVAMath.h"
#include "game/Shared/Pallix.h"

namespace challengetext {

std::string Points(int points) {
    return eng::fmt::Number(points, "#,#", Pallix::VZLCultureInfo());
}

std::string PointsOrZero(int points) {
    return points == 0 ? std::string("0") : Points(points);
}

std::string Time(float seconds) {
    int hours = 0, mins = 0, secs = 0;
    // The hours are split off but not shown, so 125 s and 3725 s both read 02' 05".
    QVAMath::SecondsToHoursMinsSecs(seconds, hours, mins, secs);
    const eng::Culture& culture = Pallix::VZLCultureInfo();
    return eng::fmt::Number(mins, "D2", culture) + "' " + eng::fmt::Number(secs, "D2", culture) + "\"";
}

// Skips the culture and the two-digit padding: 65 s gives 1' 5" here and 01' 05" from Time.
std::string PlainTime(float seconds) {
    int hours = 0, mins = 0, secs = 0;
    QVAMath::SecondsToHoursMinsSecs(seconds, hours, mins, secs);
    return std::to_string(mins) + "' " + std::to_string(secs) + "\"";
}

}  // namespace challengetext
