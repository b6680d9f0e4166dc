/*
 * Opens the window through the base class, then leaves active only the message object that matches
 * the first unlock in the list.
 */
#include "game/UI/OutGame/FeatureUnlockPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

void FeatureUnlockPanel::ShowImmediate(const std::vector<UnlockType>& unlocks) {
    if (unlocks.empty()) {
        eng::log::Error("ui", "No unlock to congratulate on");
        return;
    }
    QVACanvasGroup::ShowImmediate();
    eng::GameObject* shown = nullptr;
    switch (unlocks.front()) {
        case UnlockType::Freeride:
            shown = pFreeride.Get();
            break;
        case UnlockType::Jumps:
            shown = pJumps.Get();
            break;
        // Grabs and the challenge mode share one message object.
        case UnlockType::Grabs:
        case UnlockType::Challenge:
            shown = pGrabs_ChallengeMode.Get();
            break;
        case UnlockType::Toeside:
            shown = pToeside.Get();
            break;
        default:
            eng::log::Error("ui", "Unlock not handled - need congrats panel");
            return;
    }
    // Every message is set, not just the chosen one, so one left active by an earlier call is
    // switched off; unassigned references are skipped.
    for (eng::GameObject* message :
         {pFreeride.Get(), pJumps.Get(), pGrabs_ChallengeMode.Get(), pToeside.Get()})
        if (message) message->SetActive(message == shown);
}
