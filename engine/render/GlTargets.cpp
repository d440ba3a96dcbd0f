/*
 * Draws go into an off-screen scene framebuffer, and blits then copy its colour into
 * single-sampled texture targets of the same size. Resize has to run first: until then the
 * framebuffer names are 0, which GL takes to mean the default framebuffer. During a frame, Grab
 * may copy the picture so far and hand drawing back to the scene, and Resolve ends scene drawing
 * by leaving the resolved copy bound. PresentTo and ReadResolved both take their pixels from that
 * copy, so they show the scene as of the last Resolve.
 */
#include "engine/render/GlTargets.h"

#include "engine/log/Log.h"

namespace engine {

GlTargets::GlTargets(int samples) : m_samples(samples) {}

GlTargets::~GlTargets() {
    Destroy();
}

void GlTargets::Resize(Vector2Int size) {
    // A 0 by 600 surface becomes 1 by 600, because a zero-sized attachment makes a framebuffer
    // incomplete. As m_size starts at 0 by 0, the clamp also makes the first call differ and
    // create the targets.
    size = glm::max(size, Vector2Int(1, 1));
    if (size == m_size) {
        return;
    }
    Destroy();
    m_size = size;
    Create();
}

void GlTargets::Create() {
    glGenFramebuffers(1, &m_sceneFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_sceneFramebuffer);
    glGenRenderbuffers(1, &m_sceneColor);
    glBindRenderbuffer(GL_RENDERBUFFER, m_sceneColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples, GL_RGBA8, m_size.x, m_size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_sceneColor);
    glGenRenderbuffers(1, &m_sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_sceneDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples, GL_DEPTH_COMPONENT24, m_size.x,
                                     m_size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_sceneDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("GL: the scene framebuffer is incomplete");
    }
    // Comes after the scene framebuffer exists, because MakeTextureTarget finishes by binding it.
    m_resolved = MakeTextureTarget();
}

void GlTargets::Destroy() {
    // The scene framebuffer's name doubles as the sign that targets exist, so destruction before
    // the first Resize does nothing.
    if (!m_sceneFramebuffer) {
        return;
    }
    glDeleteFramebuffers(1, &m_sceneFramebuffer);
    glDeleteRenderbuffers(1, &m_sceneColor);
    glDeleteRenderbuffers(1, &m_sceneDepth);
    const auto free = [](GlTextureTarget& target) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &target.color);
    };
    free(m_resolved);
    for (auto& [name, target] : m_grabbed) {
        free(target);
    }
    // Grab targets are not rebuilt by Create; each returns at the new size when its name is next
    // grabbed, and GetGrabbed gives 0 until then.
    m_grabbed.clear();
    m_sceneFramebuffer = m_sceneColor = m_sceneDepth = 0;
    m_resolved = {};
}

GlTextureTarget GlTargets::MakeTextureTarget() const {
    GlTextureTarget target;
    glGenTextures(1, &target.color);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_size.x, m_size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // The texture has one level only, and GL's default minifying filter expects mipmaps, which
    // would leave it incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    BindScene();
    return target;
}

void GlTargets::CopySceneTo(GLuint framebuffer) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_sceneFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Source and destination rectangles are equal because a multisampled source cannot be scaled
    // while it is resolved.
    glBlitFramebuffer(0, 0, m_size.x, m_size.y, 0, 0, m_size.x, m_size.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

GLuint GlTargets::Grab(const std::string& name) {
    auto found = m_grabbed.find(name);
    if (found == m_grabbed.end()) {
        // Later grabs under this name overwrite the same texture.
        found = m_grabbed.emplace(name, MakeTextureTarget()).first;
    }
    CopySceneTo(found->second.framebuffer);
    BindScene();
    return found->second.color;
}

GLuint GlTargets::GetGrabbed(const std::string& name) const {
    const auto found = m_grabbed.find(name);
    return found == m_grabbed.end() ? 0 : found->second.color;
}

void GlTargets::Resolve() {
    CopySceneTo(m_resolved.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_resolved.framebuffer);
}

void GlTargets::PresentTo(GLuint windowFramebuffer) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_resolved.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFramebuffer);
    glBlitFramebuffer(0, 0, m_size.x, m_size.y, 0, 0, m_size.x, m_size.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

PixelImage GlTargets::ReadResolved() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_resolved.framebuffer);
    PixelImage image;
    image.width = m_size.x;
    image.height = m_size.y;
    image.channels = 3;
    image.pixels.resize(static_cast<std::size_t>(m_size.x) * m_size.y * 3);
    // With the default alignment of 4, a 3 by 2 image's 9-byte rows would start 12 bytes apart and
    // overrun its 18-byte buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_size.x, m_size.y, GL_RGB, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL returns the bottom row first.
    image.FlipRows();
    BindScene();
    return image;
}

}  // namespace engine
