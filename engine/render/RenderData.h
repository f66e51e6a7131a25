#pragma once

#include <string>

#include "engine/scene/FieldKind.h"

namespace engine {

// The data folder the render assets come from: the scene loader's, else the built-in one.
std::string renderDataDir();

// For reading described fields out of asset files, which hold no references.
class AssetLoadContext : public LoadContext {
  public:
    Object* resolve(const std::string&) const override { return nullptr; }
    void defer(std::function<void(const LoadContext&)> step) override { step(*this); }
};

}  // namespace engine
