/*
 * Draws the fill, the figure and the rank name from mShownXP, not straight from the profile.
 * ShowStoredXP, HoldForSession and AddArrivedDot change that number without redrawing, so UpdateXP
 * has to follow before the change is seen. A hold takes the stored XP and makes arriving dots
 * count for nothing until ReleaseAfterSession.
 */
#include "game/UI/OutGame/XPBar.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Shared/Constants.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/UI/General/TermLabel.h"
#include "game/UI/OutGame/XPParticleManager.h"

namespace {
void PlaySound(UIFxType type) {
    if (VZLAudioManager* audio = VZLAudioManager::instance()) audio->PlayUIFX(type);
}

// Sets `text` at `size`, or smaller where it would run past its box: a one-line label.
void SetOnOneLine(eng::Label& label, std::string text, float size) {
    label.SetText(std::move(text));
    // Back to full size first, so a label shrunk for an earlier, longer text grows again.
    label.SetFontSize(size);
    const eng::RectTransform* rt = eng::RectTransform::Of(label.GetGameObject());
    const float room = rt ? rt->GetRect().width : 0.0f;
    // The width follows the size, so one step lands it; the second takes up a float's rounding.
    for (int step = 0; step < 2 && room > 0.0f; ++step) {
        // A text 228 wide at size 20 in a box of 186 gets 20 * 186 / 228, about 16.3. Without a
        // rect the room is 0 and the size stays as set.
        const float wide = label.TextSize().x;
        if (wide <= room) break;
        label.SetFontSize(label.FontSize() * room / wide * (step == 0 ? 1.0f : 0.99f));
    }
}
}  // namespace

void XPBar::ShowPanel() {
    if (XPParticleManager* particles = pXpParticleManager.Get()) particles->Initialise();
    UpdateXP();
    GetGameObject().SetActive(true);
}

void XPBar::HidePanel() {
    GetGameObject().SetActive(false);
    if (XPParticleManager* particles = pXpParticleManager.Get()) particles->CleanUp();
}

void XPBar::UpdateXP() {
    const int shown = mShownXP;
    constexpr int cap = Constants::CURRENT_XP_MAX_VALUE;
    // Only the fill is capped: at 3410 XP the bar is full while the figure still reads 3410 /
    // 3100. The casts keep the division from truncating to 0 below the cap.
    if (eng::Image* fill = pFillBar.Get())
        fill->SetFillAmount(std::min(static_cast<float>(shown) / static_cast<float>(cap), 1.0f));
    if (eng::Label* score = pRankScore.Get())
        SetOnOneLine(*score, std::to_string(shown) + " / " + std::to_string(cap), pRankScoreSize);
    if (eng::Label* name = pRankName.Get()) SetOnOneLine(*name, RankString(shown), pRankNameSize);
}

void XPBar::ShowStoredXP() {
    const Pallix* profile = Pallix::instance();
    mShownXP = profile ? profile->XP() : 0;
}

void XPBar::HoldForSession() {
    mHeld = true;
    ShowStoredXP();
}

void XPBar::ReleaseAfterSession() {
    mHeld = false;
}

void XPBar::AddArrivedDot() {
    // The hold has already set the number to the stored XP, so a dot landing during it would push
    // the bar past that.
    if (!mHeld) mShownXP += Constants::XP_PER_DISPLAY_XP_PARTICLE;
}

std::string XPBar::RankString(int xp) {
    // Tested from the highest bound down, so the first match wins: 1001 is Intermediate, while
    // 1000 falls through to EarlyIntermediate.
    const char* term = xp > 2500   ? "XP/RankHero"
                       : xp > 1750 ? "XP/RankExpert"
                       : xp > 1000 ? "XP/RankIntermediate"
                       : xp > 200  ? "XP/RankEarlyIntermediate"
                                   : "XP/RankBeginner";
    return eng::Localization::Translate(term);
}

void XPBar::OnEnable() {
    LanguageManager::LanguageChanged.Add(this, &XPBar::OnLanguageChanged);
}

void XPBar::OnDisable() {
    LanguageManager::LanguageChanged.RemoveAll(this);
}

void XPBar::OnLanguageChanged() {
    // The rank name was translated when it was last drawn, so it has to be drawn again.
    UpdateXP();
    TermLabel::RefreshAll(GetGameObject());  // the info popup, open or not
}

void XPBar::ShowXpInfoPanel() {
    if (eng::GameObject* info = pXPInfo.Get(); info && !info->IsActiveSelf()) info->SetActive(true);
    PlaySound(UIFxType::OptionButton);
}

void XPBar::HideXpInfoPanel() {
    if (eng::GameObject* info = pXPInfo.Get(); info && info->IsActiveSelf()) info->SetActive(false);
    PlaySound(UIFxType::BackButton);
}
