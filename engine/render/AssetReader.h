#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/DataError.h"

namespace engine {

// Reads the fields of a small asset file (a mesh, a sprite), throwing DataError that names the
// file and the field.
class AssetReader {
  public:
    using Json = nlohmann::json;

    explicit AssetReader(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }

    // The file's JSON object.
    Json open() const;
    [[noreturn]] void fail(const std::string& field, const std::string& reason) const;
    // Only the listed keys may appear.
    void allow(const Json& j, std::initializer_list<const char*> keys, const std::string& at) const;

    float number(const Json& j, const char* key, float fallback, const std::string& at) const;
    int count(const Json& j, const char* key, int fallback, int min, const std::string& at) const;
    std::string text(const Json& j, const char* key, const std::string& at) const;
    // [r, g, b, a] bytes or "#rrggbb[aa]", as 0..1.
    glm::vec4 color(const Json& j, const char* key, glm::vec4 fallback,
                    const std::string& at) const;

    template <int N>
    glm::vec<N, float> vec(const Json& j, const std::string& at) const {
        if (!j.is_array() || j.size() != N)
            fail(at, "expected " + std::to_string(N) + " numbers, got " + j.dump());
        glm::vec<N, float> v;
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number()) fail(at, "expected numbers, got " + j.dump());
            v[i] = j[i].get<float>();
        }
        return v;
    }
    template <int N>
    glm::vec<N, float> vec(const Json& j, const char* key, glm::vec<N, float> fallback,
                           const std::string& at) const {
        return j.contains(key) ? vec<N>(j[key], join(at, key)) : fallback;
    }

    static std::string join(const std::string& at, const std::string& key) {
        return at.empty() ? key : at + "." + key;
    }

  private:
    std::string file_;
};

}  // namespace engine
