/*
 * Turns UTF-8 text into ARGB8888 surfaces with SDL_ttf, on fonts that fontconfig finds. The
 * library looks up its main, fallback and emoji files once, opens each on first use and says which
 * face a code point takes. Text is cut into runs of one face; the same runs serve to measure while
 * wrapping and to draw, and render_text copies the drawn runs into one surface. Single emoji can
 * also be read straight through FreeType, apart from the SDL_ttf path. The faces are shared and
 * resized in place, so a TTF_Font* keeps its size only until that face is asked for at another.
 */
#include "platform/sdl_text.h"

#include "platform/sdl_common.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace dt::sdl {
namespace {

// The emoji face draws at its one bitmap strike.
constexpr int kEmojiPx = 109;
// Glyph queries use the face at this size.
constexpr int kProbePx = 16;

// The charset still belongs to the pattern and is not freed here. A pattern without one covers
// nothing.
bool covers(FcPattern* font, std::initializer_list<char32_t> need) {
  FcCharSet* cs = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) != FcResultMatch || !cs) return false;
  for (char32_t cp : need)
    if (!FcCharSetHasChar(cs, FcChar32(cp))) return false;
  return true;
}

// The string belongs to the pattern, so it is copied before the caller destroys that. The index
// picks a face inside a collection file and stays 0 when the pattern gives none.
bool file_of(FcPattern* font, std::string& path, int& index) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
  path = reinterpret_cast<const char*>(file);
  index = 0;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  return true;
}

// The best font for `pattern` that holds every code point of `need`: fontconfig's own
// match when it covers them (it always returns some font), else the first covering one
// of its sorted list.
bool find_font(const char* pattern, std::initializer_list<char32_t> need, std::string& path,
               int& index) {
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!pat) return false;
  // Both substitutions must come before FcFontMatch and FcFontSort, which expect a pattern
  // completed by the configuration and the defaults.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  bool found = false;
  FcResult result;
  if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
    if (covers(match, need)) found = file_of(match, path, index);
    FcPatternDestroy(match);
  }
  if (!found) {
    // FcFalse keeps the list untrimmed. Trimming drops fonts that add no characters to those
    // before them, and could so drop the one font that holds all of `need` by itself.
    if (FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result)) {
      for (int i = 0; i < set->nfont && !found; ++i)
        if (covers(set->fonts[i], need)) found = file_of(set->fonts[i], path, index);
      FcFontSetDestroy(set);
    }
  }
  FcPatternDestroy(pat);
  return found;
}

// The range also holds symbols that an emoji font may lack, so face_for still asks whether the
// glyph is there.
bool is_emoji_block(char32_t cp) { return cp >= 0x1F000 && cp <= 0x1FAFF; }
bool is_dual_symbol(char32_t cp) {  // text by default, emoji when followed by U+FE0F
  return (cp >= 0x2600 && cp <= 0x27BF) || (cp >= 0x2B00 && cp <= 0x2BFF) ||
         (cp >= 0x2190 && cp <= 0x21FF) || cp == 0x00A9 || cp == 0x00AE || cp == 0x203C ||
         cp == 0x2049 || cp == 0x2122 || cp == 0x2139 || (cp >= 0x2300 && cp <= 0x23FF);
}
// Code points that belong to the run before them (selectors, joiners, keycaps, tags).
bool is_joiner(char32_t cp) {
  return cp == 0xFE0F || cp == 0xFE0E || cp == 0x200D || cp == 0x20E3 ||
         (cp >= 0xE0020 && cp <= 0xE007F);
}

void append_utf8(std::string& out, std::string_view s, size_t from, size_t to) {
  out.append(s.substr(from, to - from));
}

struct Run {
  FontLibrary::Face face;
  std::string text;
};

// Joins neighbours of the same face, and the runs put end to end give `s` back byte for byte. "A",
// U+2764, U+FE0F gives two runs when there is an emoji face: "A", then the heart together with its
// selector.
std::vector<Run> split_runs(FontLibrary& lib, std::string_view s) {
  std::vector<Run> runs;
  size_t i = 0;
  while (i < s.size()) {
    size_t start = i;
    char32_t cp = next_code_point(s, i);
    FontLibrary::Face face;
    // A joiner must stay in the run it modifies, or the font would not see the sequence whole. One
    // at the very start has no run to join and is looked up like any other character.
    if (is_joiner(cp) && !runs.empty()) {
      face = runs.back().face;
    } else {
      face = lib.face_for(cp);
      if (is_dual_symbol(cp) && lib.has_emoji()) {
        // Looks ahead on a copy of the index: the selector itself is taken in the next round, as a
        // joiner.
        size_t j = i;
        if (j < s.size() && next_code_point(s, j) == 0xFE0F) face = FontLibrary::emoji_face;
      }
    }
    if (runs.empty() || runs.back().face != face) runs.push_back({face, {}});
    append_utf8(runs.back().text, s, start, i);
  }
  return runs;
}

