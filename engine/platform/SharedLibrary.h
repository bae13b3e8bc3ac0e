#pragma once
// A shared library opened by its name at run time, for a dependency that only some runs use
// (the server's HTTP, a window's audio): a run that never asks for it never maps it, nor the
// dozens of libraries it brings, which a start would otherwise load and relocate before main.
//
// Once opened the library stays mapped for the process; the tables that use one keep it for the
// process, as the engine's fonts are kept.

#include <string>

namespace engine {

class SharedLibrary {
public:
    /// Opens the library `soname` (e.g. "libcurl.so.4"); Error() says why when it could not.
    explicit SharedLibrary(const char* soname);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    /// Points `function` at the library's symbol `name`. A missing one leaves it null and is
    /// the first reason Error() gives; returns whether it was found. O(symbol lookup).
    template <class Function>
    bool Bind(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(Find(name));
        return function != nullptr;
    }

    /// True when the library was opened and every symbol asked for was found.
    bool Complete() const { return error_.empty(); }
    /// The first failure, "<soname>: <why>"; empty while Complete().
    const std::string& Error() const { return error_; }

private:
    void* Find(const char* name);

    std::string soname_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace engine
