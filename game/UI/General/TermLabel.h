#pragma once
// A label that shows a localised term and reads it again each time it is switched on, so a page
// opened after a language change speaks the new language. A page that changes the language while it
// is on show refreshes its labels itself.
#include <string>

#include "engine/scene/Component.h"

namespace eng {
class GameObject;
}

class TermLabel : public eng::Component {
public:
    std::string pTerm;             // the term key, "Preferences/Music"
    std::string pPrefix, pSuffix;  // around the text, untranslated ("<b>", "</b>")

    void Refresh();
    // Every term label at or under `root`, active or not.
    static void RefreshAll(eng::GameObject& root);

protected:
    void OnEnable() override { Refresh(); }
};
