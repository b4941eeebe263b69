/*
 * Turns a string into RGBA pixels with SDL2_ttf, using one font file that fontconfig picks for the
 * whole process. The constructor starts SDL2_ttf, takes the shared lookup result and proves that
 * the file opens; if a step fails, fontPath_ ends up empty, and Rasterize then refuses every
 * request. Rasterize gets a font for the pixel size from FontFor, which keeps opened fonts until
 * the destructor closes them.
 */
#include "app/SdlText.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstring>
#include <future>
#include <mutex>

#include "engine/Log.h"

namespace swish {

namespace {

// Lines longer than this many pixels are not worth a texture.
constexpr int MAX_TEXT_WIDTH = 4096;

// Returns the matched file's path, or an empty string if the match lacks the test character;
// faceIndex is written only on success. Both substitutions have to run before FcFontMatch, which
// expects a completed pattern.
std::string MatchFont(const char* pattern, int& faceIndex) {
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!pat) return {};
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  std::string path;
  if (match) {
    FcChar8* file = nullptr;
    FcCharSet* chars = nullptr;
    // The match must really cover Chinese (U+4E2D), not just be the nearest font.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
        FcCharSetHasChar(chars, 0x4E2D)) {
      path = reinterpret_cast<const char*>(file);
      int index = 0;
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) faceIndex = index;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return path;
}

}  // namespace

std::string SdlText::FindCjkFont(int& faceIndex) {
  faceIndex = 0;
  if (!FcInit()) return {};
  std::string path = MatchFont("WenQuanYi Micro Hei", faceIndex);
  if (path.empty()) path = MatchFont(":lang=zh-cn", faceIndex);
  return path;
}

namespace {

struct FoundFont {
  std::string path;
  int faceIndex = 0;
};

// fontconfig's answer, asked once per process: ahead on a thread of its own,
// or by the first SdlText.
std::shared_future<FoundFont> FontLookup(std::launch how) {
  static std::mutex mutex;
  static std::shared_future<FoundFont> found;
  const std::lock_guard lock(mutex);
  // Only the first call creates the future, so a later call's launch mode has no effect. The lock
  // covers that creation, not the wait for the answer.
  if (!found.valid())
    found = std::async(how, [] {
              FoundFont f;
              f.path = SdlText::FindCjkFont(f.faceIndex);
              return f;
            }).share();
  return found;
}

}  // namespace

void SdlText::FindFontAhead() {
  FontLookup(std::launch::async);
}

SdlText::SdlText(Log& log) : log_(log) {
  if (TTF_Init() != 0) {
    log_.Error(std::string("text: SDL2_ttf did not start (") + TTF_GetError() +
               "); labels are drawn without text");
    return;
  }
  ttfOpen_ = true;
  // Waits if FindFontAhead's thread is still searching; if nobody asked before, the deferred
  // lookup runs right here.
  const FoundFont& found = FontLookup(std::launch::deferred).get();
  fontPath_ = found.path;
  faceIndex_ = found.faceIndex;
  if (fontPath_.empty()) {
    log_.Error(
        "text: fontconfig finds no Chinese font (install fonts-wqy-microhei); labels are drawn "
        "without text");
    return;
  }
  if (!FontFor(32)) {
    log_.Error("text: cannot open " + fontPath_ + " (" + TTF_GetError() +
               "); labels are drawn without text");
    fontPath_.clear();
  }
}

SdlText::~SdlText() {
  // Fonts have to be closed while SDL2_ttf is still running, so this comes before TTF_Quit.
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ttfOpen_) TTF_Quit();
}

TTF_Font* SdlText::FontFor(int pixelSize) {
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(fontPath_.c_str(), pixelSize, faceIndex_);
  // A failed open is not stored, so the next request for that size tries again.
  if (font) fonts_[pixelSize] = font;
  return font;
}

bool SdlText::Rasterize(std::string_view utf8, int pixelSize, TextImage& out) {
  out = {};
  if (fontPath_.empty() || utf8.empty()) return false;
  TTF_Font* font = FontFor(pixelSize);
  if (!font) return false;
  const std::string text(utf8);
  const SDL_Color white{255, 255, 255, 255};
  // Text with line breaks goes through the wrapping renderer, which breaks at
  // '\n' only when the width is 0.
  SDL_Surface* surface = text.find('\n') != std::string::npos
                             ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0)
                             : TTF_RenderUTF8_Blended(font, text.c_str(), white);
  if (!surface) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return false;
  // An image that is empty or too wide is skipped, which leaves out.width at 0 and makes the
  // result false.
  if (rgba->w > 0 && rgba->h > 0 && rgba->w <= MAX_TEXT_WIDTH) {
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because pitch may exceed width times 4; out.rgba has no padding,
    // so a 100 by 20 image takes 8000 bytes.
    for (int y = 0; y < rgba->h; ++y)
      std::memcpy(
          &out.rgba[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4],
          static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
          static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  return out.width > 0;
}

}  // namespace swish
