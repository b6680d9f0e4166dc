#pragma once
// The lifetime statistics page: the profile's stored statistics as texts, its label columns moved
// and widened for the languages whose words run longer. On a wide screen the two tables stand side
// by side, the landing rate beside the jump count; where they would have to shrink to stand so,
// one over the other in one column, the rate under the count. The texts are built by free functions so the
// formats can be checked without a page.
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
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
    // The shape's layout: the rows' parent and its backing, the left values' roots, and where the
    // rows stand on a wide screen (canvas units).
    eng::Ref<eng::RectTransform> pBody;
    eng::Ref<eng::RectTransform> pBacking;
    std::vector<eng::Ref<eng::RectTransform>> pRootsColumn3;
    float pWideWidth = 1100.0f;
    float pRowsTop = 170.0f;
    float pRowStep = 50.0f;
    float pColumn3X = -240.0f;
    float pValueWidth = 200.0f;

    void ShowPanel();
    void HidePanel();

protected:
    // A window resized or a phone turned while the page shows.
    void OnLateFrame() override;

private:
    void InitialisePage(const Pallix& profile);
    void LayoutColumns();
    // The rows placed for the page's shape, after the language's columns.
    void FitShape();
    void FitWide();
    void FitOneColumn(eng::Vector2 page);

    eng::Vector2 mFittedPage;  // canvas units; zero until first fitted
};
