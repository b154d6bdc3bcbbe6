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

inline void draw(SDL_Renderer* renderer, const std::vector<Tile>& tiles) {
  SDL_SetRenderDrawColor(renderer, 240, 236, 225, 255);
  SDL_RenderClear(renderer);
  for (const Tile& t : tiles) {
    SDL_SetRenderDrawColor(renderer, 120, 170, 230, 255);
    SDL_RenderFillRect(renderer, &t.box);
    SDL_RenderCopy(renderer, t.label, nullptr, &t.at);
  }
}

inline void free_tiles(std::vector<Tile>& tiles) {
  for (Tile& t : tiles) SDL_DestroyTexture(t.label);
  tiles.clear();
}

}  // namespace floor_frame
