/*
 * Runs the fan of trick buttons and stores its place for each control scheme. Rider events say
 * whether heel tricks, toe tricks, grabs or nothing can be chosen; UpdateTrickSelectionOnChange
 * checks the move and ResetSelectors fills the buttons. Button 0 cycles through sets, and the
 * others map through EntryForButton to one list index used for both label and action. Presses,
 * releases and exits become load, pop, cancel and grab requests. mSetIndex, mShowingHeelTricks and
 * mShowingGrabs say what the buttons now stand for, so they must change together.
 */
#include "game/Controls/Panel_TrickSelection.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/ChangeSelector.h"
#include "game/Controls/TrickSelector.h"
#include "game/Controls/TrickSelectorLists.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/Types/RiderEvents.h"

namespace {
constexpr int cTricksPerSet = 4;  // the trick buttons 1-4

// The stored control settings when a kite control is chosen: the fan's place is kept per scheme.
// Without one, null and `missingText` logged.
ControlParameters* SchemeControls(const char* missingText) {
    Pallix* profile = Pallix::instance();
    const CustomUserSetting_Options kite =
        profile ? profile->ControlSettings().kiteControlSetting() : CustomUserSetting_Options::Invalid;
    if (kite != CustomUserSetting_Options::KiteControl_ThumbBar &&
        kite != CustomUserSetting_Options::KiteControl_Accelerometer) {
        eng::log::Error("controls", missingText);
        return nullptr;
    }
    // The profile cannot be null here: a missing one was given the Invalid option, which the test
    // above refuses.
    return &profile->ControlSettings();
}

// The scheme's slot for the fan's place: whether it is set, and the place stored in it.
struct StoredPlace {
    bool defined;
    eng::Vector3 position;
};
// There are three slots: tilt kite with whichever board control, thumb bar with tilt board, and
// thumb bar with slider or buttons. SetUserDefinedProperties has to split the schemes the same
// way, or a place would be written to one slot and read from another.
StoredPlace StoredFor(const ControlParameters& controls) {
    const bool byBar = controls.kiteControlSetting() == CustomUserSetting_Options::KiteControl_ThumbBar;
    const bool tiltBoard =
        byBar && controls.boardControlSetting() == CustomUserSetting_Options::BoardControl_Accelerometer;
    if (!byBar) return {controls.userDefinedPosition_TS_KA_BB(), controls.position_TS_KA_BB()};
    if (tiltBoard) return {controls.userDefinedPosition_TS_KB_BA(), controls.position_TS_KB_BA()};
    return {controls.userDefinedPosition_TS_KB_BB(), controls.position_TS_KB_BB()};
}

std::string_view StateName(TrickSelectionType t) {
    switch (t) {
        case TrickSelectionType::Heel:
            return "Heel";
        case TrickSelectionType::Toe:
            return "Toe";
        case TrickSelectionType::Grab:
            return "Grab";
        case TrickSelectionType::None:
            break;
    }
    return "None";
}

std::string Label(std::string_view term) {
    // An empty term gives an empty label without being looked up for translation.
    return term.empty() ? std::string() : eng::Localization::Translate(term);
}
}  // namespace

void Panel_TrickSelection::OnCreate() {
    // Room for 16 hits is set aside once; clearing the list keeps that room, so usual raycasts
    // need no new allocation.
    mUiTouches.reserve(16);
}

// The handlers are held from OnEnable to OnDisable, so availability changes raised while the panel
// is disabled do not reach it.
void Panel_TrickSelection::OnEnable() {
    RiderEvents::TricksAvailableChanged.Add(this, &Panel_TrickSelection::OnTrickAvailabilityChange);
    RiderEvents::ForcePopOffKicker.Add(this, &Panel_TrickSelection::OnForcePopOffKicker);
}

