/*
 * Draws a draw list with one OpenGL ES 2 shader program, gathering quads that share a texture into
 * batches. Init has to succeed first, with a GL context current. Draw then clears the surface,
 * lets FillBars carry the background over the bars, limits drawing to the canvas and turns each
 * item into a quad of an image, plain white or rendered text. Quad and Span add vertices to
 * `batch_` and Flush sends them whenever the texture changes, so list order is kept. Colours are
 * premultiplied by alpha throughout.
 */
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

constexpr size_t kMaxQuads = 4096; // per draw call; 16-bit indices allow 16384

const char* const kVertexShader = R"(
attribute vec2 aPos;
attribute vec2 aUV;
attribute vec4 aColor;
uniform vec4 uTransform; // canvas -> clip: scale.xy, offset.xy
varying vec2 vUV;
varying vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos * uTransform.xy + uTransform.zw, 0.0, 1.0);
}
)";

// Texture and colour are both premultiplied, so their plain product is premultiplied too, which
// the blend function in Draw relies on.
const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUV;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUV) * vColor;
}
)";

bool Compile(GLuint shader, const char* source, std::string& error) {
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader does not compile: ") + log;
    return false;
}

} // namespace

Renderer::Renderer(std::string assetRoot, Log* log) : root_(std::move(assetRoot)), log_(log) {}

Renderer::~Renderer() {
    // Reset here, not left to member destruction, so the text cache is gone before the font it was
    // built on, whatever the order of declaration. The GL context must still be current for the
    // deletes below.
    texts_.reset();
    textures_.reset();
    if (program_) glDeleteProgram(program_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (white_) glDeleteTextures(1, &white_);
}

bool Renderer::Init(std::string& error) {
    GLuint vs = glCreateShader(GL_VERTEX_SHADER);
    GLuint fs = glCreateShader(GL_FRAGMENT_SHADER);
    // The second compile is skipped when the first fails, so `error` keeps the first reason.
    bool ok = Compile(vs, kVertexShader, error) && Compile(fs, kFragmentShader, error);
    if (ok) {
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        GLint linked = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &linked);
        if (!linked) {
            error = "shader program does not link";
            ok = false;
        }
    }
    // GL only marks an attached shader for deletion and keeps it while the program needs it, so
    // this suits success and failure alike.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (!ok) return false;
    uTransform_ = glGetUniformLocation(program_, "uTransform");
    uTexture_ = glGetUniformLocation(program_, "uTexture");
    aPos_ = glGetAttribLocation(program_, "aPos");
    aUV_ = glGetAttribLocation(program_, "aUV");
    aColor_ = glGetAttribLocation(program_, "aColor");

    // Every quad uses the same pattern of two triangles, so the indices are filled once: quad 2
    // gets 8, 9, 10, 8, 10, 11. The highest index is 4095 * 4 + 3 = 16383, which fits in 16 bits.
    std::vector<unsigned short> indices(kMaxQuads * 6);
    for (size_t q = 0; q < kMaxQuads; ++q) {
        auto b = static_cast<unsigned short>(q * 4);
        unsigned short quad[6] = {
            b, static_cast<unsigned short>(b + 1), static_cast<unsigned short>(b + 2),
            b, static_cast<unsigned short>(b + 2), static_cast<unsigned short>(b + 3)};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(unsigned short), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vbo_);
    // One white pixel lets plain colours go through the same shader as images, since white times a
    // colour is that colour.
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = UploadTexture(white, 1, 1);

    textures_ = std::make_unique<TextureCache>(root_, log_);
    texts_ = std::make_unique<TextCache>(font_, log_);
    std::string fontError;
    // A missing font does not fail Init: images can still be drawn without it.
    if (!font_.Load(root_ + "/fonts/game.ttf", fontError) && log_)
        log_->Error(fontError + ": texts will not be drawn");
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up the renderer";
        return false;
    }
    return true;
}

size_t Renderer::CachedTextures() const {
    return (textures_ ? textures_->Size() : 0) + (texts_ ? texts_->Size() : 0);
}

namespace {

// Premultiplied colour, to match the premultiplied textures.
Color Premultiplied(const Color& c) {
    // Half-transparent red (1, 0, 0, 0.5) becomes (0.5, 0, 0, 0.5).
    float alpha = std::clamp(c.a, 0.0f, 1.0f);
    return {std::clamp(c.r, 0.0f, 1.0f) * alpha, std::clamp(c.g, 0.0f, 1.0f) * alpha,
            std::clamp(c.b, 0.0f, 1.0f) * alpha, alpha};
}

} // namespace

