#pragma once

#include <memory>
#include <string>

#include "engine/scene/FieldCodec.h"

namespace engine {

class Component;
class SceneLoader;
struct SceneBuild;
struct TypeInfo;

// Turns one JSON object tree into objects: name, tag, transform, components and children, and
// prefab instances with their overrides. Prefab files come through the loader; problems and the
// references left for later go to the build.
class ObjectBuilder {
  public:
    ObjectBuilder(SceneLoader& loader, SceneBuild& build) : loader_(loader), b_(build) {}

    // nullptr when the object cannot be built; its problems are in the build. References
    // resolve from base (a prefab's root), or from the scene's roots when base is null.
    std::unique_ptr<Object> build(const Json& j, const std::string& file,
                                  const std::string& parentPath, Object* base, int depth);

  private:
    // Checks the limits of the tree before one more object; false stops it.
    bool admits(const Json& j, const std::string& file, const std::string& parentPath);
    std::unique_ptr<Object> placePrefab(const Json& j, const std::string& file,
                                        const std::string& path, int depth);
    void applyOverride(Object& obj, const Json& oj, const std::string& file,
                       const std::string& path, Object* base, int depth);
    void overrideComponent(Object& target, const Json& oj, const std::string& file,
                           const std::string& path, Object* base);
    void addChildren(Object& parent, const Json& list, const std::string& file,
                     const std::string& path, Object* base, int depth);
    void applyObjectFields(Object& o, const Json& j, const std::string& file,
                           const std::string& path, Object* base);
    void addComponents(Object& o, const Json& list, const std::string& file,
                       const std::string& path, Object* base);
    void addComponent(Object& o, const Json& j, const std::string& file, const std::string& path,
                      Object* base);
    void setFields(Component& c, const TypeInfo& info, const Json& fields, const std::string& file,
                   const std::string& path, Object* base, bool skipReserved);
    // Points the build's field context at one field being read.
    void reading(const std::string& file, const std::string& path, Object* base,
                 const std::string* typeName, const std::string& key, Component* c);

    SceneLoader& loader_;
    SceneBuild& b_;
};

}  // namespace engine