struct Layout {
  FontLibrary& lib;
  int px;
  float emoji_scale = 1;

  // Asked again at every use: a face is one font set to the size of its latest use.
  TTF_Font* face(FontLibrary::Face f) {
    TTF_Font* font = lib.font(f, px);
    return font ? font : lib.font(FontLibrary::main_face, px);
  }

  int width(std::string_view s) {
    int total = 0;
    for (const Run& r : split_runs(lib, s)) {
      int w = 0, h = 0;
      TTF_Font* f = face(r.face);
      if (!f || TTF_SizeUTF8(f, r.text.c_str(), &w, &h) != 0) continue;
      // Emoji are measured at their fixed strike and scaled with the rounding render_run uses: 136
      // pixels at a scale of 0.25 count as 34.
      total += r.face == FontLibrary::emoji_face ? int(w * emoji_scale + 0.5f) : w;
    }
    return total;
  }
};

// Dropping '\r' as well lets text with CRLF line ends wrap like text with plain newlines.
std::string_view trim_right(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Greedy wrapping at blanks; a word wider than the line is broken between characters.
std::vector<std::string> wrap_lines(Layout& lay, std::string_view text, int wrap_px) {
  // There is at least one line in the result, even for empty text, and render_text's height relies
  // on that. A newline at the end adds an empty last line.
  std::vector<std::string> lines;
  size_t p = 0;
  while (true) {
    size_t nl = text.find('\n', p);
    std::string_view para = text.substr(p, nl == std::string_view::npos ? text.npos : nl - p);
    if (wrap_px <= 0) {
      lines.emplace_back(trim_right(para));
    } else {
      std::string line;
      size_t i = 0;
      while (i < para.size()) {
        // One piece: a word and the blanks after it.
        size_t j = i;
        while (j < para.size() && para[j] != ' ') ++j;
        while (j < para.size() && para[j] == ' ') ++j;
        std::string_view piece = para.substr(i, j - i);
        std::string candidate = line + std::string(piece);
        // The width is taken without trailing blanks, so a blank at the edge forces no wrap. An
        // empty line takes its piece however wide it is; the loop below then breaks it.
        if (line.empty() || lay.width(trim_right(candidate)) <= wrap_px) {
          line = std::move(candidate);
        } else {
          lines.emplace_back(trim_right(line));
          line = std::string(piece);
        }
        // A single word too wide for a line: break it between code points.
        while (lay.width(trim_right(line)) > wrap_px) {
          std::string_view lv = line;
          size_t k = 0, last_fit = 0;
          while (k < lv.size()) {
            size_t next = k;
            next_code_point(lv, next);
            // The first code point is accepted even when it is too wide, so each round moves
            // forward. With 20-pixel characters and a wrap of 50, "abcde" gives "ab" and "cd", and
            // "e" stays in `line` for the next word to join.
            if (last_fit > 0 && lay.width(lv.substr(0, next)) > wrap_px) break;
            last_fit = next;
            k = next;
          }
          // Nothing is left to split off, as with a single character wider than the line; without
          // this the outer loop would not end.
          if (last_fit >= lv.size()) break;
          lines.emplace_back(lv.substr(0, last_fit));
          line = std::string(lv.substr(last_fit));
        }
        i = j;
      }
      lines.emplace_back(trim_right(line));
    }
    if (nl == std::string_view::npos) break;
    p = nl + 1;
  }
  return lines;
}

// Takes over `s`: the caller goes on with the returned surface only, which is null if the
// conversion failed.
SDL_Surface* to_argb(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

// The caller owns the result. Emoji come at their strike's size and are stretched here; the
// stretch needs both surfaces in the same 32-bit format, hence the conversion first.
SDL_Surface* render_run(Layout& lay, const Run& r, SDL_Color color) {
  TTF_Font* f = lay.face(r.face);
  if (!f || r.text.empty()) return nullptr;
  SDL_Surface* s = to_argb(TTF_RenderUTF8_Blended(f, r.text.c_str(), color));
  if (!s || r.face != FontLibrary::emoji_face || lay.emoji_scale == 1) return s;
  int w = std::max(1, int(s->w * lay.emoji_scale + 0.5f));
  int h = std::max(1, int(s->h * lay.emoji_scale + 0.5f));
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (scaled && SDL_SoftStretchLinear(s, nullptr, scaled, nullptr) != 0) {
    SDL_FreeSurface(scaled);
    scaled = nullptr;
  }
  SDL_FreeSurface(s);
  return scaled;
}

}  // namespace

// Needs i < s.size(), and moves `i` by at least one byte, so loops over it end. A broken sequence
// gives U+FFFD and stops before the byte that broke it, which is then decoded afresh.
char32_t next_code_point(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0 || c >= 0xF8) return 0xFFFD;
  // The mask keeps the lead byte's payload: for EA B0 80, `extra` is 2 and 0x3F >> 2 leaves 0xA;
  // the next two bytes make it 0x2B0, then 0xAC00.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

FontLibrary::FontLibrary() {
  ttf_ok_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!ttf_ok_) {
    warn(std::string("SDL_ttf failed to start (") + TTF_GetError() + "); captions are not drawn");
    return;
  }
  // A search that fails leaves the path empty, which opened() takes to mean that the face is not
  // there.
  FontFile& m = files_[main_face];
  if (!find_font("sans-serif:lang=ko", {U'A', U'a', U'0', 0xAC00, 0xD55C}, m.path, m.index))
    warn("no font covering Latin and Hangul found (install fonts-nanum); captions are not drawn");
  FontFile& fb = files_[fallback_face];
  find_font("sans-serif", {U'A', 0x2190, 0x2605}, fb.path, fb.index);
  FontFile& e = files_[emoji_face];
  if (!find_font("emoji:color=true", {0x1F600, 0x1F34E}, e.path, e.index))
    find_font("emoji", {0x1F600}, e.path, e.index);
}

