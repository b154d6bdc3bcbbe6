// Text for the SDL front end: fonts found through fontconfig, captions laid out and
// rasterised through SDL_ttf.
//
// FontLibrary is one per process (fonts() creates it on first use and calls TTF_Init;
// it closes its fonts and calls TTF_Quit at exit; nobody else quits SDL_ttf). It holds
// three faces: the main face (must cover Latin and Hangul; NanumGothic on Debian), a
// general fallback for symbols the main face lacks, and the colour emoji face (Noto Color
// Emoji, fixed bitmaps, drawn through TTF_RenderUTF8_Blended only). SDL_ttf has no font
// fallback, so render_text() splits a caption into runs per face and composes them.
// A picture of one emoji is read straight from the emoji face's bitmap through FreeType
// (emoji_bitmap()): SDL_ttf would decode its PNG three times (shaping, measuring, drawing).
//
// render_text() returns a new surface the caller owns (ARGB8888, straight alpha), with
// the caption's lines wrapped to `wrap_px` (0: no wrapping) and aligned inside the
// surface; the text colour is baked in so emoji keep their own colours.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <string_view>

#include "engine/draw_list.h"

namespace dt::sdl {

class FontLibrary {
 public:
  enum Face { main_face = 0, fallback_face = 1, emoji_face = 2, face_count = 3 };

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool has_main() const { return !files_[main_face].path.empty(); }
  bool has_emoji() const { return !files_[emoji_face].path.empty(); }
  const std::string& path(Face f) const { return files_[f].path; }

  // The face at `px` pixels (emoji: its one bitmap size whatever `px`); null if missing.
  // Each face is opened once and set to the size asked for, so the pointer stays the
  // same and holds the size of the latest call.
  TTF_Font* font(Face f, int px);
  // The face that draws code point `cp` (emoji presentation goes to the emoji face).
  Face face_for(char32_t cp);
  // The emoji face's bitmap height (about 128 px); used to scale emoji runs down.
  int emoji_height();
  // One emoji (a code point, perhaps with its emoji presentation selector) as the emoji
  // face's colour bitmap: a new ARGB8888 surface, straight alpha. Null when it is not one
  // code point or the face has no colour bitmap for it (then draw it as text).
  SDL_Surface* emoji_bitmap(std::string_view emoji);

 private:
  struct FontFile {
    std::string path;
    int index = 0;
    TTF_Font* font = nullptr;
    int px = 0;
  };
  TTF_Font* opened(Face f);  // at any size
  FontFile files_[face_count];
  bool ttf_ok_ = false;
  // The emoji face through FreeType itself, opened on the first emoji_bitmap().
  FT_Library ft_ = nullptr;
  FT_Face emoji_ft_ = nullptr;
  // The emoji file read through pread() rather than mapped: the few glyphs the program
  // shows are read into memory, not the pages round them mapped into its resident size.
  FT_StreamRec emoji_stream_{};
  bool emoji_ft_tried_ = false;
};

FontLibrary& fonts();

// A caption rasterised at `px` pixels high. Null on failure (and `error` says why).
SDL_Surface* render_text(std::string_view text, int px, SDL_Color color, int wrap_px,
                         TextAlign align, std::string* error = nullptr);

// A caption item as the painter rasterises it at `scale` output pixels per reference
// pixel: its pixel size, its wrap width and the key its texture is kept under (text, size,
// wrap width, alignment, colour). False when the item draws nothing.
struct CaptionRaster {
  int px = 0, wrap_px = 0;
  std::string key;
};
bool caption_raster(const DrawItem& item, float scale, CaptionRaster& out);
// The caption rasterised as the painter draws it (render_text in the item's colour, fully
// opaque: its alpha is applied when drawn).
SDL_Surface* render_caption(const DrawItem& item, const CaptionRaster& r, std::string* error = nullptr);

// Decodes one UTF-8 code point at `i`, advancing `i`; malformed bytes give U+FFFD.
char32_t next_code_point(std::string_view s, size_t& i);

}  // namespace dt::sdl
