#include "game/UI/OutGame/Panel_LifetimeStats.h"

#include <algorithm>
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
    FitShape();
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

namespace {
constexpr float cGap = 16.0f;      // canvas units between a value and the next column's caption
constexpr float cRateGap = 10.0f;  // and between the jump count and its rate
constexpr float cMargin = 20.0f;   // canvas units kept clear at each side of the screen
// Canvas units of a caption and of a value in one column: "Durchschnittsgeschwindigkeit" is 181 at the
// captions' least size, "99h 59m 59s" 165 at the values' full one.
constexpr float cColumnCaption = 190.0f;
constexpr float cColumnValue = 170.0f;
constexpr float cColumnSpace = 8.0f;   // from the middle line to either
constexpr float cColumnStep = 34.0f;   // canvas units from one row to the next there
constexpr float cRoomTop = 150.0f;     // under the top edge kept for the rank bar and the title
constexpr float cRoomBottom = 134.0f;  // above the bottom edge kept for the back button (60 to 124)
constexpr float cBackingPad = 14.0f;   // canvas units of backing round the one column

eng::RectTransform* RootOf(const eng::Ref<eng::Label>& label) {
    eng::Label* l = label.Get();
    return l ? eng::RectTransform::Of(l->GetGameObject())->ParentRect() : nullptr;
}
eng::Label* LabelUnder(const eng::Ref<eng::RectTransform>& root) {
    eng::RectTransform* rt = root.Get();
    return rt ? rt->GetGameObject().GetComponentInChildren<eng::Label>() : nullptr;
}
void Inset(const eng::Ref<eng::RectTransform>& root, float left) {
    if (eng::Label* label = LabelUnder(root))
        eng::RectTransform::Of(label->GetGameObject())->SetOffsetMin({left, 0.0f});
}
void Put(eng::RectTransform* rt, float x, float y, float width) {
    if (!rt) return;
    rt->SetAnchoredPosition({x, y});
    rt->SetSizeDelta({width, rt->SizeDelta().y});
}
}  // namespace

void Panel_LifetimeStats::OnLateFrame() {
    const eng::RectTransform* page = eng::RectTransform::Of(GetGameObject());
    if (!page || page->Size() == mFittedPage) return;
    LayoutColumns();
    FitShape();
}

void Panel_LifetimeStats::FitShape() {
    const eng::RectTransform* page = eng::RectTransform::Of(GetGameObject());
    if (!page) return;
    mFittedPage = page->Size();
    // Side by side only at full size: smaller, the long captions would be too small to read.
    if (mFittedPage.x - 2.0f * cMargin >= pWideWidth)
        FitWide();
    else
        FitOneColumn(mFittedPage);
}

void Panel_LifetimeStats::FitWide() {
    // The language's columns stand as LayoutColumns put them; the rows at their authored heights.
    for (const auto* column : {&pRootsColumn1, &pRootsColumn2, &pRootsColumn3, &pRootsColumn4})
        for (size_t i = 0; i < column->size(); ++i)
            if (eng::RectTransform* rt = (*column)[i].Get())
                rt->SetAnchoredPosition(
                    {rt->AnchoredPosition().x, pRowsTop - pRowStep * static_cast<float>(i)});
    for (const eng::Ref<eng::RectTransform>& root : pRootsColumn3)
        if (root) Put(root.Get(), pColumn3X, root->AnchoredPosition().y, pValueWidth);
    // A right caption that reaches back over the left values starts clear of them.
    const float clear = pColumn3X + pValueWidth + cGap;
    for (const eng::Ref<eng::RectTransform>& root : pRootsColumn2) {
        if (!root) continue;
        const float left = root->AnchoredPosition().x - root->SizeDelta().x;
        Inset(root, std::max(0.0f, clear - left));
    }
    for (const eng::Ref<eng::RectTransform>& root : pRootsColumn4)
        if (root) Put(root.Get(), root->AnchoredPosition().x, root->AnchoredPosition().y, pValueWidth);
    // The rate follows the jump count on its line.
    eng::RectTransform* count = RootOf(pNoOfJumps);
    if (eng::RectTransform* rate = RootOf(pJumpPercText); rate && count && pNoOfJumps)
        rate->SetAnchoredPosition(
            {count->AnchoredPosition().x + pNoOfJumps->TextSize().x + cRateGap, count->AnchoredPosition().y});
    if (eng::RectTransform* body = pBody.Get()) {
        body->SetSizeDelta({pWideWidth, body->SizeDelta().y});
        body->SetAnchoredPosition({0.0f, 0.0f});
        body->SetLocalScale(eng::Vector3::One());
    }
    // Wider than the rows by the rate, which follows the widest count past the values' column.
    if (eng::RectTransform* backing = pBacking.Get()) {
        backing->SetAnchoredPosition({0.0f, pRowsTop - 3.0f * pRowStep});
        backing->SetSizeDelta({pWideWidth + 2.0f * cMargin, 7.0f * pRowStep + 30.0f});
    }
}

void Panel_LifetimeStats::FitOneColumn(eng::Vector2 page) {
    // One column: the left table's rows, then the right table's with the rate under the count.
    struct Row {
        eng::RectTransform* caption;
        eng::RectTransform* value;
    };
    std::vector<Row> rows;
    for (size_t i = 0; i < pRootsColumn1.size() && i < pRootsColumn3.size(); ++i)
        rows.push_back({pRootsColumn1[i].Get(), pRootsColumn3[i].Get()});
    eng::RectTransform* rate = RootOf(pJumpPercText);
    for (size_t i = 0; i < pRootsColumn2.size() && i < pRootsColumn4.size(); ++i) {
        rows.push_back({pRootsColumn2[i].Get(), pRootsColumn4[i].Get()});
        if (pRootsColumn4[i].Get() == RootOf(pNoOfJumps)) rows.push_back({nullptr, rate});
    }
    const float height = cColumnStep * static_cast<float>(rows.size());
    // The line between captions and values, so that the block stands centred.
    const float middle = 0.5f * (cColumnCaption - cColumnValue);
    float y = 0.5f * height - 0.5f * cColumnStep;
    for (const Row& row : rows) {
        Put(row.caption, middle - cColumnSpace, y, cColumnCaption);
        Put(row.value, middle + cColumnSpace, y, cColumnValue);
        y -= cColumnStep;
    }
    for (const eng::Ref<eng::RectTransform>& root : pRootsColumn2) Inset(root, 0.0f);
    const float width = cColumnCaption + cColumnValue + 2.0f * cColumnSpace;
    if (eng::RectTransform* body = pBody.Get()) {
        body->SetSizeDelta({width, body->SizeDelta().y});
        // In the middle of the room between the title and the back button.
        body->SetAnchoredPosition({0.0f, 0.5f * (cRoomBottom - cRoomTop)});
        const float across = (page.x - 2.0f * cMargin) / (width + 2.0f * cBackingPad);
        const float down = (page.y - cRoomTop - cRoomBottom) / (height + 2.0f * cBackingPad);
        const float s = std::clamp(std::min(across, down), 0.0f, 1.0f);
        body->SetLocalScale({s, s, 1.0f});
    }
    if (eng::RectTransform* backing = pBacking.Get()) {
        backing->SetAnchoredPosition({0.0f, 0.0f});
        backing->SetSizeDelta({width + 2.0f * cBackingPad, height + 2.0f * cBackingPad});
    }
}
