#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <map>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/MeshData.h"

namespace engine {

// A linked vertex and fragment shader pair. Throws std::runtime_error with the compiler's log.
class GlProgram {
  public:
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name);
    void set(const char* name, int v) { glUniform1i(uniform(name), v); }
    void set(const char* name, float v) { glUniform1f(uniform(name), v); }
    void set(const char* name, const glm::vec2& v);
    void set(const char* name, const glm::vec3& v);
    void set(const char* name, const glm::vec4& v);
    void set(const char* name, const glm::mat3& m);
    void set(const char* name, const glm::mat4& m);

  private:
    GLuint id_ = 0;
    std::map<std::string, GLint, std::less<>> uniforms_;
};

// Vertex layout shared by the 3D shaders: position, normal, uv, colour.
enum VertexAttribute : GLuint { attrPosition = 0, attrNormal = 1, attrUv = 2, attrColor = 3 };

// A mesh in GPU buffers, drawn as triangles. Dynamic meshes are refilled every frame.
class GpuMesh {
  public:
    GpuMesh();
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void upload(const MeshData& mesh, bool dynamic = false);
    void draw() const;
    GLsizei indexCount() const { return count_; }

  private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei count_ = 0;
};

class GlTexture {
  public:
    enum class Wrap { Clamp, Repeat };
    GlTexture(const Bitmap& bitmap, Wrap wrap, bool mipmaps);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    void bind(int unit = 0) const;
    GLuint id() const { return id_; }
    glm::ivec2 size() const { return size_; }

  private:
    GLuint id_ = 0;
    glm::ivec2 size_{0};
};

}  // namespace engine
