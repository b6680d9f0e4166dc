#pragma once
// What a player sees of the interface's texts, checked as drawn this frame: every text shown is
// inside its own box, on the screen, not broken inside a word, big enough to read, and clear of
// every other text and of every button it does not belong to. Texts and buttons hidden under a
// panel drawn over them, faded out, or scrolled out of their view are left out.
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace eng {
class Label;
class UISystem;
}  // namespace eng

namespace textfit {

struct Options {
    float minPixels = 12.0f;  // em size on screen a text must keep
};

struct Fault {
    std::string element;  // the label's object and its parent, "StatsJumpsValue/Text"
    std::string text;     // what it shows, cut short
    std::string kind;     // what it does wrong, "outside its box", "runs into StatsJumpsCaption"
    std::string detail;   // sizes or the other text
};
// Every fault on screen now; empty when everything fits.
std::vector<Fault> Check(eng::UISystem& ui, const Options& options = {});

// A name as a reader takes it, whatever its letters' case: the Latin letters of the nine languages
// lowered.
std::u32string Folded(const std::string& text);

// The translations of the terms, by key and language, read from the game's term table.
class Terms {
public:
    Terms();
    // Every key whose English text is `english` (tags and the surrounding blanks left out).
    std::vector<std::string> KeysFor(const std::string& english) const;
    std::string Text(const std::string& key, const std::string& language) const;
    const std::vector<std::string>& Languages() const { return mLanguages; }

private:
    struct Term {
        std::string key;
        std::vector<std::string> texts;  // by language, in the table's order
    };
    std::vector<Term> mTerms;
    std::vector<std::string> mLanguages;
};

// Texts built once in the language of the moment and never read again (a lesson's or a challenge's
// panels, made as their session loads): each is remembered with its term, so that it can be shown
// in any language in the same label, as that language would have built it.
class BuiltTexts {
public:
    // Remembers every label under the interface whose text is a term's English text.
    void Remember(eng::UISystem& ui, const Terms& terms);
    // Shows each remembered label in `language`: the longest of its terms' texts there.
    void Show(const Terms& terms, const std::string& language) const;
    size_t Count() const { return mLabels.size(); }

private:
    struct Built {
        eng::Ref<eng::Label> label;
        std::string prefix, suffix;  // markup around the term's text
        std::vector<std::string> keys;
    };
    std::vector<Built> mLabels;
};

}  // namespace textfit
