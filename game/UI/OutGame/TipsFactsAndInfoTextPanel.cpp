/*
 * Each showing, faded or immediate, draws a tip from the profile's list, filtered by mode, unlocks
 * and kite control, then puts its translated text in the body and its action in the key caption.
 */
#include "game/UI/OutGame/TipsFactsAndInfoTextPanel.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Label.h"
#include "game/Controls/KeyCaption.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/LoadScreenElement.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameParameters.h"

void TipsFactsAndInfoTextPanel::Show() {
    QVACanvasGroup::Show();
    ShowTip();
}

void TipsFactsAndInfoTextPanel::ShowImmediate() {
    QVACanvasGroup::ShowImmediate();
    ShowTip();
}

const LoadScreenElement* TipsFactsAndInfoTextPanel::GetTipFactOrInfo() {
    Pallix* profile = Pallix::instance();
    if (!profile) return nullptr;
    const std::vector<LoadScreenElement>& tips = profile->LoadScreenTipsFactsAndInfo();
    if (tips.empty()) {
        eng::log::Error("ui", "No tips, facts or info loaded");
        return nullptr;
    }
    const GameMode mode = profile->GameSettings()->GameMode();
    auto unlocked = [profile](UnlockType feature) { return profile->FeatureUnlocked(feature); };
    const CustomUserSetting_Options kite = profile->ControlSettings().kiteControlSetting();
    std::vector<const LoadScreenElement*> candidates;
    for (const LoadScreenElement& tip : tips)
        if (tip.AppliesTo(mode, unlocked) && key_caption::SuitsKiteControl(tip.TermKey(), kite))
            candidates.push_back(&tip);
    if (candidates.empty()) {
        eng::log::Error("ui", "No applicable tips, facts or info!");
        return &tips.front();
    }
    // The index relies on Range leaving out its upper bound: three candidates give 0, 1 or 2. The
    // pointer returned leads into the profile's own list, not the temporary one.
    return candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
}

void TipsFactsAndInfoTextPanel::ShowTip() {
    // Without a body no tip is drawn and the key caption is left as it was. With a body but no
    // tip, the old text stays while the action falls back to None.
    if (!pBody) return;
    const LoadScreenElement* tip = GetTipFactOrInfo();
    if (tip) pBody->SetText(eng::Localization::Translate(tip->TermKey()));
    if (KeyCaption* keys = pKeys.Get()) {
        keys->pAction = tip ? key_caption::ActionForTerm(tip->TermKey()) : KeyAction::None;
        keys->Refresh();
    }
}