FontLibrary::~FontLibrary() {
  // The face goes before its FreeType library, and closing it also runs the stream's close
  // callback, which closes the file. Likewise the fonts below must be closed before TTF_Quit.
  if (emoji_ft_) FT_Done_Face(emoji_ft_);
  if (ft_) FT_Done_FreeType(ft_);
  for (FontFile& f : files_)
    if (f.font) TTF_CloseFont(f.font), f.font = nullptr;
  if (ttf_ok_) TTF_Quit();
  FcFini();  // fontconfig's caches, so leak checkers see a clean exit
}

// Opens the file on first use and returns the font at whatever size it was last given; callers
// that need a certain size go through font().
TTF_Font* FontLibrary::opened(Face f) {
  FontFile& file = files_[f];
  if (!ttf_ok_ || file.path.empty()) return nullptr;
  if (!file.font) {
    file.px = f == emoji_face ? kEmojiPx : kProbePx;
    file.font = TTF_OpenFontIndex(file.path.c_str(), file.px, file.index);
    if (!file.font) {
      warn("cannot open font " + file.path + " (" + TTF_GetError() + ")");
      file.path.clear();  // warn once, then go on without this face
    }
  }
  return file.font;
}

TTF_Font* FontLibrary::font(Face f, int px) {
  TTF_Font* font = opened(f);
  if (!font) return nullptr;
  if (f == emoji_face) return font;  // one bitmap strike
  px = std::clamp(px, 1, 1024);
  // Setting a size makes SDL_ttf drop its cached glyphs, so it is done only on a change.
  if (px != files_[f].px) {
    if (TTF_SetFontSize(font, px) != 0) return nullptr;
    files_[f].px = px;
  }
  return font;
}

FontLibrary::Face FontLibrary::face_for(char32_t cp) {
  auto provides = [&](Face f) {
    TTF_Font* font = opened(f);  // whether a glyph is there does not depend on the size
    return font && TTF_GlyphIsProvided32(font, Uint32(cp));
  };
  // The emoji face comes first only for the emoji block; other characters try it last, so a star
  // the main font holds stays plain text. When no face has the glyph, the main one draws its
  // missing-glyph mark.
  if (is_emoji_block(cp) && provides(emoji_face)) return emoji_face;
  if (provides(main_face)) return main_face;
  if (provides(fallback_face)) return fallback_face;
  if (provides(emoji_face)) return emoji_face;
  return main_face;
}

int FontLibrary::emoji_height() {
  TTF_Font* f = font(emoji_face, kEmojiPx);
  return f ? TTF_FontHeight(f) : 0;
}

