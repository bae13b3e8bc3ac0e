#include "engine/platform/SharedLibrary.h"

#include <SDL.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname), handle_(SDL_LoadObject(soname)) {
    if (!handle_) error_ = soname_ + ": " + SDL_GetError();
}

// Never unmapped: what a library keeps for the process would otherwise reach the leak
// checker without the library's name, past its suppressions.
SharedLibrary::~SharedLibrary() = default;

void* SharedLibrary::Find(const char* name) {
    if (!handle_) return nullptr;
    void* symbol = SDL_LoadFunction(handle_, name);
    if (!symbol && error_.empty()) error_ = soname_ + ": no symbol " + name;
    return symbol;
}

}  // namespace engine
