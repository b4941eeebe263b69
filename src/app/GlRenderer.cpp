/*
 * Draws a scene with OpenGL ES 3: meshes and 3D text through the scene's cameras, then the widgets
 * on top as one layer of textured quads. Init must succeed first, with the GL context current;
 * until then Render and the read-backs do nothing. Render gathers the visible widgets, looks for
 * an opaque one that hides the 3D view, draws the cameras, if need be into a smaller target, and
 * sends the quads in batches. Meshes, textures and text are uploaded on first use and cached.
 * Overdraw is measured along the same path, with counting_ switching programs and blending.
 */
#include "app/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <initializer_list>
#include <utility>

#include "app/RenderShaders.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/Widget.h"
#include "game/core/PlayerPrefs.h"

// The app's one place stb_image_write's code is compiled (the icon painter has its
// own); it is not written for -Wextra.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace swish {

namespace {

// Four vertices a quad make 16384, which fits the 16-bit indices Init builds. AddQuad drops what
// goes beyond, since the vertex buffer has room for exactly this many.
constexpr size_t MAX_UI_QUADS = 4096;
// A label or 3D text not drawn for this many frames gives its texture back.
constexpr uint64_t LABEL_KEEP_FRAMES = 120;
// Text last drawn in frame 10 survives the check at frame 120, being 110 frames old, and goes at
// frame 180.
constexpr uint64_t PRUNE_EVERY_FRAMES = 60;
// These limit the size a label is rasterised at. DrawWidgets scales by the size really used, so
// they change how sharp a label is, not how large.
constexpr int MIN_TEXT_PIXELS = 6;
constexpr int MAX_TEXT_PIXELS = 256;
// 3D text is rasterised at this many pixels per line whatever its world size.
constexpr int TEXT_MESH_PIXELS = 64;

// Programs made in one batch: every shader handed to the driver first, then
// every program linked, and only then any status asked for, so a driver that
// compiles in the background overlaps them and none waits on another.
struct ProgramSource {
  const char* vertex;
  const char* fragment;
  unsigned* program;
};

// Returns true only if all sources compiled and linked. On failure error holds the first log, and
// every program of the batch is deleted and set to 0, so a nonzero program can be taken as a
// usable one.
bool BuildPrograms(std::initializer_list<ProgramSource> sources, std::string& error) {
  std::vector<GLuint> shaders;
  for (const ProgramSource& p : sources) {
    for (const auto& [kind, text] :
         {std::pair{GL_VERTEX_SHADER, p.vertex}, std::pair{GL_FRAGMENT_SHADER, p.fragment}}) {
      GLuint shader = glCreateShader(kind);
      glShaderSource(shader, 1, &text, nullptr);
      glCompileShader(shader);
      shaders.push_back(shader);
    }
  }
  size_t next = 0;
  for (const ProgramSource& p : sources) {
    *p.program = glCreateProgram();
    // Shaders were pushed as vertex, then fragment, for each source in turn, so both loops must
    // walk the sources in the same order.
    glAttachShader(*p.program, shaders[next]);
    glAttachShader(*p.program, shaders[next + 1]);
    glLinkProgram(*p.program);
    next += 2;
  }
  bool ok = true;
  for (GLuint shader : shaders) {
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled && ok) {
      char log[1024] = {};
      glGetShaderInfoLog(shader, sizeof log, nullptr, log);
      error = std::string("shader compile failed: ") + log;
      ok = false;
    }
    glDeleteShader(shader);
  }
  for (const ProgramSource& p : sources) {
    GLint linked = 0;
    glGetProgramiv(*p.program, GL_LINK_STATUS, &linked);
    if (!linked && ok) {
      char log[1024] = {};
      glGetProgramInfoLog(*p.program, sizeof log, nullptr, log);
      error = std::string("shader link failed: ") + log;
      ok = false;
    }
  }
  if (!ok) {
    for (const ProgramSource& p : sources) {
      glDeleteProgram(*p.program);
      *p.program = 0;
    }
  }
  return ok;
}

// One box-filtered level down; odd sizes fold their last row/column in.
void Downsample(const std::vector<uint8_t>& src, int w, int h, std::vector<uint8_t>& dst, int& dw,
                int& dh) {
  dw = std::max(1, w / 2);
  dh = std::max(1, h / 2);
  dst.assign(static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4, 0);
  for (int y = 0; y < dh; ++y)
    for (int x = 0; x < dw; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int oy = 0; oy < 2; ++oy)
          for (int ox = 0; ox < 2; ++ox) {
            // The clamp serves a side that is already 1: an 8 × 1 image has no second row, so row
            // 0 is read twice and the average stays right.
            int sx = std::min(x * 2 + ox, w - 1), sy = std::min(y * 2 + oy, h - 1);
            sum +=
                src[(static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)) *
                        4 +
                    static_cast<size_t>(c)];
          }
        // Adding 2 rounds to the nearest: samples 0, 0, 1, 1 give 1 rather than 0, so the levels
        // do not drift darker.
        dst[(static_cast<size_t>(y) * static_cast<size_t>(dw) + static_cast<size_t>(x)) * 4 +
            static_cast<size_t>(c)] = static_cast<uint8_t>((sum + 2) / 4);
      }
}

Vector3 ToVec3(const Color& c) {
  return {c.r, c.g, c.b};
}

// The mesh fragment shader with LIT defined after its version line.
std::string LitVariant(const char* source) {
  std::string text(source);
  // GLSL wants its version line before anything else, so the define cannot go at the very front.
  const size_t line = text.find('\n');
  text.insert(line == std::string::npos ? text.size() : line + 1, "#define LIT 1\n");
  return text;
}