namespace {
// A FreeType stream over a file read with pread(): what FreeType reads is copied into
// memory it owns, and the file's pages stay out of the program's resident size (a mapped
// font counts every page round each glyph read, 1.3 MB for the menu's 27 emoji).
bool open_read_stream(const std::string& path, FT_StreamRec& stream) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size <= 0) {
    ::close(fd);
    return false;
  }
  stream = FT_StreamRec{};
  stream.size = static_cast<unsigned long>(st.st_size);
  // From here the descriptor belongs to the stream, whose close callback closes it.
  stream.descriptor.value = fd;
  stream.read = [](FT_Stream s, unsigned long offset, unsigned char* buffer, unsigned long count) -> unsigned long {
    if (count == 0) return offset > s->size ? 1 : 0;  // a seek: non-zero fails it
    const ssize_t got = ::pread(int(s->descriptor.value), buffer, count, off_t(offset));
    // An error's -1 must become 0: as an unsigned count it would look like a huge successful read.
    return got > 0 ? static_cast<unsigned long>(got) : 0;
  };
  stream.close = [](FT_Stream s) {
    ::close(int(s->descriptor.value));
    s->descriptor.value = -1;
  };
  return true;
}
}  // namespace

SDL_Surface* FontLibrary::emoji_bitmap(std::string_view emoji) {
  size_t i = 0;
  const char32_t cp = emoji.empty() ? 0 : next_code_point(emoji, i);
  // Accepts one code point with an optional U+FE0F after it. Longer sequences, such as those
  // joined with U+200D, give null, since a plain character lookup finds only single glyphs.
  if (i < emoji.size() && next_code_point(emoji, i) != 0xFE0F) return nullptr;
  if (cp == 0 || i < emoji.size() || files_[emoji_face].path.empty()) return nullptr;
  if (!emoji_ft_tried_) {
    // Set before trying, so a failed opening is not repeated for each emoji.
    emoji_ft_tried_ = true;
    if (FT_Init_FreeType(&ft_) != 0) ft_ = nullptr;
    if (ft_ && open_read_stream(files_[emoji_face].path, emoji_stream_)) {
      FT_Open_Args args{};
      args.flags = FT_OPEN_STREAM;
      args.stream = &emoji_stream_;
      if (FT_Open_Face(ft_, &args, files_[emoji_face].index, &emoji_ft_) != 0) emoji_ft_ = nullptr;  // closes the stream
    }
    // Colour bitmaps only, at the strike nearest the size captions use.
    if (emoji_ft_ && (!FT_HAS_COLOR(emoji_ft_) || emoji_ft_->num_fixed_sizes < 1)) {
      FT_Done_Face(emoji_ft_);
      emoji_ft_ = nullptr;
    }
    if (emoji_ft_) {
      int best = 0;
      // y_ppem is in 1/64 pixel, so 6976 means 109. On a tie the earlier strike stays.
      for (int k = 1; k < emoji_ft_->num_fixed_sizes; ++k)
        if (std::abs(emoji_ft_->available_sizes[k].y_ppem / 64 - kEmojiPx) <
            std::abs(emoji_ft_->available_sizes[best].y_ppem / 64 - kEmojiPx))
          best = k;
      FT_Select_Size(emoji_ft_, best);
    }
  }
  if (!emoji_ft_) return nullptr;
  const FT_UInt glyph = FT_Get_Char_Index(emoji_ft_, FT_ULong(cp));
  if (glyph == 0 || FT_Load_Glyph(emoji_ft_, glyph, FT_LOAD_COLOR | FT_LOAD_RENDER) != 0) return nullptr;
  const FT_Bitmap& b = emoji_ft_->glyph->bitmap;
  // Even with FT_LOAD_COLOR a glyph may come out as a grey bitmap, which the four-byte loop below
  // would misread.
  if (b.pixel_mode != FT_PIXEL_MODE_BGRA || b.width == 0 || b.rows == 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(b.width), int(b.rows), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  // FreeType's colour bitmaps are premultiplied BGRA; surfaces here hold straight alpha.
  for (unsigned y = 0; y < b.rows; ++y) {
    const unsigned char* src = b.buffer + ptrdiff_t(y) * b.pitch;
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + ptrdiff_t(y) * s->pitch);
    for (unsigned x = 0; x < b.width; ++x, src += 4) {
      const Uint32 a = src[3];
      // Undoes the premultiplication with rounding: c = 64 at a = 128 gives (64 * 255 + 64) / 128
      // = 128. The minimum keeps a value above its alpha from spilling into the next channel.
      auto straight = [a](Uint32 c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
      dst[x] = a << 24 | straight(src[2]) << 16 | straight(src[1]) << 8 | straight(src[0]);
    }
  }
  return s;
}

FontLibrary& fonts() {
  static FontLibrary lib;
  return lib;
}

// The caller owns the surface returned. On null, `error`, if given, says why.
SDL_Surface* render_text(std::string_view text, int px, SDL_Color color, int wrap_px,
                         TextAlign align, std::string* error) {
  FontLibrary& lib = fonts();
  Layout lay{lib, std::max(1, px)};
  TTF_Font* main = lay.face(FontLibrary::main_face);
  if (!main) main = lay.face(FontLibrary::fallback_face);
  if (!main) {
    if (error) *error = "no font";
    return nullptr;
  }
  // Makes an emoji as tall as the text: a main height of 27 over a strike height of 108 gives
  // 0.25. It must be set before wrapping, which measures with it.
  if (int eh = lib.emoji_height(); eh > 0) lay.emoji_scale = float(TTF_FontHeight(main)) / float(eh);
  std::vector<std::string> lines = wrap_lines(lay, text, wrap_px);
  const int line_h = TTF_FontHeight(main);
  const int skip = std::max(line_h, TTF_FontLineSkip(main));

  // All runs are drawn before the output exists, because its width is that of the widest line
  // drawn.
  std::vector<std::vector<SDL_Surface*>> rendered(lines.size());
  std::vector<int> widths(lines.size(), 0);
  int width = 0;
  for (size_t l = 0; l < lines.size(); ++l) {
    for (const Run& r : split_runs(lib, lines[l])) {
      if (SDL_Surface* s = render_run(lay, r, color)) {
        rendered[l].push_back(s);
        widths[l] += s->w;
      }
    }
    width = std::max(width, widths[l]);
  }
  if (width == 0) {
    for (auto& line : rendered)
      for (SDL_Surface* s : line) SDL_FreeSurface(s);
    if (error) *error = "empty text";
    return nullptr;
  }
  // The last line needs only its own height: three lines with a skip of 30 and a height of 28 take
  // 88.
  const int height = skip * int(lines.size() - 1) + line_h;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // The empty pixels carry the text's colour at alpha 0, so filtering at the glyph edges mixes in
  // no black.
  if (out) SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, color.r, color.g, color.b, 0));
  for (size_t l = 0; l < lines.size(); ++l) {
    // For a 60-pixel line in a width of 100, x starts at 0, 40 or 20.
    int x = align == TextAlign::left    ? 0
            : align == TextAlign::right ? width - widths[l]
                                        : (width - widths[l]) / 2;
    // Runs even when `out` could not be created, since the run surfaces must be freed either way.
    for (SDL_Surface* s : rendered[l]) {
      if (out) {
        // Copy, not blend: blending onto the transparent surface would darken the edges.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_Rect dst{x, int(l) * skip + (line_h - s->h) / 2, s->w, s->h};
        SDL_BlitSurface(s, nullptr, out, &dst);
      }
      x += s->w;
      SDL_FreeSurface(s);
    }
  }
  if (!out && error) *error = SDL_GetError();
  return out;
}

