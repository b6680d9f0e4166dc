/*
 * Turns each XP award into a fan of dots and one amount label, both borrowed from pools and handed
 * back when they finish. An award arrives through a class-level event, then either waits in
 * mQueuedBursts or goes straight to PerformXPBurst, which moves items from the pool lists to the
 * in-use lists. OnFrame releases the waiting awards and advances the dots; a dot or label that
 * ends its run raises its own event, and the handler here resets it and puts it back in its pool.
 * Initialise has to run before awards can show anything, because until then the pools are empty
 * and each request for an item only logs an error.
 */
#include "game/UI/OutGame/XPParticleManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Shared/Constants.h"
#include "game/UI/OutGame/AchievementsNotification.h"
#include "game/UI/OutGame/Panel_KiteSchool.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/ScrollView_ChallengeModeContent.h"
#include "game/UI/OutGame/XPBurstLabel.h"
#include "game/UI/OutGame/XPParticle.h"

namespace {
// Room for every burst a return can queue: one per star of a challenge, lesson or achievement.
constexpr size_t cQueueCapacity = 16;

// Moves item to the back of the other list, and does nothing if it is not in the first, so an item
// cannot end up in both. Erasing keeps the order of the rest: since the getters take from the
// front of a pool, the item that has rested longest is used next.
template <typename T>
void MoveTo(std::vector<T*>& from, std::vector<T*>& to, T* item) {
    auto it = std::find(from.begin(), from.end(), item);
    if (it == from.end()) return;
    from.erase(it);
    to.push_back(item);
}

// An empty builder leaves the pool empty without a message. The first object that comes out
// without a T is logged and ends the filling, so the pool may hold fewer than count items, but no
// null ones.
template <typename T>
void MakePool(eng::GameObject& owner, const eng::Templates::Builder& builder, int count,
              std::vector<T*>& pool, const char* what) {
    if (!builder) return;
    for (int i = 0; i < count; ++i) {
        eng::GameObject* made = builder(owner.GetScene(), &owner.GetTransform());
        T* item = made ? made->GetComponent<T>() : nullptr;
        if (!item) {
            eng::log::Error("xp", what);
            return;
        }
        item->Reset();
        made->GetTransform().SetLocalScale(eng::Vector3::One());
        pool.push_back(item);
    }
}
}  // namespace

// The events are static and outlive this manager, so every Add here needs its RemoveAll in
// OnDisable; a new subscription must be added to both.
void XPParticleManager::OnEnable() {
    Panel_KiteSchool::KiteSchoolAwardXP.Add(this, &XPParticleManager::RequestXPBurst);
    ScrollView_ChallengeModeContent::ChallengeModeAwardXP.Add(this, &XPParticleManager::RequestXPBurst);
    AchievementsNotification::AchievementAwardXP.Add(this, &XPParticleManager::RequestXPBurst);
    XPParticle::XPParticleReachedTarget.Add(this, &XPParticleManager::XPParticleHasExpired);
    XPBurstLabel::XPBurstLabelDied.Add(this, &XPParticleManager::XPBurstLabelHasExpired);
}

void XPParticleManager::OnDisable() {
    Panel_KiteSchool::KiteSchoolAwardXP.RemoveAll(this);
    ScrollView_ChallengeModeContent::ChallengeModeAwardXP.RemoveAll(this);
    AchievementsNotification::AchievementAwardXP.RemoveAll(this);
    XPParticle::XPParticleReachedTarget.RemoveAll(this);
    XPBurstLabel::XPBurstLabelDied.RemoveAll(this);
}

// Starts with CleanUp, so a repeated call replaces the pools instead of adding to them. The max
// with 0 matters because a negative size cast to size_t would become a huge reservation and throw.
void XPParticleManager::Initialise() {
    CleanUp();
    mParticlesInPool.reserve(static_cast<size_t>(std::max(pParticlePoolSize, 0)));
    mParticlesInUse.reserve(static_cast<size_t>(std::max(pParticlePoolSize, 0)));
    mBurstLabelsInPool.reserve(static_cast<size_t>(std::max(pBurstLabelPoolSize, 0)));
    mBurstLabelsInUse.reserve(static_cast<size_t>(std::max(pBurstLabelPoolSize, 0)));
    mQueuedBursts.reserve(cQueueCapacity);
    // This capacity is also the limit on how many labels SpreadBurstLabels will arrange.
    mBand.reserve(static_cast<size_t>(std::max(pBurstLabelPoolSize, 0)));
    MakePool(GetGameObject(), pXPParticlePrefab, pParticlePoolSize, mParticlesInPool,
             "XP particle template makes no particle");
    MakePool(GetGameObject(), pXPBurstLabelPrefab, pBurstLabelPoolSize, mBurstLabelsInPool,
             "XP label template makes no label");
}