// Every pixel of a w × h box at x, y of an RGBA image (rows top first) has alpha 255.
bool AllOpaque(const Texture& t, int x, int y, int w, int h) {
  // A box that is empty or reaches outside the image counts as not opaque, which also keeps the
  // loop within the rows.
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > t.width || y + h > t.height) return false;
  for (int row = y; row < y + h; ++row) {
    const size_t start =
        (static_cast<size_t>(row) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4 + 3;
    for (size_t i = 0; i < static_cast<size_t>(w); ++i)
      if (t.rgba[start + i * 4] != 255) return false;
  }
  return true;
}

}  // namespace

// The GL copy of one Mesh, filed under the mesh's address. The weak reference does not keep the
// mesh alive; it tells UploadMesh whether the address still belongs to the same mesh, and
// PruneCaches when the copy can go. The destructor needs the GL context current, as do those of
// the two structs below.
struct GlRenderer::GpuMesh {
  std::weak_ptr<Mesh> source;
  GLuint vao = 0, vbo = 0, ibo = 0;
  uint64_t version = 0;
  size_t vertexCount = 0;
  size_t indexCount = 0;
  bool lines = false;
  uint64_t lastUsed = 0;
  ~GpuMesh() {
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
  }
};

struct GlRenderer::GpuTexture {
  GLuint id = 0;
  uint64_t version = 0;
  // Settled by the first request for the texture and kept for later uploads.
  bool mipmaps = false;
  bool opaque = false;  // no texel with alpha below 1
  ~GpuTexture() { glDeleteTextures(1, &id); }
};

// The text of one Label or TextMesh as a texture. A nonzero texture with width 0 means the text
// was tried and gave nothing to draw.
struct GlRenderer::LabelCache {
  std::string text;
  int pixelSize = 0;
  GLuint texture = 0;
  int width = 0, height = 0;  // pixels; 0 when there is nothing to draw
  uint64_t lastUsed = 0;
  ~LabelCache() { glDeleteTextures(1, &texture); }
};

GlRenderer::GlRenderer(Engine& engine, TextRasterizer* text) : engine_(engine), text_(text) {}

// The caches' entries free their own GL objects; the rest exists only after a successful Init. GL
// ignores the name 0 in these deletes, so the count programs and the scene target need no check
// that they were ever made.
GlRenderer::~GlRenderer() {
  labels_.clear();
  meshes_.clear();
  textures_.clear();
  if (!ready_) return;
  glDeleteTextures(1, &whiteTexture_);
  glDeleteBuffers(1, &uiVbo_);
  glDeleteBuffers(1, &uiIbo_);
  glDeleteVertexArrays(1, &uiVao_);
  for (unsigned program : meshPrograms_) glDeleteProgram(program);
  glDeleteProgram(uiProgram_);
  glDeleteProgram(uiCountProgram_);
  glDeleteFramebuffers(1, &sceneFbo_);
  glDeleteTextures(1, &sceneColor_);
  glDeleteRenderbuffers(1, &sceneDepth_);
}

// Gives the factor for the 3D view's width and height. A positive setting wins, held between
// MIN_RENDER_SCALE and 1; otherwise the scale drops only on screens above MAX_SCENE_PIXELS.
float GlRenderer::RenderScaleFor(int width, int height, float setting) {
  if (setting > 0) return std::clamp(setting, MIN_RENDER_SCALE, 1.0f);
  const double pixels = static_cast<double>(std::max(width, 1)) * std::max(height, 1);
  if (pixels <= MAX_SCENE_PIXELS) return 1;
  // The square root is there because the scale applies to both sides: four times the budget gives
  // sqrt(1/4) = 0.5, a quarter of the pixels. The minimum may still raise it.
  return std::max(MIN_RENDER_SCALE, static_cast<float>(std::sqrt(MAX_SCENE_PIXELS / pixels)));
}

// The names must follow the order of MeshUniforms' fields, which are filled by position. A uniform
// a program does not use gives -1, which GL's uniform calls ignore, so one piece of code can set
// the values for all mesh programs.
void GlRenderer::FindMeshUniforms(int program) {
  auto u = [&](const char* name) { return glGetUniformLocation(meshPrograms_[program], name); };
  mu_[program] = {
      u("uViewProjection"), u("uModel"),   u("uNormalMatrix"), u("uUvTransform"),
      u("uTexture"),        u("uColor"),   u("uDoubleSided"),  u("uToLight"),
      u("uLightColor"),     u("uAmbient"), u("uEye"),          u("uSpecular"),
  };
}

// Built for the first measurement and then kept. After a failure the programs stay 0, so the next
// measurement tries again while normal drawing goes on.
bool GlRenderer::BuildCountPrograms() {
  if (uiCountProgram_) return true;
  std::string error;
  if (!BuildPrograms({{MESH_VERTEX_SHADER, COUNT_FRAGMENT_SHADER, &meshPrograms_[COUNT_PROGRAM]},
                      {UI_VERTEX_SHADER, COUNT_FRAGMENT_SHADER, &uiCountProgram_}},
                     error)) {
    engine_.log().Warning("renderer: no fragment count (" + error + ")");
    return false;
  }
  FindMeshUniforms(COUNT_PROGRAM);
  uiCountCanvasHalf_ = glGetUniformLocation(uiCountProgram_, "uCanvasHalf");
  return true;
}

