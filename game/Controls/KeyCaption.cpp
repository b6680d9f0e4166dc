/*
 * Shows the player which keys, pad stick or mouse moves work a control, as a row of key caps and
 * words attached to a panel, and keeps that caption on the screen. An action, the tilt source and
 * the two control settings are turned into a list of parts, which may be empty. Each late frame
 * the component reads these inputs again and rebuilds its objects only when something has changed
 * that affects the words or their rows. Building measures the items first, then splits them into
 * rows, then places them. Scaling to the screen and shifting sideways come after that, in this
 * order, because each step needs the size left by the one before.
 */
#include "game/Controls/KeyCaption.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/input/Input.h"
#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Controls/ControlsArt.h"
#include "game/Controls/GameControlsManager.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"

namespace key_caption {
namespace {

using Option = CustomUserSetting_Options;
using Keys = std::vector<std::string>;

constexpr const char* cLeft = "\u2190";
constexpr const char* cUp = "\u2191";
constexpr const char* cRight = "\u2192";
constexpr const char* cDown = "\u2193";
// Serves both as a term to translate and as the mark by which Caption recognises a part led by the
// stick.
constexpr const char* cStick = "Keys/Stick";

// The keys of one way of tilting, the pad's stick leading where a pad stands in. The tilt the keys
// make pitches the top edge away for up, which the board reads as easing off its edge.
Part Tilt(eng::TiltSource source, Keys arrows, Keys letters, const char* term) {
    // A pad gets the stick's name and the arrows; the letters are dropped, since they are keyboard
    // keys.
    if (source == eng::TiltSource::Pad) return {cStick, std::move(arrows), term};
    // The slash is an entry in the key list but not a key: PartItems draws it as a plain divider.
    // Steering thus becomes left, right, slash, A, D.
    arrows.push_back("/");
    arrows.insert(arrows.end(), letters.begin(), letters.end());
    return {"", std::move(arrows), term};
}
Part SteerKeys(eng::TiltSource s, const char* term) {
    return Tilt(s, {cLeft, cRight}, {"A", "D"}, term);
}
Part EdgeKeys(eng::TiltSource s, const char* term) {
    return Tilt(s, {cUp, cDown}, {"W", "S"}, term);
}
Part DigInKeys(eng::TiltSource s) {
    return Tilt(s, {cDown}, {"S"}, "Keys/DigIn");
}
Part EaseOffKeys(eng::TiltSource s) {
    return Tilt(s, {cUp}, {"W"}, "Keys/EaseOff");
}
// The mouse is the finger wherever keys stand in for tilt.
const Part cMouseDrag{"", {}, "Keys/MouseDrag"};
const Part cMouseLetGo{"", {}, "Keys/MouseLetGo"};
const Part cMouseSlider{"", {}, "Keys/MouseSlider"};
const Part cMouseButtons{"", {}, "Keys/MouseButtons"};
// The trick fan's buttons stand on the screen whatever the controls: the mouse holds and clicks them.
const Part cMouseJump{"", {}, "Keys/MouseJump"};
const Part cMouseCentre{"", {}, "Keys/MouseCentre"};
const Part cMouseTrick{"", {}, "Keys/MouseTrick"};
const Part cMouseCentreGrabs{"", {}, "Keys/MouseCentreGrabs"};
const Part cMouseGrab{"", {}, "Keys/MouseGrab"};

// A later part of one caption names the stick once, in its first part.
std::vector<Part> Caption(std::vector<Part> parts) {
    // Starts at the second part, so an empty list is never indexed. On a pad, digging in and
    // easing off read as stick, down, words, then up, words. After a mouse part the stick keeps
    // its name, because the first part did not give it.
    for (size_t i = 1; i < parts.size(); ++i)
        if (parts[i].lead == cStick && parts[0].lead == cStick) parts[i].lead.clear();
    return parts;
}

struct TermAction {
    std::string_view term;
    KeyAction action;
};
// Searched from the top for an exact match. A term that is not listed here gets KeyAction::None,
// and AttachForTerm then makes no caption for it.
constexpr std::array cTermActions{
    TermAction{"TrainingCamp/KiteControl/ControlBarA_TouchBar", KeyAction::Steer},
    TermAction{"TrainingCamp/KiteControl/ControlBarA_Device", KeyAction::Steer},
    TermAction{"TrainingCamp/KiteControl/ControlBarB", KeyAction::LetGo},
    TermAction{"TrainingCamp/BoardStarts/ParkKite_TouchBar", KeyAction::LetGo},
    TermAction{"TrainingCamp/BoardStarts/ParkKite_Device", KeyAction::LetGo},
    TermAction{"TrainingCamp/BoardControl/Intro_Device", KeyAction::Edge},
    TermAction{"TrainingCamp/BoardControl/TiltPractice", KeyAction::Edge},
    TermAction{"TrainingCamp/BoardControl/YourTurnLeft_Device", KeyAction::Edge},
    TermAction{"TrainingCamp/BoardControl/YourTurnRight_Device", KeyAction::Edge},
    TermAction{"TrainingCamp/BoardControl/HeadUpwind", KeyAction::DigIn},
    TermAction{"TrainingCamp/BoardControl/HeadDownwind", KeyAction::EaseOff},
    TermAction{"TrainingCamp/BoardControl/Intro_Buttons", KeyAction::Edge},
    TermAction{"TrainingCamp/BoardControl/YourTurnLeft_Buttons", KeyAction::Edge},
    TermAction{"TrainingCamp/BoardControl/YourTurnRight_Buttons", KeyAction::Edge},
    TermAction{"TrainingCamp/ChangeDirection/Brake", KeyAction::DigIn},
    TermAction{"TrainingCamp/CarvingTurns/HeelToToe", KeyAction::Toes},
    TermAction{"TrainingCamp/CarvingTurns/ToesideB", KeyAction::Toes},
    TermAction{"TrainingCamp/CarvingTurns/ToeToHeel", KeyAction::Heels},
    TermAction{"TrainingCamp/FirstJumps/LoadPop", KeyAction::Jump},
    TermAction{"TrainingCamp/FirstJumps/YourTurn", KeyAction::Jump},
    TermAction{"TrainingCamp/AdvancedJumping/StraightJump", KeyAction::Tricks},
    TermAction{"TrainingCamp/AdvancedJumping/NoCycle", KeyAction::Tricks},
    TermAction{"TrainingCamp/Grabs/Buttons", KeyAction::Grabs},
    TermAction{"Loading/t9", KeyAction::Tricks},
    TermAction{"Loading/t11", KeyAction::Grabs},
    TermAction{"Loading/t6", KeyAction::Edge},
    TermAction{"Loading/t8", KeyAction::EaseOff},
    TermAction{"Loading/t1", KeyAction::Bar},
    TermAction{"Loading/t2", KeyAction::LetGo},
    TermAction{"Loading/t16", KeyAction::SteerByTilt},
};
// These two must be spelled as in the table above, since SuitsKiteControl compares whole terms.
constexpr std::string_view cTiltOffer = "Loading/t16";
constexpr std::string_view cBarTip = "Loading/t1";  // steering with the on-screen bar

}  // namespace

// Depends on its arguments alone, so the same inputs give the same caption. An empty result means
// there is nothing to show, and Build then shrinks the caption to nothing.
std::vector<Part> PartsFor(KeyAction action, eng::TiltSource source, CustomUserSetting_Options kite,
                           CustomUserSetting_Options board) {
    if (source == eng::TiltSource::Accelerometer) return {};
    const bool kiteByTilt = kite == Option::KiteControl_Accelerometer;
    const bool kiteByBar = kite == Option::KiteControl_ThumbBar;
    // The board counts as tilted only while the kite is on the bar. With the kite on tilt, the
    // same keys already steer it, so edging is not offered on them as well.
    const bool boardByTilt = kiteByBar && board == Option::BoardControl_Accelerometer;
    // Edging on a widget is the mouse on it, whichever way.
    std::vector<Part> widget;
    // Stays empty when the board setting is neither slider nor buttons. The edging actions then
    // show nothing unless the board is on tilt.
    if (board == Option::BoardControl_EdgingSlider) widget = {cMouseSlider};
    if (board == Option::BoardControl_EdgingButtons) widget = {cMouseButtons};
    switch (action) {
        case KeyAction::Steer:
            if (kiteByTilt) return {SteerKeys(source, "Keys/Steer")};
            if (kiteByBar) return {cMouseDrag};
            return {};
        case KeyAction::LetGo:
            if (kiteByTilt) return {SteerKeys(source, "Keys/LetGo")};
            if (kiteByBar) return {cMouseLetGo};
            return {};
        // Ignores the chosen controls, because it tells how tilt steering would work even while
        // the bar is in use. KeyAction::Bar does the same for the bar.
        case KeyAction::SteerByTilt:
            return {SteerKeys(source, "Keys/Steer")};
        case KeyAction::Bar:
            return {cMouseDrag};
        case KeyAction::Edge:
            // Two parts instead of one, so each direction has its own words; Caption then takes
            // the second mention of the stick away.
            if (boardByTilt) return Caption({DigInKeys(source), EaseOffKeys(source)});
            return widget;
        case KeyAction::DigIn:
            if (boardByTilt) return {DigInKeys(source)};
            return widget;
        case KeyAction::EaseOff:
            if (boardByTilt) return {EaseOffKeys(source)};
            return widget;
        case KeyAction::Toes:
            if (boardByTilt) return {Tilt(source, {cUp}, {"W"}, "Keys/Toes")};
            return widget;
        case KeyAction::Heels:
            if (boardByTilt) return {Tilt(source, {cDown}, {"S"}, "Keys/Heels")};
            return widget;
        case KeyAction::Settings: {
            // What works with the controls chosen on the page; the caption follows a change.
            std::vector<Part> parts = PartsFor(KeyAction::Ride, source, kite, board);
            // Edging cannot appear twice: the ride parts include it only when the board is on
            // tilt, and the widget part exists only when it is not.
            parts.insert(parts.end(), widget.begin(), widget.end());
            // The ride parts have been through Caption once already. A second pass finds nothing
            // more to clear in them.
            return Caption(std::move(parts));
        }
        case KeyAction::Gauge:
            // The marker follows the tilt that edges the board: with a widget edging it, nothing
            // moves the marker.
            if (boardByTilt) return {EdgeKeys(source, "Keys/Marker")};
            return {};
        case KeyAction::Ride: {
            // Steering comes first and edging second. On a pad with the bar and a tilted board
            // this gives the mouse drag, then stick, up, down and the edging words.
            std::vector<Part> parts = PartsFor(KeyAction::Steer, source, kite, board);
            if (boardByTilt) parts.push_back(EdgeKeys(source, "Keys/Edge"));
            return Caption(std::move(parts));
        }
        case KeyAction::Jump:
            return {cMouseJump};
        case KeyAction::Tricks:
            return {cMouseCentre, cMouseTrick};
        case KeyAction::Grabs:
            return {cMouseCentreGrabs, cMouseGrab};
        case KeyAction::None:
            break;
    }
    return {};
}

// Compares the full text, with case, so a partial term is not recognised.
KeyAction ActionForTerm(std::string_view term) {
    for (const TermAction& t : cTermActions)
        if (t.term == term) return t.action;
    return KeyAction::None;
}

bool OffersTilt(std::string_view term) {
    return term == cTiltOffer;
}

// Tells whether a tip makes sense for the player's kite control. With the kite already on tilt,
// the offer of tilt and the tip about the bar are turned away; with other kite controls every term
// passes.
bool SuitsKiteControl(std::string_view term, CustomUserSetting_Options kite) {
    if (kite != Option::KiteControl_Accelerometer) return true;
    return !OffersTilt(term) && term != cBarTip;
}

}  // namespace key_caption