void Renderer::Quad(const Placement& p, const Color& c, unsigned texture) {
    // Flush binds `batchTexture_`, so it must run before the new texture is stored. The size limit
    // keeps a batch within the quads that the index buffer covers.
    if (texture != batchTexture_ || batch_.size() >= kMaxQuads * 4) Flush();
    batchTexture_ = texture;
    constexpr float kPi = 3.14159265358979f;
    float a = p.angle * kPi / 180.0f;
    float cs = std::cos(a), sn = std::sin(a);
    Color pc = Premultiplied(c);
    // Signs of x and y, then u and v, going round from the top left. The index pattern from Init
    // needs this order, and v = 0 is the top row of the picture.
    const float corners[4][4] = {{-1, -1, 0, 0}, {1, -1, 1, 0}, {1, 1, 1, 1}, {-1, 1, 0, 1}};
    for (const auto& k : corners) {
        float dx = k[0] * p.halfSize.x, dy = k[1] * p.halfSize.y;
        // Counter-clockwise on a y-down screen.
        float x = p.centre.x + dx * cs + dy * sn;
        float y = p.centre.y - dx * sn + dy * cs;
        batch_.push_back({x, y, k[2], k[3], pc.r, pc.g, pc.b, pc.a});
    }
}

// The unrotated counterpart of Quad, with free texture coordinates; its corners must go in the
// same order.
void Renderer::Span(const Span4& xy, const Span4& uv, const Color& c, unsigned texture) {
    if (texture != batchTexture_ || batch_.size() >= kMaxQuads * 4) Flush();
    batchTexture_ = texture;
    Color pc = Premultiplied(c);
    batch_.push_back({xy.x0, xy.y0, uv.x0, uv.y0, pc.r, pc.g, pc.b, pc.a});
    batch_.push_back({xy.x1, xy.y0, uv.x1, uv.y0, pc.r, pc.g, pc.b, pc.a});
    batch_.push_back({xy.x1, xy.y1, uv.x1, uv.y1, pc.r, pc.g, pc.b, pc.a});
    batch_.push_back({xy.x0, xy.y1, uv.x0, uv.y1, pc.r, pc.g, pc.b, pc.a});
}

void Renderer::FillBars(const DrawList& list, int surfaceWidth, int surfaceHeight,
                        const Viewport& canvas) {
    // The surface in canvas units: the canvas is 0..kCanvasWidth x 0..kCanvasHeight inside it.
    const float perX = kCanvasWidth / canvas.width, perY = kCanvasHeight / canvas.height;
    // With a surface 2000 pixels wide and the canvas 1000 wide at x = 500, the surface runs from
    // -0.5 to 1.5 canvas widths.
    const Span4 surface{-canvas.x * perX, -canvas.y * perY,
                        kCanvasWidth + (surfaceWidth - canvas.x - canvas.width) * perX,
                        kCanvasHeight + (surfaceHeight - canvas.y - canvas.height) * perY};
    glViewport(0, 0, surfaceWidth, surfaceHeight);
    // Maps canvas units to the whole surface, bars included. In the same example canvas x = 0
    // lands at 2 * 500 / 2000 - 1 = -0.5 in clip space. The y scale is negative because clip space
    // points up.
    glUniform4f(uTransform_, 2 / (perX * surfaceWidth), -2 / (perY * surfaceHeight),
                2.0f * canvas.x / surfaceWidth - 1, 1 - 2.0f * canvas.y / surfaceHeight);
    constexpr float kEdge = 0.5f; // canvas units: an edge this close counts as touched
    batchTexture_ = 0;
    for (const DrawItem& d : list) {
        // A turned quad has no side lying along the canvas's edge, so there is no row or column to
        // carry on.
        if (d.kind != DrawItem::Kind::Quad || std::fabs(d.placement.angle) > 1e-3f) continue;
        const Placement& p = d.placement;
        Span4 r{p.centre.x - p.halfSize.x, p.centre.y - p.halfSize.y, p.centre.x + p.halfSize.x,
                p.centre.y + p.halfSize.y};
        bool wide = r.x0 <= kEdge && r.x1 >= kCanvasWidth - kEdge;
        bool tall = r.y0 <= kEdge && r.y1 >= kCanvasHeight - kEdge;
        if (!wide && !tall) continue;
        unsigned texture = white_;
        if (!d.sprite.empty()) {
            const Texture* t = textures_->Get(d.sprite);
            if (!t) continue;
            texture = t->id;
        }
        // A row or column of the picture's pixels, repeated out to the screen's edge:
        // a band across the whole canvas (the water under the title, say) carries on sideways
        // or up and down where it touches an edge, so no step shows at the canvas's edge.
        // Sideways the column is taken a little inside, past an outline drawn down the edge of
        // a band (the title's water has one).
        constexpr float kIn = 0.02f, kOut = 1 - kIn;
        // Both v values are 0, so the top row is stretched over the whole strip; the other three
        // strips work alike with their own edge.
        if (r.y0 <= kEdge) Span({r.x0, surface.y0, r.x1, r.y0}, {0, 0, 1, 0}, d.color, texture);
        if (r.y1 >= kCanvasHeight - kEdge)
            Span({r.x0, r.y1, r.x1, surface.y1}, {0, 1, 1, 1}, d.color, texture);
        if (r.x0 <= kEdge) Span({surface.x0, r.y0, r.x0, r.y1}, {kIn, 0, kIn, 1}, d.color, texture);
        if (r.x1 >= kCanvasWidth - kEdge)
            Span({r.x1, r.y0, surface.x1, r.y1}, {kOut, 0, kOut, 1}, d.color, texture);
    }
    // Must happen before Draw sets the canvas's viewport and transform, which would otherwise
    // apply to these vertices.
    Flush();
}

