// The floor a cold start is measured against (bench/cold_start.py): a program that starts SDL
// and SDL_ttf, opens the game's font, measures one string and quits. Exits 1 if any step fails.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

namespace {
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";  // the game's own
constexpr int kFontPixels = 32;
}  // namespace

int main(int, char**) {
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "sdl_ttf_start: cannot start SDL or SDL_ttf: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(kFontPath, kFontPixels);
    int width = 0, height = 0;
    const bool measured = font && TTF_SizeUTF8(font, "Brackenfall", &width, &height) == 0 && width > 0;
    if (!measured) std::fprintf(stderr, "sdl_ttf_start: cannot measure a string in %s: %s\n", kFontPath, TTF_GetError());
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return measured ? 0 : 1;
}