namespace {

constexpr float cInnerGap = 4.0f;  // canvas units between two caps
constexpr float cWordGap = 8.0f;   // between the caps and their words
constexpr float cPartGap = 22.0f;  // between two parts on a row
constexpr float cRowGap = 4.0f;    // between two rows
constexpr float cVerticalPad = 5.0f;
const eng::Color cBack{0.0f, 0.05f, 0.1f, 0.8f};

// A rounded square, the key caps' face.
eng::Texture* KeyFace(ControlsArt& art) {
    // Measures the distance from a square of half-width 0.3 and rounds it off by 0.18, so the face
    // reaches 0.48 from the centre. At u 0.98 and v 0.5, dx is 0.18 and dy is 0, which lands
    // exactly on the outline. The max with 0 gives points inside the square no distance at all.
    return controls_art::Picture(art, controls_art::cArtSize, controls_art::cArtSize, [](float u, float v) {
        const float dx = std::max(std::abs(u - 0.5f) - 0.3f, 0.0f);
        const float dy = std::max(std::abs(v - 0.5f) - 0.3f, 0.0f);
        return controls_art::Edge(std::hypot(dx, dy) - 0.18f);
    });
}

// Anchored to the parent's top left corner with the pivot at the middle of the left edge: x is
// where the element starts, y is its centre line, and negative y goes down.
uibuild::Placement LeftAt(float x, float y, float w, float h) {
    return {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {x, y}, {w, h}};
}

// One element of a row, placed once the rows are known.
struct Item {
    enum class Kind { Words, Cap, Slash } kind;
    eng::RectTransform* rect;
    float width;
};
// Caps sit close together, a slash between two sets closer still, words a little apart.
float Gap(const Item& before, const Item& after) {
    // The slash is tested first so that it wins over the other pairs: its own width already holds
    // the space around it.
    if (before.kind == Item::Kind::Slash || after.kind == Item::Kind::Slash) return 0.0f;
    if (before.kind == Item::Kind::Cap && after.kind == Item::Kind::Cap) return cInnerGap;
    return cWordGap;
}
constexpr float cSlashWidth = 14.0f;  // canvas units
// A run of items laid side by side.
float Width(const std::vector<Item>& items) {
    // Gaps are counted only between neighbours, so two caps and words come to cap, 4, cap, 8,
    // words. PlaceRows walks the items with the same Gap; if the two differed, rows would be off
    // centre.
    float w = 0.0f;
    for (size_t i = 0; i < items.size(); ++i) w += (i ? Gap(items[i - 1], items[i]) : 0.0f) + items[i].width;
    return w;
}

using Segment = std::vector<Item>;  // a part, or a piece of one
using Row = std::vector<Segment>;

// Makes the objects of a caption's parts under its content.
struct CaptionBuilder {
    eng::Scene& scene;
    const std::string& name;
    eng::RectTransform* content;
    eng::Texture* face;