// Covers the in-use lists as well as the pools, so items still in flight go too. The lists are
// emptied afterwards because their pointers must not be used once the objects are destroyed.
void XPParticleManager::CleanUp() {
    eng::Scene& scene = GetGameObject().GetScene();
    for (std::vector<XPParticle*>* list : {&mParticlesInUse, &mParticlesInPool})
        for (XPParticle* p : *list) scene.Destroy(&p->GetGameObject());
    for (std::vector<XPBurstLabel*>* list : {&mBurstLabelsInUse, &mBurstLabelsInPool})
        for (XPBurstLabel* l : *list) scene.Destroy(&l->GetGameObject());
    mParticlesInUse.clear();
    mParticlesInPool.clear();
    mBurstLabelsInUse.clear();
    mBurstLabelsInPool.clear();
    mQueuedBursts.clear();
}

// With no loading screen assigned this is false, so awards burst at once.
bool XPParticleManager::LoadingScreenShowing() const {
    const Panel_Loading* loading = pLoadingScreen.Get();
    return loading && loading->isShowing();
}

void XPParticleManager::RequestXPBurst(int xpToAward, eng::Vector3 canvasStartPos) {
    if (LoadingScreenShowing())
        mQueuedBursts.push_back({xpToAward, canvasStartPos});
    else
        PerformXPBurst(xpToAward, canvasStartPos);
}

// With 5 XP per dot, an award of 15 gives n = 3 and a turn of 120 degrees between dots. Without a
// target the dots' goal is their own starting point.
void XPParticleManager::PerformXPBurst(int xpToAward, eng::Vector3 canvasStartPos) {
    const int n = xpToAward / Constants::XP_PER_DISPLAY_XP_PARTICLE;
    const eng::RectTransform* target = pXPParticleTarget.Get();
    const eng::Vector3 goal = target ? target->GetTransform().Position() : canvasStartPos;
    // Smaller awards get a label but no dots; with 5 XP per dot this also keeps n at 1 or more, so
    // the angle is not divided by zero.
    if (xpToAward > 4) {
        const eng::Quaternion turn =
            eng::Quaternion::AngleAxis(360.0f / static_cast<float>(n), eng::Vector3::Forward());
        eng::Vector3 direction = eng::Vector3::Up();
        for (int i = 0; i < n; ++i) {
            if (XPParticle* p = GetPooledParticle()) p->Initialise(canvasStartPos, direction, goal, i);
            // Turned even when the pool had no dot to give, so the remaining dots keep their
            // places in the fan.
            direction = turn * direction;
        }
    }
    if (XPBurstLabel* label = GetPooledBurstLabel()) {
        label->Initialise(n, canvasStartPos);
        // The new label is already in mBurstLabelsInUse and has its position and amount, all of
        // which the spreading reads.
        SpreadBurstLabels(*label);
    }
}

namespace {
constexpr float cBurstLabelGap = 8.0f;  // screen pixels between two amounts shown side by side

// The label's text on the screen: its middle and width, and its line's height.
struct Amount {
    float x, y, width, height;
};
Amount AmountOf(const XPBurstLabel& l) {
    const eng::Label* text = l.pXPAwarded.Get();
    const eng::RectTransform* rt = text ? eng::RectTransform::Of(text->GetGameObject()) : nullptr;
    const eng::Vector3 at = l.GetTransform().Position();
    if (!rt || rt->Width() <= 0.0f) return {at.x, at.y, 0.0f, 0.0f};
    const eng::Rect r = rt->ScreenRect();
    // Font advances are in canvas units, so they are scaled to pixels: a rect 200 units wide that
    // covers 300 pixels gives 1.5, and a 40-unit text becomes 60 pixels wide.
    const float pixels = r.width / rt->Width();
    // The amount is plain digits: summed advances, without laying the label out mid-frame.
    float width = 0.0f;
    for (char c : text->Text())
        width += text->GetFont()->Advance(text->Style(), static_cast<unsigned char>(c), text->FontSize());
    return {at.x, at.y, width * pixels, r.height};
}
}  // namespace

