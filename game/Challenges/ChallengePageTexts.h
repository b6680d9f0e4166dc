#pragma once
// The three forms numbers take on the challenge pages: points, minutes and seconds, one decimal.
#include <string>

namespace challengetext {

// "#,#" in the invariant culture: 12,500; 0 gives an empty text.
std::string Points(int points);
// As Points, but 0 gives "0" (summary labels always show a number).
std::string PointsOrZero(int points);
// Minutes and seconds, the hours dropped: 95 s gives 01' 35", 3725 s gives 02' 05".
std::string Time(float seconds);
// Plain minutes and seconds without leading zeros, for the time limit: 180 s gives 3' 0".
std::string PlainTime(float seconds);

}  // namespace challengetext
