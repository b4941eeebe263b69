// The GLES 3 renderer: draws a scene as it stands at the end of a frame. Every
// active, enabled camera in rising depth order draws the opaque meshes front to
// back (so hidden pixels fail the depth test before they are shaded), then the
// transparent and additive ones (and 3D text) back to front; a "transparent"
// mesh whose colour and texture have no alpha below 1 draws as opaque. On a
// large screen the cameras draw into a smaller target that is scaled up (the
// render scale); the widget layer goes on top at the screen's own resolution in
// one pass of batched quads, blending only quads that can show through. A
// widget that covers the whole screen with opaque pixels hides everything drawn
// before it, which is then not drawn at all. Meshes are uploaded once and again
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

  // The 3D view draws at most this many pixels when the render scale is chosen
  // from the screen size.
  static constexpr double MAX_SCENE_PIXELS = 1.2e6;
  static constexpr float MIN_RENDER_SCALE = 0.25f;
  // The render scale for a screen: `setting` when above 0 (clamped to
  // MIN_RENDER_SCALE..1), else the largest scale up to 1 that keeps the 3D view
  // within MAX_SCENE_PIXELS.
  static float RenderScaleFor(int width, int height, float setting);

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
    int labelRenders = 0;   // text rasterised this frame
    float renderScale = 1;  // the 3D view's size against the screen's
  };
  const Stats& lastFrameStats() const { return stats_; }

  // Draws one frame counting fragments instead of shading them, with every
  // draw's depth test, culling and order as in a normal frame, and returns the
  // fragments shaded per screen pixel (1 is each pixel once). The frame's
  // picture is the count, not the scene: draw again before a screenshot.
  double MeasureOverdraw(Scene& scene);

 private:
  struct GpuMesh;
  struct GpuTexture;
  struct LabelCache;
  struct DrawItem {
    const MeshRenderer* renderer = nullptr;
    const TextMesh* text = nullptr;
    Matrix4 model{1};
    float viewDepth = 0;
    bool blended = false;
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
  void DrawWidgets(int first, bool sceneQuad);
  // uv: left, top, right, bottom in texture space (rows top first).
  void AddQuad(const Vector2 (&corners)[4], const Vector4& uv, const Color& color, unsigned tex,
               bool opaque);
  // Whether a sprite draws every pixel it covers with alpha 1.
  bool SpriteIsOpaque(const class Sprite& sprite, const struct SpriteFrame* frame,
                      const Texture* texture);
  // The index of the last widget that hides the whole screen, or -1.
  int LastCoveringWidget(int screenWidth, int screenHeight);
  void BindSceneTarget(int width, int height);
  void UseMeshProgram(int lit);
  void DrawQuads();
  void PruneCaches();
  // glBlendFunc, or adding when counting fragments.
  void BlendFunc(unsigned src, unsigned dst);
  // Sums the counts of the bound framebuffer's w × h pixels.
  uint64_t CountedFragments(int w, int h);
  void FindMeshUniforms(int program);
  bool BuildCountPrograms();

  Engine& engine_;
  TextRasterizer* text_;
  bool ready_ = false;
  // Unlit, lit, and counting fragments (MeasureOverdraw, built at its first
  // call).
  static constexpr int MESH_PROGRAMS = 3;
  static constexpr int COUNT_PROGRAM = 2;
  unsigned meshPrograms_[MESH_PROGRAMS] = {0, 0, 0};
  unsigned uiProgram_ = 0, uiCountProgram_ = 0;
  int currentMeshProgram_ = -1;
  unsigned whiteTexture_ = 0;
  unsigned uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  std::shared_ptr<Mesh> textQuad_;
  struct MeshUniforms {
    int viewProjection, model, normalMatrix, uvTransform, texture, color, doubleSided, toLight,
        lightColor, ambient, eye, specular;
  } mu_[MESH_PROGRAMS]{};
  int uiCanvasHalf_ = -1, uiTexture_ = -1;
  int uiCountCanvasHalf_ = -1;
  bool counting_ = false;
  uint64_t countedFragments_ = 0;

  std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<std::string, std::unique_ptr<GpuTexture>> textures_;
  std::unordered_map<const void*, std::unique_ptr<LabelCache>> labels_;
  std::vector<std::string> missingTextures_;  // each logged once
  // Whether a sprite frame's pixels are all opaque, at its texture's version.
  std::unordered_map<const SpriteFrame*, std::pair<uint64_t, bool>> opaqueFrames_;
  // The smaller target the cameras draw into at a render scale below 1.
  unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  int sceneWidth_ = 0, sceneHeight_ = 0;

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
    bool blend;
  };
  std::vector<QuadBatch> quadBatches_;
  std::vector<float> vertexScratch_;
  Matrix4 viewProjection_{1};
  uint64_t frame_ = 0;
  Stats stats_;
};

}  // namespace swish
