#pragma once
// The lifetime statistics page: the profile's stored statistics as texts, its label columns moved
// and widened for the languages whose words run longer. The texts are built by free functions so
// the formats can be checked without a page.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Types/GameEnums.h"

namespace eng {
class Label;
class RectTransform;
}  // namespace eng

class Pallix;

namespace lifetimestats {
// "12h 03m 09s".
std::string Time(float seconds);
// A count grouped "1,234" with 0 written "0".
std::string Count(int value);
// "landed / attempted", or "0 / 0" without jumps.
std::string Jumps(int landed, int attempted);
// "(40.0%)" for 2 of 5, empty without jumps.
std::string JumpPercentage(int landed, int attempted);
// Below 1000 one decimal and "m"; from 1000 the grouped whole metres and " m".
std::string TotalHeight(float metres);
// Below 1000 one decimal, from 1000 the grouped whole number; then " km".
std::string Distance(float km);

// One language's column row: x of column 1 and its width, x of column 2 and its width, x of column 4.
struct ColumnLayout {
    float column1X, column1Width, column2X, column2Width, column4X;
};
// The language's row; none for a language outside English to Polish.
const ColumnLayout* ColumnsFor(VzLLanguage language);
}  // namespace lifetimestats

class Panel_LifetimeStats : public eng::Component {
public:
    // --- Authored ---
    eng::Ref<eng::Label> pNoOfSessions;
    eng::Ref<eng::Label> pSessionsTotalTime;
    eng::Ref<eng::Label> pSessionsLongestTime;
    eng::Ref<eng::Label> pSessionsAverageTime;
    eng::Ref<eng::Label> pNoOfJumps;
    eng::Ref<eng::Label> pJumpsBestHeight;
    eng::Ref<eng::Label> pJumpsBestHangTime;
    eng::Ref<eng::Label> pJumpsTotalHeight;
    eng::Ref<eng::Label> pJumpsTotalHangTime;
    eng::Ref<eng::Label> pDistance;
    eng::Ref<eng::Label> pMaxSpeed;
    eng::Ref<eng::Label> pAveSpeed;
    eng::Ref<eng::Label> pJumpPercText;
    std::vector<eng::Ref<eng::RectTransform>> pRootsColumn1;
    std::vector<eng::Ref<eng::RectTransform>> pRootsColumn2;
    std::vector<eng::Ref<eng::RectTransform>> pRootsColumn4;

    void ShowPanel();
    void HidePanel();

private:
    void InitialisePage(const Pallix& profile);
    void LayoutColumns();
};