    // Makes the label far wider than needed, measures its text, then shrinks it to fit. Wrapping
    // is turned off before the measuring so that long text stays on one line.
    void Words(const std::string& term, Segment& items) const {
        eng::Label* label =
            uibuild::Text(scene, name + " Words", content, LeftAt(0, 0, 2000.0f, KeyCaption::cRowHeight),
                          eng::Localization::Translate(term), KeyCaption::cFontSize, uibuild::cWhite,
                          eng::TextAnchor::MiddleLeft);
        label->SetWrap(false);
        // Clicks must pass through the caption to whatever lies under it, so every element here
        // turns its raycast target off.
        label->SetRaycastTarget(false);
        // Rounded up with 2 units to spare, so the text is not cut by its own box: a measured 57.3
        // becomes 60.
        const float w = std::ceil(label->PreferredSize().x) + 2.0f;
        eng::RectTransform::Of(label->GetGameObject())->SetSizeDelta({w, KeyCaption::cRowHeight});
        items.push_back({Item::Kind::Words, eng::RectTransform::Of(label->GetGameObject()), w});
    }
    void Slash(Segment& items) const {
        eng::Label* slash =
            uibuild::Text(scene, name + " Or", content, LeftAt(0, 0, cSlashWidth, KeyCaption::cRowHeight),
                          "/", KeyCaption::cFontSize, uibuild::cSand);
        slash->SetRaycastTarget(false);
        items.push_back({Item::Kind::Slash, eng::RectTransform::Of(slash->GetGameObject()), cSlashWidth});
    }
    void Cap(const std::string& key, Segment& items) const {
        eng::Image* cap =
            uibuild::Image(scene, name + " Key " + key, content,
                           LeftAt(0, 0, KeyCaption::cCapSize, KeyCaption::cCapSize), uibuild::cSand);
        cap->SetTexture(face);
        cap->SetRaycastTarget(false);
        // The glyph is a child filling the cap, so it moves with it. Only the cap is recorded as
        // an item to place.
        eng::Label* glyph = uibuild::Text(scene, name + " Key " + key + " Glyph",
                                          eng::RectTransform::Of(cap->GetGameObject()), uibuild::Fill(),
                                          "<b>" + key + "</b>", KeyCaption::cFontSize, uibuild::cDeepSea);
        glyph->SetRaycastTarget(false);
        items.push_back(
            {Item::Kind::Cap, eng::RectTransform::Of(cap->GetGameObject()), KeyCaption::cCapSize});
    }
    // The words of the term go in last, and RowsFor counts on it when it splits a part. There is
    // always at least that one item.
    Segment PartItems(const key_caption::Part& part) const {
        Segment items;
        if (!part.lead.empty()) Words(part.lead, items);
        for (const std::string& key : part.keys) {
            if (key == "/")
                Slash(items);
            else
                Cap(key, items);
        }
        Words(part.term, items);
        return items;
    }
};

// One row when it fits the screen, else a row for each part; a part wider than the screen puts
// its words under its keys.
std::vector<Row> RowsFor(const std::vector<Segment>& parts, const std::vector<float>& widths,
                         float canvasWidth) {
    // Needs at least one part, since the unsigned size minus one would wrap round at zero. Build
    // returns before this when there are none.
    float oneRow = cPartGap * static_cast<float>(widths.size() - 1);
    for (float w : widths) oneRow += w;
    // An unknown canvas width, read as 0, makes the room equal to what is needed, so everything
    // stays on one row.
    const float room =
        canvasWidth > 0.0f ? canvasWidth - 2.0f * (KeyCaption::cScreenMargin + KeyCaption::cPadding) : oneRow;
    std::vector<Row> rows;
    if (oneRow <= room) {
        rows.emplace_back(parts.begin(), parts.end());
        return rows;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        // A part of words alone cannot be split. It keeps its row even when too wide, and
        // FitToScreen scales the caption down later.
        if (widths[i] <= room || parts[i].size() < 2) {
            rows.push_back({parts[i]});
            continue;
        }
        // Everything but the last item goes on one row and the last item, the words, on the next.
        // With a room of 500, parts of 300 and 250 need 572 with their gap and get a row each,
        // while a part of 600 is split here.
        rows.push_back({Segment(parts[i].begin(), parts[i].end() - 1)});
        rows.push_back({Segment(parts[i].end() - 1, parts[i].end())});
    }
    return rows;
}

// Places the rows' items, each row centred under the widest; returns that width.
float PlaceRows(const std::vector<Row>& rows) {
    std::vector<float> rowWidths;
    float widest = 0.0f;
    for (const Row& row : rows) {
        // Each row from RowsFor holds at least one segment, so the subtraction stays at zero or
        // above.
        float w = cPartGap * static_cast<float>(row.size() - 1);
        for (const Segment& segment : row) w += Width(segment);
        rowWidths.push_back(w);
        widest = std::max(widest, w);
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        // Half the spare width goes in front: a row of 200 under a widest of 300 starts 50 units
        // after the padding.
        float x = KeyCaption::cPadding + 0.5f * (widest - rowWidths[r]);
        const float y = -(cVerticalPad + static_cast<float>(r) * (KeyCaption::cRowHeight + cRowGap) +
                          0.5f * KeyCaption::cRowHeight);
        for (size_t p = 0; p < rows[r].size(); ++p) {
            if (p) x += cPartGap;
            const Segment& items = rows[r][p];
            for (size_t i = 0; i < items.size(); ++i) {
                if (i) x += Gap(items[i - 1], items[i]);
                items[i].rect->SetAnchoredPosition({x, y});
                x += items[i].width;
            }
        }
    }
    return widest;
}

}  // namespace