void Panel_TrickSelection::OnDisable() {
    RiderEvents::TricksAvailableChanged.Remove(this, &Panel_TrickSelection::OnTrickAvailabilityChange);
    RiderEvents::ForcePopOffKicker.Remove(this, &Panel_TrickSelection::OnForcePopOffKicker);
}

void Panel_TrickSelection::OnFrame() {
    UpdateSelectors();
}

// Null for an index out of range, including the -1 that means no button is held, and for a slot
// with no button assigned.
TrickSelector* Panel_TrickSelection::Button(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(pTrickSelectors.size())) return nullptr;
    return pTrickSelectors[static_cast<size_t>(idx)].Get();
}

void Panel_TrickSelection::ShowForControlLayout() {
    // The labels are translated when they are built, so a change of language since then calls for
    // building them again.
    if (LanguageManager::CurrentLanguage() != mInitialisedLanguage) SetButtonText();
    // This flag and the one below record what the editor had to turn on, so that
    // HideForControlLayout turns off just that and a fan in use stays up.
    mSelectorOnBeforeControlLayout = GetGameObject().IsActiveSelf();
    if (!mSelectorOnBeforeControlLayout) {
        // The place is loaded only for a fan that was off; one already on keeps the position it
        // stands in.
        LoadUserDefinedProperties();
        Show();
    }
    mSelectorsShowingBeforeControlLayout = mSelectorAvailable;
    if (!mSelectorsShowingBeforeControlLayout) ShowSelectorsImmediate();
}

void Panel_TrickSelection::HideForControlLayout() {
    // The place reached in the editor is stored first, whether or not the fan is then hidden.
    SetUserDefinedProperties();
    if (!mSelectorOnBeforeControlLayout) Hide();
    if (!mSelectorsShowingBeforeControlLayout) HideSelectorsImmediate();
}

eng::RectTransform* Panel_TrickSelection::rectTransform() {
    if (!mRectTransform) mRectTransform = eng::RectTransform::Of(GetGameObject());
    return mRectTransform.Get();
}

// Moves the fan to the stored place and nothing more: unlike LoadUserDefinedProperties it makes no
// default, does not hold the place in the layout area and logs nothing when there is no scheme.
bool Panel_TrickSelection::PlaceAtStored() {
    Pallix* profile = Pallix::instance();
    eng::RectTransform* rt = rectTransform();
    if (!profile || !rt) return false;
    const ControlParameters& controls = profile->ControlSettings();
    const CustomUserSetting_Options kite = controls.kiteControlSetting();
    if (kite != CustomUserSetting_Options::KiteControl_ThumbBar &&
        kite != CustomUserSetting_Options::KiteControl_Accelerometer)
        return false;
    const StoredPlace stored = StoredFor(controls);
    if (!stored.defined) return false;
    rt->SetAnchoredPosition({stored.position.x, stored.position.y});
    return true;
}

void Panel_TrickSelection::LoadUserDefinedProperties() {
    ControlParameters* scheme =
        SchemeControls("Loading user defined position for trick selector and no kite control set");
    if (!scheme) {
        SetGraphicForScreenSide();
        return;
    }
    // A scheme laid out for the first time keeps the default it gets now.
    if (!StoredFor(*scheme).defined) {
        SetDefaultPosition();
        SetUserDefinedProperties();
    }
    // Read again after the block above, which may just have filled the slot, so a new default and
    // an old place take the same path.
    const eng::Vector3 stored = StoredFor(*scheme).position;
    if (eng::RectTransform* rt = rectTransform()) rt->SetAnchoredPosition({stored.x, stored.y});
    // Holding moves the panel alone; the stored value stays as it was until
    // SetUserDefinedProperties next runs.
    if (HoldInArea())
        eng::log::Error("controls", "Stored trick selector position outside the layout area - held to it");
    SetGraphicForScreenSide();
}

eng::Vector2 Panel_TrickSelection::CanvasSize() const {
    const eng::RectTransform* canvas =
        pCanvasScaler ? eng::RectTransform::Of(pCanvasScaler->GetGameObject()) : nullptr;
    return canvas ? canvas->Size() : eng::Vector2{};
}

