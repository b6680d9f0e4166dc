/*
 * Builds the wake in segments: an end quad at the board, a start quad at the far end and a chain
 * of middle quads between them. The end quad is placed first and, once long enough, slides along
 * with the board while the current quad stretches from its fixed start edge up to it. Quads taken
 * from the pool join the in-use list and, once laid down, a second list whose members widen and
 * fade until recycled. Reset has to run before the first update because it fills the pool.
 */
#include "game/Effects/BoardWakeManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/QVA/QVAMath.h"

namespace {
// Erasing keeps the order of what remains, which matters because both lists are read as oldest
// first.
void Remove(std::vector<eng::Ref<BoardWakeQuad>>& list, const BoardWakeQuad* quad) {
    std::erase_if(list, [quad](const eng::Ref<BoardWakeQuad>& q) { return q.Get() == quad; });
}
}  // namespace

void BoardWakeManager::CreatePool() {
    mQuadsPool.reserve(static_cast<size_t>(std::max(0, pPooledQuads)));
    mQuadsInUse.reserve(mQuadsPool.capacity());
    mQuadsLaidDown.reserve(mQuadsPool.capacity());
    for (int i = 0; i < pPooledQuads; ++i) {
        eng::GameObject* object = eng::Templates::Instantiate(pQuadPrefab, &GetTransform());
        BoardWakeQuad* quad = object ? object->GetComponent<BoardWakeQuad>() : nullptr;
        if (!quad) continue;  // the template's own log line says why
        eng::Transform& t = object->GetTransform();
        t.SetLocalScale(eng::Vector3::One());
        t.SetLocalPosition(eng::Vector3::Zero());
        t.SetLocalRotation(eng::Quaternion::Identity());
        // Initialise has to precede Hide: it finds the renderer, and without one Hide does
        // nothing.
        quad->Initialise();
        quad->Hide();
        mQuadsPool.emplace_back(quad);
    }
    mInitialised = true;
}

void BoardWakeManager::Reset() {
    if (!mInitialised) CreatePool();
    CleanUp();
}

// A laid-down quad is also in use, so walking the in-use list returns them all. The clock can
// restart at zero because a quad gets fresh times when it is next placed.
void BoardWakeManager::CleanUp() {
    mCurrentQuad.Reset();
    mStartQuad.Reset();
    mEndQuad.Reset();
    for (const eng::Ref<BoardWakeQuad>& q : mQuadsInUse) {
        if (BoardWakeQuad* quad = q.Get()) {
            quad->Hide();
            mQuadsPool.push_back(q);
        }
    }
    mQuadsInUse.clear();
    mQuadsLaidDown.clear();
    mCurrentTime = 0.0f;
}

bool BoardWakeManager::BoardProducesWake(eng::Vector3 boardVelocity, float boardLeanAngle, bool boardInAir) {
    if (boardInAir) return false;
    if (QVAMath::Approximately(boardVelocity.Magnitude(), 0.0f)) return false;
    return !(std::fabs(boardLeanAngle) > cMaxLeanDegrees);
}

// Takes from the front while recycled quads join at the back, so the longest-idle quad is reused
// first. References that no longer resolve are dropped on the way.
BoardWakeQuad* BoardWakeManager::GetPooledQuad() {
    BoardWakeQuad* quad = nullptr;
    while (!quad && !mQuadsPool.empty()) {
        quad = mQuadsPool.front().Get();
        mQuadsPool.erase(mQuadsPool.begin());
    }
    if (!quad) {
        eng::log::Error("effects", "Why getting from here?");
        return nullptr;
    }
    mQuadsInUse.emplace_back(quad);
    return quad;
}

void BoardWakeManager::RecycleQuad(BoardWakeQuad* quad) {
    if (!quad) return;
    quad->Hide();
    mQuadsPool.emplace_back(quad);
    Remove(mQuadsInUse, quad);
    Remove(mQuadsLaidDown, quad);
}