// Gathers everything the caption depends on into one value, so that Refresh can spot a change with
// a single comparison. Without a profile the control settings keep their defaults, and without a
// canvas the width is 0, which the layout code takes as unknown.
KeyCaption::Inputs KeyCaption::Read(const eng::RectTransform* self) {
    Inputs in;
    in.source = eng::Input::GetTiltSource();
    if (Pallix* profile = Pallix::instance()) {
        const ControlParameters& controls = profile->ControlSettings();
        in.kite = controls.kiteControlSetting();
        in.board = controls.boardControlSetting();
    }
    // The words are translated when the labels are made, so a change of language has to be seen
    // here to cause a rebuild.
    in.language = eng::Localization::CurrentLanguage();
    const eng::Canvas* canvas = self ? self->RootCanvas() : nullptr;
    const eng::RectTransform* canvasRect = canvas ? eng::RectTransform::Of(canvas->GetGameObject()) : nullptr;
    in.canvasWidth = canvasRect ? canvasRect->Width() : 0.0f;
    // A panel shrunk to a narrow screen shrinks what it holds: the caption makes up for it.
    for (const eng::RectTransform* up = self ? self->ParentRect() : nullptr; up && up != canvasRect;
         up = up->ParentRect())
        in.parentScale *= up->LocalScale().x;
    return in;
}