bool GlRenderer::Init(std::string& error) {
  const std::string lit = LitVariant(MESH_FRAGMENT_SHADER);
  // The counting programs wait for the first count: a start needs only these.
  if (!BuildPrograms({{MESH_VERTEX_SHADER, MESH_FRAGMENT_SHADER, &meshPrograms_[0]},
                      {MESH_VERTEX_SHADER, lit.c_str(), &meshPrograms_[1]},
                      {UI_VERTEX_SHADER, UI_FRAGMENT_SHADER, &uiProgram_}},
                     error))
    return false;
  // Of the programs below COUNT_PROGRAM, 0 is unlit and 1 is lit.
  for (int i = 0; i < COUNT_PROGRAM; ++i) FindMeshUniforms(i);
  uiCanvasHalf_ = glGetUniformLocation(uiProgram_, "uCanvasHalf");
  uiTexture_ = glGetUniformLocation(uiProgram_, "uTexture");

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter expects mipmaps, and without them this one-level texture would
  // be incomplete and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // The widget layer: one stream of quads sharing a fixed index pattern.
  glGenVertexArrays(1, &uiVao_);
  glBindVertexArray(uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, MAX_UI_QUADS * 4 * sizeof(UiVertex), nullptr, GL_STREAM_DRAW);
  std::vector<uint16_t> indices;
  indices.reserve(MAX_UI_QUADS * 6);
  // Corners 0, 1, 2 and 0, 2, 3 make the two triangles, so quad 1 gets 4, 5, 6, 4, 6, 7. The
  // second condition keeps the highest corner within 16 bits.
  for (size_t q = 0; q < MAX_UI_QUADS / 4 * 4 && q * 4 + 3 < 65536; ++q) {
    auto b = static_cast<uint16_t>(q * 4);
    indices.insert(indices.end(), {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2), b,
                                   static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)});
  }
  glGenBuffers(1, &uiIbo_);
  // The vertex array remembers this binding, so DrawQuads gets the indices back by binding uiVao_
  // alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
               GL_STATIC_DRAW);
  // Position at byte 0, texture coordinates at 8, colour at 16: the offsets follow the field order
  // of UiVertex and must change with it.
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
  glBindVertexArray(0);

  textQuad_ = Mesh::Quad(1, 1);
  quadVertices_.reserve(MAX_UI_QUADS * 4);
  ready_ = true;
  return true;
}

// Returns the mesh's GL copy, made or refreshed as needed, or null when there is nothing to draw:
// no mesh, no vertices, no indices or an index out of range.
GlRenderer::GpuMesh* GlRenderer::UploadMesh(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || mesh->vertices.empty() || mesh->triangles.empty()) return nullptr;
  auto& slot = meshes_[mesh.get()];
  // A new mesh at the address of a dead one is a different mesh.
  if (slot && slot->source.lock() != mesh) slot.reset();
  if (!slot) {
    slot = std::make_unique<GpuMesh>();
    slot->source = mesh;
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(1, &slot->vbo);
    glGenBuffers(1, &slot->ibo);
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
    // Eight floats a vertex: position at byte 0, normal at 12, texture coordinates at 24. The loop
    // that fills vertexScratch_ writes the same layout.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    glBindVertexArray(0);
  }
  GpuMesh& g = *slot;
  g.lastUsed = frame_;
  // A new record has counts of 0 and empty meshes were turned away above, so a first call always
  // goes on to the upload.
  if (g.version == mesh->version() && g.vertexCount == mesh->vertices.size() &&
      g.indexCount == mesh->triangles.size())
    return &g;

  const size_t n = mesh->vertices.size();
  // Normals and texture coordinates are used only if there is one for each vertex; otherwise up
  // and (0, 0) take their place, so a short array is not read past its end.
  const bool hasNormals = mesh->normals.size() == n, hasUv = mesh->uv.size() == n;
  vertexScratch_.resize(n * 8);
  for (size_t i = 0; i < n; ++i) {
    float* v = &vertexScratch_[i * 8];
    const Vector3 p = mesh->vertices[i];
    const Vector3 nn = hasNormals ? mesh->normals[i] : Vector3(0, 1, 0);
    const Vector2 t = hasUv ? mesh->uv[i] : Vector2(0);
    v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nn.x, v[4] = nn.y, v[5] = nn.z, v[6] = t.x,
    v[7] = t.y;
  }
  // Indices past the vertex array would read outside the buffer: draw nothing.
  for (uint32_t idx : mesh->triangles)
    if (idx >= n) return nullptr;

  // The vertex array comes first because the index buffer's binding belongs to it; with another
  // one bound, the indices would go into that one's buffer.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  const auto vbytes = static_cast<GLsizeiptr>(vertexScratch_.size() * sizeof(float));
  const auto ibytes = static_cast<GLsizeiptr>(mesh->triangles.size() * sizeof(uint32_t));
  if (g.vertexCount == n && g.indexCount == mesh->triangles.size()) {
    // Same layout (the net every frame): rewrite in place.
    glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, vertexScratch_.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, mesh->triangles.data());
  } else {
    const GLenum usage = g.version == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    glBufferData(GL_ARRAY_BUFFER, vbytes, vertexScratch_.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, ibytes, mesh->triangles.data(), usage);
  }
  glBindVertexArray(0);
  g.version = mesh->version();
  g.vertexCount = n;
  g.indexCount = mesh->triangles.size();
  g.lines = mesh->lines;
  return &g;
}

