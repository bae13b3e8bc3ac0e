#include "engine/platform/SharedLibrary.h"

#include <SDL.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname), handle_(SDL_LoadObject(soname)) {
    if (!handle_) error_ = soname_ + ": " + SDL_GetError();
}

SharedLibrary::~SharedLibrary() {
    if (handle_) SDL_UnloadObject(handle_);
}

void* SharedLibrary::Find(const char* name) {
    if (!handle_) return nullptr;
    void* symbol = SDL_LoadFunction(handle_, name);
    if (!symbol && error_.empty()) error_ = soname_ + ": no symbol " + name;
    return symbol;
}

}  // namespace engine
