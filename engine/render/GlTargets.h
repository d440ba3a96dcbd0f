#pragma once

#include <map>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/PixelImage.h"

namespace engine {

// A framebuffer with one colour texture, sampled by later draws or read back.
struct GlTextureTarget {
    GLuint framebuffer = 0;
    GLuint color = 0;
};

// The framebuffers a frame is drawn through: the scene target (multisampled when samples > 0,
// with depth), its resolved copy (what overlays are drawn on, shown and read back), and the
// named grab textures. All are the
// surface's size and follow it. Needs the context current.
class GlTargets {
public:
    explicit GlTargets(int samples);
    ~GlTargets();
    GlTargets(const GlTargets&) = delete;
    GlTargets& operator=(const GlTargets&) = delete;

    // Re-creates every target when the size changed.
    void Resize(Vector2Int size);
    Vector2Int GetSize() const { return m_size; }
    void BindScene() const { glBindFramebuffer(GL_FRAMEBUFFER, m_sceneFramebuffer); }

    // Copies the scene so far into the named texture and returns it.
    GLuint Grab(const std::string& name);
    // The named grab texture, 0 when nothing has been grabbed under that name.
    GLuint GetGrabbed(const std::string& name) const;
    // Copies the scene into the resolved target (single-sampled) and binds that for drawing
    // over it.
    void Resolve();
    // Copies the resolved target to the window's framebuffer.
    void PresentTo(GLuint windowFramebuffer);
    // The resolved target's pixels as RGB rows from the top.
    PixelImage ReadResolved();

private:
    void Create();
    void Destroy();
    GlTextureTarget MakeTextureTarget() const;
    void CopySceneTo(GLuint framebuffer) const;

    int m_samples;
    Vector2Int m_size{0, 0};
    GLuint m_sceneFramebuffer = 0;
    GLuint m_sceneColor = 0;  // renderbuffer
    GLuint m_sceneDepth = 0;  // renderbuffer
    GlTextureTarget m_resolved;
    std::map<std::string, GlTextureTarget> m_grabbed;
};

}  // namespace engine
