#pragma once
// Two on-screen buttons that edge the board: toe side -1, heel side +1, the last one pressed winning
// while both are held. They light up for the edge shown, and in demonstrations a finger marker sits
// on the lit one.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Image;
class GameObject;
}  // namespace eng

class BoardController_EdgingButtons : public eng::Component {
public:
    float pButtonDownEdgeValue = 0.1f;  // edges beyond this show a button as pressed
    eng::Ref<eng::Image> pToeButton;
    eng::Ref<eng::Image> pHeelButton;
    eng::Ref<eng::GameObject> pToeDemoTouch;
    eng::Ref<eng::GameObject> pHeelDemoTouch;
    eng::Color pNormalColor{0.96f, 0.9f, 0.76f, 0.8f};
    eng::Color pPressedColor{1.0f, 0.55f, 0.15f, 1.0f};

    void Initialise(bool usesDemoTouches);
    void SetEdgeForce(float boardEdge, bool isDemo);
    float UpdateFromTouches(bool controlEnabled) const;
    void ShowDemoTouches();
    void HideDemoTouches();

    // Bound to the buttons' presses and releases.
    void ToeButtonDown();
    void ToeButtonUp();
    void HeelButtonDown();
    void HeelButtonUp();

    bool ToeButtonIsDown() const { return mToeButtonDown; }
    bool HeelButtonIsDown() const { return mHeelButtonDown; }

private:
    bool mToeButtonDown = false;
    bool mHeelButtonDown = false;
    bool mUsesDemoTouches = false;
    float mBoardEdge = 0.0f;  // the last value shown
};
