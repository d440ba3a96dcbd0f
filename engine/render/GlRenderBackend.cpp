/*
 * Plays a FramePlan back as GL calls. DrawFrame uploads the instances of the whole frame at once,
 * then runs each camera's steps in order, each batch reading its own stretch of that buffer. The
 * scene is then resolved, the interface drawn over it, and the result presented and swapped. GL
 * state carries over from one call to the next, so the methods depend on their order: the program
 * must be in use before uniforms are set, and texture unit 0 is left active between steps.
 */
#include "engine/render/GlRenderBackend.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/GlUiRenderer.h"
#include "engine/render/Material.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

constexpr int kFramesBetweenSweeps = 300;
// Locations follow the vertex shader: the model matrix takes 4 to 7, the normal matrix 8 to 10 and
// the colour 11.
constexpr GLuint kModelLocation = GlResources::kFirstInstanceAttribute;
constexpr GLuint kNormalMatrixLocation = kModelLocation + 4;
constexpr GLuint kColorLocation = kNormalMatrixLocation + 3;

// Negative requests become 0, and a request for 16 where the driver offers 8 becomes 8.
int ClampSamples(int wanted) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return std::clamp(wanted, 0, static_cast<int>(most));
}

void SetColorUniform(GLint location, const Color& color) {
    glUniform3f(location, color.r, color.g, color.b);
}

}  // namespace

// The context is made current first because the program, the interface renderer and the
// constructor's members all make GL objects. If a step fails, what was built before it is freed on
// return.
Result<std::unique_ptr<GlRenderBackend>> GlRenderBackend::Create(std::shared_ptr<Window> window,
                                                                 const GlOptions& options) {
    window->MakeCurrent();
    Result<GlProgram> program = GlProgram::Build();
    if (!program) {
        return Error{program.ErrorText()};
    }
    Result<std::unique_ptr<GlUiRenderer>> ui = GlUiRenderer::Create();
    if (!ui) {
        return Error{ui.ErrorText()};
    }
    const int samples = ClampSamples(options.msaaSamples);
    return std::unique_ptr<GlRenderBackend>(new GlRenderBackend(
        std::move(window), std::move(program).Value(), std::move(ui).Value(), samples));
}

GlRenderBackend::GlRenderBackend(std::shared_ptr<Window> window, GlProgram program,
                                 std::unique_ptr<GlUiRenderer> ui, int samples)
    : m_window(std::move(window)),
      m_program(std::move(program)),
      m_targets(samples),
      m_ui(std::move(ui)) {
    glGenBuffers(1, &m_instanceBuffer);
    m_targets.Resize(m_window->GetDrawableSize());
}

// Only the interface renderer and the buffer are freed by hand. The other members go after this
// body in reverse order of declaration, with m_window last, so the context made current here
// outlives the GL objects.
GlRenderBackend::~GlRenderBackend() {
    m_window->MakeCurrent();
    m_ui.reset();
    glDeleteBuffers(1, &m_instanceBuffer);
}

Vector2Int GlRenderBackend::GetSurfaceSize() const {
    return m_window->GetDrawableSize();
}

void GlRenderBackend::DrawFrame(const FramePlan& plan) {
    m_window->MakeCurrent();
    m_targets.Resize(plan.surfaceSize);
    m_targets.BindScene();
    m_program.Use();
    SetFrameUniforms(plan);
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    // New storage each frame replaces the old contents, so batches can address it by the plan's
    // instance indices.
    glBufferData(GL_ARRAY_BUFFER, plan.instances.size() * sizeof(InstanceData),
                 plan.instances.data(), GL_STREAM_DRAW);
    // Clockwise triangles are the front ones, which decides both culling and gl_FrontFacing in the
    // fragment shader.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // With no camera nothing else would clear the target, so a stand-alone pass covering the whole
    // surface does it.
    if (plan.cameras.empty()) {
        CameraPass empty;
        empty.pixelRect = {0, 0, static_cast<float>(plan.surfaceSize.x),
                           static_cast<float>(plan.surfaceSize.y)};
        empty.background = plan.emptyClear;
        Clear(empty);
    }
    for (const CameraPass& camera : plan.cameras) {
        DrawCamera(plan, camera);
    }
    // Clear leaves the scissor on at the last camera's rectangle, which would also cut the copies
    // that follow.
    glDisable(GL_SCISSOR_TEST);
    m_targets.Resolve();
    DrawInterface(plan.surfaceSize);
    m_targets.PresentTo(0);
    m_window->SwapBuffers();
    m_hasFrame = true;
    // Sweeping walks both asset maps, so it runs once in 300 frames; a destroyed asset's copy may
    // linger that long.
    if (++m_framesSinceSweep >= kFramesBetweenSweeps) {
        m_resources.Sweep();
        m_framesSinceSweep = 0;
    }
    // GL holds an error until it is read, so the cause may be any call since the last check.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error("GL: error " + std::to_string(error) + " while drawing a frame");
    }
}

void GlRenderBackend::SetFrameUniforms(const FramePlan& plan) {
    const GlProgram::Uniforms& u = m_program.U();
    const FrameLighting& light = plan.lighting;
    glUniform3fv(u.lightDirection, 1, glm::value_ptr(light.direction));
    SetColorUniform(u.lightColor, light.color);
    SetColorUniform(u.ambientSky, light.ambientSky);
    SetColorUniform(u.ambientGround, light.ambientGround);
    glUniform2f(u.surfaceSize, static_cast<float>(plan.surfaceSize.x),
                static_cast<float>(plan.surfaceSize.y));
}

