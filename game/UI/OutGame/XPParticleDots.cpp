/*
 * Draws the dots in use as one quad each in a single mesh, taking positions and opacities from the
 * manager's list and adding nothing when that list is empty.
 */
#include "game/UI/OutGame/XPParticleDots.h"

#include "game/UI/OutGame/XPParticle.h"
#include "game/UI/OutGame/XPParticleManager.h"

void XPParticleDots::PopulateMesh(eng::UIMesh& mesh, const eng::UIMeshContext& ctx) {
    const XPParticleManager* particles = pParticles.Get();
    if (!particles || particles->ParticlesInUse().empty()) return;
    // Canvas positions into this element's own units, by this frame's layout.
    const eng::Matrix4x4 toLocal = ctx.localToScreen.Inverse();
    const float h = pDotSize * 0.5f;
    static constexpr eng::Vector2 cUVs[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    for (const XPParticle* p : particles->ParticlesInUse()) {
        const eng::Vector3 at = toLocal.MultiplyPoint3x4(p->Position());
        // Listed in the order of cUVs, so (x - h, y - h) takes UV (0, 0) and the opposite corner
        // takes (1, 1).
        const eng::Vector2 corners[4] = {
            {at.x - h, at.y - h}, {at.x - h, at.y + h}, {at.x + h, at.y + h}, {at.x + h, at.y - h}};
        eng::Color c = mColor * ctx.tint;
        // Multiplied in, so the dot's own opacity and the tint's alpha both fade it.
        c.a *= p->Opacity();
        mesh.AddQuad(corners, cUVs, c);
    }
}