void KeyCaption::Refresh() {
    const Inputs now = Read(eng::RectTransform::Of(GetGameObject()));
    // mRead forces the first pass through even if the inputs equal their defaults. The action is
    // compared as well because pAction is public and may be changed after the caption was
    // attached.
    if (mRead && now == mInputs && pAction == mAction) return;
    // A panel's scale changes only the fit; anything else may change the words or their rows.
    const bool rebuild = !mRead || pAction != mAction || now.source != mInputs.source ||
                         now.kite != mInputs.kite || now.board != mInputs.board ||
                         now.language != mInputs.language || now.canvasWidth != mInputs.canvasWidth;
    // Stored before building and fitting, because both read mInputs and not the local copy.
    mInputs = now;
    mAction = pAction;
    mRead = true;
    if (rebuild) {
        mParts = key_caption::PartsFor(pAction, mInputs.source, mInputs.kite, mInputs.board);
        Build();
    }
    // Runs without a rebuild too, for the case where only the scale of a parent has changed.
    FitToScreen();
}

// Refresh goes first because placing uses the parent scale it stores and the size and scale it
// gives the caption. Placing runs every frame, since the tilt display can move while the inputs
// stay the same.
void KeyCaption::OnLateFrame() {
    Refresh();
    PlaceOnScreen();
}

