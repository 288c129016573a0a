// The bare SDL program StartupBench compares the game with: it opens the
// game's window (540 x 960, the same flags and hint) and renderer, presents
// one cleared frame and quits. With --draw the frame also holds one triangle
// and one small texture, the least that any program drawing through the
// renderer pays for (a software rasteriser compiles its shaders then).
// Like the game, it tells the benchmark when its frame is on screen, with the
// game's own report (platform/window/FirstFrameReport.h, built in alone).
#include <SDL.h>

#include <cstring>

#include "platform/window/FirstFrameReport.h"

namespace {

void DrawTriangleAndTexture(SDL_Renderer* renderer) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  const SDL_Vertex triangle[3] = {{{10, 10}, {255, 0, 0, 255}, {0, 0}},
                                  {{300, 10}, {255, 0, 0, 128}, {0, 0}},
                                  {{10, 300}, {0, 255, 0, 255}, {0, 0}}};
  SDL_RenderGeometry(renderer, nullptr, triangle, 3, nullptr, 0);
  static Uint32 pixels[32 * 32];
  for (Uint32& p : pixels) p = 0x80ffffff;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 32, 32);
  if (!texture) return;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_UpdateTexture(texture, nullptr, pixels, 32 * 4);
  const SDL_Rect at{100, 100, 32, 32};
  SDL_RenderCopy(renderer, texture, nullptr, &at);
}

}  // namespace

int main(int argc, char** argv) {
  const bool draw = argc > 1 && std::strcmp(argv[1], "--draw") == 0;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Trickshot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  if (draw) DrawTriangleAndTexture(renderer);
  SDL_RenderPresent(renderer);
  engine::ReportFirstFrame();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