// Returns the GL copy of a named texture, or null if it is unknown or has too few pixels for its
// size, which would make GL read past them. The callers decide what null means: meshes turn white,
// sprites are skipped.
GlRenderer::GpuTexture* GlRenderer::UploadTexture(std::string_view name, bool mipmaps) {
  std::shared_ptr<Texture> tex = engine_.textures().Get(name);
  if (!tex || tex->width <= 0 || tex->height <= 0 ||
      tex->rgba.size() < static_cast<size_t>(tex->width) * static_cast<size_t>(tex->height) * 4) {
    if (std::find(missingTextures_.begin(), missingTextures_.end(), name) ==
        missingTextures_.end()) {
      missingTextures_.emplace_back(name);
      engine_.log().Warning("renderer: no texture named '" + std::string(name) +
                            "'; drawing it white");
    }
    return nullptr;
  }
  auto it = textures_.find(tex->name);
  if (it != textures_.end() && it->second->version == tex->version) return it->second.get();
  if (it == textures_.end()) {
    it = textures_.emplace(tex->name, std::make_unique<GpuTexture>()).first;
    glGenTextures(1, &it->second->id);
    // Meshes ask for mipmaps and widgets do not; whoever comes first decides, and the other gets
    // the texture as it is.
    it->second->mipmaps = mipmaps;
  }
  GpuTexture& g = *it->second;
  g.version = tex->version;
  g.opaque = AllOpaque(*tex, 0, 0, tex->width, tex->height);
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tex->width, tex->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               tex->rgba.data());
  int levels = 1;
  if (g.mipmaps) {
    std::vector<uint8_t> a = tex->rgba, b;
    int w = tex->width, h = tex->height;
    // Halves until both sides are 1: 8 × 2 gives 4 × 1, 2 × 1 and 1 × 1, so levels ends at 4. The
    // swap makes each level the source of the next.
    while (w > 1 || h > 1) {
      int dw, dh;
      Downsample(a, w, h, b, dw, dh);
      glTexImage2D(GL_TEXTURE_2D, levels++, GL_RGBA, dw, dh, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   b.data());
      a.swap(b);
      w = dw, h = dh;
    }
  }
  // The last level supplied is 3 in that example and 0 without mipmaps. GL then looks for no
  // further level, whose absence would make the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  g.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = tex->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return &g;
}

unsigned GlRenderer::TextureFor(const Material& material) {
  if (material.textureName.empty()) return whiteTexture_;
  GpuTexture* t = UploadTexture(material.textureName, true);
  return t ? t->id : whiteTexture_;
}

