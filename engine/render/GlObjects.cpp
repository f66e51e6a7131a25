/*
 * Wraps OpenGL programs, vertex buffers and 2D textures in objects that create their GL names in
 * the constructor and delete them in the destructor, so a GL context must be current at both ends.
 * Program and mesh meet in the attribute numbers: the program ties its shader inputs to them, and
 * the mesh describes its buffer by the same numbers. To draw, make a program current, set its
 * uniforms, bind the textures, then draw a mesh that upload has filled.
 */
#include "engine/render/GlObjects.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

GLuint compile(const char* name, GLenum kind, const char* source) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log has to be read before the shader is deleted; text beyond 2047 characters is cut.
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader \"") + name + "\" (" +
                                 (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + "): " + log);
    }
    return s;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    // Bound locations take effect at the next link, so these calls must precede glLinkProgram.
    glBindAttribLocation(id_, attrPosition, "aPosition");
    glBindAttribLocation(id_, attrNormal, "aNormal");
    glBindAttribLocation(id_, attrUv, "aUv");
    glBindAttribLocation(id_, attrColor, "aColor");
    glLinkProgram(id_);
    // An attached shader is just marked for deletion here; GL frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        // A constructor that throws gets no destructor call, so the program is deleted here.
        glDeleteProgram(id_);
        throw std::runtime_error(std::string("shader \"") + name + "\" (link): " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

// Asks GL once per name and keeps the answer, which stays valid because the program is linked
// once, in the constructor. A name the program doesn't use is cached as -1, which the glUniform
// calls ignore.
GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it == uniforms_.end()) it = uniforms_.emplace(name, glGetUniformLocation(id_, name)).first;
    return it->second;
}

// Like the other setters, this writes to the program currently in use, so use() has to come first.
void GlProgram::set(const char* name, const glm::vec2& v) {
    glUniform2fv(uniform(name), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* name, const glm::vec3& v) {
    glUniform3fv(uniform(name), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* name, const glm::vec4& v) {
    glUniform4fv(uniform(name), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::set(const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

GpuMesh::GpuMesh() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers this binding, so upload and draw reach the indices by binding the
    // array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    // Twelve floats make a 48-byte vertex: position at byte 0, normal at 12, uv at 24, colour at
    // 32. upload must write the same order.
    constexpr GLsizei stride = 12 * sizeof(float);
    auto at = [](size_t floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); };
    glEnableVertexAttribArray(attrPosition);
    glVertexAttribPointer(attrPosition, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    glEnableVertexAttribArray(attrNormal);
    glVertexAttribPointer(attrNormal, 3, GL_FLOAT, GL_FALSE, stride, at(3));
    glEnableVertexAttribArray(attrUv);
    glVertexAttribPointer(attrUv, 2, GL_FLOAT, GL_FALSE, stride, at(6));
    glEnableVertexAttribArray(attrColor);
    glVertexAttribPointer(attrColor, 4, GL_FLOAT, GL_FALSE, stride, at(8));
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Interleaves the mesh's arrays into one buffer and replaces the old contents, whatever their
// size. The normals, uvs and colours must be as long as the positions, since the loop indexes all
// four by vertex.
void GpuMesh::upload(const MeshData& mesh, bool dynamic) {
    std::vector<float> v;
    v.reserve(mesh.vertexCount() * 12);
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        const glm::vec3 &p = mesh.positions[i], &n = mesh.normals[i];
        const glm::vec2& t = mesh.uvs[i];
        const glm::vec4& c = mesh.colors[i];
        v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a});
    }
    const GLenum usage = dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                 usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), usage);
    glBindVertexArray(0);
    count_ = static_cast<GLsizei>(mesh.indices.size());
}

void GpuMesh::draw() const {
    if (!count_) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

GlTexture::GlTexture(const Bitmap& bitmap, Wrap wrap, bool mipmaps)
    : size_(bitmap.width, bitmap.height) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap.width, bitmap.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, bitmap.rgba.data());
    const GLint w = wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // GL's default minifying filter expects mipmaps; without this line a texture with a single
        // level would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &id_);
}

void GlTexture::bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace engine
