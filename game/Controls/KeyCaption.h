#pragma once
// Where keys or a game pad stand in for tilt (a desktop, where the mouse is the finger too), a small
// strip beside a text that names tilting, the bar or the buttons on the screen: the keys that do it
// on this machine, drawn as key caps, and a few words, or how the mouse works the buttons. Where a real
// accelerometer gives the tilt it shows nothing. It reads the device and the chosen controls afresh whenever
// it comes on screen, and follows a change of either, or of the language, while it shows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Types/CustomUserSetting.h"

class GameControlsManager;

namespace eng {
class GameObject;
class RectTransform;
class Scene;
}  // namespace eng

// What a caption names: what the player does, whose keys it shows.
enum class KeyAction : uint8_t {
    None,
    Steer,        // steer the kite the chosen way: the keys by tilt, the mouse on the thumb bar
    LetGo,        // let the kite's steering come back to neutral, the chosen way
    SteerByTilt,  // steering by tilt, whichever way is chosen: what an offer of tilting means here
    Bar,          // the on-screen bar, whichever way is chosen: the mouse drags it
    Edge,         // edging the board, dig in and ease off: the keys by tilt, the mouse on a widget
    DigIn,        // the same, one way
    EaseOff,      // the same, the other way
    Toes,         // the board on to its toe edge, the chosen way
    Heels,        // back on to the heel edge, the chosen way
    Settings,     // tilt and the bar on this machine, all of it: the control settings
    Gauge,        // the board tilt the calibration gauge follows, while tilt edges the board
    Ride,         // the first seconds of a ride: the kite's steering and the board's edging by tilt
    Jump,         // the fan's jump button, held to load and let go to pop: the mouse on it
    Tricks,       // the fan's centre button for another set, and a trick button held: the mouse
    Grabs,        // the centre button until the grabs show, and a grab button held in the air
};

namespace key_caption {

// One group of key caps with the words after it, and before them the pad's stick named.
struct Part {
    std::string lead;               // a term key before the caps ("Keys/Stick"), or none
    std::vector<std::string> keys;  // the glyphs on the caps; "/" stands between two sets of keys
    std::string term;               // the words after them, a term key
    bool operator==(const Part&) const = default;
};

// What a caption says for `action` on a device whose tilt comes from `source`, with the kite and the
// board controlled as chosen: empty where a real accelerometer gives the tilt, or where the action
// does nothing with the chosen controls.
std::vector<Part> PartsFor(KeyAction action, eng::TiltSource source, CustomUserSetting_Options kite,
                           CustomUserSetting_Options board);
// The action a text names, by its term key: None for a text that names neither tilting nor the bar.
KeyAction ActionForTerm(std::string_view term);
// A text that offers steering by tilt to a player who steers by the bar (not drawn to one who tilts).
bool OffersTilt(std::string_view term);
// A text fit for a player who steers the kite that way: the offer of tilting and the bar's own tip
// are for a player on the bar only.
bool SuitsKiteControl(std::string_view term, CustomUserSetting_Options kite);

}  // namespace key_caption

class KeyCaption : public eng::Component {
public:
    static constexpr float cCapSize = 30.0f;      // canvas units, a key cap's side
    static constexpr float cFontSize = 20.0f;     // canvas units, the words and the caps' glyphs
    static constexpr float cPadding = 10.0f;      // canvas units around the content
    static constexpr float cRowHeight = 34.0f;    // canvas units
    static constexpr float cScreenMargin = 8.0f;  // canvas units kept clear of the screen's sides

    KeyAction pAction = KeyAction::None;  // may change: the next refresh shows the new one

    // Reads the device and the controls again and lays the caption out for them.
    void Refresh();
    // Something is drawn: keys or a pad stand in and the action applies to the chosen controls.
    bool HasContent() const { return !mParts.empty(); }
    const std::vector<key_caption::Part>& Parts() const { return mParts; }
    // The caption's place at `side` of a panel, its middle `gap` canvas units off the panel's edge.
    enum class Side { Below, Above };
    // A caption for `action` on its own object under `panel`, outside the panel at `side`.
    static KeyCaption* Attach(eng::Scene& scene, const std::string& name, eng::RectTransform* panel,
                              KeyAction action, Side side = Side::Below, float gap = 6.0f);
    // The same for a panel whose text is the term `term`, when that text names tilting or the bar;
    // null for any other.
    static KeyCaption* AttachForTerm(eng::Scene& scene, const std::string& name, eng::RectTransform* panel,
                                     std::string_view term, Side side = Side::Below, float gap = 6.0f);

protected:
    // Laid out and placed at once: a caption shown after the screen or the language changed while it
    // was hidden stands where it belongs from its first frame.
    void OnEnable() override {
        Refresh();
        PlaceOnScreen();
    }
    // The device, the controls, the language or the screen's width changed while it shows.
    void OnLateFrame() override;

private:
    struct Inputs {
        eng::TiltSource source = eng::TiltSource::Accelerometer;
        CustomUserSetting_Options kite = CustomUserSetting_Options::Invalid;
        CustomUserSetting_Options board = CustomUserSetting_Options::Invalid;
        std::string language;
        float canvasWidth = 0.0f;  // canvas units
        float parentScale = 1.0f;  // the scale the caption's parents draw it at
        bool operator==(const Inputs&) const = default;
    };
    static Inputs Read(const eng::RectTransform* self);
    void Build();
    // At its own size on the screen, whatever its panel's scale, or smaller to fit the screen's width.
    void FitToScreen();
    // Kept inside the screen's sides, and moved aside from a lesson's tilt display, which stands under
    // the lesson's panels.
    void PlaceOnScreen();
    GameControlsManager* Controls();

    Inputs mInputs;
    KeyAction mAction = KeyAction::None;  // the action laid out
    bool mRead = false;
    std::vector<key_caption::Part> mParts;
    eng::Ref<eng::GameObject> mContent;
    float mNaturalWidth = 0.0f;  // canvas units, before any fit to the screen
    float mShift = 0.0f;         // parent units to the side: inside the screen, clear of the tilt display
    eng::Ref<GameControlsManager> mControls;
    bool mLookedForControls = false;
};
