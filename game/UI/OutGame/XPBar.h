#pragma once
// The rank bar of the menus: the displayed XP as a fill against the 3100 cap, as "D / 3100" and as a
// rank name, with an info popup. The XP awards fly into it through its particle manager. The
// displayed XP is the bar's own: it starts from the stored XP and counts up by the arriving dots.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
class Image;
class Label;
}  // namespace eng
class XPParticleManager;

class XPBar : public eng::Component {
public:
    // --- Authored ---
    eng::Ref<eng::GameObject> pXPInfo;
    eng::Ref<eng::Image> pFillBar;
    eng::Ref<eng::Label> pRankScore;
    eng::Ref<eng::Label> pRankName;
    eng::Ref<XPParticleManager> pXpParticleManager;
    // Canvas units: the name's and the figure's sizes, shrunk only as far as a long rank name or a
    // far figure needs to stay on one line in its box.
    float pRankNameSize = 20.0f;
    float pRankScoreSize = 16.0f;

    // Pools the particles, shows the displayed XP and switches the bar on.
    void ShowPanel();
    // Switches the bar off and drops its particles.
    void HidePanel();
    void UpdateXP();

    // The XP the bar shows: frozen from a session's start to its end, counted up toward the
    // stored XP by the arriving dots afterwards.
    int ShownXP() const { return mShownXP; }
    // Back to the stored XP (start-up).
    void ShowStoredXP();
    // A session is being built: the stored XP, held until the session is torn down.
    void HoldForSession();
    void ReleaseAfterSession();
    // One dot has reached the bar: its share of the award, unless held (UpdateXP shows it).
    void AddArrivedDot();
    // The localised rank of `xp`, each bound strict: above 200, 1000, 1750 and 2500.
    static std::string RankString(int xp);
    void ShowXpInfoPanel();
    void HideXpInfoPanel();

protected:
    // The bar stays on show while the settings page changes the language.
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLanguageChanged();

    int mShownXP = 0;
    bool mHeld = false;  // arriving dots add nothing while set
};
