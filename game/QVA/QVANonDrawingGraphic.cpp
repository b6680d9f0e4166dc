/*
 * Clears the given mesh, so geometry already in it goes too.
 */
#include "game/QVA/QVANonDrawingGraphic.h"

void QVANonDrawingGraphic::PopulateMesh(eng::UIMesh& mesh, const eng::UIMeshContext& /*ctx*/) {
    mesh.Clear();
}
