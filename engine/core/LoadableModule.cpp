#include "engine/core/LoadableModule.h"

#include <dlfcn.h>

namespace engine {

void* moduleEntry(const std::string& path, const char* entry, std::string& error) {
    // Never closed: the libraries behind a module keep global state and exit handlers.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : "dlopen failed";
        return nullptr;
    }
    void* found = dlsym(handle, entry);
    if (!found) error = std::string("it has no ") + entry;
    return found;
}

}  // namespace engine