// The new quad starts at the end edge of the current one and takes over as the growing quad. If
// the pool is empty, the current quad stays and keeps stretching, and the next step tries again.
void BoardWakeManager::LayMiddleQuad() {
    BoardWakeQuad* q = GetPooledQuad();
    if (!q) return;  // an empty pool skips the placement
    q->SetPositionMiddleQuad(*mCurrentQuad, *mEndQuad, mCurrentTime);
    mCurrentQuad = q;
    mQuadsLaidDown.emplace_back(q);
    q->Show();
}

void BoardWakeManager::CloseSegment() {
    mCurrentQuad.Reset();
    mStartQuad.Reset();
    mEndQuad.Reset();
}

void BoardWakeManager::UpdateBoardWake(float timeDelta, eng::Vector3 boardPosition,
                                       eng::Vector3 boardVelocity, float boardLeanAngle, bool boardInAir,
                                       bool isSimulation) {
    const float t = mCurrentTime;
    if (BoardProducesWake(boardVelocity, boardLeanAngle, boardInAir)) {
        bool growing = true;
        if (!mCurrentQuad) {
            // A new segment: its end quad first, growing from where the wake begins.
            if (BoardWakeQuad* q = GetPooledQuad()) {
                q->SetPositionEndQuad(boardPosition, boardVelocity, t);
                mEndQuad = q;
                mCurrentQuad = q;
            }
            growing = false;
        } else if (mCurrentQuad.Get() != mEndQuad.Get()) {
            // The end quad has to move first, because the current quad then copies its start edge.
            // A refused turn leaves the end quad as it was, so it is laid down in its last
            // position and the next wake step opens a new segment.
            if (mEndQuad && mEndQuad->UpdateEndQuad(boardPosition, boardVelocity, t)) {
                mCurrentQuad->GrowCurrentQuad(*mEndQuad, t);
            } else {
                // Turned too far in one step: the segment ends here.
                if (mEndQuad) mQuadsLaidDown.push_back(mEndQuad);
                CloseSegment();
            }
        } else {
            mEndQuad->GrowEndQuad(boardPosition, boardVelocity, t);
        }
        if (growing && mCurrentQuad) {
            BoardWakeQuad& current = *mCurrentQuad;
            switch (current.QuadType()) {
                case BoardWakeQuadType::End:
                    // Past 0.5 m the end quad stops growing and begins to slide. The start quad is
                    // listed as laid down while it still grows, and both stay hidden until it too
                    // exceeds 0.5 m, so a segment appears at about one metre.
                    if (current.Length() > cFirstQuadsLength) {
                        if (BoardWakeQuad* q = GetPooledQuad()) {
                            q->SetPositionStartQuad(*mEndQuad, t);
                            mCurrentQuad = q;
                            mStartQuad = q;
                            mQuadsLaidDown.emplace_back(q);
                        }
                    }
                    break;
                case BoardWakeQuadType::Start:
                    if (current.Length() > cFirstQuadsLength) {
                        if (mEndQuad) mEndQuad->Show();
                        current.Show();
                        LayMiddleQuad();
                    }
                    break;
                case BoardWakeQuadType::Middle:
                    if (current.Length() > cMiddleQuadLength) LayMiddleQuad();
                    break;
            }
        }
    } else if (mCurrentQuad) {
        if (BoardWakeQuad* end = mEndQuad.Get()) {
            // A take-off: drop a short last quad and straighten the end quad before laying it down.
            if (boardInAir && mQuadsLaidDown.size() >= 2) {
                // Dropping the short quad leaves a gap before the end quad, which
                // EnsureCurrentQuadness closes by stretching the quad before it. With 2.1 m
                // followed by a dropped 0.6 m on a straight course, that quad becomes about 2.7 m
                // long.
                if (BoardWakeQuad* last = mQuadsLaidDown.back().Get();
                    last && last->Length() < cShortestLastQuad)
                    RecycleQuad(last);
                if (BoardWakeQuad* previous =
                        mQuadsLaidDown.empty() ? nullptr : mQuadsLaidDown.back().Get()) {
                    previous->EnsureCurrentQuadness(*end, t);
                    end->PrepareEndQuadForLaydown(boardPosition, *previous, t);
                }
            }
            // The end quad joins the list only when its segment closes, so it neither widens nor
            // fades while it follows the board, and it stands after the other quads of its
            // segment.
            mQuadsLaidDown.emplace_back(end);
        }
        CloseSegment();
    }

    if (!mQuadsLaidDown.empty()) {
        if (!isSimulation) {
            UpdateWakeSizeOverTime();
            UpdateWakeTransparencyOverTime();
        }
        // Keep one quad free: the oldest goes back, or the second when the oldest is the end quad.
        if (static_cast<int>(mQuadsInUse.size()) >= pPooledQuads && !mQuadsInUse.empty()) {
            // The end quad is the first one its segment takes from the pool, so it can be the
            // oldest in use while still following the board. Recycling it then would break the
            // live segment.
            BoardWakeQuad* oldest = mQuadsInUse.front().Get();
            if (oldest == mEndQuad.Get() && mQuadsInUse.size() > 1) oldest = mQuadsInUse[1].Get();
            RecycleQuad(oldest);
        }
    }
    if (!isSimulation)
        for (const eng::Ref<BoardWakeQuad>& q : mQuadsInUse)
            if (BoardWakeQuad* quad = q.Get()) quad->CommitVerticesToMesh();
    // The clock advances last, so the placing, widening and fading above all use the same time and
    // a quad placed in this step has age zero.
    mCurrentTime += timeDelta;
}

