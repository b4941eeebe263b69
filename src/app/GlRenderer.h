// The GLES 3 renderer: draws a scene as it stands at the end of a frame. Every
// active, enabled camera in rising depth order draws the opaque meshes, then the
// transparent and additive ones (and 3D text) back to front; the widget layer
// goes on top in one pass of batched quads. Meshes are uploaded once and again
// when their version rises; textures once and again on a new version, with
// mip levels built on the CPU (glGenerateMipmap stalls software GL).
//
// Needs a current GLES 3 context on the calling thread for its whole life.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/render/RenderBackend.h"

namespace swish {

class Camera;
class Engine;
class Label;
class Material;
class Mesh;
class MeshRenderer;
class Scene;
class TextMesh;
struct Texture;

// White text on a transparent background, alpha as coverage; the renderer
// tints it. Rows top first.
struct TextImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  // False (and an empty image) when it cannot draw text at all.
  virtual bool Rasterize(std::string_view utf8, int pixelSize, TextImage& out) = 0;
};

class GlRenderer : public RenderBackend {
 public:
  // `text` may be null: labels then draw nothing.
  GlRenderer(Engine& engine, TextRasterizer* text);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the programs; false with `error` set if the context cannot.
  bool Init(std::string& error);
  void Render(Scene& scene) override;

  // Writes the frame last drawn (still in the back buffer) as a PNG.
  bool SaveScreenshot(const std::string& file, std::string& error);
  // Waits until the GPU has finished every frame asked for.
  void Finish();
  // The frame last drawn, RGBA, rows bottom first (GL's order).
  bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba);

  struct Stats {
    int drawCalls = 0;
    int triangles = 0;
    int cameras = 0;
    int widgets = 0;
    int labelRenders = 0;  // text rasterised this frame
  };
  const Stats& lastFrameStats() const { return stats_; }

 private:
  struct GpuMesh;
  struct GpuTexture;
  struct LabelCache;
  struct DrawItem {
    const MeshRenderer* renderer = nullptr;
    const TextMesh* text = nullptr;
    Matrix4 model{1};
    float viewDepth = 0;
  };
  struct UiVertex {
    float x, y, u, v, r, g, b, a;
  };

  GpuMesh* UploadMesh(const std::shared_ptr<Mesh>& mesh);
  GpuTexture* UploadTexture(std::string_view name, bool mipmaps);
  unsigned TextureFor(const Material& material);
  LabelCache* TextFor(const void* owner, const std::string& text, int pixelSize);

  void DrawCamera(Scene& scene, const Camera& camera, bool first);
  void SetLight(Scene& scene, Vector3 eye);
  void DrawItemNow(const DrawItem& item);
  void DrawWidgets(Scene& scene);
  // uv: left, top, right, bottom in texture space (rows top first).
  void AddQuad(const Vector2 (&corners)[4], const Vector4& uv, const Color& color, unsigned tex);
  void DrawQuads();
  void PruneCaches();

  Engine& engine_;
  TextRasterizer* text_;
  bool ready_ = false;
  unsigned meshProgram_ = 0, uiProgram_ = 0;
  unsigned whiteTexture_ = 0;
  unsigned uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  std::shared_ptr<Mesh> textQuad_;
  struct MeshUniforms {
    int viewProjection, model, normalMatrix, uvTransform, texture, color, lit, doubleSided, toLight,
        lightColor, ambient, eye, specular;
  } mu_{};
  int uiCanvasHalf_ = -1, uiTexture_ = -1;

  std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<std::string, std::unique_ptr<GpuTexture>> textures_;
  std::unordered_map<const void*, std::unique_ptr<LabelCache>> labels_;
  std::vector<std::string> missingTextures_;  // each logged once

  // Per-frame scratch, kept to avoid allocating every frame.
  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<TextMesh*> textMeshes_;
  std::vector<Camera*> cameras_;
  std::vector<DrawItem> opaque_, transparent_;
  std::vector<class Widget*> widgets_;
  std::vector<UiVertex> quadVertices_;
  struct QuadBatch {
    unsigned texture;
    int firstQuad, quadCount;
  };
  std::vector<QuadBatch> quadBatches_;
  std::vector<float> vertexScratch_;
  Matrix4 viewProjection_{1};
  uint64_t frame_ = 0;
  Stats stats_;
};

}  // namespace swish