bool Panel_TrickSelection::HoldInArea() {
    eng::RectTransform* rt = rectTransform();
    const LayoutArea area = LayoutArea::Of(CanvasSize());
    return rt && area.Valid() && area.Hold(*rt);
}

// The default is worked out for the old width, so the note can relate the fan's place to it. Take
// the note before the panel's scale changes, since the default depends on the scale too.
PlaceNote Panel_TrickSelection::NoteBeforeResize(float oldWidth) {
    eng::RectTransform* rt = rectTransform();
    return rt ? PlaceNote::Of(*rt, DefaultPositionFor(oldWidth), oldWidth) : PlaceNote{};
}

void Panel_TrickSelection::AfterResize(const PlaceNote& note, float newWidth) {
    eng::RectTransform* rt = rectTransform();
    if (!rt) return;
    note.Place(*rt, DefaultPositionFor(newWidth), newWidth);
    // The new place is held in the area before it is stored, so what is saved is the position
    // shown. The graphic follows because the fan may have changed sides.
    HoldInArea();
    SetGraphicForScreenSide();
    if (Pallix* profile = Pallix::instance()) {
        const CustomUserSetting_Options kite = profile->ControlSettings().kiteControlSetting();
        // Tested here because SetUserDefinedProperties logs an error without a kite control, and a
        // resize can come before one is chosen.
        if (kite == CustomUserSetting_Options::KiteControl_ThumbBar ||
            kite == CustomUserSetting_Options::KiteControl_Accelerometer)
            SetUserDefinedProperties();
    }
}

void Panel_TrickSelection::SetUserDefinedProperties() {
    ControlParameters* stored =
        SchemeControls("Setting user defined position for trick selector and no kite control set");
    if (!stored) return;
    eng::RectTransform* rt = rectTransform();
    if (!rt) return;
    ControlParameters& controls = *stored;
    // Only x and y are ever applied when the place is read back, so z is stored as 0.
    const eng::Vector3 position{rt->AnchoredPosition().x, rt->AnchoredPosition().y, 0.0f};
    if (controls.kiteControlSetting() == CustomUserSetting_Options::KiteControl_Accelerometer)
        controls.SetPosition_TS_KA_BB(position);
    else if (controls.boardControlSetting() == CustomUserSetting_Options::BoardControl_Accelerometer)
        controls.SetPosition_TS_KB_BA(position);
    else
        controls.SetPosition_TS_KB_BB(position);
}

eng::Vector2 Panel_TrickSelection::DefaultPositionFor(float canvasWidth) {
    if (mNarrowDefault) return *mNarrowDefault;
    const eng::RectTransform* rt = rectTransform();
    Pallix* profile = Pallix::instance();
    const bool tiltBoard = profile && profile->ControlSettings().boardControlSetting() ==
                                          CustomUserSetting_Options::BoardControl_Accelerometer;
    const eng::Vector2 offset = tiltBoard ? pScreenEdgeOffset_BR_ACC : pScreenEdgeOffset_BR_BUT;
    // The offset's x scales with the panel, its y does not.
    return {canvasWidth * 0.5f - offset.x * (rt ? rt->LocalScale().x : 1.0f), offset.y};
}

// The panel's scale enters into the place, so ScalePanel has to come before this for the default
// to fit.
void Panel_TrickSelection::SetDefaultPosition() {
    eng::RectTransform* rt = rectTransform();
    if (!rt) return;
    rt->SetAnchoredPosition(DefaultPositionFor(CanvasSize().x));
    SetGraphicForScreenSide();
}

void Panel_TrickSelection::FlipPosition() {
    if (eng::RectTransform* rt = rectTransform()) {
        const eng::Vector2 p = rt->AnchoredPosition();
        // With x measured from the centre, changing its sign mirrors the fan: 320 becomes -320 at
        // the same height.
        rt->SetAnchoredPosition({-p.x, p.y});
    }
    SetGraphicForScreenSide();
}