// Runs from oldest to newest so that each quad can copy the already widened end edge of its
// predecessor. A start quad gets none, which keeps it apart from the segment before it.
void BoardWakeManager::UpdateWakeSizeOverTime() {
    const BoardWakeQuad* previous = nullptr;
    for (const eng::Ref<BoardWakeQuad>& q : mQuadsLaidDown) {
        BoardWakeQuad* quad = q.Get();
        if (!quad) continue;
        quad->UpdateSizeOverTime(quad->QuadType() == BoardWakeQuadType::Start ? nullptr : previous,
                                 mCurrentTime);
        previous = quad;
    }
}

// Walks from newest to oldest until a quad is old enough to fade, then counts up from its level:
// if it needs level 3, the older quads of its segment get 4, 5 and so on, whatever their own age.
void BoardWakeManager::UpdateWakeTransparencyOverTime() {
    if (mQuadsLaidDown.empty() || !mQuadsLaidDown.front()) return;
    const int last = mQuadsLaidDown.front()->NumberOfFadeTextures() - 1;
    auto at = [this](int i) { return mQuadsLaidDown[static_cast<size_t>(i)].Get(); };
    int i = static_cast<int>(mQuadsLaidDown.size()) - 1;
    while (i >= 0) {
        BoardWakeQuad* quad = at(i);
        const int required = quad ? quad->TransparencyLevelRequired(mCurrentTime) : 0;
        if (required < 1) {
            --i;
            continue;
        }
        // A run: each older quad one level more faded than its newer neighbour.
        int level = required;
        quad->SetTransparencyLevel(level);
        int j = i;
        while (true) {
            if (level >= last) {
                // Fully faded: everything older goes back to the pool.
                while (j > 0) {
                    // Recycling removes the quad from the laid-down list, so index 0 is the next
                    // oldest each time and j counts how many are left to return.
                    RecycleQuad(at(0));
                    --j;
                }
                return;
            }
            if (j == 0) return;
            BoardWakeQuad* older = at(j - 1);
            if (!older || older->QuadType() == BoardWakeQuadType::End) {
                i = j - 1;  // the last quad of an older segment: look for a new run from there
                break;
            }
            --j;
            older->SetTransparencyLevel(++level);
        }
    }
}

// Catches up once on the fading, widening and mesh upload that UpdateBoardWake leaves out while
// isSimulation is set.
void BoardWakeManager::FinishSimulation() {
    UpdateWakeTransparencyOverTime();
    UpdateWakeSizeOverTime();
    for (const eng::Ref<BoardWakeQuad>& q : mQuadsInUse)
        if (BoardWakeQuad* quad = q.Get()) quad->CommitVerticesToMesh();
}
