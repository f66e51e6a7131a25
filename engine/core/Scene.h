#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Engine;

// The roots of one loaded scene. Live once the engine has activated it.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();

    const std::string& name() const { return name_; }
    bool isLive() const { return engine_ != nullptr; }
    const std::vector<std::unique_ptr<Object>>& roots() const {
        compact();
        return roots_;
    }

    Object& addRoot(std::unique_ptr<Object> object);
    Object& createRoot(std::string name);
    // Constant time: the hole it leaves is closed at the next look at the roots.
    std::unique_ptr<Object> removeRoot(Object& object);
    // Path from a root: "Canvas/VictoryMenu/Label". Finds inactive objects.
    Object* find(std::string_view path) const;

  private:
    friend class Engine;
    friend class Object;

    void pushRoot(std::unique_ptr<Object> object);
    void compact() const;

    std::string name_;
    Engine* engine_ = nullptr;
    mutable std::vector<std::unique_ptr<Object>> roots_;  // null where a root was removed
    mutable size_t holes_ = 0;
};

}  // namespace engine
