/*
 * Runs the trail from a fixed pool of lines. Reset builds the pool on its first call and must
 * precede the updates. Each update starts, grows or chains the current line, frees the oldest if
 * the pool is running out, advances the manager's own clock, then ages, places and lists the lines
 * in use. New lines join the back of mLinesInUse, so it runs from oldest to newest, an order that
 * expiry and chaining both depend on.
 */
#include "game/Effects/BoardWakeLinesManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/QVA/QVAMath.h"
#include "game/Terrain/TerrainManager.h"

namespace {
// Drawn in turn with red, so that the joints between neighbouring lines can be seen.
constexpr eng::Color cYellow{1.0f, 0.92f, 0.016f, 1.0f};
}  // namespace

void BoardWakeLinesManager::CreatePool() {
    // A negative size would become a huge unsigned number, so it is raised to 0 before the
    // conversion.
    const size_t size = static_cast<size_t>(std::max(0, pLinePoolSize));
    mLinesPool.reserve(size);
    mLinesInUse.reserve(size);
    mDevelopmentLines.reserve(size);
    for (int i = 0; i < pLinePoolSize; ++i) {
        eng::GameObject* object = eng::Templates::Instantiate(pBoardWakeLinePrefab, &GetTransform());
        BoardWakeLine* line = object ? object->GetComponent<BoardWakeLine>() : nullptr;
        // A template without a line is skipped, so the pool may hold fewer than pLinePoolSize.
        if (!line) continue;
        eng::Transform& t = object->GetTransform();
        t.SetLocalScale(eng::Vector3::One());
        t.SetLocalPosition(eng::Vector3::Zero());
        t.SetLocalRotation(eng::Quaternion::Identity());
        line->Initialise(pLineLifeSeconds, pMaxLineLength, pQuadsPerLine);
        mLinesPool.emplace_back(line);
    }
    mPaintLineRed = false;
    mInitialised = true;
}

void BoardWakeLinesManager::Reset() {
    if (!mInitialised) CreatePool();
    CleanUp();
}

// Returns the lines in use to the pool and sets the clock back to 0. The two belong together: a
// line kept across the restart would carry times from the old clock and appear to lie in the
// future.
void BoardWakeLinesManager::CleanUp() {
    mCurrentLine.Reset();
    for (const eng::Ref<BoardWakeLine>& l : mLinesInUse) {
        if (BoardWakeLine* line = l.Get()) {
            line->Reset();
            mLinesPool.push_back(l);
        }
    }
    mLinesInUse.clear();
    mDevelopmentLines.clear();
    mCurrentTime = 0.0f;
}

bool BoardWakeLinesManager::BoardProducesWake(eng::Vector3 boardVelocity, float /*boardLeanAngle*/,
                                              bool boardInAir) {
    // A board at rest is left out also because its velocity supplies the line's direction, which
    // zero could not.
    return !boardInAir && !QVAMath::Approximately(boardVelocity.Magnitude(), 0.0f);
}

BoardWakeLine* BoardWakeLinesManager::GetPooledLine() {
    BoardWakeLine* line = nullptr;
    while (!line && !mLinesPool.empty()) {
        // An entry whose line no longer exists comes back null; it is dropped and the next one
        // tried.
        line = mLinesPool.front().Get();
        mLinesPool.erase(mLinesPool.begin());
    }
    if (!line) {
        eng::log::Error("effects", "Why getting from here?");
        return nullptr;
    }
    mLinesInUse.emplace_back(line);
    return line;
}

// Takes a plain pointer because the entry it came from is erased on the way. Clearing mCurrentLine
// as well keeps the next update from growing a line that is back in the pool.
void BoardWakeLinesManager::RecycleLine(BoardWakeLine* line) {
    if (!line) return;
    line->Reset();
    mLinesPool.emplace_back(line);
    std::erase_if(mLinesInUse, [line](const eng::Ref<BoardWakeLine>& l) { return l.Get() == line; });
    if (mCurrentLine.Get() == line) mCurrentLine.Reset();
}

