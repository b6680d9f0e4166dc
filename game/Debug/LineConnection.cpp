/*
 * Copies the two objects' positions into points 0 and 1; if anything is missing, the line keeps
 * its last points.
 */
#include "game/Debug/LineConnection.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"

void LineConnection::OnFrame() {
    auto* line = GetGameObject().GetComponent<eng::LineRenderer>();
    if (!line || !pBoard || !pSphere) return;
    line->SetPosition(0, pBoard.Get()->GetTransform().Position());
    line->SetPosition(1, pSphere.Get()->GetTransform().Position());
}