// Shifts the caption sideways, clear of the tilt display and inside the screen margins. The
// arithmetic is in screen pixels; mShift keeps the result in the units of the caption's parent.
void KeyCaption::PlaceOnScreen() {
    eng::RectTransform* self = eng::RectTransform::Of(GetGameObject());
    const eng::Canvas* canvas = self ? self->RootCanvas() : nullptr;
    const eng::RectTransform* canvasRect = canvas ? eng::RectTransform::Of(canvas->GetGameObject()) : nullptr;
    // Both values end up as divisors below, so the caption stays where it is until they are above
    // zero.
    if (!canvasRect || canvasRect->Width() <= 0.0f || mInputs.parentScale <= 0.0f) return;
    const eng::Rect screen = canvasRect->ScreenRect();
    // A canvas 1000 units wide on 2000 pixels gives 2 pixels per unit; inside a panel scaled to
    // 0.5, one unit of the caption's position is then 1 pixel.
    const float perUnit = screen.width / canvasRect->Width();  // pixels per canvas unit
    const float pixels = perUnit * mInputs.parentScale;        // pixels per unit of the caption's place
    const float margin = cScreenMargin * perUnit;
    const float current = mShift * pixels;
    // The current shift is taken off to get the place the caption would have without it. Testing
    // the shifted place instead would find no overlap once it had moved aside, and send it back
    // and forth.
    eng::Rect base = self->ScreenRect();
    base.x -= current;
    float target = 0.0f;
    eng::Rect display;
    if (HasContent() && Controls() && Controls()->TiltDisplayScreenBox(display) && base.Overlaps(display)) {
        // To the side of the display away from its middle, as far as the screen allows.
        const bool right = display.x + 0.5f * display.width < base.x + 0.5f * base.width;
        // The furthest shift that keeps the margin on the chosen side. With a screen from 0 to
        // 2000, a margin of 20 and a caption from 800 to 1200, it is 780 to the right and -780 to
        // the left.
        const float limit =
            right ? screen.x + screen.width - margin - (base.x + base.width) : screen.x + margin - base.x;
        // In that example a display from 700 to 900 has its middle left of the caption's, so the
        // caption goes right by 900 + 20 - 800 = 120, well within the limit.
        target = right ? std::min(display.x + display.width + margin - base.x, limit)
                       : std::max(display.x - margin - (base.x + base.width), limit);
        if (right ? target < 0.0f : target > 0.0f) target = 0.0f;  // no room: left in the middle
        // The display sways as it tilts: never back toward it while it shows, so the caption is still.
        if ((current > 0.0f) == right && current != 0.0f && std::abs(current) > std::abs(target))
            target =
                right ? std::min(current, std::max(limit, 0.0f)) : std::max(current, std::min(limit, 0.0f));
    }
    // Centred on a panel near a side, a caption wider than its panel would run off the screen: it
    // stays inside the margins (FitToScreen has made it no wider than the room between them, to within
    // rounding: then it stands in the middle of that room).
    const float fromLeft = screen.x + margin - base.x;
    // The two values bound the allowed shift. A caption starting 30 pixels left of the screen with
    // a margin of 20 has a lower bound of 50, so it is pushed at least that far to the right.
    const float fromRight = screen.x + screen.width - margin - (base.x + base.width);
    if (HasContent())
        target =
            fromLeft <= fromRight ? std::clamp(target, fromLeft, fromRight) : 0.5f * (fromLeft + fromRight);
    if (target == current) return;
    mShift = target / pixels;
    // Moves by the difference from the shift already applied, so the position that Attach gave,
    // including its gap to the panel, is kept.
    self->SetAnchoredPosition(self->AnchoredPosition() + eng::Vector2{(target - current) / pixels, 0.0f});
}

