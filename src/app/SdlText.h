// Label text through SDL2_ttf on a CJK font that fontconfig finds ("WenQuanYi
// Micro Hei", else any font fontconfig offers for Chinese). Without a usable
// font every label is drawn as no text, and that is logged once.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "app/GlRenderer.h"

typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace swish {

class Log;

class SdlText : public TextRasterizer {
 public:
  // Opens TTF and looks the font up; logs one line if there is none.
  explicit SdlText(Log& log);
  ~SdlText() override;
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  bool Rasterize(std::string_view utf8, int pixelSize, TextImage& out) override;

  bool available() const { return !fontPath_.empty(); }
  const std::string& fontPath() const { return fontPath_; }

  // The font file fontconfig picks for Chinese text, and its face index;
  // empty if it offers none that covers Chinese.
  static std::string FindCjkFont(int& faceIndex);

  // Starts the font lookup on a thread of its own, for a start that has other
  // work meanwhile; every SdlText of the process takes its answer.
  static void FindFontAhead();

 private:
  TTF_Font* FontFor(int pixelSize);

  Log& log_;
  bool ttfOpen_ = false;
  std::string fontPath_;
  int faceIndex_ = 0;
  std::map<int, TTF_Font*> fonts_;
};

}  // namespace swish