void BoardWakeLinesManager::StartLine(const BoardWakeLine* previous, eng::Vector3 boardPosition,
                                      eng::Vector3 boardVelocity, eng::Quaternion boardRotation, float t) {
    BoardWakeLine* line = GetPooledLine();
    mCurrentLine = line;  // an empty pool skips the placement and ends the chain
    if (!line) return;
    line->CreateLine(previous, boardPosition, boardVelocity, boardRotation, t);
    line->SetRed(mPaintLineRed);
    mPaintLineRed = !mPaintLineRed;
}

void BoardWakeLinesManager::UpdateBoardWakeLines(float timeDelta, eng::Vector3 boardPosition,
                                                 eng::Vector3 boardVelocity, float boardLeanAngle,
                                                 eng::Quaternion boardRotation, bool boardInAir,
                                                 bool /*isSimulation*/) {
    // Lines are started and grown at the time before this step, while expiry and fading below use
    // the time after it.
    const float t = mCurrentTime;
    if (!BoardProducesWake(boardVelocity, boardLeanAngle, boardInAir)) {
        mCurrentLine.Reset();
    } else if (BoardWakeLine* current = mCurrentLine.Get(); !current) {
        StartLine(nullptr, boardPosition, boardVelocity, boardRotation, t);
    } else if (!current->GrowLine(boardPosition, boardVelocity, boardRotation, t)) {
        // The turn was too sharp. The next update that makes a wake finds no current line and
        // starts a new chain there, with no previous line to join.
        mCurrentLine.Reset();
    } else if (current->Length() > pMaxLineLength) {
        // Another line is about to follow, so a lone line becomes Start and an End becomes Middle;
        // a chain of three reads Start, Middle, End.
        current->SetLineType(current->LineType() == BoardWakeLineType::StartEnd ? BoardWakeLineType::Start
                                                                                : BoardWakeLineType::Middle);
        StartLine(current, boardPosition, boardVelocity, boardRotation, t);
    }
    // Frees the oldest line as soon as the whole pool is in use, so one is ready for the next
    // StartLine: with a pool of 20, the 20th line in use sends the first one back.
    if (static_cast<int>(mLinesInUse.size()) > pLinePoolSize - 1 && !mLinesInUse.empty()) {
        RecycleLine(mLinesInUse.front().Get());
        eng::log::Info("effects", "Out of lines in pool");
    }
    mCurrentTime += timeDelta;
    if (!mLinesInUse.empty()) {
        UpdateLineLife();
        UpdateLinePositions();
        DrawLines();
    }
}

void BoardWakeLinesManager::UpdateLineLife() {
    // Goes from newest to oldest, since UpdateLife also lays patches on the lines that are still
    // alive. Lines share one lifetime and the older ones stopped growing earlier, so the first
    // expired line found settles the rest.
    for (int i = static_cast<int>(mLinesInUse.size()) - 1; i >= 0; --i) {
        BoardWakeLine* line = mLinesInUse[static_cast<size_t>(i)].Get();
        if (!line || !line->UpdateLife(mCurrentTime)) continue;
        // This line and every older one have run out.
        for (int k = 0; k <= i; ++k) RecycleLine(mLinesInUse.front().Get());
        return;
    }
}

void BoardWakeLinesManager::UpdateLinePositions() {
    const TerrainManager* terrain = pTerrainManager.Get();
    const BoardWakeLine* previous = nullptr;
    // Oldest first, so that the end a line copies from its predecessor has already been brought up
    // to date in this pass.
    for (const eng::Ref<BoardWakeLine>& l : mLinesInUse) {
        BoardWakeLine* line = l.Get();
        if (!line) continue;
        // The last line of an older chain does not join the next chain.
        line->UpdateLinePoints(
            previous && previous->LineType() != BoardWakeLineType::End ? previous : nullptr, mCurrentTime,
            terrain);
        previous = line;
    }
}

void BoardWakeLinesManager::DrawLines() {
    // Built afresh on each call, as recycled lines must drop out; clearing keeps the memory
    // reserved in CreatePool.
    mDevelopmentLines.clear();
    for (const eng::Ref<BoardWakeLine>& l : mLinesInUse)
        if (const BoardWakeLine* line = l.Get())
            mDevelopmentLines.push_back(
                {line->StartPoint(), line->EndPoint(), line->IsRed() ? eng::Color::Red() : cYellow});
}
