#include "app/web/TestHook.h"

#include <cstdio>
#include <string>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "app/web/WebShell.h"
#include "engine/data/SoundScore.h"
#include "engine/data/Synth.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Audio.h"
#include "engine/services/FileSystem.h"
#include "game/core/Global.h"

namespace {

app::WebShell* g_shell = nullptr;
std::string g_answer; // the last answer, kept until the next question

const char* Answer(const nlohmann::json& j) {
    g_answer = j.dump();
    return g_answer.c_str();
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tenrooms_hook_scene() {
    if (!g_shell) return "";
    g_answer = g_shell->game().world().ActiveSceneName();
    return g_answer.c_str();
}

/// The shown object's centre and size on the 1080x1920 canvas, and its centre in CSS pixels of
/// the canvas element; "null" when no shown object has that name.
EMSCRIPTEN_KEEPALIVE const char* tenrooms_hook_rect(const char* name) {
    if (!g_shell || !name) return "null";
    engine::World& world = g_shell->game().world();
    const engine::SceneObject* obj = world.Find(name).Get();
    if (!obj) return "null";
    engine::Placement p = world.PlacementOf(*obj);
    engine::Vec2 css = g_shell->CanvasToCss(p.centre);
    return Answer({{"x", p.centre.x},
                   {"y", p.centre.y},
                   {"w", p.halfSize.x * 2},
                   {"h", p.halfSize.y * 2},
                   {"cssX", css.x},
                   {"cssY", css.y}});
}

/// The present room and item status of the game's record ("room" is null before it exists)
/// and whether music plays.
EMSCRIPTEN_KEEPALIVE const char* tenrooms_hook_state() {
    if (!g_shell) return "null";
    const game::Global* global = game::Global::instance;
    nlohmann::json j = {{"scene", g_shell->game().world().ActiveSceneName()}};
    j["room"] = global ? nlohmann::json(global->presentScene) : nlohmann::json();
    j["status"] = global ? nlohmann::json(global->status) : nlohmann::json::array();
    const engine::Audio* audio = g_shell->game().services().audio;
    j["music"] = audio && audio->IsMusicPlaying();
    return Answer(j);
}

/// The sprite textures: how many are held, how many the browser is still rasterising, and how
/// many times a picture was drawn missing.
EMSCRIPTEN_KEEPALIVE const char* tenrooms_hook_pictures() {
    engine::Renderer* r = g_shell ? g_shell->renderer() : nullptr;
    if (!r) return "null";
    const engine::TextureCache& t = r->textures();
    return Answer({{"textures", t.Size()}, {"pending", t.Pending()}, {"misses", t.Misses()}});
}

/// The texts of the present frame, top to bottom as drawn, each with its font size and the top
/// of its box in CSS pixels of the canvas element: what a player reads, and at what size.
EMSCRIPTEN_KEEPALIVE const char* tenrooms_hook_texts() {
    if (!g_shell) return "[]";
    const float cssPerCanvas = g_shell->CanvasToCss({1, 0}).x - g_shell->CanvasToCss({0, 0}).x;
    nlohmann::json j = nlohmann::json::array();
    for (const engine::DrawItem& d : g_shell->PresentList())
        if (d.kind == engine::DrawItem::Kind::Text && !d.text.empty())
            j.push_back({{"text", d.text},
                         {"cssSize", d.textSize * d.textScale * cssPerCanvas},
                         {"cssTop", g_shell->CanvasToCss(d.placement.centre).y -
                                        d.placement.halfSize.y * cssPerCanvas}});
    return Answer(j);
}

EMSCRIPTEN_KEEPALIVE int tenrooms_hook_still() {
    return g_shell && g_shell->Still() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int tenrooms_hook_takes_taps() {
    return g_shell && g_shell->TakesTaps() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double tenrooms_hook_drawn() {
    return g_shell ? static_cast<double>(g_shell->DrawnFrames()) : 0;
}

EMSCRIPTEN_KEEPALIVE double tenrooms_hook_frames() {
    return g_shell ? static_cast<double>(g_shell->game().world().FrameCount()) : 0;
}

/// Digests of a clip's samples: those the sounds' worker made ("worker", null until it has) and
/// those the synth makes of the same score here ("here", null when the score does not load).
EMSCRIPTEN_KEEPALIVE const char* tenrooms_hook_sound(const char* path) {
    if (!g_shell || !path) return "null";
    auto hex = [](uint64_t d) {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(d));
        return std::string(text);
    };
    nlohmann::json j = {{"worker", nullptr}, {"here", nullptr}};
    if (const uint64_t* d = g_shell->synth().Digest(path)) j["worker"] = hex(*d);
    std::string text, error;
    engine::SoundScore score;
    const std::string file = std::string(app::WebShell::kAssetRoot) + "/" + path + ".sound";
    if (engine::RealFileSystem().ReadFile(file, engine::kMaxClipFileSize, text) == 0 &&
        engine::ParseSoundScore(text, score, error)) {
        const std::vector<int16_t> samples = engine::Synth::Render(score);
        j["here"] = hex(app::WebSynth::DigestOf(samples.data(), samples.size()));
    }
    return Answer(j);
}

EMSCRIPTEN_KEEPALIVE void tenrooms_hook_hold(int on) {
    if (g_shell) g_shell->Hold(on != 0);
}

EMSCRIPTEN_KEEPALIVE void tenrooms_hook_advance(double seconds) {
    if (g_shell) g_shell->Advance(seconds);
}

EMSCRIPTEN_KEEPALIVE double tenrooms_hook_time() {
    return g_shell ? g_shell->game().world().Time() : 0;
}
}

// clang-format off
EM_JS(void, tenrooms_install_hook, (), {
    function ask(fn, arg) {
        if (arg === undefined) return UTF8ToString(fn());
        var n = lengthBytesUTF8(arg) + 1;
        var p = _malloc(n);
        try {
            stringToUTF8(arg, p, n);
            return UTF8ToString(fn(p));
        } finally {
            _free(p);
        }
    }
    var hook = {
        scene: function() { return ask(_tenrooms_hook_scene); },
        rect: function(name) {
            var r = JSON.parse(ask(_tenrooms_hook_rect, String(name)));
            if (!r) return null;
            var box = document.getElementById("canvas").getBoundingClientRect();
            r.clientX = box.left + r.cssX;
            r.clientY = box.top + r.cssY;
            return r;
        },
        state: function() { return JSON.parse(ask(_tenrooms_hook_state)); },
        frames: function() { return _tenrooms_hook_frames(); },
        // The game's clock, in seconds.
        time: function() { return _tenrooms_hook_time(); },
        // The game's clock held still (true) or running again (false), and moved on by hand.
        hold: function(on) { _tenrooms_hook_hold(on ? 1 : 0); },
        advance: function(seconds) { _tenrooms_hook_advance(Number(seconds)); },
        // Frames put on the canvas (one the same as the picture on screen is not drawn).
        drawn: function() { return _tenrooms_hook_drawn(); },
        // True when the picture on screen is complete and nothing in it moves.
        still: function() { return _tenrooms_hook_still() === 1; },
        // True when a tap now would be taken (see WebShell::TakesTaps); one at another
        // moment is dropped.
        takesTaps: function() { return _tenrooms_hook_takes_taps() === 1; },
        pictures: function() { return JSON.parse(ask(_tenrooms_hook_pictures)); },
        texts: function() { return JSON.parse(ask(_tenrooms_hook_texts)); },
        sound: function(path) { return JSON.parse(ask(_tenrooms_hook_sound, String(path))); },
        // The place (scene and room) of the last new frame drawn, and when it was drawn.
        place: function() { return Module.tenroomsPlace || null; },
        heapBytes: function() { return HEAP8.length; },
        // "none" until the first tap makes the sound context, then "running".
        audio: function() {
            if (typeof AL === "undefined" || !AL.currentCtx || !AL.currentCtx.audioCtx)
                return "none";
            return AL.currentCtx.audioCtx.state;
        },
        shownAt: function(scene) {
            return Module.tenroomsShown && scene in Module.tenroomsShown
                ? Module.tenroomsShown[scene] : null;
        },
    };
    Object.freeze(hook);
    try {
        Object.defineProperty(window, "tenrooms", {value: hook, writable: false});
    } catch (e) {}
});
// clang-format on

namespace app {

void TestHook::Install(WebShell& shell) {
    g_shell = &shell;
    tenrooms_install_hook();
}

} // namespace app