// Relies on the program, buffers and attribute pointers that Draw has set up.
void Renderer::Flush() {
    if (batch_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBufferData(GL_ARRAY_BUFFER, batch_.size() * sizeof(Vertex), batch_.data(), GL_STREAM_DRAW);
    // Four vertices make six indices, so a batch of 8 vertices draws 12.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch_.size() / 4 * 6), GL_UNSIGNED_SHORT,
                   nullptr);
    batch_.clear();
}

void Renderer::Draw(const DrawList& list, int surfaceWidth, int surfaceHeight,
                    const Viewport& canvas) {
    glViewport(0, 0, surfaceWidth, surfaceHeight);
    // glClear obeys the scissor, so one left on would keep part of the surface from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Returning after the clear leaves a black frame, and keeps FillBars from dividing by a zero
    // canvas size.
    if (!program_ || canvas.width <= 0 || canvas.height <= 0) return;

    // List order alone decides what covers what. With culling off, a quad mirrored by a negative
    // half size is drawn too.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source factor is one because alpha is already multiplied in; GL_SRC_ALPHA would darken
    // soft edges by applying it twice.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this has to come
    // before the pointers; their last argument is then a byte offset into it.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(aPos_);
    glEnableVertexAttribArray(aUV_);
    glEnableVertexAttribArray(aColor_);
    glVertexAttribPointer(aPos_, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(aUV_, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(aColor_, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));

    // A screen of another shape than the canvas: the scene's background reaches its edges.
    if (canvas.width < surfaceWidth || canvas.height < surfaceHeight)
        FillBars(list, surfaceWidth, surfaceHeight, canvas);
    int glY = surfaceHeight - (canvas.y + canvas.height); // GL rows count from the bottom
    glViewport(canvas.x, glY, canvas.width, canvas.height);
    // Confines the scene to the canvas, so items that overhang it do not paint over the bars.
    glEnable(GL_SCISSOR_TEST);
    glScissor(canvas.x, glY, canvas.width, canvas.height);
    // Maps canvas x from 0..kCanvasWidth to -1..1, and y = 0 to the top at 1.
    glUniform4f(uTransform_, 2 / kCanvasWidth, -2 / kCanvasHeight, -1, 1);

    const float pixelsPerUnit = canvas.width / kCanvasWidth;
    batchTexture_ = 0;
    for (const DrawItem& d : list) {
        if (d.kind == DrawItem::Kind::Quad) {
            if (d.sprite.empty()) {
                Quad(d.placement, d.color, white_);
            } else if (const Texture* t = textures_->Get(d.sprite)) {
                Quad(d.placement, d.color, t->id);
            }
            continue;
        }
        // Text is rendered at its final pixel size so that it is not resampled. Text size 40 with
        // textScale 1.5 and half a pixel per unit is rendered at 30 pixels.
        float scale = d.textScale * pixelsPerUnit;
        const Texture* t =
            texts_->Get(d.text, d.textSize * scale, std::fabs(d.boxWidth) * scale, d.align, d.wrap);
        if (!t) continue;
        Placement p = d.placement;
        // The quad takes the bitmap's size, not the object's, and is centred on it. At half a
        // pixel per unit, a bitmap 300 pixels wide gets half size 300, which is 600 units and
        // again 300 pixels.
        p.halfSize = {t->width / (2 * pixelsPerUnit), t->height / (2 * pixelsPerUnit)};
        Quad(p, d.color, t->id);
    }
    // The last batch may still use a text texture, so it is sent before the text cache ends its
    // frame.
    Flush();
    texts_->EndFrame();
    glDisable(GL_SCISSOR_TEST);
}

} // namespace engine
