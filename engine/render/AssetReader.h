#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/DataError.h"
#include "engine/scene/NumberRange.h"

namespace engine {

// Reads the fields of a small asset file (a vector sprite), throwing DataError that names the
// file and the field.
class AssetReader {
  public:
    using Json = nlohmann::json;
    // The most points a file may ask a shape for.
    static constexpr int maxCount = 512;

    explicit AssetReader(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }

    // The file's JSON object.
    Json open() const;
    [[noreturn]] void fail(const std::string& field, const std::string& reason) const;
    // Only the listed keys may appear.
    void allow(const Json& j, std::initializer_list<const char*> keys, const std::string& at) const;

    float number(const Json& j, const char* key, float fallback, const std::string& at) const;
    // As number(), failing for a number outside r.
    float number(const Json& j, const char* key, float fallback, const std::string& at,
                 NumberRange r) const {
        if (j.contains(key)) within(j[key], r, join(at, key));
        return number(j, key, fallback, at);
    }
    // Fails at field when v, a number or an array of them, holds a number outside r.
    void within(const Json& v, NumberRange r, const std::string& field) const {
        if (auto why = numbersProblem(v, r)) fail(field, *why);
    }
    // A JSON number as a float; anything else, or a number past the float range, fails at field,
    // showing the value shown (v or what holds it).
    float toFloat(const Json& v, const std::string& field, const Json& shown) const;
    // A whole number from min to maxCount.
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
        for (int i = 0; i < N; ++i) v[i] = toFloat(j[i], at, j);
        return v;
    }
    template <int N>
    glm::vec<N, float> vec(const Json& j, const char* key, glm::vec<N, float> fallback,
                           const std::string& at) const {
        return j.contains(key) ? vec<N>(j[key], join(at, key)) : fallback;
    }
    template <int N>
    glm::vec<N, float> vec(const Json& j, const char* key, glm::vec<N, float> fallback,
                           const std::string& at, NumberRange r) const {
        if (j.contains(key)) within(j[key], r, join(at, key));
        return vec<N>(j, key, fallback, at);
    }

    static std::string join(const std::string& at, const std::string& key) {
        return at.empty() ? key : at + "." + key;
    }

  private:
    std::string file_;
};

}  // namespace engine
