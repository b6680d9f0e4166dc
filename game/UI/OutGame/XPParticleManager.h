#pragma once
// The XP awards' flight into the XP bar: each award bursts into one dot per 5 XP, fanned evenly around
// the award point, with a "+XP" label; each dot reaching the bar adds 5 to the displayed XP. Dots and
// labels come from pools made per showing of the bar, so an award allocates nothing. Awards raised
// while the loading screen still covers the menus wait and burst, in order, once it has gone. The
// manager steps the dots itself and its XPParticleDots draws them in one mesh.
#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"

namespace eng {
class RectTransform;
}
class Panel_Loading;
class XPBurstLabel;
class XPParticle;

struct BurstVars {
    int xpToAward = 0;
    eng::Vector3 burstPosition;  // world position on the canvas
};

class XPParticleManager : public eng::Component {
public:
    // --- Authored ---
    eng::Ref<Panel_Loading> pLoadingScreen;
    eng::Ref<eng::RectTransform> pXPParticleTarget;
    eng::Templates::Builder pXPParticlePrefab;    // one dot carrying an XPParticle and an Image
    eng::Templates::Builder pXPBurstLabelPrefab;  // one label carrying an XPBurstLabel
    int pParticlePoolSize = 100;
    int pBurstLabelPoolSize = 5;
    // Told at each arrival, so the bar adds the dot's XP to what it shows.
    std::function<void()> pOnDotArrived;

    void Initialise();
    // Recycles and destroys every dot and label and drops the waiting bursts; safe without an Initialise.
    void CleanUp();
    void RequestXPBurst(int xpToAward, eng::Vector3 canvasStartPos);
    void PerformXPBurst(int xpToAward, eng::Vector3 canvasStartPos);

    const std::vector<XPParticle*>& ParticlesInUse() const { return mParticlesInUse; }
    const std::vector<XPBurstLabel*>& BurstLabelsInUse() const { return mBurstLabelsInUse; }
    size_t PooledParticles() const { return mParticlesInPool.size(); }
    size_t QueuedBursts() const { return mQueuedBursts.size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void XPParticleHasExpired(XPParticle* particle);
    void XPBurstLabelHasExpired(XPBurstLabel* label);
    XPParticle* GetPooledParticle();
    XPBurstLabel* GetPooledBurstLabel();
    bool LoadingScreenShowing() const;
    // Labels shown together (at one height) stand side by side, centred where they started.
    void SpreadBurstLabels(const XPBurstLabel& added);

    // Raw pointers: every one is made and destroyed by this manager, in Initialise and CleanUp.
    std::vector<XPParticle*> mParticlesInPool;
    std::vector<XPParticle*> mParticlesInUse;
    std::vector<XPBurstLabel*> mBurstLabelsInPool;
    std::vector<XPBurstLabel*> mBurstLabelsInUse;
    std::vector<BurstVars> mQueuedBursts;
    std::vector<XPBurstLabel*> mBand;  // scratch of SpreadBurstLabels, as large as the label pool
};