void Panel_TrickSelection::ScalePanel(float scale) {
    if (eng::RectTransform* rt = rectTransform()) rt->SetLocalScale({scale, scale, scale});
}

ControlLayoutPosition Panel_TrickSelection::LayoutPosition() {
    eng::RectTransform* rt = rectTransform();
    // A fan exactly at the centre, or one with no rectangle, counts as left.
    return rt && rt->AnchoredPosition().x > 0.0f ? ControlLayoutPosition::Right : ControlLayoutPosition::Left;
}

// Starts from the ordinary permissions, with grabs off until a session allows them. The first
// jumps tutorial then narrows them to straight jumps from the heel side, with no cycling and no
// grabs.
void Panel_TrickSelection::SetPermissions() {
    mCanStraightJumpsOnly = false;
    mCanCycleTricks = true;
    mCanJumpToeside = true;
    mCanGrab = false;
    Pallix* profile = Pallix::instance();
    if (profile) {
        const std::shared_ptr<GameParameters> session = profile->GameSettings();
        mCanGrab = session && session->CanGrab();
        if (session && session->GameMode() == GameMode::Tutorial &&
            session->Tutorial() == TutorialType::FirstJumps) {
            mCanStraightJumpsOnly = true;
            mCanCycleTricks = false;
            mCanJumpToeside = false;
            mCanGrab = false;
        }
    }
    mInTutorialDemonstration = false;
}

// Permissions and labels come before Reset, which fills the buttons from those labels and disables
// them by those permissions.
void Panel_TrickSelection::Initialise() {
    SetPermissions();
    SetButtonText();
    LoadUserDefinedProperties();
    Reset();
}

void Panel_TrickSelection::Cleanup() {
    Reset();
    HideSelectorsImmediate();
}

void Panel_TrickSelection::Reset() {
    // Through the machine, so a held button is cancelled and the buttons go.
    OnTrickAvailabilityChange(TrickSelectionType::None);
    mSelectorAvailable = false;
    mPanelEnabled = true;
    // Leaves the fan on the first heel set, ready for the next availability change.
    ResetSelectors(false, true, 0);
}

void Panel_TrickSelection::DisableTricks() {
    // None has to go through while the panel is still enabled: once mPanelEnabled is false the
    // change would be refused, leaving a held button uncancelled. Reset enables the panel again.
    OnTrickAvailabilityChange(TrickSelectionType::None);
    mPanelEnabled = false;
}

// Each label list runs parallel to its data list, so one entry index serves both. A label must be
// added for every entry, even an empty one, or the later ones would shift.
void Panel_TrickSelection::SetButtonText() {
    mHeelTrickLabels.clear();
    mToeTrickLabels.clear();
    mGrabTrickLabels.clear();
    for (const TrickSelectorData& d : pHeelTrickSelectorData)
        mHeelTrickLabels.push_back(Label(TrickSelectorTerm(d.airTrickType)));
    for (const TrickSelectorData& d : pToeTrickSelectorData)
        mToeTrickLabels.push_back(Label(TrickSelectorTerm(d.airTrickType)));
    for (const GrabSelectorData& d : pGrabSelectorData)
        mGrabTrickLabels.push_back(Label(GrabSelectorTerm(d.grabType)));
    RefreshJumpTrickLabels();
    mInitialisedLanguage = LanguageManager::CurrentLanguage();
}

