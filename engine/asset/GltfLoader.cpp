/*
 * Picks tinygltf's text or binary reader by the file's extension and turns exceptions into a false
 * result with a message.
 */
#include "engine/asset/GltfLoader.h"

#include <tiny_gltf.h>

#include <exception>
#include <filesystem>

namespace engine {

bool diverLoadGltf(const std::string* path, tinygltf::Model* model, std::string* error) {
    try {
        tinygltf::TinyGLTF loader;
        std::string warn;
        const bool ok = std::filesystem::path(*path).extension() == ".gltf"
                            ? loader.LoadASCIIFromFile(model, error, &warn, *path)
                            : loader.LoadBinaryFromFile(model, error, &warn, *path);
        // When a failed read gave no error text, the warnings serve as the reason.
        if (!ok && error->empty()) *error = warn;
        return ok;
    } catch (const std::exception& e) {
        // Nothing may unwind out of the module's C entry.
        *error = e.what();
        return false;
    }
}

}  // namespace engine
