#include "game/UI/OutGame/Panel_LifetimeStats.h"

#include <cmath>

#include "engine/core/TextFormat.h"
#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/QVAMath.h"
#include "game/Shared/CommonStrings.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/UI/General/TermLabel.h"

namespace lifetimestats {
namespace {
std::string Grouped(float value) {
    return eng::fmt::Number(std::trunc(value), "#,#", Pallix::VZLCultureInfo());
}
}  // namespace

std::string Time(float seconds) {
    int hours = 0, mins = 0, secs = 0;
    QVAMath::SecondsToHoursMinsSecs(seconds, hours, mins, secs);
    return eng::fmt::Composite("{0:D2}h {1:D2}m {2:D2}s", hours, mins, secs);
}

std::string Count(int value) {
    // The grouped format prints nothing for 0.
    return value == 0 ? "0" : eng::fmt::Number(value, "#,#", Pallix::VZLCultureInfo());
}

std::string Jumps(int landed, int attempted) {
    if (attempted <= 0) return "0 / 0";
    return Count(landed) + " / " + Count(attempted);
}

std::string JumpPercentage(int landed, int attempted) {
    if (attempted <= 0) return "";
    // In floats: whole numbers would round every rate below one in one down to 0.
    const float percent = static_cast<float>(landed) / static_cast<float>(attempted) * 100.0f;
    return eng::fmt::Composite("({0}%)", CommonStrings::ToStringF1(percent));
}

std::string TotalHeight(float metres) {
    if (metres < 1000.0f) return CommonStrings::ToStringF1(metres) + "m";
    return Grouped(metres) + " m";
}

std::string Distance(float km) {
    return (km < 1000.0f ? CommonStrings::ToStringF1(km) : Grouped(km)) + " km";
}

const ColumnLayout* ColumnsFor(VzLLanguage language) {
    static constexpr ColumnLayout cShort{-250.0f, 200.0f, 170.0f, 250.0f, 260.0f};
    static constexpr ColumnLayout cFrench{-280.0f, 200.0f, 200.0f, 340.0f, 280.0f};
    static constexpr ColumnLayout cItalian{-270.0f, 200.0f, 200.0f, 320.0f, 280.0f};
    static constexpr ColumnLayout cGerman{-260.0f, 200.0f, 200.0f, 300.0f, 280.0f};
    static constexpr ColumnLayout cPortuguese{-260.0f, 200.0f, 200.0f, 280.0f, 260.0f};
    static constexpr ColumnLayout cPolish{-250.0f, 210.0f, 210.0f, 300.0f, 260.0f};
    switch (language) {
        case VzLLanguage::English:
        case VzLLanguage::Spanish:
        case VzLLanguage::Dutch:
        case VzLLanguage::Swedish:
            return &cShort;
        case VzLLanguage::French:
            return &cFrench;
        case VzLLanguage::Italian:
            return &cItalian;
        case VzLLanguage::German:
            return &cGerman;
        case VzLLanguage::Portuguese:
            return &cPortuguese;
        case VzLLanguage::Polish:
            return &cPolish;
        default:
            return nullptr;
    }
}
}  // namespace lifetimestats

void Panel_LifetimeStats::ShowPanel() {
    if (const Pallix* profile = Pallix::instance()) InitialisePage(*profile);
    LayoutColumns();
    GetGameObject().SetActive(true);
    TermLabel::RefreshAll(GetGameObject());
}

void Panel_LifetimeStats::HidePanel() {
    GetGameObject().SetActive(false);
}

void Panel_LifetimeStats::InitialisePage(const Pallix& p) {
    using namespace lifetimestats;
    auto set = [](const eng::Ref<eng::Label>& label, const std::string& text) {
        if (label) label->SetText(text);
    };
    const std::string kph = eng::Localization::Translate("Stats/Kph");
    set(pNoOfSessions, Count(p.TotalSessions()));
    set(pSessionsTotalTime, Time(p.SessionsTotalTimeSeconds()));
    set(pSessionsAverageTime, Time(p.SessionsAverageSeconds()));
    set(pSessionsLongestTime, Time(p.SessionsLongestSeconds()));
    set(pNoOfJumps, Jumps(p.TotalJumpsLanded(), p.TotalJumps()));
    set(pJumpPercText, JumpPercentage(p.TotalJumpsLanded(), p.TotalJumps()));
    set(pJumpsBestHeight, CommonStrings::ToStringF1(p.JumpsBestHeight()) + "m");
    set(pJumpsBestHangTime, CommonStrings::ToStringF1(p.JumpsBestHangTimeSeconds()) + "s");
    set(pJumpsTotalHeight, TotalHeight(p.JumpsTotalHeight()));
    set(pJumpsTotalHangTime, Time(p.JumpsTotalHangTimeSeconds()));
    set(pDistance, Distance(p.DistanceCoveredKm()));
    set(pMaxSpeed, CommonStrings::ToStringF1(p.BestSpeedKph()) + " " + kph);
    set(pAveSpeed, CommonStrings::ToStringF1(p.AverageSpeedKph()) + " " + kph);
}

void Panel_LifetimeStats::LayoutColumns() {
    const lifetimestats::ColumnLayout* row = lifetimestats::ColumnsFor(LanguageManager::CurrentLanguage());
    if (!row) return;
    auto place = [](const std::vector<eng::Ref<eng::RectTransform>>& roots, float x, float width) {
        for (const eng::Ref<eng::RectTransform>& root : roots) {
            if (!root) continue;
            root->SetAnchoredPosition({x, root->AnchoredPosition().y});
            if (width > 0.0f) root->SetSizeDelta({width, root->SizeDelta().y});
        }
    };
    place(pRootsColumn1, row->column1X, row->column1Width);
    place(pRootsColumn2, row->column2X, row->column2Width);
    place(pRootsColumn4, row->column4X, 0.0f);
}
