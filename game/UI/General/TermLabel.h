#pragma once
// A label that shows a localised term and reads it again each time it is switched on, so a page
// opened after a language change speaks the new language. A page that changes the language while it
// is on show refreshes its labels itself.
#include <string>

#include "engine/scene/Component.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng

class TermLabel : public eng::Component {
public:
    std::string pTerm;             // the term key, "Preferences/Music"
    std::string pPrefix, pSuffix;  // around the text, untranslated ("<b>", "</b>")
    // One line, its font shrunk from the authored size until it fits the label's width: for
    // captions whose longest translations would otherwise break inside a word.
    bool pFitWidth = false;
    float pMinFontSize = 12.0f;  // canvas units

    void Refresh();
    // Puts a term label on `label`'s object and shows the term at once; null for no label.
    static TermLabel* Speak(eng::Label* label, const std::string& term, const std::string& prefix = "",
                            const std::string& suffix = "");
    // Every term label at or under `root`, active or not.
    static void RefreshAll(eng::GameObject& root);

protected:
    void OnEnable() override { Refresh(); }
};
