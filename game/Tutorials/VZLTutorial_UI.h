#pragma once
// A lesson's interface companion: the title panel, the demonstration finger, the clock face and the
// group of panels that vanish while the game is paused. Each lesson's own companion adds its panels.
// The board's gauge is not drawn under an instruction or message being read over it (upright they
// share the top left corner).
#include "engine/math/Geometry.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
class RectTransform;
class Transform;
}  // namespace eng
class ControlBarTouch;
class Panel_BoardOSD;
class QVACanvasGroup;
class WindowClockFace;

class VZLTutorial_UI : public eng::Component {
public:
    eng::Ref<WindowClockFace> pClockFace;  // may be absent
    eng::Ref<ControlBarTouch> pBarTouch;   // the demonstration finger
    eng::Ref<QVACanvasGroup> pTitleTextPanel;
    eng::Ref<eng::RectTransform> pRemovePanelsWhenPaused;  // its object holds every panel hidden by a pause
    eng::Ref<Panel_BoardOSD> pBoardReadOut;  // the session's, given by the lesson; may be absent
    // The counter of the player's turn where it hangs from the top of the screen, which the jump
    // read-out keeps clear of; may be absent.
    eng::Ref<QVACanvasGroup> pTally;

    // At once: shown or hidden whatever the panel's state; animated: only a change is started.
    static void ShowUIPanel(QVACanvasGroup* panel, bool show, bool immediately);
    static bool PanelIsShowing(const QVACanvasGroup* panel);
    void ShowTitleTextPanel(bool show, bool immediately) {
        ShowUIPanel(pTitleTextPanel.Get(), show, immediately);
    }
    // The tally shown or hidden as ShowUIPanel does, but a fade-in waits while the title is fading
    // out: upright the tally takes the title's place, and landscape the two meet at the top left.
    void ShowTally(bool show, bool immediately);

    void OnGamePaused() { SetPausedPanelsActive(false); }
    void OnGameResumed() { SetPausedPanelsActive(true); }

    void InitialiseBarTouch();
    void ShowBarTouch(bool show, bool immediately);
    bool BarTouchIsShowing() const;
    void ResetBarTouch(const eng::Transform& node);
    void UpdateBarTouchPosition(const eng::Transform& node);

    // Each does nothing without a clock face.
    void InitialiseClockFace(const eng::Transform* t9, const eng::Transform* t10, const eng::Transform* t11,
                             const eng::Transform* t12, const eng::Transform* t1, const eng::Transform* t2,
                             const eng::Transform* t3, eng::Vector3 shift = {});
    void ShowClockFace(bool show, bool immediately);
    // The screen (pixels) the digits were last placed on; zero before they are.
    int ClockFacePlacedWidth() const { return mClockPlacedWidth; }
    int ClockFacePlacedHeight() const { return mClockPlacedHeight; }
    // How many times the digits have been placed: a lesson's own placing is told from the last seen.
    int ClockFacePlacings() const { return mClockPlacings; }
    void SwitchDigitOnClockFace(int digit);
    void SwitchDigitOffClockFace(int digit);

protected:
    void OnLateFrame() override;
    void OnDisable() override;

private:
    int mClockPlacedWidth = 0;
    int mClockPlacedHeight = 0;
    int mClockPlacings = 0;
    bool mTallyWaitsForTitle = false;  // a fade-in of the tally asked for while the title fades out

    void SetPausedPanelsActive(bool active);
    // True while an instruction or message (the panels fitted to the screen's width) shows over
    // `screen`.
    bool ReadPanelOver(const eng::Rect& screen) const;
};