// Counts full sets only: 8 toe entries make 2. When the jump is always shown, button 1 is taken by
// heel entry 0 and the rest share the others, so with mNumSelectors at 5, 10 heel entries make (10
// - 1) / 3 = 3 sets.
int Panel_TrickSelection::SetCount(bool isGrab, bool isHeelSide) const {
    if (isGrab) return static_cast<int>(pGrabSelectorData.size()) / cTricksPerSet;
    if (!isHeelSide) return static_cast<int>(pToeTrickSelectorData.size()) / cTricksPerSet;
    const int heel = static_cast<int>(pHeelTrickSelectorData.size());
    return pAlwaysShowJump ? (heel > 0 ? (heel - 1) / (mNumSelectors - 2) : 0) : heel / cTricksPerSet;
}

// Gives the list index behind a button, or -1 for the centre button, a bad index or a place past
// the list's end. With mNumSelectors at 5, button 2 of set 1 is 1 + 1 * 4 = 5. On the heel side
// with a fixed jump it is 1 + 1 * 3 = 4, following button 4 of set 0 at entry 3, while button 1
// stays at 0.
int Panel_TrickSelection::EntryForButton(int buttonIdx) const {
    if (buttonIdx < 1 || buttonIdx >= mNumSelectors || mSetIndex < 0) return -1;
    const bool heel = !mShowingGrabs && mShowingHeelTricks;
    int entry = buttonIdx - 1 + mSetIndex * (mNumSelectors - 1);
    if (heel && pAlwaysShowJump) entry = buttonIdx == 1 ? 0 : buttonIdx - 1 + mSetIndex * (mNumSelectors - 2);
    const size_t size = mShowingGrabs ? pGrabSelectorData.size()
                        : heel        ? pHeelTrickSelectorData.size()
                                      : pToeTrickSelectorData.size();
    return static_cast<size_t>(entry) < size ? entry : -1;
}

void Panel_TrickSelection::RefreshJumpTrickLabels() {
    const bool heel = mShowingHeelTricks;
    const std::vector<std::string>& labels = heel ? mHeelTrickLabels : mToeTrickLabels;
    for (int i = 1; i < mNumSelectors; ++i) {
        TrickSelector* button = Button(i);
        if (!button) continue;
        const int entry = EntryForButton(i);
        if (entry >= 0 && static_cast<size_t>(entry) < labels.size())
            button->SetLabel(labels[static_cast<size_t>(entry)]);
        // When only straight jumps are allowed, the heel buttons are disabled except button 1, and
        // that one is spared only when it is the fixed jump.
        if (heel && (!pAlwaysShowJump || i >= 2)) button->SetDisabled(mCanStraightJumpsOnly);
    }
}

void Panel_TrickSelection::ResetSelectors(bool isGrab, bool isHeelSide, int setIndex) {
    // These three are set before any label is written, because EntryForButton and
    // RefreshJumpTrickLabels read them rather than the arguments.
    mSetIndex = setIndex;
    mShowingHeelTricks = isHeelSide;
    mShowingGrabs = isGrab;
    // Buttons are reset before they are filled, so the disabling done by RefreshJumpTrickLabels
    // comes last and holds.
    for (const eng::Ref<TrickSelector>& button : pTrickSelectors)
        if (button) button->Reset();
    mNumSets = SetCount(isGrab, isHeelSide);
    const bool inRange = setIndex >= 0 && setIndex < mNumSets;
    if (isGrab) {
        if (mNumSets == 0) {
            eng::log::Error("controls", "No grab selectors assigned");
        } else if (!inRange) {
            eng::log::Error("controls", "Invalid grab set requested");
        } else {
            for (int i = 1; i < mNumSelectors; ++i) {
                const int entry = EntryForButton(i);
                if (TrickSelector* button = Button(i); button && entry >= 0)
                    button->SetLabel(mGrabTrickLabels[static_cast<size_t>(entry)]);
            }
        }
    } else if (mNumSets == 0) {
        eng::log::Error("controls", "No trick selectors assigned");
    } else if (!inRange) {
        eng::log::Error("controls", "Invalid trick set requested");
    } else {
        RefreshJumpTrickLabels();
    }
    // Cycling needs somewhere to go: the change button is disabled with a single set, and also
    // when the permissions forbid cycling.
    if (pChangeSelector) pChangeSelector->SetDisabled(!(mNumSets > 1 && mCanCycleTricks));
}

