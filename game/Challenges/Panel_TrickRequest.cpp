/*
 * Words an on-demand trick request and fits the panel to the screen. Initialise sets the total,
 * the left margin and the font once per set of tricks; SetTrickRequest then fills in each request,
 * taking over the x that Initialise may have changed. Font size depends on the screen's aspect and
 * on whether the action camera takes up room.
 */
#include "game/Challenges/Panel_TrickRequest.h"

#include <cmath>
#include <string>

#include "engine/core/TextFormat.h"
#include "engine/input/Input.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/QVAMath.h"
#include "game/Shared/CommonStrings.h"
#include "game/Shared/Pallix.h"

// With the camera on, 16:9 (1.78) gives 24, 16:10 (1.6) gives 20 and 4:3 (1.33) gives 16; with it
// off, 4:3 still gets 22.
float Panel_TrickRequest::FontSize(float aspect, bool actionCameraOn) {
    if (!actionCameraOn) return aspect >= 1.5f ? 24.0f : 22.0f;
    if (aspect >= 1.66f) return 24.0f;
    return aspect >= 1.5f ? 20.0f : 16.0f;
}

std::string Panel_TrickRequest::Description(AirTrickType trickType, BoardGrabType grab, float minHeight,
                                            bool fromToeside) {
    std::string text = eng::Localization::Translate(fromToeside ? "ChallengeMode/OnDemandToeside"
                                                                : "ChallengeMode/OnDemandHeelside");
    // Appended piece by piece: GCC 12 warns falsely on "literal" + std::string&& in Release builds.
    text += ' ';
    text += CommonStrings::StringForAirTrickType(trickType);
    // A height of 0 or less means no height is asked for and the bracket is left out.
    if (minHeight > 0.0f) {
        // Whole heights drop the decimal: 5 is written with "F0" as 5, 2.5 with "F1" to one
        // decimal place.
        const bool whole = QVAMath::Approximately(minHeight, std::round(minHeight));
        text += " ( > ";
        text += eng::fmt::Number(minHeight, whole ? "F0" : "F1", Pallix::VZLCultureInfo());
        text += "m )";
    }
    if (grab != BoardGrabType::NONE) {
        text += " + ";
        text += CommonStrings::StringForGrabType(grab);
    }
    return text;
}

void Panel_TrickRequest::Initialise(int numTricks) {
    if (eng::Label* label = pTrickOutOf.Get()) {
        std::string outOf = "/ ";
        outOf += std::to_string(numTricks);
        label->SetText(outOf);
    }
    // Without the camera's picture the panel's left edge can move in; the lower offset is kept.
    if (!Pallix::instance()->ActionCameraOn()) {
        if (eng::RectTransform* rect = rectTransform())
            rect->SetOffsetMin({pLeftMarginActionCameraOff, rect->OffsetMin().y});
    }
    FitFont();
}

void Panel_TrickRequest::FitFont() {
    const int height = eng::Input::ScreenHeight();
    // A screen height of 0 would divide by zero; aspect 0 falls through to the smallest size
    // instead.
    const float aspect =
        height > 0 ? static_cast<float>(eng::Input::ScreenWidth()) / static_cast<float>(height) : 0.0f;
    const float size = FontSize(aspect, Pallix::instance()->ActionCameraOn());
    for (eng::Label* label : {pTrickDescription.Get(), pTrickNumber.Get(), pTrickOutOf.Get()})
        if (label) label->SetFontSize(size);
}

void Panel_TrickRequest::SetTrickRequest(int trickIdx, AirTrickType trickType, BoardGrabType grab,
                                         float minHeight, bool fromToeside) {
    // Both slide ends take the panel's present x, so it does not jump back to the x it was built
    // with.
    if (eng::RectTransform* rect = rectTransform()) {
        const float x = rect->AnchoredPosition3D().x;
        pOnScreenPosition.x = x;
        pOffScreenPosition.x = x;
    }
    FitFont();  // the screen may have turned since the last request
    if (eng::Label* label = pTrickDescription.Get())
        label->SetText(Description(trickType, grab, minHeight, fromToeside));
    // Indices count from 0, the label from 1.
    if (eng::Label* label = pTrickNumber.Get()) label->SetText(std::to_string(trickIdx + 1));
}
