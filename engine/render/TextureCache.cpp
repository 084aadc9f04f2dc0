#include "engine/render/TextureCache.h"

#include <GLES2/gl2.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/data/Prefab.h"
#include "engine/scene/World.h"
#include "engine/services/FileSystem.h"
#include "engine/services/Log.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
// Draws an SVG of the preloaded file system into a new WebGL texture, `width` x `height` pixels
// (its own size when 0), and answers through tenrooms_texture_delivered. The browser decodes the
// picture off the frame; drawing and uploading it is one step on the main thread, into a canvas
// kept in memory (willReadFrequently): a canvas on the GPU would queue each picture behind the
// frames the GPU draws, which is where a software WebGL spends its time. Requests wait in a
// queue: those a waiting frame or a finger on a doorway needs (see tenrooms_raster_first) are
// worked on at once, several side by side; the others (the rooms next door) one at a time when
// the page is idle, so that a tap and the frame it leads to never wait behind them.
EM_JS(void, tenrooms_rasterise_svg, (int request, const char* file, int width, int height), {
    var q = Module.tenroomsRasterQueue;
    if (!q) {
        q = Module.tenroomsRasterQueue = {jobs: [], first: {}, busy: 0, hurried: 0, held: [], idle: false};
        var take = function(at) {
            var job = q.jobs.splice(at, 1)[0];
            job.urgent = !!q.first[job.request];
            if (job.urgent) ++q.hurried;
            delete q.first[job.request];
            ++q.busy;
            job.start();
        };
        var urgent = function() {
            for (var i = 0; i < q.jobs.length; ++i)
                if (q.first[q.jobs[i].request]) return i;
            return -1;
        };
        var whenIdle = window.requestIdleCallback || function(f) { return setTimeout(f, 0); };
        q.next = function() {
            for (var at; q.busy < 6 && (at = urgent()) >= 0;) take(at); // their decoding overlaps
            if (q.idle || !q.jobs.length || q.busy) return;
            q.idle = true;
            whenIdle(function() {
                q.idle = false;
                if (!q.busy && q.jobs.length) take(Math.max(0, urgent()));
                else q.next();
            });
        };
    }
    var path = UTF8ToString(file);
    var job = {request: request, urgent: false};
    var deliver = function(id, w, h) {
        --q.busy;
        if (job.urgent && --q.hurried === 0) {
            // The pictures of the rooms next door held back meanwhile are drawn now.
            var held = q.held;
            q.held = [];
            held.forEach(function(draw) { setTimeout(draw, 0); });
        }
        _tenrooms_texture_delivered(request, id, w, h);
        q.next();
    };
    job.start = function() {
        try {
            // A data: URL is read in the page itself; a blob: URL is fetched by way of the
            // browser's own process, which adds a wait to every picture.
            var text = new TextDecoder().decode(FS.readFile(path));
            var url = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(text);
            var img = new Image();
            img.decoding = "async";
            var draw = function() {
                try {
                    var max = GLctx.getParameter(GLctx.MAX_TEXTURE_SIZE) || 2048;
                    var w = width || img.naturalWidth, h = height || img.naturalHeight;
                    var fit = Math.min(1, max / Math.max(w, h, 1));
                    w = Math.max(1, Math.round(w * fit));
                    h = Math.max(1, Math.round(h * fit));
                    var canvas = Module.tenroomsRaster || (Module.tenroomsRaster = document.createElement("canvas"));
                    canvas.width = w;
                    canvas.height = h;
                    var ctx = canvas.getContext("2d", {willReadFrequently: true});
                    ctx.clearRect(0, 0, w, h);
                    ctx.drawImage(img, 0, 0, w, h);
                    var tex = GLctx.createTexture();
                    GLctx.bindTexture(GLctx.TEXTURE_2D, tex);
                    GLctx.pixelStorei(GLctx.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
                    GLctx.texParameteri(GLctx.TEXTURE_2D, GLctx.TEXTURE_MIN_FILTER, GLctx.LINEAR);
                    GLctx.texParameteri(GLctx.TEXTURE_2D, GLctx.TEXTURE_MAG_FILTER, GLctx.LINEAR);
                    GLctx.texParameteri(GLctx.TEXTURE_2D, GLctx.TEXTURE_WRAP_S, GLctx.CLAMP_TO_EDGE);
                    GLctx.texParameteri(GLctx.TEXTURE_2D, GLctx.TEXTURE_WRAP_T, GLctx.CLAMP_TO_EDGE);
                    GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, canvas);
                    GLctx.pixelStorei(GLctx.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
                    canvas.width = canvas.height = 1; // lets the browser drop the pixels
                    var id = GL.getNewId(GL.textures);
                    tex.name = id;
                    GL.textures[id] = tex;
                    deliver(id, w, h);
                } catch (e) {
                    deliver(0, 0, 0);
                }
            };
            // A picture of a room next door that arrives while hurried ones are being made
            // waits for them: drawing and uploading it would hold up theirs.
            img.onload = function() {
                if (!job.urgent && q.hurried) q.held.push(draw);
                else draw();
            };
            img.onerror = function() { deliver(0, 0, 0); };
            img.src = url;
        } catch (e) {
            setTimeout(function() { deliver(0, 0, 0); }, 0);
        }
    };
    q.jobs.push(job);
    q.next();
});

// Puts request `request` at the front of the queue of pictures to rasterise.
EM_JS(void, tenrooms_raster_first, (int request), {
    var q = Module.tenroomsRasterQueue;
    if (!q || q.first[request]) return;
    q.first[request] = 1;
    q.next();
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void tenrooms_texture_delivered(int request, int id, int width,
                                                                int height) {
    engine::TextureCache::Delivered(request, static_cast<unsigned>(id), width, height);
}
#endif

namespace engine {

namespace {

// Caches that can still take an answer, and the last request number handed out (never reused,
// so an answer for a cache that is gone finds no one). Never destroyed: a renderer held by a
// static may go after it.
std::set<TextureCache*>& LiveCaches() {
    static auto* caches = new std::set<TextureCache*>;
    return *caches;
}
int g_lastRequest = 0;

// A texture within this fraction of its wanted size is not made again.
constexpr float kSizeSlack = 0.15f;

[[maybe_unused]] bool CloseTo(int have, int want) {
    return want <= 0 || std::abs(have - want) <= kSizeSlack * want;
}

} // namespace

SpriteUses SpritesOfTemplate(const Prefab& prefab, Vec2 scale, float pixelsPerUnit) {
    SpriteUses uses;
    // Nodes come in tree order, so a parent's scale is known before its children's.
    std::vector<Vec2> scales(prefab.nodes.size());
    std::vector<char> shown(prefab.nodes.size());
    for (size_t i = 0; i < prefab.nodes.size(); ++i) {
        const PrefabNode& n = prefab.nodes[i];
        const bool child = n.parent >= 0 && static_cast<size_t>(n.parent) < i;
        if (child)
            scales[i] = {scales[n.parent].x * n.local.scale.x,
                         scales[n.parent].y * n.local.scale.y};
        else
            scales[i] = scale;
        shown[i] = n.shown && (!child || shown[n.parent]);
        if (!n.image || n.image->sprite.empty()) continue;
        SpriteUse& u = uses[n.image->sprite];
        u.shown = u.shown || shown[i];
        u.width = std::max(u.width, static_cast<int>(std::ceil(std::fabs(n.size.x * scales[i].x) *
                                                               pixelsPerUnit)));
        u.height = std::max(u.height, static_cast<int>(std::ceil(std::fabs(n.size.y * scales[i].y) *
                                                                 pixelsPerUnit)));
    }
    return uses;
}

unsigned UploadTexture(const unsigned char* rgba, int width, int height) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

int MaxTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size > 0 ? size : 2048; // a size any phone GPU takes
}

SpriteUses SpritesOf(const World& world, float pixelsPerUnit) {
    SpriteUses uses;
    world.Walk([&](SceneObject& o) {
        if (o.destroyed || !o.image || o.image->sprite.empty()) return;
        Placement p = world.PlacementOf(o);
        SpriteUse& u = uses[o.image->sprite];
        u.width = std::max(
            u.width, static_cast<int>(std::ceil(std::fabs(p.halfSize.x) * 2 * pixelsPerUnit)));
        u.height = std::max(
            u.height, static_cast<int>(std::ceil(std::fabs(p.halfSize.y) * 2 * pixelsPerUnit)));
    });
    // What is drawn now: the shown objects, the way the draw list finds them.
    for (const DrawItem& d : BuildDrawList(world))
        if (!d.sprite.empty()) uses[d.sprite].shown = true;
    // A tap's ripple may come at any moment: its picture is kept ready, so a press never waits.
    if (world.motion().Enabled()) {
        SpriteUse& u = uses[Motion::kRippleSprite];
        int side = static_cast<int>(std::ceil(Motion::kRippleRadius * 2 * pixelsPerUnit));
        u.width = std::max(u.width, side);
        u.height = std::max(u.height, side);
    }
    return uses;
}

TextureCache::TextureCache(std::string assetRoot, Log* log)
    : root_(std::move(assetRoot)), log_(log) {
    LiveCaches().insert(this);
}

TextureCache::~TextureCache() {
    LiveCaches().erase(this);
    for (auto& [path, e] : textures_)
        if (e.texture.id) glDeleteTextures(1, &e.texture.id);
}

size_t TextureCache::Size() const {
    return static_cast<size_t>(std::count_if(textures_.begin(), textures_.end(),
                                             [](const auto& kv) { return kv.second.texture.id; }));
}

const Texture* TextureCache::Get(const std::string& path) {
    auto it = textures_.find(path);
    if (it == textures_.end()) {
        Entry& e = textures_[path];
#ifdef __EMSCRIPTEN__
        Request(path, e, 0, 0); // drawn before anyone prepared it: at the picture's own size
        ++misses_;
        return nullptr;
#else
        return LoadPng(path, e) ? &e.texture : nullptr;
#endif
    }
    if (it->second.texture.id) return &it->second.texture;
    if (!it->second.failed) ++misses_;
    return nullptr;
}

void TextureCache::Prepare(const SpriteUses& uses) {
#ifdef __EMSCRIPTEN__
    int max = MaxTextureSize();
    for (bool shownPass : {true, false}) {
        for (const auto& [path, use] : uses) {
            if (use.shown != shownPass) continue;
            Entry& e = textures_[path];
            if (e.failed ||
                (e.request && CloseTo(e.wantWidth, use.width) && CloseTo(e.wantHeight, use.height)))
                continue;
            if (e.texture.id && CloseTo(e.texture.width, use.width) &&
                CloseTo(e.texture.height, use.height))
                continue;
            float fit =
                std::min(1.0f, static_cast<float>(max) /
                                   static_cast<float>(std::max({use.width, use.height, 1})));
            Request(path, e, static_cast<int>(use.width * fit), static_cast<int>(use.height * fit));
        }
    }
#else
    (void)uses;   // Get loads each picture as it is first drawn
#endif
}

bool TextureCache::Complete(const DrawList& list) const {
    for (const DrawItem& d : list) {
        if (d.sprite.empty()) continue;
        auto it = textures_.find(d.sprite);
#ifdef __EMSCRIPTEN__
        if (it == textures_.end() || (!it->second.texture.id && !it->second.failed)) return false;
#else
        (void)it; // loaded when drawn
#endif
    }
    return true;
}

void TextureCache::Hurry(const DrawList& list) {
    for (const DrawItem& d : list)
        if (!d.sprite.empty()) HurryOne(d.sprite);
}

void TextureCache::Hurry(const SpriteUses& uses) {
    for (const auto& [path, use] : uses)
        if (use.shown) HurryOne(path);
}

void TextureCache::HurryOne(const std::string& path) {
#ifdef __EMSCRIPTEN__
    auto it = textures_.find(path);
    if (it != textures_.end() && it->second.request && !it->second.texture.id)
        tenrooms_raster_first(it->second.request);
#else
    (void)path;   // loaded when drawn
#endif
}

void TextureCache::ReleaseExcept(const SpriteUses& keep) {
    size_t held = textures_.size();
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (keep.count(it->first) || it->second.failed) { // a broken sprite stays reported
            ++it;
            continue;
        }
        if (it->second.texture.id) glDeleteTextures(1, &it->second.texture.id);
        if (it->second.request) pending_.erase(it->second.request);
        it = textures_.erase(it);
    }
#ifdef __GLIBC__
    // A software GL driver keeps the pixels in the process's heap; without a trim the freed
    // megabytes stay resident and the next room's pictures land beside them.
    if (textures_.size() < held) malloc_trim(0);
#else
    (void)held;
#endif
}

void TextureCache::Request(const std::string& path, Entry& e, int width, int height) {
    if (e.request) pending_.erase(e.request);
    e.request = ++g_lastRequest;
    e.wantWidth = width;
    e.wantHeight = height;
    pending_[e.request] = path;
#ifdef __EMSCRIPTEN__
    std::string file = root_ + "/" + path + ".svg";
    tenrooms_rasterise_svg(e.request, file.c_str(), width, height);
#endif
}

void TextureCache::Delivered(int request, unsigned id, int width, int height) {
    for (TextureCache* cache : LiveCaches()) {
        if (cache->pending_.count(request)) {
            cache->Accept(request, id, width, height);
            if (cache->onDelivered_) cache->onDelivered_();
            return;
        }
    }
    if (id) glDeleteTextures(1, &id); // asked for by a cache that is gone, or released
}

void TextureCache::Accept(int request, unsigned id, int width, int height) {
    std::string path = pending_[request];
    pending_.erase(request);
    Entry& e = textures_[path];
    e.request = 0;
    if (!id) {
        if (!e.texture.id) {
            e.failed = true;
            if (log_)
                log_->Error("sprite '" + path + "' cannot be drawn: the browser cannot draw " +
                            root_ + "/" + path + ".svg");
        }
        return;
    }
    if (e.texture.id) glDeleteTextures(1, &e.texture.id);
    e.texture = {id, width, height};
}

bool TextureCache::LoadPng(const std::string& path, Entry& e) {
    e.failed = true; // until it loads
    std::string file = root_ + "/" + path + ".png";
    int w = 0, h = 0, channels = 0;
    std::string bytes;
    const int readError = RealFileSystem().ReadFile(file, kMaxPictureFileSize, bytes);
    unsigned char* pixels =
        readError ? nullptr
                  : stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        if (log_)
            log_->Error("sprite '" + path + "' cannot be drawn: " + file + ": " +
                        (readError               ? "no regular file under the size cap"
                         : stbi_failure_reason() ? stbi_failure_reason()
                                                 : "unreadable"));
        return false;
    }
    // GL would leave a larger texture without an image, and that draws as a black box.
    if (int max = MaxTextureSize(); w > max || h > max) {
        if (log_)
            log_->Error("sprite '" + path + "' cannot be drawn: " + file + " is " +
                        std::to_string(w) + "x" + std::to_string(h) +
                        " pixels, more than the largest texture (" + std::to_string(max) + ")");
        stbi_image_free(pixels);
        return false;
    }
    // Premultiplied alpha: filtering then blends edges without dark fringes.
    for (size_t i = 0, n = static_cast<size_t>(w) * h * 4; i < n; i += 4) {
        unsigned a = pixels[i + 3];
        for (int c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<unsigned char>((pixels[i + c] * a + 127) / 255);
    }
    e.texture = {UploadTexture(pixels, w, h), w, h};
    e.failed = false;
    stbi_image_free(pixels);
    return true;
}

} // namespace engine
