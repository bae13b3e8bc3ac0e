#include "engine/core/Guard.h"

#include <cstdio>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

namespace {
// Set while an exception is being reported: a log hook that throws while it hears of one is
// told on stderr only, or it would report itself forever.
thread_local bool reporting = false;
}  // namespace

void LogCurrentException(std::string_view context) {
    std::string text;
    try {
        throw;
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "unknown exception";
    }
    if (reporting) {
        std::fprintf(stderr, "[exception] %s (%.*s), raised while another was being reported\n", text.c_str(),
                     int(context.size()), context.data());
        return;
    }
    reporting = true;
    Log::Exception(text, context);
    reporting = false;
}

}  // namespace engine::detail
