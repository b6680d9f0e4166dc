/*
 * Fills a statistics page from a run's figures and shifts its two columns to fit the current
 * language. SetStats writes the formatted figures first, then asks ColumnsFor for the x positions
 * and moves the column roots. Labels and columns that are not set are skipped, so a layout may
 * leave some out.
 */
#include "game/Challenges/Panel_SessionStats.h"

#include <array>
#include <string>

#include "engine/loc/Localization.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Challenges/ChallengePageTexts.h"
#include "game/Shared/CommonStrings.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/SessionStats.h"

namespace {
// One language's column positions, for the normal page and for the wide result pages.
struct LanguageColumns {
    VzLLanguage language;
    Panel_SessionStats::ColumnXs normal;
    Panel_SessionStats::ColumnXs wide;
};
// Canvas units; fitted to each language's longest statistic label.
constexpr std::array<LanguageColumns, 9> cColumns = {{
    {.language = VzLLanguage::English, .normal = {-160.0f, 215.0f}, .wide = {-200.0f, 240.0f}},
    {.language = VzLLanguage::French, .normal = {-140.0f, 235.0f}, .wide = {-180.0f, 300.0f}},
    {.language = VzLLanguage::Spanish, .normal = {-140.0f, 220.0f}, .wide = {-170.0f, 240.0f}},
    {.language = VzLLanguage::Italian, .normal = {-150.0f, 220.0f}, .wide = {-180.0f, 250.0f}},
    {.language = VzLLanguage::German, .normal = {-115.0f, 220.0f}, .wide = {-140.0f, 240.0f}},
    {.language = VzLLanguage::Dutch, .normal = {-160.0f, 220.0f}, .wide = {-180.0f, 240.0f}},
    {.language = VzLLanguage::Swedish, .normal = {-155.0f, 220.0f}, .wide = {-180.0f, 240.0f}},
    {.language = VzLLanguage::Portuguese, .normal = {-140.0f, 235.0f}, .wide = {-180.0f, 260.0f}},
    {.language = VzLLanguage::Polish, .normal = {-160.0f, 235.0f}, .wide = {-190.0f, 280.0f}},
}};

void Write(const eng::Ref<eng::Label>& label, const std::string& text) {
    if (eng::Label* l = label.Get()) l->SetText(text);
}
// Moves the column sideways only; its y stays as laid out.
void PlaceX(const eng::Ref<eng::RectTransform>& column, float x) {
    if (eng::RectTransform* rt = column.Get()) rt->SetAnchoredPosition({x, rt->AnchoredPosition().y});
}
}  // namespace

// Looks the language up row by row: German gives -115 and 220 normally, -140 and 240 when wide.
// Without a match `out` is left untouched, so the result has to be checked before `out` is used.
bool Panel_SessionStats::ColumnsFor(VzLLanguage language, bool wide, ColumnXs& out) {
    for (const LanguageColumns& row : cColumns)
        if (row.language == language) {
            out = wide ? row.wide : row.normal;
            return true;
        }
    return false;
}

void Panel_SessionStats::SetStats(const SessionStats& stats) {
    // The blank is part of the suffix, so the translated unit can be appended straight to a
    // number.
    std::string kph = " ";
    kph += eng::Localization::Translate("Stats/Kph");
    Write(pSessionTime, challengetext::Time(stats.SessionTimeSeconds()));
    Write(pDistanceCovered, CommonStrings::ToStringF1(stats.KilometresCovered()) + " km");
    Write(pMaxSpeed, CommonStrings::ToStringF1(stats.MaxSpeedKph()) + kph);
    Write(pAveSpeed, CommonStrings::ToStringF1(stats.AverageSpeedKph()) + kph);
    Write(pMaxJump, CommonStrings::ToStringF1(stats.MaxJumpHeight()) + "m");
    Write(pTotalHeight, CommonStrings::ToStringF1(stats.TotalJumpHeight()) + "m");
    Write(pTotalHangTime, challengetext::Time(stats.TotalHangTime()));
    Write(pMaxHangTime, CommonStrings::ToStringF1(stats.MaxHangTime()) + "s");
    Write(pNumberOfJumps, std::to_string(stats.TotalJumpsLanded()));

    ColumnXs xs;
    // The texts are already written by now; a language without a row only keeps its columns where
    // they stand.
    if (!ColumnsFor(LanguageManager::CurrentLanguage(), pWideVersion, xs)) return;
    PlaceX(pLeftColumnRoot, xs.left);
    PlaceX(pRightColumnRoot, xs.right);
}