// Searches the scene once and remembers having done so, because this is reached from the per-frame
// placing and a scene without a manager would otherwise be searched each time.
GameControlsManager* KeyCaption::Controls() {
    if (!mControls && !mLookedForControls) {
        mLookedForControls = true;
        mControls = GetGameObject().GetScene().FindObjectOfType<GameControlsManager>();
    }
    return mControls.Get();
}

void KeyCaption::Build() {
    eng::Scene& scene = GetGameObject().GetScene();
    eng::RectTransform* self = eng::RectTransform::Of(GetGameObject());
    if (eng::GameObject* old = mContent.Get()) {
        // Hidden before it is destroyed, so the old words cannot show beside the new ones even if
        // the destruction is not immediate.
        old->SetActive(false);
        scene.Destroy(old);
    }
    mContent = nullptr;
    // Zero also means that there is no caption, which makes FitToScreen leave early.
    mNaturalWidth = 0.0f;
    if (!self) return;
    if (mParts.empty()) {
        self->SetSizeDelta({0.0f, 0.0f});
        return;
    }
    // Everything hangs under one object, so the next rebuild can remove it all by destroying that
    // object.
    eng::RectTransform* content =
        uibuild::Rect(scene, GetGameObject().Name() + " Content", self, uibuild::Fill());
    mContent = &content->GetGameObject();
    uibuild::Image(scene, GetGameObject().Name() + " Back", content, uibuild::Fill(), cBack)
        ->SetRaycastTarget(false);
    // The art component sits on the content and therefore goes with it at the next rebuild.
    auto* art = content->GetGameObject().AddComponent<ControlsArt>();
    // A pad gets round faces and a keyboard square ones, which is one reason why a change of tilt
    // source rebuilds the caption.
    eng::Texture* face = mInputs.source == eng::TiltSource::Pad ? controls_art::Disc(*art) : KeyFace(*art);

    const CaptionBuilder builder{scene, GetGameObject().Name(), content, face};
    std::vector<Segment> parts;
    std::vector<float> widths;
    // The two lists are filled in step, because RowsFor reads a part and its width by the same
    // index.
    for (const key_caption::Part& part : mParts) {
        parts.push_back(builder.PartItems(part));
        widths.push_back(Width(parts.back()));
    }
    const std::vector<Row> rows = RowsFor(parts, widths, mInputs.canvasWidth);
    const float widest = PlaceRows(rows);
    // Two rows give two row heights, one gap and the padding above and below. There is at least
    // one row here, as the empty case has returned already.
    const float height = 2.0f * cVerticalPad + static_cast<float>(rows.size()) * cRowHeight +
                         static_cast<float>(rows.size() - 1) * cRowGap;
    mNaturalWidth = widest + 2.0f * cPadding;
    self->SetSizeDelta({mNaturalWidth, height});
}