void Panel_TrickSelection::CycleTrickSelectors() {
    // Wraps to the first set after the last: with 3 sets the index goes 0, 1, 2, 0.
    const int next = mSetIndex + 1 < mNumSets ? mSetIndex + 1 : 0;
    ResetSelectors(mShowingGrabs, mShowingHeelTricks, next);
}

void Panel_TrickSelection::OnTrickAvailabilityChange(TrickSelectionType type) {
    const int value = static_cast<int>(type);
    // The number is checked before use because an enum value can lie outside its named ones. A
    // disabled panel ignores every change, None included.
    if (value < 0 || value > 3 || !mPanelEnabled) return;
    // A kind the rider may not use becomes None rather than being dropped, so the buttons of the
    // previous kind do not stay up.
    if (type == TrickSelectionType::Toe && !mCanJumpToeside) type = TrickSelectionType::None;
    if (type == TrickSelectionType::Grab && !mCanGrab) type = TrickSelectionType::None;
    UpdateTrickSelectionOnChange(type);
}

// Heel and Toe are entered from None or Grab, Grab from Heel or Toe, and None from anywhere. None,
// Heel, Grab, Toe, None is accepted throughout; Heel straight to Toe is logged and the fan stays
// on Heel.
void Panel_TrickSelection::UpdateTrickSelectionOnChange(TrickSelectionType type) {
    using T = TrickSelectionType;
    const T from = mCurrentTrickAvailability;
    switch (type) {
        case T::None:
            // The held button is cancelled while mShowingGrabs still tells what it stood for,
            // since that picks which event is raised.
            CancelCurrentButtonPress();
            HideSelectors();
            mCurrentTrickAvailability = T::None;
            return;
        case T::Heel:
        case T::Toe: {
            // A repeat of the current kind is ignored, so the set the player has cycled to is not
            // put back to the first.
            if (from == type) return;
            if (from != T::None && from != T::Grab) {
                eng::log::Error(
                    "controls",
                    std::string(type == T::Heel
                                    ? "Cannot go to Heel from anywhere other than None or Grab: "
                                    : "Cannot go to Toe from anywhere other than None or Grab: ") +
                        std::string(StateName(from)));
                return;
            }
            ResetSelectors(false, type == T::Heel, 0);
            // Coming from Grab the buttons are already up, so only their contents change.
            if (from == T::None) ShowSelectors();
            mCurrentTrickAvailability = type;
            return;
        }
        case T::Grab:
            if (from == T::Grab) return;
            if (from == T::None) {
                eng::log::Error("controls",
                                std::string("Cannot go to Grab from anywhere other than Heel or Toe: ") +
                                    std::string(StateName(from)));
                return;
            }
            ResetSelectors(true, false, 0);
            mCurrentTrickAvailability = T::Grab;
            return;
    }
}

void Panel_TrickSelection::TrickButtonPressed(int buttonIdx) {
    // Recorded before the checks, so the release or exit that follows finds the same button even
    // when the press was refused; those run the checks again.
    mCurrentButtonIdx = buttonIdx;
    TrickSelector* button = Button(buttonIdx);
    if (buttonIdx < 0 || !mSelectorAvailable || !button || button->isDisabled()) return;
    const int entry = EntryForButton(buttonIdx);
    if (buttonIdx > 0 && entry < 0) {
        eng::log::Error("controls", "Trick button pressed past the end of its list");
        return;
    }
    button->OnPress(false);
    // The centre button shows its press here but cycles the sets only on release.
    if (buttonIdx == 0) return;
    // A grab is asked for at once and held until release. A trick only loads on the press; the
    // release chooses it and pops.
    if (mShowingGrabs) {
        GrabRequestedForJump.Raise(pGrabSelectorData[static_cast<size_t>(entry)].grabType);
    } else {
        RequestLoadForTrick.Raise();
    }
}

