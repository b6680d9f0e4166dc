#include "game/UI/OutGame/XPBar.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Shared/Constants.h"
#include "game/Shared/Pallix.h"
#include "game/UI/OutGame/XPParticleManager.h"

namespace {
void PlaySound(UIFxType type) {
    if (VZLAudioManager* audio = VZLAudioManager::instance()) audio->PlayUIFX(type);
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
    const Pallix* profile = Pallix::instance();
    const int shown = profile ? profile->DisplayXP() : 0;
    constexpr int cap = Constants::CURRENT_XP_MAX_VALUE;
    if (eng::Image* fill = pFillBar.Get())
        fill->SetFillAmount(std::min(static_cast<float>(shown) / static_cast<float>(cap), 1.0f));
    if (eng::Label* score = pRankScore.Get())
        score->SetText(std::to_string(shown) + " / " + std::to_string(cap));
    if (eng::Label* name = pRankName.Get()) name->SetText(RankString(shown));
}

std::string XPBar::RankString(int xp) {
    const char* term = xp > 2500   ? "XP/RankHero"
                       : xp > 1750 ? "XP/RankExpert"
                       : xp > 1000 ? "XP/RankIntermediate"
                       : xp > 200  ? "XP/RankEarlyIntermediate"
                                   : "XP/RankBeginner";
    return eng::Localization::Translate(term);
}

void XPBar::ShowXpInfoPanel() {
    if (eng::GameObject* info = pXPInfo.Get(); info && !info->IsActiveSelf()) info->SetActive(true);
    PlaySound(UIFxType::OptionButton);
}

void XPBar::HideXpInfoPanel() {
    if (eng::GameObject* info = pXPInfo.Get(); info && info->IsActiveSelf()) info->SetActive(false);
    PlaySound(UIFxType::BackButton);
}
