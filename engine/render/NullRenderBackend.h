#pragma once
// The headless backend: it draws nothing and counts what it was asked to draw.
#include "engine/render/RenderBackend.h"

namespace eng {

class NullRenderBackend : public RenderBackend {
public:
    bool IsNull() const override { return true; }
    void BeginFrame(int& /*screenWidth*/, int& /*screenHeight*/) override { mOverlayTriangles = 0; }
    int RenderPass(const PassDesc& pass, const std::vector<DrawItem>& items) override;
    void DrawOverlay(const DrawList2D& list, int screenWidth, int screenHeight) override;
    bool ReadPixels(const RenderTexture* /*source*/, Texture& /*out*/) override { return false; }
    void Present() override {}
    std::vector<std::string> CompileAllShaders() override { return {}; }
    std::string Describe() const override { return "null"; }

    // Overlay triangles handed over in the current frame.
    int OverlayTriangles() const { return mOverlayTriangles; }
    // The billboards of the last camera pass, in the order their draws would lay them down.
    const std::vector<Billboard>& LastPassBillboards() const { return mLastPassBillboards; }

private:
    int mOverlayTriangles = 0;
    std::vector<Billboard> mLastPassBillboards;  // reused: no allocation once it has grown
};

}  // namespace eng
