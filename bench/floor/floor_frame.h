// The floor's frame: a menu of 50 captioned tiles at 720 x 1280, with plain SDL2 and
// SDL_ttf calls (the captions rasterised once, the frame drawn whole every time).
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace floor_frame {

struct Tile {
  SDL_Rect box;
  SDL_Texture* label;
  SDL_Rect at;
};

inline std::vector<Tile> make_tiles(SDL_Renderer* renderer, TTF_Font* font) {
  std::vector<Tile> tiles;
  for (int i = 0; i < 50; ++i) {
    const SDL_Rect box{15 + (i % 5) * 141, 20 + (i / 5) * 124, 128, 112};
    const std::string text = "Game " + std::to_string(i + 1);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{30, 30, 40, 255});
    if (!s) continue;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    tiles.push_back({box, t, {box.x + (box.w - s->w) / 2, box.y + (box.h - s->h) / 2, s->w, s->h}});
    SDL_FreeSurface(s);
  }
  return tiles;
}

// The output's pixels a frame covers, each overlap counted again, in screens' worth.
inline double screens_of(double pixels) { return pixels / (720.0 * 1280.0); }

// Draws the menu and returns the screens' worth of pixels it covered (the clear, each
// tile and its caption: 1.99). With `screens` > 0 the frame covers about that many
// instead, for comparing at equal pixels: from one screen on, the clear and then the
// tiles with their captions over and over in their places (the same picture; the last
// pass stops where the worth is reached); below one screen, only that share of the rows
// is filled in the clear colour, and the rest keeps its pixels.
inline double draw(SDL_Renderer* renderer, const std::vector<Tile>& tiles, double screens = 0) {
  const double screen = 720.0 * 1280.0;
  SDL_SetRenderDrawColor(renderer, 240, 236, 225, 255);
  if (screens > 0 && screens < 1) {
    const SDL_Rect part{0, 0, 720, int(screens * 1280 + 0.5)};
    SDL_RenderFillRect(renderer, &part);
    return screens_of(double(part.w) * part.h);
  }
  SDL_RenderClear(renderer);
  double covered = screen;
  const double wanted = screens * screen;
  for (bool first = true; first || covered < wanted; first = false) {
    for (const Tile& t : tiles) {
      if (screens > 0 && covered >= wanted) break;
      SDL_SetRenderDrawColor(renderer, 120, 170, 230, 255);
      SDL_RenderFillRect(renderer, &t.box);
      SDL_RenderCopy(renderer, t.label, nullptr, &t.at);
      covered += double(t.box.w) * t.box.h + double(t.at.w) * t.at.h;
    }
    if (tiles.empty()) break;
  }
  return screens_of(covered);
}

inline void free_tiles(std::vector<Tile>& tiles) {
  for (Tile& t : tiles) SDL_DestroyTexture(t.label);
  tiles.clear();
}

}  // namespace floor_frame
