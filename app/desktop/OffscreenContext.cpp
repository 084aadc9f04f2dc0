/*
 * Sets up an OpenGL ES 2 context without a window and gives it a framebuffer backed by a texture,
 * from which the picture is read back. Create comes first and must succeed; then Bind makes the
 * context and framebuffer current, the caller draws, and ReadPixels copies the result out. Each
 * handle is stored as soon as it exists, so the destructor can clean up after a Create that
 * stopped partway.
 */
#include "app/desktop/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace app {

OffscreenContext::~OffscreenContext() {
    if (!display_) return;
    auto dpy = static_cast<EGLDisplay>(display_);
    if (context_) {
        // The framebuffer and texture belong to this context and can only be deleted while it is
        // current. It is then released, because a context that is still current is not really
        // destroyed until it is let go.
        eglMakeCurrent(dpy, static_cast<EGLSurface>(surface_), static_cast<EGLSurface>(surface_),
                       static_cast<EGLContext>(context_));
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (colour_) glDeleteTextures(1, &colour_);
        eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(dpy, static_cast<EGLContext>(context_));
    }
    if (surface_) eglDestroySurface(dpy, static_cast<EGLSurface>(surface_));
    eglTerminate(dpy);
}

bool OffscreenContext::Create(int width, int height, std::string& error) {
    // Mesa's surfaceless platform needs no X server; other EGLs get their default display.
    EGLDisplay dpy = EGL_NO_DISPLAY;
    // Asked without a display, this lists the extensions of EGL itself; the answer is null where
    // EGL does not support the question.
    const char* exts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (exts && std::strstr(exts, "EGL_MESA_platform_surfaceless"))
        dpy = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    // The default display is tried both when there is no surfaceless platform and when that
    // platform fails to start.
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) {
        dpy = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) {
            error = "no EGL display for offscreen rendering (install libegl1-mesa-dev and "
                    "libgl1-mesa-dri, or run under xvfb-run -a)";
            return false;
        }
    }
    // From here on the destructor terminates the display, whichever later step fails.
    display_ = dpy;
    // eglCreateContext makes a context for the API bound at that moment, so this has to come
    // first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint configAttrs[] = {EGL_RENDERABLE_TYPE,
                                  EGL_OPENGL_ES2_BIT,
                                  EGL_SURFACE_TYPE,
                                  EGL_PBUFFER_BIT,
                                  EGL_RED_SIZE,
                                  8,
                                  EGL_GREEN_SIZE,
                                  8,
                                  EGL_BLUE_SIZE,
                                  8,
                                  EGL_ALPHA_SIZE,
                                  8,
                                  EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // EGL reports success even when no configuration matches, so the count needs its own check.
    if (!eglChooseConfig(dpy, configAttrs, &config, 1, &count) || count == 0) {
        error = "EGL has no OpenGL ES 2 configuration";
        return false;
    }
    const EGLint contextAttrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, contextAttrs);
    if (ctx == EGL_NO_CONTEXT) {
        error = "EGL cannot create an OpenGL ES 2 context";
        return false;
    }
    context_ = ctx;
    // A context without a surface is tried first. Where the driver refuses that, a tiny pbuffer
    // serves merely as something to bind; its 16 by 16 size does not limit the picture, which goes
    // to the framebuffer made below.
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        const EGLint pbufferAttrs[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        EGLSurface s = eglCreatePbufferSurface(dpy, config, pbufferAttrs);
        if (s == EGL_NO_SURFACE || !eglMakeCurrent(dpy, s, s, ctx)) {
            error = "EGL cannot make the offscreen context current";
            return false;
        }
        surface_ = s;
    }
    width_ = width;
    height_ = height;
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The null pointer reserves storage without filling it, so the pixels are undefined until
    // something is drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen framebuffer is incomplete";
        return false;
    }
    return true;
}

void OffscreenContext::Bind() {
    // Makes the context current with the same surface as in Create, which is none unless the
    // pbuffer was needed.
    eglMakeCurrent(static_cast<EGLDisplay>(display_), static_cast<EGLSurface>(surface_),
                   static_cast<EGLSurface>(surface_), static_cast<EGLContext>(context_));
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

std::vector<unsigned char> OffscreenContext::ReadPixels() {
    // Four bytes per pixel. The cast comes first so that the whole product is computed in size_t
    // and not in int.
    std::vector<unsigned char> rows(static_cast<size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads from whichever framebuffer is bound, so Bind has to be in effect.
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's first row is the bottom one.
    std::vector<unsigned char> out(rows.size());
    size_t stride = static_cast<size_t>(width_) * 4;
    // Copies the rows in reverse, so the result starts at the top: with a height of 3, output row
    // 0 comes from GL row 2 and output row 2 from GL row 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * stride],
                    &rows[static_cast<size_t>(height_ - 1 - y) * stride], stride);
    return out;
}

} // namespace app
