#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"

namespace engine {

namespace {
// Without a desktop the clipboard is the engine's run's own: a new engine starts empty.
struct HeadlessClipboard {
    std::string text;
};
std::string& HeadlessText() { return RunState::CurrentOrProcess().Get<HeadlessClipboard>().text; }
bool HasDesktop() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

void Clipboard::SetText(const std::string& text) {
    if (!HasDesktop()) {
        HeadlessText() = text;
        return;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning(std::string("Failed to set the clipboard text: ") + SDL_GetError());
}

std::string Clipboard::GetText() {
    if (!HasDesktop()) return HeadlessText();
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

}  // namespace engine