// Scales the caption so that it looks the same size whatever its parents' scale, and smaller only
// when it would not fit between the margins.
void KeyCaption::FitToScreen() {
    eng::RectTransform* self = eng::RectTransform::Of(GetGameObject());
    if (!self || mNaturalWidth <= 0.0f || mInputs.parentScale <= 0.0f) return;
    const float room = mInputs.canvasWidth - 2.0f * cScreenMargin;
    // With a room of 800 a caption of 1000 gets 0.8, while one that fits keeps 1 and is not
    // enlarged. The floor of 1 keeps the scale above zero when the margins take up the whole
    // canvas.
    const float onScreen =
        mInputs.canvasWidth > 0.0f && mNaturalWidth > room ? std::max(room, 1.0f) / mNaturalWidth : 1.0f;
    // Divides out what the parents will multiply in: 0.8 under a parent scale of 0.5 needs a local
    // scale of 1.6.
    const float scale = onScreen / mInputs.parentScale;
    self->SetLocalScale({scale, scale, 1.0f});
}

// Makes an empty caption centred on the panel's lower or upper edge. Its objects and size come at
// its first late frame, so the caller cannot read a width from it straight away. Without a panel
// it returns null.
KeyCaption* KeyCaption::Attach(eng::Scene& scene, const std::string& name, eng::RectTransform* panel,
                               KeyAction action, Side side, float gap) {
    if (!panel) return nullptr;
    // Below, the caption's top edge is pinned to the panel's bottom edge, so it grows downward as
    // rows are added; above, it is the other way round and grows upward.
    const float edge = side == Side::Below ? 0.0f : 1.0f;
    const float pivot = side == Side::Below ? 1.0f : 0.0f;
    eng::RectTransform* rect = uibuild::Rect(
        scene, name + " Keys", panel,
        {{0.5f, edge}, {0.5f, edge}, {0.5f, pivot}, {0.0f, side == Side::Below ? -gap : gap}, {}});
    auto* caption = rect->GetGameObject().AddComponent<KeyCaption>();
    caption->pAction = action;
    return caption;
}

// Returns null, and creates nothing, for a term without an action. A caption that is returned may
// still be empty, since the controls in use decide its parts later.
KeyCaption* KeyCaption::AttachForTerm(eng::Scene& scene, const std::string& name, eng::RectTransform* panel,
                                      std::string_view term, Side side, float gap) {
    const KeyAction action = key_caption::ActionForTerm(term);
    return action == KeyAction::None ? nullptr : Attach(scene, name, panel, action, side, gap);
}
