#include "game/UI/InGame/Panel_InGameMenuContent.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace {
void Offer(const eng::Ref<eng::GameObject>& button, bool available) {
    if (!button) return;
    eng::CanvasGroup* group = button->GetComponent<eng::CanvasGroup>();
    if (!group) group = button->AddComponent<eng::CanvasGroup>();
    group->SetAlpha(available ? 1.0f : Panel_InGameMenuContent::cUnavailableOpacity);
    group->SetInteractable(available);
}
}  // namespace

void Panel_InGameMenuContent::SetPanelContent(const std::string& /*title*/,
                                              const SessionStats* /*sessionStats*/,
                                              const ChallengeDescriptor& /*challengeStats*/,
                                              bool enableReplayRestartOptions) {
    Offer(pReplayButton, enableReplayRestartOptions);
    Offer(pRestartButton, enableReplayRestartOptions);
}
