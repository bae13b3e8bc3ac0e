/*
 * Binds SDL_image's functions from the shared library at run time and hands out one table of them.
 */
#include "engine/render/ImageLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

struct LoadedImage {
    SharedLibrary library{"libSDL2_image-2.0.so.0"};
    ImageLibrary calls;

    LoadedImage() {
        library.Bind(calls.Load, "IMG_Load");
        library.Bind(calls.Load_RW, "IMG_Load_RW");
        library.Bind(calls.LoadTyped_RW, "IMG_LoadTyped_RW");
        library.Bind(calls.LoadTexture, "IMG_LoadTexture");
        library.Bind(calls.SavePNG_RW, "IMG_SavePNG_RW");
        library.Bind(calls.SaveJPG_RW, "IMG_SaveJPG_RW");
    }
};

}  // namespace

const ImageLibrary* ImageLibrary::Get(std::string& error) {
    // A local static is built once even when threads meet here, and a failed load is kept too, so
    // later calls do not try again.
    static const LoadedImage loaded;  // the process's one SDL_image
    if (loaded.library.Complete()) return &loaded.calls;
    error = "SDL image could not be loaded: " + loaded.library.Error();
    return nullptr;
}

}  // namespace engine