// Gathers the labels less than one line height above or below the new one, the new one included,
// and lays them out as a row if any two neighbours are too close. A new label without a measurable
// text has height 0, which matches nothing, so the band is empty and nothing moves.
void XPParticleManager::SpreadBurstLabels(const XPBurstLabel& added) {
    const Amount a = AmountOf(added);
    mBand.clear();
    for (XPBurstLabel* l : mBurstLabelsInUse)
        if (mBand.size() < mBand.capacity() && std::abs(AmountOf(*l).y - a.y) < a.height) mBand.push_back(l);
    // Sorted left to right so that only neighbours need comparing and the row keeps the labels'
    // present order.
    std::sort(mBand.begin(), mBand.end(),
              [](const XPBurstLabel* p, const XPBurstLabel* q) { return AmountOf(*p).x < AmountOf(*q).x; });
    bool touching = false;
    float width = 0.0f, middle = 0.0f;
    for (size_t i = 0; i < mBand.size(); ++i) {
        const Amount m = AmountOf(*mBand[i]);
        if (i > 0) {
            const Amount before = AmountOf(*mBand[i - 1]);
            touching |= m.x - before.x < 0.5f * (m.width + before.width) + cBurstLabelGap;
            width += cBurstLabelGap;
        }
        width += m.width;
        middle += m.x;
    }
    // Also covers an empty band, which would otherwise divide by zero below.
    if (!touching) return;
    middle /= static_cast<float>(mBand.size());
    // Amounts 40 and 60 wide, centred at 100 and 130, are 30 apart but need 58. The row is then
    // 108 wide around 115, so it starts at 61 and the centres become 81 and 139.
    float left = middle - 0.5f * width;
    // The row stays on the screen.
    if (const eng::UISystem* ui = eng::UISystem::ForScene(GetGameObject().GetScene()))
        left = std::clamp(left, cBurstLabelGap,
                          std::max(cBurstLabelGap, ui->ScreenSize().x - cBurstLabelGap - width));
    for (XPBurstLabel* l : mBand) {
        const Amount m = AmountOf(*l);
        eng::Transform& t = l->GetTransform();
        t.SetPosition({left + 0.5f * m.width, t.Position().y, t.Position().z});
        left += m.width + cBurstLabelGap;
    }
}

void XPParticleManager::OnFrame() {
    if (!mQueuedBursts.empty() && !LoadingScreenShowing()) {
        for (const BurstVars& b : mQueuedBursts) PerformXPBurst(b.xpToAward, b.burstPosition);
        mQueuedBursts.clear();
    }
    // An arrival takes its dot out of the list in place: the next one then stands at the same index.
    const float dt = eng::Time::DeltaTime();
    // With A, B, C in flight and A arriving, the list becomes B, C during Advance; i stays 0 and B
    // is stepped next. The size check comes first because the last dot's arrival leaves i past the
    // end.
    for (size_t i = 0; i < mParticlesInUse.size();) {
        XPParticle* p = mParticlesInUse[i];
        p->Advance(dt);
        if (i < mParticlesInUse.size() && mParticlesInUse[i] == p) ++i;
    }
}

XPParticle* XPParticleManager::GetPooledParticle() {
    if (mParticlesInPool.empty()) {
        eng::log::Error("xp", "Not enough particles for XP Burst");
        return nullptr;
    }
    XPParticle* p = mParticlesInPool.front();
    MoveTo(mParticlesInPool, mParticlesInUse, p);
    return p;
}

XPBurstLabel* XPParticleManager::GetPooledBurstLabel() {
    if (mBurstLabelsInPool.empty()) {
        eng::log::Error("xp", "Not enough labels for XP Burst");
        return nullptr;
    }
    XPBurstLabel* l = mBurstLabelsInPool.front();
    MoveTo(mBurstLabelsInPool, mBurstLabelsInUse, l);
    return l;
}

// The event is shared by all particles, so one that is not in flight here is ignored, which also
// stops a second report from counting twice. The callback runs last, when the dot is already back
// in the pool and the lists agree.
void XPParticleManager::XPParticleHasExpired(XPParticle* particle) {
    if (std::find(mParticlesInUse.begin(), mParticlesInUse.end(), particle) == mParticlesInUse.end()) return;
    particle->Reset();
    MoveTo(mParticlesInUse, mParticlesInPool, particle);
    if (pOnDotArrived) pOnDotArrived();
}

// As with the dots, a label not in use here is ignored, and the reset comes before the return to
// the pool.
void XPParticleManager::XPBurstLabelHasExpired(XPBurstLabel* label) {
    if (std::find(mBurstLabelsInUse.begin(), mBurstLabelsInUse.end(), label) == mBurstLabelsInUse.end())
        return;
    label->Reset();
    MoveTo(mBurstLabelsInUse, mBurstLabelsInPool, label);
}
