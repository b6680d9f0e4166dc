#pragma once
// The page that explains how points are scored, opened from the start page; its body is authored.
#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Types/ChallengeDescriptor.h"

namespace eng {
class Label;
}

class Panel_ScoringInfo : public QVACanvasGroup {
public:
    eng::Ref<eng::Label> pTitle;

    void ShowPanel(const ChallengeDescriptor& descriptor);
    void HidePanel() { Hide(); }
};