// Sets the viewport and scissor that the camera's draws go on using. glClear ignores the viewport,
// so the scissor is what keeps one camera from wiping another's area. Flags other than SolidColor
// and Depth keep both colour and depth.
void GlRenderBackend::Clear(const CameraPass& camera) {
    const Rect& r = camera.pixelRect;
    glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
               static_cast<GLsizei>(r.height));
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
              static_cast<GLsizei>(r.height));
    // glClear obeys the depth mask, and a blended material drawn earlier may have left it off.
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color& c = camera.background;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

void GlRenderBackend::DrawCamera(const FramePlan& plan, const CameraPass& camera) {
    Clear(camera);
    const GlProgram::Uniforms& u = m_program.U();
    glUniformMatrix4fv(u.view, 1, GL_FALSE, glm::value_ptr(camera.view));
    glUniformMatrix4fv(u.projection, 1, GL_FALSE, glm::value_ptr(camera.projection));
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(camera.position));
    glUniform3fv(u.cameraForward, 1, glm::value_ptr(camera.forward));
    glUniform1i(u.orthographic, camera.orthographic ? 1 : 0);
    for (const PassStep& step : camera.steps) {
        if (step.kind == PassStep::Kind::Grab) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, m_targets.Grab(step.textureName));
            // DrawBatch binds the surface's texture without choosing a unit, so unit 0 has to be
            // active again.
            glActiveTexture(GL_TEXTURE0);
            continue;
        }
        for (std::size_t i = 0; i < step.batchCount; ++i) {
            DrawBatch(plan.batches[step.firstBatch + i]);
        }
    }
}

// Sets shader kind, culling, blending and depth writes anew for each batch, so nothing leaks from
// the one before. The numeric values of ShaderKind must match those tested in the fragment shader.
void GlRenderBackend::ApplyMaterialState(const Material& material) {
    const GlProgram::Uniforms& u = m_program.U();
    glUniform1i(u.shader, static_cast<GLint>(material.GetShader()));
    if (material.GetShader() == ShaderKind::ScreenGrab) {
        glActiveTexture(GL_TEXTURE1);
        const GLuint grabbed = m_targets.GetGrabbed(material.GetGrabTextureName());
        // If nothing was grabbed under that name, the white pixel takes its place.
        glBindTexture(GL_TEXTURE_2D, grabbed ? grabbed : m_resources.GetTexture(nullptr));
        glActiveTexture(GL_TEXTURE0);
    }
    material.IsDoubleSided() ? glDisable(GL_CULL_FACE) : glEnable(GL_CULL_FACE);
    // The shader has already mixed in the grabbed picture, so blending again would be wrong
    // whatever the material asks for.
    const BlendMode blend = material.GetShader() == ShaderKind::ScreenGrab
                                ? BlendMode::Opaque
                                : material.GetBlendMode();
    // Blended surfaces are still tested against depth but don't write it, so they can't hide what
    // is drawn after them.
    glDepthMask(blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // Source 0.8 with alpha 0.5 over 0.4 gives 0.4 + 0.2 = 0.6 when alpha blended and 0.4 + 0.4 =
    // 0.8 when additive.
    glBlendFunc(GL_SRC_ALPHA, blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

// Instanced draws in GL 3.3 start at instance 0, so the batch's start is put into the attribute
// offsets instead: first instance 5 with a count of 3 reads entries 5, 6 and 7. The pointers are
// stored in the bound vertex array, so the mesh's must be bound before the call, and they are set
// again for every batch.
void GlRenderBackend::BindInstances(std::size_t firstInstance) {
    constexpr GLsizei stride = sizeof(InstanceData);
    const std::size_t base = firstInstance * sizeof(InstanceData);
    const auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offset));
        // Advances once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    };
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    for (GLuint column = 0; column < 4; ++column) {
        attribute(kModelLocation + column, 4,
                  offsetof(InstanceData, model) + column * sizeof(Vector4));
    }
    for (GLuint column = 0; column < 3; ++column) {
        attribute(kNormalMatrixLocation + column, 3,
                  offsetof(InstanceData, normalMatrix) + column * sizeof(Vector3));
    }
    attribute(kColorLocation, 4, offsetof(InstanceData, color));
}

void GlRenderBackend::DrawBatch(const engine::DrawBatch& batch) {
    // Fetched before any binding, since an upload changes the bound vertex array and array buffer.
    const GlMesh& mesh = m_resources.GetMesh(*batch.mesh);
    if (mesh.indexCount == 0) {
        return;
    }
    ApplyMaterialState(*batch.material);
    glUniform1i(m_program.U().vertexMode, static_cast<GLint>(batch.mode));
    glBindTexture(GL_TEXTURE_2D, m_resources.GetTexture(batch.texture));
    glBindVertexArray(mesh.vertexArray);
    BindInstances(batch.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instanceCount));
}

// Does nothing without a UiSystem. Layout uses the Screen's size while the surface size is in
// pixels, so both are passed on.
void GlRenderBackend::DrawInterface(Vector2Int surfaceSize) {
    UiSystem* ui = UiSystem::Current();
    if (!ui) {
        return;
    }
    const Vector2 screen = Screen::Size();
    m_ui->Draw(ui->BuildDrawLists(), screen, surfaceSize);
}

// Reads the resolved target and not the window, so it works after the swap. Before the first frame
// it gives an empty image and false.
bool GlRenderBackend::ReadLastFrame(PixelImage& out) {
    if (!m_hasFrame) {
        out = PixelImage{};
        return false;
    }
    m_window->MakeCurrent();
    out = m_targets.ReadResolved();
    return true;
}

void GlRenderBackend::Finish() {
    m_window->MakeCurrent();
    glFinish();
}

}  // namespace engine