// Rasterises an owner's text again only if the text or the pixel size has changed. An address
// taken over by another label still gets the right picture, as the text is compared too. A width
// of 0 tells the caller to draw nothing.
GlRenderer::LabelCache* GlRenderer::TextFor(const void* owner, const std::string& text,
                                            int pixelSize) {
  auto& slot = labels_[owner];
  if (!slot) slot = std::make_unique<LabelCache>();
  LabelCache& c = *slot;
  c.lastUsed = frame_;
  if (c.texture != 0 && c.text == text && c.pixelSize == pixelSize) return &c;
  c.text = text;
  c.pixelSize = pixelSize;
  // Zeroed before the attempt: if it fails, an older texture may still be there, and the zero
  // width keeps the previous text from being drawn.
  c.width = c.height = 0;
  TextImage image;
  if (text_ && !text.empty() && text_->Rasterize(text, pixelSize, image) && image.width > 0 &&
      image.height > 0) {
    if (!c.texture) glGenTextures(1, &c.texture);
    glBindTexture(GL_TEXTURE_2D, c.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    c.width = image.width;
    c.height = image.height;
    ++stats_.labelRenders;
  } else if (!c.texture) {
    glGenTextures(1, &c.texture);  // marks the entry as made, so it is not retried each frame
  }
  return &c;
}

// Makes the off-screen target on first use and binds it. Storage is allocated again only when the
// size changes, since the framebuffer keeps its attachments between frames.
void GlRenderer::BindSceneTarget(int width, int height) {
  if (!sceneFbo_) {
    glGenFramebuffers(1, &sceneFbo_);
    glGenTextures(1, &sceneColor_);
    glGenRenderbuffers(1, &sceneDepth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  if (width != sceneWidth_ || height != sceneHeight_) {
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    sceneWidth_ = width;
    sceneHeight_ = height;
  }
  glViewport(0, 0, width, height);
}

// Expects the default framebuffer to be bound and leaves it bound, so that ReadPixels can follow.
void GlRenderer::Render(Scene& scene) {
  if (!ready_) return;
  ++frame_;
  stats_ = {};
  const int w = engine_.platform().screenWidth(), h = engine_.platform().screenHeight();
  glViewport(0, 0, w, h);
  // glClear obeys the depth mask and the scissor box, so both are reset before anything is
  // cleared.
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);

  CollectVisibleWidgets(scene, widgets_);
  // The index serves twice: 0 or more means the 3D view is hidden, and it is also where
  // DrawWidgets starts, as the widgets below it are hidden too.
  const int cover = LastCoveringWidget(w, h);
  cameras_.clear();
  // A widget over the whole screen hides the 3D view: it is not drawn.
  if (cover < 0) scene.FindObjectsOfType<Camera>(cameras_);
  std::erase_if(cameras_, [](const Camera* c) { return !c->enabled(); });
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  const float scale = RenderScaleFor(w, h, PlayerPrefs::Current().renderScale);
  // At a scale of 0.5, 1001 × 500 becomes 501 × 250. The lower limit of 1 keeps a tiny screen from
  // giving a target with no size.
  const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
  const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
  const bool scaled = !cameras_.empty() && (sw < w || sh < h);
  stats_.renderScale = scaled ? scale : 1;
  if (cameras_.empty() && cover < 0) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // A count is read back as numbers, so it must start from zero. DrawCamera leaves this clear
  // colour alone while counting, and the later clears of the count depend on that.
  if (counting_) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (scaled) {
    BindSceneTarget(sw, sh);
    if (counting_) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (size_t i = 0; i < cameras_.size(); ++i) DrawCamera(scene, *cameras_[i], i == 0);
  stats_.cameras = static_cast<int>(cameras_.size());
  if (scaled) {
    // Must be read while the scaled target is still bound.
    if (counting_) countedFragments_ += CountedFragments(sw, sh);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
  } else if (counting_) {
    // The 3D view is counted and wiped before the widgets are drawn, so each has a channel's full
    // range of 255 to itself before it saturates.
    countedFragments_ += CountedFragments(w, h);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  // The scaled 3D view goes up to the screen as the widget layer's first quad.
  DrawWidgets(std::max(cover, 0), scaled);
  if (counting_) countedFragments_ += CountedFragments(w, h);
  if (frame_ % PRUNE_EVERY_FRAMES == 0) PruneCaches();
}

// Loads the light, the eye and viewProjection_ into the mesh programs, so DrawCamera must set
// viewProjection_ first. Without a light, or if the one found is disabled, a fixed light from
// above is used.
void GlRenderer::SetLight(Scene& scene, Vector3 eye) {
  Vector3 toLight = glm::normalize(Vector3(0.3f, 1.0f, -0.5f));
  Vector3 lightColor(0.8f), ambient(0.4f);
  if (Light* light = scene.FindObjectOfType<Light>(); light && light->enabled()) {
    toLight = -glm::normalize(light->transform().forward());
    lightColor = ToVec3(light->color) * light->intensity;
    ambient = ToVec3(light->ambient);
  }
  // Every mesh program built gets the camera's and the light's uniforms.
  for (int i = 0; i < MESH_PROGRAMS; ++i) {
    if (!meshPrograms_[i]) continue;
    const MeshUniforms& u = mu_[i];
    glUseProgram(meshPrograms_[i]);
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform1i(u.texture, 0);
    glUniform3fv(u.toLight, 1, glm::value_ptr(toLight));
    glUniform3fv(u.lightColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(u.ambient, 1, glm::value_ptr(ambient));
    glUniform3fv(u.eye, 1, glm::value_ptr(eye));
    // DrawQuads switches to a widget program without touching this field, so it becomes true again
    // here, at the start of each camera.
    currentMeshProgram_ = i;
  }
}

// The argument is an index into meshPrograms_, so COUNT_PROGRAM is valid too. Uniform values
// belong to their program, so a switch needs no reload of what SetLight stored.
void GlRenderer::UseMeshProgram(int lit) {
  if (currentMeshProgram_ == lit) return;
  glUseProgram(meshPrograms_[lit]);
  currentMeshProgram_ = lit;
}

// The first camera clears the whole picture; a later one with clearDepthOnly keeps what is there
// and draws over it.
void GlRenderer::DrawCamera(Scene& scene, const Camera& camera, bool first) {
  // A count keeps its own cleared colour: only the depth goes.
  if (!counting_ && (first || !camera.clearDepthOnly)) {
    const Color& bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  const Matrix4 view = camera.ViewMatrix();
  viewProjection_ = camera.ProjectionMatrix() * view;

  opaque_.clear();
  transparent_.clear();
  meshRenderers_.clear();
  scene.FindObjectsOfType<MeshRenderer>(meshRenderers_);
  for (const MeshRenderer* r : meshRenderers_) {
    if (!r->enabled() || !r->mesh || !r->material) continue;
    DrawItem item;
    item.renderer = r;
    item.model = r->transform().LocalToWorldMatrix();
    // Column 3 of the model matrix is the object's origin, so objects are sorted by that one
    // point, with z growing away from the camera.
    item.viewDepth = (view * item.model[3]).z;
    const Material& m = *r->material;
    // See-through in name only: alpha 1 everywhere draws as opaque, unblended.
    bool blended = m.blend == Material::Blend::Additive;
    // Alpha 1 with no texture is drawn as opaque; alpha 0.5, a single see-through texel or a
    // missing texture makes the item blended.
    if (m.blend == Material::Blend::Transparent) {
      GpuTexture* t = m.textureName.empty() ? nullptr : UploadTexture(m.textureName, true);
      blended = m.color.a < 1 || (!m.textureName.empty() && (!t || !t->opaque));
    }
    item.blended = blended;
    (blended ? transparent_ : opaque_).push_back(item);
  }
  textMeshes_.clear();
  scene.FindObjectsOfType<TextMesh>(textMeshes_);
  for (const TextMesh* t : textMeshes_) {
    if (!t->enabled() || t->text.empty()) continue;
    DrawItem item;
    item.text = t;
    item.model = t->transform().LocalToWorldMatrix();
    item.viewDepth = (view * item.model[3]).z;
    item.blended = true;
    transparent_.push_back(item);
  }
  // Opaque near to far, so what they hide fails the depth test unshaded;
  // see-through far to near.
  std::stable_sort(opaque_.begin(), opaque_.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.viewDepth < b.viewDepth; });
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });

  glActiveTexture(GL_TEXTURE0);
  SetLight(scene, camera.transform().position());
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Front faces wind clockwise on screen in this left-handed world.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  if (counting_) {
    // In a count opaque meshes blend too, so that each fragment adds to its pixel rather than
    // replacing it. BlendFunc overrides the factors given here.
    glEnable(GL_BLEND);
    BlendFunc(GL_ONE, GL_ZERO);
  } else {
    glDisable(GL_BLEND);
  }
  glDepthMask(GL_TRUE);
  for (const DrawItem& item : opaque_) DrawItemNow(item);
  glEnable(GL_BLEND);
  // See-through items are tested against the opaque depth but write none, so two that overlap do
  // not cut pieces out of each other.
  glDepthMask(GL_FALSE);
  for (const DrawItem& item : transparent_) DrawItemNow(item);
  // Depth writes must be back on, or the next camera's depth clear would do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws one item, which carries either a mesh renderer or a 3D text. Text keeps the defaults set
// first: unlit, seen from both sides, with the whole texture.
void GlRenderer::DrawItemNow(const DrawItem& item) {
  Matrix4 model = item.model;
  GpuMesh* mesh = nullptr;
  unsigned texture = whiteTexture_;
  Color color{1, 1, 1, 1};
  bool lit = false, doubleSided = true;
  Vector4 uvTransform(1, 1, 0, 0);
  float specular = 0, shininess = 16;

  if (item.renderer) {
    const Material& m = *item.renderer->material;
    mesh = UploadMesh(item.renderer->mesh);
    texture = TextureFor(m);
    color = m.color;
    lit = m.shading == Material::Shading::Lit;
    doubleSided = m.doubleSided;
    uvTransform = {m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y};
    specular = m.specular;
    shininess = std::max(m.shininess, 1.0f);
    // A Transparent material sorted as opaque also sets its factors here; they have no effect
    // while DrawCamera has blending off.
    if (m.blend == Material::Blend::Additive)
      BlendFunc(GL_SRC_ALPHA, GL_ONE);
    else if (m.blend == Material::Blend::Transparent)
      BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    const TextMesh& t = *item.text;
    LabelCache* c = TextFor(&t, t.text, TEXT_MESH_PIXELS);
    if (!c || c->width == 0) return;
    texture = c->texture;
    color = t.color;
    // characterSize is the height of TEXT_MESH_PIXELS pixels. With characterSize 0.5, an image 256
    // × 128 gets height 0.5 × 128 / 64 = 1 and width 1 × 256 / 128 = 2.
    const float hgt = t.characterSize * static_cast<float>(c->height) / TEXT_MESH_PIXELS;
    const float wid = hgt * static_cast<float>(c->width) / static_cast<float>(c->height);
    model = model * glm::scale(Matrix4(1), Vector3(wid, hgt, 1));
    mesh = UploadMesh(textQuad_);
    BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  if (!mesh) return;
  if (doubleSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  // A count uses one program for all meshes; line meshes are drawn unlit whatever their material
  // says.
  const int program = counting_ ? COUNT_PROGRAM : (lit && !mesh->lines) ? 1 : 0;
  UseMeshProgram(program);
  const MeshUniforms& u = mu_[program];
  // The inverse transpose keeps normals at right angles to an unevenly scaled surface: a scale of
  // (2, 1, 1) scales them by (0.5, 1, 1).
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
  glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4fv(u.uvTransform, 1, glm::value_ptr(uvTransform));
  glUniform4f(u.color, color.r, color.g, color.b, color.a);
  glUniform1i(u.doubleSided, doubleSided ? 1 : 0);
  glUniform2f(u.specular, specular, shininess);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(mesh->vao);
  glDrawElements(mesh->lines ? GL_LINES : GL_TRIANGLES, static_cast<GLsizei>(mesh->indexCount),
                 GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int>(mesh->indexCount / (mesh->lines ? 2 : 3));
}

// Queues a quad for DrawQuads. Only the last batch may grow, since joining an earlier one would
// change what covers what: textures A, A, B, A with equal blending give three batches, starting at
// quads 0, 2 and 3.
void GlRenderer::AddQuad(const Vector2 (&c)[4], const Vector4& uv, const Color& color, unsigned tex,
                         bool opaque) {
  if (quadVertices_.size() + 4 > MAX_UI_QUADS * 4) return;
  // uv: left, top, right, bottom; corners: bottom-left, bottom-right, top-right, top-left.
  const float u[4] = {uv.x, uv.z, uv.z, uv.x};
  const float v[4] = {uv.w, uv.w, uv.y, uv.y};
  for (int i = 0; i < 4; ++i)
    quadVertices_.push_back({c[i].x, c[i].y, u[i], v[i], color.r, color.g, color.b, color.a});
  const int quad = static_cast<int>(quadVertices_.size() / 4) - 1;
  const bool blend = !opaque;
  if (!quadBatches_.empty() && quadBatches_.back().texture == tex &&
      quadBatches_.back().blend == blend)
    ++quadBatches_.back().quadCount;
  else
    quadBatches_.push_back({tex, quad, 1, blend});
}

// Tells whether a sprite fully hides what lies under it. Its alpha is checked on each call, as it
// can change, but the scan of the frame's pixels is remembered and repeated only when the
// texture's version changes.
bool GlRenderer::SpriteIsOpaque(const Sprite& sprite, const SpriteFrame* frame,
                                const Texture* texture) {
  if (sprite.color.a * sprite.EffectiveAlpha() < 1) return false;
  if (!frame) return true;  // plain colour
  if (!texture) return false;
  auto& known = opaqueFrames_[frame];
  // The version is stored plus 1, so the 0 of a new entry means not scanned yet, even for a
  // texture at version 0.
  if (known.first != texture->version + 1)
    known = {texture->version + 1,
             AllOpaque(*texture, frame->x, frame->y, frame->width, frame->height)};
  return known.second;
}

// Searches from the top widget down for an opaque sprite that fills the screen and returns its
// index, or -1. The topmost one is wanted because it hides the most.
int GlRenderer::LastCoveringWidget(int screenWidth, int screenHeight) {
  const Vector2 half = CanvasSize(screenWidth, screenHeight) * 0.5f;
  for (int i = static_cast<int>(widgets_.size()) - 1; i >= 0; --i) {
    const auto* sprite = dynamic_cast<const Sprite*>(widgets_[static_cast<size_t>(i)]);
    if (!sprite) continue;
    // Corners bottom-left, bottom-right, top-right, top-left: a box the
    // screen's edges lie inside, square to them.
    const std::array<Vector2, 4> c = WidgetCorners(*sprite);
    constexpr float EPS = 1e-3f;
    const bool square = std::abs(c[0].y - c[1].y) < EPS && std::abs(c[2].y - c[3].y) < EPS &&
                        std::abs(c[0].x - c[3].x) < EPS && std::abs(c[1].x - c[2].x) < EPS;
    if (!square) continue;
    // Taking the lower and higher value allows for a mirrored or upside-down sprite, whose corners
    // have changed places.
    const float x0 = std::min(c[0].x, c[1].x), x1 = std::max(c[0].x, c[1].x);
    const float y0 = std::min(c[0].y, c[3].y), y1 = std::max(c[0].y, c[3].y);
    // With half.x at 100, a sprite from -100 to 100 passes and one from -99 to 100 does not; EPS
    // only forgives rounding.
    if (x0 > -half.x + EPS || x1 < half.x - EPS || y0 > -half.y + EPS || y1 < half.y - EPS)
      continue;
    const SpriteFrame* f = nullptr;
    std::shared_ptr<Texture> t;
    if (!sprite->atlas.empty() || !sprite->spriteName.empty()) {
      f = engine_.textures().FindSprite(sprite->atlas, sprite->spriteName);
      if (!f) continue;
      t = engine_.textures().Get(f->textureName);
    }
    if (SpriteIsOpaque(*sprite, f, t.get())) return i;
  }
  return -1;
}

// Turns the widgets from first onwards into quads and draws them in order, each over the ones
// before. The widget statistic still includes those skipped below first.
void GlRenderer::DrawWidgets(int first, bool sceneQuad) {
  stats_.widgets = static_cast<int>(widgets_.size());
  quadVertices_.clear();
  quadBatches_.clear();
  const int screenH = engine_.platform().screenHeight();
  if (sceneQuad) {
    // Unblended and filtered; the target's rows go bottom first.
    const Vector2 half = CanvasSize(engine_.platform().screenWidth(), screenH) * 0.5f;
    const Vector2 corners[4] = {
        {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    AddQuad(corners, {0, 1, 1, 0}, {1, 1, 1, 1}, sceneColor_, true);
  }
  const float pixelsPerUnit = CanvasPixelsPerUnit(engine_.platform().screenWidth(), screenH);

  for (size_t i = static_cast<size_t>(std::max(first, 0)); i < widgets_.size(); ++i) {
    const Widget* w = widgets_[i];
    const float alpha = w->EffectiveAlpha();
    if (const auto* sprite = dynamic_cast<const Sprite*>(w)) {
      Color color = w->color;
      color.a *= alpha;
      Vector4 uv(0, 0, 1, 1);
      unsigned tex = whiteTexture_;
      bool opaque = false;
      if (sprite->atlas.empty() && sprite->spriteName.empty()) {
        opaque = SpriteIsOpaque(*sprite, nullptr, nullptr);
      } else {
        const SpriteFrame* f = engine_.textures().FindSprite(sprite->atlas, sprite->spriteName);
        GpuTexture* g = f ? UploadTexture(f->textureName, false) : nullptr;
        std::shared_ptr<Texture> t = f ? engine_.textures().Get(f->textureName) : nullptr;
        if (!g || !t) continue;  // an unknown sprite shows nothing rather than a white box
        // A frame 20 wide at x = 10 in a texture 64 wide runs from 10.5 / 64 to 29.5 / 64, the
        // centres of its first and last texels.
        const float tw = static_cast<float>(t->width), th = static_cast<float>(t->height);
        // Half a texel in from the frame's edge, so filtering never pulls in
        // the neighbouring sprite.
        uv = {(static_cast<float>(f->x) + 0.5f) / tw, (static_cast<float>(f->y) + 0.5f) / th,
              (static_cast<float>(f->x + f->width) - 0.5f) / tw,
              (static_cast<float>(f->y + f->height) - 0.5f) / th};
        tex = g->id;
        opaque = SpriteIsOpaque(*sprite, f, t.get());
      }
      const std::array<Vector2, 4> c = WidgetCorners(*w);
      const Vector2 corners[4] = {c[0], c[1], c[2], c[3]};
      AddQuad(corners, uv, color, tex, opaque);
    } else if (const auto* label = dynamic_cast<const Label*>(w)) {
      if (label->text.empty()) continue;
      // A label laid out too small for the screen is drawn at the minimum
      // size, its letters rendered at the size they are shown.
      const LabelPixels size = LabelTextPixels(*label, engine_.platform());
      const float boost = size.Boost();
      const float unitsAtPixel =
          boost > 1 ? size.drawn : static_cast<float>(label->fontSize) * pixelsPerUnit;
      const int px =
          std::clamp(static_cast<int>(std::lround(unitsAtPixel)), MIN_TEXT_PIXELS, MAX_TEXT_PIXELS);
      LabelCache* c = TextFor(label, label->text, px);
      if (!c || c->width == 0) continue;
      // Canvas units per rasterised pixel. A font of 20 units at 2 pixels a unit, without boost,
      // is rasterised at 40, so k is 0.5 and an image 200 pixels wide covers 100 units. Dividing
      // by px undoes the rounding and the clamp.
      const float k = static_cast<float>(label->fontSize) * boost / static_cast<float>(px);
      const float tw = static_cast<float>(c->width) * k, th = static_cast<float>(c->height) * k;
      // x is measured from the middle of the label's box. In a box 100 wide, text 40 wide starts
      // at -20 when centred, at -50 when aligned left and at 50 - 40 = 10 when aligned right.
      float x0 = -tw * 0.5f;
      if (label->align == Label::Align::Left) x0 = -label->width * 0.5f;
      if (label->align == Label::Align::Right) x0 = label->width * 0.5f - tw;
      const Matrix4 m = CanvasMatrix(label->gameObject());
      auto at = [&](float x, float y) {
        Vector4 p = m * Vector4(x, y, 0, 1);
        return Vector2(p.x, p.y);
      };
      const Vector2 corners[4] = {at(x0, -th * 0.5f), at(x0 + tw, -th * 0.5f),
                                  at(x0 + tw, th * 0.5f), at(x0, th * 0.5f)};
      Color color = label->color;
      color.a *= alpha;
      AddQuad(corners, {0, 0, 1, 1}, color, c->texture, false);
    }
  }
  DrawQuads();
}

// Uploads the frame's quads at once, then makes one draw call a batch. Depth testing is off, so
// the order of the list alone decides what is on top.
void GlRenderer::DrawQuads() {
  if (quadVertices_.empty()) return;
  const int w = engine_.platform().screenWidth(), h = engine_.platform().screenHeight();
  const Vector2 canvas = CanvasSize(w, h);
  if (counting_) {
    glUseProgram(uiCountProgram_);
    glUniform2f(uiCountCanvasHalf_, canvas.x * 0.5f, canvas.y * 0.5f);
  } else {
    glUseProgram(uiProgram_);
    glUniform2f(uiCanvasHalf_, canvas.x * 0.5f, canvas.y * 0.5f);
    glUniform1i(uiTexture_, 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors: with those of the colour, 0.5 drawn over 1 would leave 0.5 × 0.5 +
  // 1 × 0.5 = 0.75, while with these it stays 1.
  if (counting_)
    glBlendFunc(GL_ONE, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  const auto bytes = static_cast<GLsizeiptr>(quadVertices_.size() * sizeof(UiVertex));
  // Orphan the buffer so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, MAX_UI_QUADS * 4 * sizeof(UiVertex), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, quadVertices_.data());
  // A batch that starts at quad 3 begins at byte 3 × 6 × 2 = 36, with six indices of two bytes a
  // quad.
  for (const QuadBatch& b : quadBatches_) {
    if (b.blend || counting_)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    // GL takes the index buffer's byte offset as a pointer.
    glDrawElements(GL_TRIANGLES, b.quadCount * 6, GL_UNSIGNED_SHORT,
                   reinterpret_cast<void*>(  // NOLINT(performance-no-int-to-ptr)
                       static_cast<uintptr_t>(b.firstQuad) * 6 * 2));
    ++stats_.drawCalls;
    stats_.triangles += b.quadCount * 2;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

// Mesh drawing sets its blending through here, so that a count can replace it with plain adding.
void GlRenderer::BlendFunc(unsigned src, unsigned dst) {
  if (counting_)
    glBlendFunc(GL_ONE, GL_ONE);
  else
    glBlendFunc(src, dst);
}

// Adds up the red bytes of whichever framebuffer is bound. A byte stops at 255, which caps what
// one pixel can contribute.
uint64_t GlRenderer::CountedFragments(int w, int h) {
  std::vector<uint8_t> pixels(static_cast<size_t>(std::max(w, 0)) *
                              static_cast<size_t>(std::max(h, 0)) * 4);
  if (pixels.empty()) return 0;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  uint64_t sum = 0;
  for (size_t i = 0; i < pixels.size(); i += 4) sum += pixels[i];
  return sum;
}

// Draws an extra frame with counting_ on and returns the counted sum per screen pixel: 3,000,000
// on a 1000 × 1000 screen gives 3. It returns 0 before Init or without the count programs.
// Afterwards the framebuffer holds counts, not a picture, and stats_ describes that frame.
double GlRenderer::MeasureOverdraw(Scene& scene) {
  if (!ready_ || !BuildCountPrograms()) return 0;
  counting_ = true;
  countedFragments_ = 0;
  Render(scene);
  counting_ = false;
  // The screen's size is the divisor even when the 3D view was drawn smaller, so that view's share
  // shrinks with its scale.
  const double pixels = static_cast<double>(engine_.platform().screenWidth()) *
                        static_cast<double>(engine_.platform().screenHeight());
  return pixels > 0 ? static_cast<double>(countedFragments_) / pixels : 0;
}

// Erasing an entry runs the destructor that deletes its GL objects, so the context must be
// current. The subtraction cannot wrap, as lastUsed is copied from frame_.
void GlRenderer::PruneCaches() {
  std::erase_if(meshes_, [](const auto& kv) { return kv.second->source.expired(); });
  std::erase_if(
      labels_, [this](const auto& kv) { return frame_ - kv.second->lastUsed > LABEL_KEEP_FRAMES; });
}

// Blocks until the GL work issued so far is complete.
void GlRenderer::Finish() {
  if (ready_) glFinish();
}

// Copies out the bound framebuffer, bottom row first as GL stores it. It returns false before
// Init, for a screen with no area or on a GL error.
bool GlRenderer::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
  if (!ready_) return false;
  width = engine_.platform().screenWidth();
  height = engine_.platform().screenHeight();
  if (width <= 0 || height <= 0) return false;
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return glGetError() == GL_NO_ERROR;
}

bool GlRenderer::SaveScreenshot(const std::string& file, std::string& error) {
  int w = 0, h = 0;
  std::vector<uint8_t> pixels;
  if (!ReadPixels(w, h, pixels)) {
    error = "could not read the frame back";
    return false;
  }
  // PNG rows go top first; the frame has no meaningful alpha.
  const size_t row = static_cast<size_t>(w) * 4;
  // For a height of 3, output row 0 comes from row 2, row 1 stays and row 2 comes from row 0.
  std::vector<uint8_t> flipped(pixels.size());
  for (int y = 0; y < h; ++y)
    std::copy_n(&pixels[static_cast<size_t>(h - 1 - y) * row], row,
                &flipped[static_cast<size_t>(y) * row]);
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  if (!stbi_write_png(file.c_str(), w, h, 4, flipped.data(), static_cast<int>(row))) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

}  // namespace swish