bool caption_raster(const DrawItem& item, float scale, CaptionRaster& out) {
  const SDL_Color c = to_sdl(item.color);
  // Written as a negation so that a NaN size is refused too.
  if (item.text.empty() || c.a == 0 || !(item.size_px > 0)) return false;
  out.px = std::clamp(int(std::lround(item.size_px * scale)), 1, 1024);
  out.wrap_px = item.box.x > 0 ? int(std::lround(item.box.x * scale)) : 0;
  out.key = item.text;
  // The separator keeps digits at the end of the text from running into the numbers after it.
  out.key += '\0';
  // Holds what changes the pixels. Alpha is left out because render_caption draws opaque, so
  // captions that differ only in alpha get the same key.
  out.key += std::to_string(out.px) + ',' + std::to_string(out.wrap_px) + ',' + std::to_string(int(item.align)) +
             ',' + std::to_string(c.r) + ',' + std::to_string(c.g) + ',' + std::to_string(c.b);
  return true;
}

// `r` should come from caption_raster for the same item, as the text, colour and alignment are
// read from the item again.
SDL_Surface* render_caption(const DrawItem& item, const CaptionRaster& r, std::string* error) {
  const SDL_Color c = to_sdl(item.color);
  return render_text(item.text, r.px, SDL_Color{c.r, c.g, c.b, 255}, r.wrap_px, item.align, error);
}

}  // namespace dt::sdl
