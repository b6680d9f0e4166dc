#pragma once
// The profile page: the way to the statistics, achievements and settings pages, and four hidden
// buttons whose five-press sequence switches the sea's rendering workaround on or off. A press off
// the sequence starts it again (from its first step when it is the first press).
#include "engine/scene/Component.h"

class Panel_Profile : public eng::Component {
public:
    static constexpr int cSequence[] = {0, 0, 3, 1,
                                        2};  // the hidden buttons, corners clockwise from top left
    static constexpr int cSequenceLength = 5;

    void ShowPanel();
    void HidePanel();
    void CheatButtonPressed(int buttonIdx);

    int PinkScreenCheat() const { return mPinkScreenCheat; }

private:
    int mPinkScreenCheat = 0;  // presses of the sequence made so far
};
