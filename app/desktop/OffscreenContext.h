#pragma once
#include <string>
#include <vector>

namespace app {

/// An OpenGL ES 2 context with no window (EGL, Mesa's surfaceless platform or a pbuffer) and a
/// colour framebuffer of a fixed size to draw into and read back.
class OffscreenContext {
  public:
    OffscreenContext() = default;
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    /// False with a reason when no context can be made.
    bool Create(int width, int height, std::string& error);
    /// Makes the context current and binds its framebuffer.
    void Bind();
    /// The framebuffer's pixels as RGBA, top row first.
    std::vector<unsigned char> ReadPixels();
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    unsigned fbo_ = 0;
    unsigned colour_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace app
