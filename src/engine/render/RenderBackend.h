#pragma once

namespace swish {

class Scene;

// Draws a scene as it is at the end of a frame. The window build's GLES
// renderer implements it; headless runs have none.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Render(Scene& scene) = 0;
};

}  // namespace swish
