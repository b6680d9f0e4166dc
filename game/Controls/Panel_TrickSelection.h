#pragma once
// The trick selector: a fan of a centre change-set button and four trick buttons. It turns the
// rider's offered kind of tricks into an availability state, labels the buttons from the current set
// and turns presses and releases into the trick events the session coordinator hears.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"
#include "game/Controls/ControlLayoutPosition.h"
#include "game/Controls/LayoutArea.h"
#include "game/Controls/TrickSelectorData.h"
#include "game/Types/GameEnums.h"
#include "game/Types/TrickSelectionType.h"

class ChangeSelector;
class TrickSelector;

namespace eng {
class CanvasScaler;
class RectTransform;
}  // namespace eng

enum class TrickSelectionButton : int32_t {
    None = -1,
    Centre = 0,
    BottomLeft = 1,
    MiddleLeft = 2,
    MiddleRight = 3,
    TopRight = 4
};

class Panel_TrickSelection : public eng::Component {
public:
    using TrickSelectorPressedEvent = eng::StaticEvent<>;
    using TrickSelectorReleasedEvent = eng::StaticEvent<AirTrickType>;
    using GrabButtonPressedEvent = eng::StaticEvent<BoardGrabType>;
    using GrabButtonReleasedEvent = eng::StaticEvent<>;

    static inline TrickSelectorPressedEvent RequestLoadForTrick;
    static inline TrickSelectorReleasedEvent RequestPopForTrick;
    static inline TrickSelectorPressedEvent JumpTrickCancelled;
    static inline GrabButtonPressedEvent GrabRequestedForJump;
    static inline GrabButtonReleasedEvent ReleaseGrabRequestedForJump;

    eng::Ref<eng::CanvasScaler> pCanvasScaler;
    std::vector<eng::Ref<TrickSelector>> pTrickSelectors;  // index order; 0 is pChangeSelector
    std::vector<TrickSelectorData> pHeelTrickSelectorData;
    std::vector<TrickSelectorData> pToeTrickSelectorData;
    std::vector<GrabSelectorData> pGrabSelectorData;
    eng::Ref<ChangeSelector> pChangeSelector;
    bool pAlwaysShowJump = true;  // button 1 is the straight jump in every heelside set
    eng::Vector2 pScreenEdgeOffset_BR_ACC;
    eng::Vector2 pScreenEdgeOffset_BR_BUT;

    virtual void Show() {}
    virtual void Hide() {}
    virtual void ShowImmediate() {}
    virtual void HideImmediate() {}
    virtual void ShowForControlLayout();
    virtual void HideForControlLayout();
    virtual void Initialise();
    virtual void Cleanup();
    virtual void SetGraphicForScreenSide() {}
    virtual void CheckForScreenSideChange() {}
    virtual void Reset();
    virtual void CancelCurrentButtonPress();
    virtual void ShowSelectors() {}
    virtual void ShowSelectorsImmediate() {}
    virtual void HideSelectors() {}
    virtual void HideSelectorsImmediate() {}
    virtual void UpdateSelectors() {}

    void ResetPanel() { Reset(); }
    void DisableTricks();
    void SetDemoMode(bool isInDemo) { mInTutorialDemonstration = isInDemo; }
    void SimulateButtonDown(TrickSelectionButton theButton, bool performButtonFunction);
    void SimulateButtonUp(TrickSelectionButton theButton, bool performButtonFunction);
    void OnTrickAvailabilityChange(TrickSelectionType type);
    void ResetSelectors(bool isGrab, bool isHeelSide, int setIndex);
    void CycleTrickSelectors();
    void TrickButtonPressed(int buttonIdx);
    void TrickButtonReleased();
    void TrickButtonExited();
    bool TrickButtonInputAllowed() const { return !mInTutorialDemonstration && mPanelEnabled; }
    void SelectorsAreShowing() { mSelectorAvailable = true; }
    void SelectorsAreHidden() { mSelectorAvailable = false; }

    TrickSelectionType CurrentTrickAvailability() const { return mCurrentTrickAvailability; }
    bool SelectorAvailable() const { return mSelectorAvailable; }
    bool PanelEnabled() const { return mPanelEnabled; }
    bool InTutorialDemonstration() const { return mInTutorialDemonstration; }
    int NumSets() const { return mNumSets; }
    int SetIndex() const { return mSetIndex; }
    int CurrentButtonIdx() const { return mCurrentButtonIdx; }
    // The list entry button `buttonIdx` (1-4) shows in the current set; -1 for the centre or past
    // the list's end.
    int EntryForButton(int buttonIdx) const;

    // Placement: stored per control scheme, defaulting to the bottom-right corner. A stored place
    // outside the layout area (another window's shape, a damaged store) is held inside it.
    void LoadUserDefinedProperties();
    void SetUserDefinedProperties();
    void SetDefaultPosition();
    // The default place the controls manager works out where the authored one does not fit the
    // canvas (an upright screen), canvas units; none for the authored one.
    void SetNarrowDefault(std::optional<eng::Vector2> at) { mNarrowDefault = at; }
    // The default place on a canvas that wide, at the panel's scale now.
    eng::Vector2 DefaultPositionFor(float canvasWidth);
    // Around a change of the canvas's width: where the panel stood, then its place on the new width,
    // held in the layout area and stored.
    PlaceNote NoteBeforeResize(float oldWidth);
    void AfterResize(const PlaceNote& note, float newWidth);
    // Off screen, the fan put at the stored place of the scheme in use as it stands, so a change of
    // width carries that place too; false when the scheme has none stored yet.
    bool PlaceAtStored();
    void FlipPosition();
    void ScalePanel(float scale);
    // Right when the panel's anchored x is right of the screen's middle, else Left.
    ControlLayoutPosition LayoutPosition();
    eng::RectTransform* rectTransform();

    // Hits of the interface at a screen point, in the reused list.
    const std::vector<eng::RaycastResult>& RaycastInterface(eng::Vector2 screenPoint);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    bool mSelectorAvailable = false;
    bool mPanelEnabled = true;
    bool mInTutorialDemonstration = false;
    int mCurrentButtonIdx = -1;
    bool mSelectorOnBeforeControlLayout = false;
    bool mSelectorsShowingBeforeControlLayout = false;

private:
    void SetPermissions();
    void SetButtonText();
    void RefreshJumpTrickLabels();
    void UpdateTrickSelectionOnChange(TrickSelectionType type);
    int SetCount(bool isGrab, bool isHeelSide) const;
    TrickSelector* Button(int idx) const;
    void OnForcePopOffKicker() { TrickButtonReleased(); }

    // The canvas's size, canvas units; zero without one.
    eng::Vector2 CanvasSize() const;
    // Keeps the panel inside the layout area; true when it had to move.
    bool HoldInArea();

    std::optional<eng::Vector2> mNarrowDefault;
    static constexpr int mNumSelectors = 5;
    int mNumSets = 0;
    int mSetIndex = 0;
    bool mShowingHeelTricks = true;
    bool mShowingGrabs = false;
    TrickSelectionType mCurrentTrickAvailability = TrickSelectionType::None;
    std::vector<std::string> mHeelTrickLabels;
    std::vector<std::string> mToeTrickLabels;
    std::vector<std::string> mGrabTrickLabels;
    VzLLanguage mInitialisedLanguage{};
    bool mCanStraightJumpsOnly = false;
    bool mCanCycleTricks = true;
    bool mCanJumpToeside = true;
    bool mCanGrab = false;
    std::vector<eng::RaycastResult> mUiTouches;
    eng::Ref<eng::RectTransform> mRectTransform;
};
