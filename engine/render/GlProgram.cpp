/*
 * Compiles and links the GLSL pair that draws the scene's surfaces, and looks up its uniforms once
 * so that drawing code can set them by location. Build gives both sources to LinkProgram, which
 * returns a program name or an error with the driver's log; the private constructor then takes
 * ownership of that name. The shaders branch on u_vertexMode and u_shader, so one program serves
 * the different kinds of surface.
 */
#include "engine/render/GlProgram.h"

#include <string>
#include <utility>

namespace engine {
namespace {

// A matrix attribute takes one location per column: i_model fills 4 to 7 and i_normalMatrix 8 to
// 10, which the back-end's attribute setup must match. a_normal depends on the mode: a billboard
// adds its xy in view space, a line uses it as a tangent whose transformed length is the half
// width. A line vertex with a_uv.y 0 moves by -1 half width, with 1 by +1.
constexpr const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 i_model;
layout(location = 8) in mat3 i_normalMatrix;
layout(location = 11) in vec4 i_color;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform vec3 u_cameraPosition;
uniform vec3 u_cameraForward;
uniform int u_orthographic;
uniform int u_vertexMode;  // 0 mesh, 1 billboard, 2 line
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;

void main() {
    vec4 world = i_model * vec4(a_position, 1.0);
    v_uv = a_uv;
    v_color = a_color * i_color;
    if (u_vertexMode == 1) {
        vec4 viewPosition = u_view * world;
        viewPosition.xy += a_normal.xy;
        v_normal = -u_cameraForward;
        gl_Position = u_projection * viewPosition;
        return;
    }
    if (u_vertexMode == 2) {
        vec3 tangent = mat3(i_model) * a_normal;
        vec3 toCamera = u_orthographic == 1 ? -u_cameraForward
                                            : normalize(u_cameraPosition - world.xyz);
        vec3 across = cross(tangent, toCamera);
        float acrossLength = length(across);
        if (acrossLength > 1e-6) {
            world.xyz += across / acrossLength * length(tangent) * (a_uv.y * 2.0 - 1.0);
        }
        v_normal = toCamera;
    } else {
        v_normal = i_normalMatrix * a_normal;
    }
    gl_Position = u_projection * u_view * world;
}
)";

// The wrap carries light past the edge: facing 1 gives diffuse 1, facing 0 gives 0.3 / 1.3 = 0.23,
// and -0.3 or less gives 0. Screen grab mixes with the copied picture here and writes alpha 1, so
// it needs no blending.
constexpr const char* kFragmentSource = R"(#version 330 core
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_mainTexture;
uniform sampler2D u_grabTexture;
uniform int u_shader;  // 0 lit, 1 unlit, 2 screen grab
uniform vec2 u_surfaceSize;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
out vec4 o_color;

// Soft wrapped diffuse over a sky-to-ground ambient: friendly, never pitch black.
vec3 Lighting(vec3 normal) {
    float facing = dot(normal, -u_lightDirection);
    float diffuse = clamp((facing + 0.3) / 1.3, 0.0, 1.0);
    vec3 ambient = mix(u_ambientGround, u_ambientSky, normal.y * 0.5 + 0.5);
    return ambient * 0.8 + u_lightColor * diffuse * 0.55;
}

void main() {
    vec4 base = texture(u_mainTexture, v_uv) * v_color;
    if (u_shader == 1) {
        o_color = base;
        return;
    }
    vec3 normal = normalize(v_normal);
    if (!gl_FrontFacing) {
        normal = -normal;
    }
    vec3 surface = base.rgb * Lighting(normal);
    if (u_shader == 2) {
        vec3 grabbed = texture(u_grabTexture, gl_FragCoord.xy / u_surfaceSize).rgb;
        o_color = vec4(mix(grabbed, surface, base.a), 1.0);
        return;
    }
    o_color = vec4(surface, base.a);
}
)";

// A failed shader is deleted here, so the caller owns a name only on success. The log is cut to
// 1023 characters.
Result<GLuint> Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        glDeleteShader(shader);
        return Error{std::string("shader does not compile: ") + log};
    }
    return shader;
}

}  // namespace

Result<GLuint> LinkProgram(const char* vertexSource, const char* fragmentSource) {
    Result<GLuint> vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    if (!vertex) {
        return Error{vertex.ErrorText()};
    }
    Result<GLuint> fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!fragment) {
        // The vertex shader has already compiled and nothing else would free it.
        glDeleteShader(*vertex);
        return Error{fragment.ErrorText()};
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, *vertex);
    glAttachShader(program, *fragment);
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them now and frees them with the program.
    glDeleteShader(*vertex);
    glDeleteShader(*fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        glDeleteProgram(program);
        return Error{std::string("shader program does not link: ") + log};
    }
    return program;
}

Result<GlProgram> GlProgram::Build() {
    Result<GLuint> program = LinkProgram(kVertexSource, kFragmentSource);
    if (!program) {
        return Error{program.ErrorText()};
    }
    return GlProgram(*program);
}

GlProgram::GlProgram(GLuint program) : m_program(program) {
    const auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
    // Filled by position, so the names must keep the order of the fields in Uniforms.
    m_uniforms = {at("u_view"),          at("u_projection"),     at("u_cameraPosition"),
                  at("u_cameraForward"), at("u_orthographic"),   at("u_vertexMode"),
                  at("u_shader"),        at("u_mainTexture"),    at("u_grabTexture"),
                  at("u_surfaceSize"),   at("u_lightDirection"), at("u_lightColor"),
                  at("u_ambientSky"),    at("u_ambientGround")};
    // glUniform acts on the program in use, so this comes first. The program remembers its sampler
    // units: 0 for the surface's texture, 1 for the grabbed picture.
    glUseProgram(program);
    glUniform1i(m_uniforms.mainTexture, 0);
    glUniform1i(m_uniforms.grabTexture, 1);
}

// Leaves 0 behind, so the moved-from object's destructor deletes nothing.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : m_program(std::exchange(other.m_program, 0)), m_uniforms(other.m_uniforms) {}

GlProgram::~GlProgram() {
    if (m_program) {
        glDeleteProgram(m_program);
    }
}

}  // namespace engine
