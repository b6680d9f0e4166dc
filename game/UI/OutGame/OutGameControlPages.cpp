/*
 * Builds the control settings page and the layout editor on first use and switches between them so
 * that one at most is open. Both Open calls build first and close the other page. The two open
 * flags record which page shows, and the layout-ended event is subscribed to only while the editor
 * is open. The end of the editor leads back to the settings, while Back on the settings page
 * closes everything and raises ControlSettingsClosed.
 */
#include "game/UI/OutGame/OutGameControlPages.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/Controls/Panel_ControlLayouts.h"
#include "game/Controls/Panel_ControlSettings.h"
#include "game/QVA/UIBuild.h"
#include "game/UI/ControlSettingsPages.h"
#include "game/UI/OutGame/XPBarTemplate.h"

void OutGameControlPages::EnsureBuilt() {
    if (mBuilt) return;
    // Set before the root check, so a build without a RectTransform is not tried again; both page
    // refs then stay null and the calls below skip them.
    mBuilt = true;
    eng::RectTransform* root = eng::RectTransform::Of(GetGameObject());
    if (!root) return;
    eng::Scene& scene = GetGameObject().GetScene();
    eng::Ref<OutGameControlPages> ref(this);
    ControlSettingsPageBindings bindings;
    bindings.back = [ref] {
        if (ref) ref->BackPressed();
    };
    bindings.layout = [] { ControlLayoutsRequested.Raise(); };
    pControlSettings = BuildControlSettingsPage(scene, root, bindings);
    // The rank bar stays over the menus' pages: the editor's hint starts under it.
    constexpr float cHeadingTop = cXPBarClearance + 4.0f;  // canvas units
    pControlLayouts = BuildControlLayoutsPage(scene, root, cHeadingTop);
}

void OutGameControlPages::OpenControlSettings() {
    EnsureBuilt();
    CloseLayouts();
    // Shown only on the change from closed to open, so a repeated call does not show the page
    // again.
    if (pControlSettings && !mSettingsOpen) pControlSettings->ShowPanel(true);
    mSettingsOpen = true;
}

void OutGameControlPages::OpenControlLayouts() {
    EnsureBuilt();
    if (mSettingsOpen && pControlSettings) pControlSettings->HidePanel(true);
    mSettingsOpen = false;
    // A second open stops here, so the handler is added once per opening and matches the one
    // Remove in CloseLayouts.
    if (mLayoutsOpen) return;
    mLayoutsOpen = true;
    Panel_ControlLayouts::ControlLayoutEnded.Add(this, &OutGameControlPages::HandleControlLayoutEnded);
    if (pControlLayouts) pControlLayouts->ShowPanel(true);
}

void OutGameControlPages::CloseLayouts() {
    if (!mLayoutsOpen) return;
    mLayoutsOpen = false;
    // Unsubscribed before hiding, so an end event raised during the hide could not reopen the
    // settings page.
    Panel_ControlLayouts::ControlLayoutEnded.Remove(this, &OutGameControlPages::HandleControlLayoutEnded);
    if (pControlLayouts) pControlLayouts->HidePanel(true);
}

void OutGameControlPages::CloseAll() {
    CloseLayouts();
    if (mSettingsOpen && pControlSettings) pControlSettings->HidePanel(true);
    mSettingsOpen = false;
}

// The menus play the sound of leaving.
void OutGameControlPages::BackPressed() {
    CloseAll();
    ControlSettingsClosed.Raise();
}

void OutGameControlPages::HandleControlLayoutEnded() {
    OpenControlSettings();
}

void OutGameControlPages::OnDestroy() {
    // The event is static and outlives this component, so the handler has to go even when the
    // object is destroyed with the editor open.
    Panel_ControlLayouts::ControlLayoutEnded.Remove(this, &OutGameControlPages::HandleControlLayoutEnded);
}

OutGameControlPages* BuildOutGameControlPages(eng::Scene& scene, eng::RectTransform* canvas) {
    eng::RectTransform* root = uibuild::Rect(scene, "OutGameControlPages", canvas, uibuild::Fill());
    return root->GetGameObject().AddComponent<OutGameControlPages>();
}
