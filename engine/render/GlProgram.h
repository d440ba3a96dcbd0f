#pragma once

#include "engine/codec/Result.h"
#include "engine/render/GlHeaders.h"

namespace engine {

// A linked program of the two shaders; the error text carries the compiler's log. Needs the
// context current.
Result<GLuint> LinkProgram(const char* vertexSource, const char* fragmentSource);

// The one shader program every surface is drawn with, and its uniform locations. Needs the
// context current; freed with it.
class GlProgram {
public:
    static Result<GlProgram> Build();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&&) = delete;
    ~GlProgram();

    void Use() const { glUseProgram(m_program); }

    // Uniform locations, read once after linking.
    struct Uniforms {
        GLint view, projection, cameraPosition, cameraForward, orthographic, vertexMode;
        GLint shader, mainTexture, grabTexture, surfaceSize;
        GLint lightDirection, lightColor, ambientSky, ambientGround;
    };
    const Uniforms& U() const { return m_uniforms; }

private:
    explicit GlProgram(GLuint program);

    GLuint m_program;
    Uniforms m_uniforms{};
};

}  // namespace engine