void Panel_TrickSelection::TrickButtonReleased() {
    if (mCurrentButtonIdx == -1) return;
    TrickSelector* button = Button(mCurrentButtonIdx);
    // The button is let go before the checks, so it does not stay pressed when the fan has become
    // unavailable meanwhile.
    if (button) button->OnRelease(false);
    if (!mSelectorAvailable || !button || button->isDisabled()) return;
    if (mCurrentButtonIdx == 0) {
        CycleTrickSelectors();
        return;
    }
    const int entry = EntryForButton(mCurrentButtonIdx);
    if (entry < 0) return;  // refused on the press already
    if (mShowingGrabs) {
        ReleaseGrabRequestedForJump.Raise();
    } else if (mShowingHeelTricks && pAlwaysShowJump && mCurrentButtonIdx == 1) {
        // The fixed first button always asks for a plain jump, without reading the first entry of
        // the heel list.
        RequestPopForTrick.Raise(AirTrickType::JUMP);
    } else {
        const auto& list = mShowingHeelTricks ? pHeelTrickSelectorData : pToeTrickSelectorData;
        // The same entry index gave the button its label, so the trick popped is the one it
        // showed.
        RequestPopForTrick.Raise(list[static_cast<size_t>(entry)].airTrickType);
    }
}

// Sliding off a trick button drops the loaded jump instead of popping it. Sliding off a grab or
// the centre button counts as a release: the grab ends or the sets cycle.
void Panel_TrickSelection::TrickButtonExited() {
    if (mCurrentButtonIdx == -1) return;
    if (mCurrentButtonIdx > 0 && !mShowingGrabs) {
        TrickSelector* button = Button(mCurrentButtonIdx);
        if (button) button->OnRelease(false);
        if (!mSelectorAvailable || !button || button->isDisabled()) return;
        CancelCurrentButtonPress();
        return;
    }
    TrickButtonReleased();
}

// Ends a press without carrying out its trick: a grab is released and a loading jump is cancelled.
// Setting the index to -1 makes a second call, or a late release, do nothing.
void Panel_TrickSelection::CancelCurrentButtonPress() {
    if (mCurrentButtonIdx != -1) {
        if (TrickSelector* button = Button(mCurrentButtonIdx)) button->OnRelease(false);
        if (mShowingGrabs) {
            ReleaseGrabRequestedForJump.Raise();
        } else {
            JumpTrickCancelled.Raise();
        }
    }
    mCurrentButtonIdx = -1;
}

void Panel_TrickSelection::SimulateButtonDown(TrickSelectionButton theButton,
                                              bool /*performButtonFunction*/) {
    // Shows the press without raising a request or recording a held button, so a simulated press
    // loads no trick. The true sets it apart from a real touch, which passes false.
    if (TrickSelector* button = Button(static_cast<int>(theButton))) button->OnPress(true);
}

void Panel_TrickSelection::SimulateButtonUp(TrickSelectionButton theButton, bool performButtonFunction) {
    if (TrickSelector* button = Button(static_cast<int>(theButton))) button->OnRelease(true);
    // The flag matters for the centre button alone, where it cycles the sets; letting go of a
    // trick button here pops nothing.
    if (theButton == TrickSelectionButton::Centre && performButtonFunction) CycleTrickSelectors();
}

// The result refers to the panel's own list, which the next call clears, so use or copy it before
// then. It is empty when the scene has no interface system.
const std::vector<eng::RaycastResult>& Panel_TrickSelection::RaycastInterface(eng::Vector2 screenPoint) {
    mUiTouches.clear();
    if (eng::UISystem* ui = eng::UISystem::ForScene(GetGameObject().GetScene()))
        ui->RaycastAll(screenPoint, mUiTouches);
    return mUiTouches;
}
