#pragma once
// A lesson template's instruction panels and messages as one table, built in its order. A row names
// the interface field it fills, its object's name, its text and, for a message, its button's text;
// a row without a button is an instruction with show-me and skip; a row may end with what its text
// talks of (PanelTalk::Kite: the kite, or the ride to watch).
#include <cstddef>
#include <string>

#include "engine/scene/Object.h"
#include "game/Tutorials/LessonPanels.h"
#include "game/Tutorials/VZLTutorialPanel.h"

namespace lesson_panels {

template <class UI>
struct PanelRow {
    // An instruction.
    constexpr PanelRow(eng::Ref<VZLTutorialPanel> UI::*field, const char* name, const char* term,
                       PanelTalk talk = PanelTalk::Other)
        : instruction(field), name(name), term(term), talk(talk) {}
    // A message; a null `button` makes it a prompt alone.
    constexpr PanelRow(eng::Ref<QVACanvasGroup> UI::*field, const char* name, const char* term,
                       const char* button, PanelTalk talk = PanelTalk::Other)
        : message(field), name(name), term(term), button(button), talk(talk) {}

    eng::Ref<VZLTutorialPanel> UI::*instruction = nullptr;
    eng::Ref<QVACanvasGroup> UI::*message = nullptr;
    const char* name;
    const char* term;
    const char* button = nullptr;
    PanelTalk talk = PanelTalk::Other;
};

template <class UI, std::size_t N>
void BuildPanels(eng::Scene& scene, eng::RectTransform* parent, UI& ui, VZLTutorial& lesson,
                 const PanelRow<UI> (&rows)[N]) {
    for (const PanelRow<UI>& row : rows) {
        if (row.instruction)
            ui.*row.instruction = Instruction(scene, row.name, parent, row.term, lesson, row.talk);
        else
            ui.*row.message = Message(scene, row.name, parent, row.term, row.button, lesson, row.talk);
    }
}

}  // namespace lesson_panels
