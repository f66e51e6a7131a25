#pragma once

#include <string>

namespace tinygltf {
class Model;
}

namespace engine {

// tinygltf (and stb behind it) lives in a module of its own beside the executable, loaded at the
// first glTF read, so a run that reads no glTF file maps neither library.
constexpr const char* gltfModuleFile = "diver_gltf.so";

// The module's entry point: reads the file at `path` (.gltf as text, anything else as .glb) into
// `model`; false, with why in `error`, when tinygltf cannot read it.
extern "C" __attribute__((visibility("default"))) bool diverLoadGltf(const std::string* path,
                                                                     tinygltf::Model* model,
                                                                     std::string* error);

}  // namespace engine
