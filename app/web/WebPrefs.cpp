#include "app/web/WebPrefs.h"

#include <cstdlib>
#include <memory>

#include <emscripten.h>

// Each call answers with a string the caller frees: "v" + the stored value, "e" + the reason
// storage refused, or null when the key is absent (get) or the write went through (set). Every
// access to localStorage is inside try, since merely reading window.localStorage throws where
// storage is blocked.
// clang-format off
EM_JS(char*, tenrooms_storage_get, (const char* key), {
    var out;
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        if (v === null) return 0;
        out = "v" + v;
    } catch (e) {
        out = "e" + ((e && e.name) ? e.name : String(e));
    }
    var n = lengthBytesUTF8(out) + 1;
    var p = _malloc(n);
    stringToUTF8(out, p, n);
    return p;
});

EM_JS(char*, tenrooms_storage_set, (const char* key, const char* value), {
    var out;
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        out = "e" + ((e && e.name) ? e.name : String(e));
    }
    var n = lengthBytesUTF8(out) + 1;
    var p = _malloc(n);
    stringToUTF8(out, p, n);
    return p;
});
// Copies the value at `key` to the first free key of `prefix` + 1, 2, ... inside the page, so a
// value with NULs or of any size is kept whole and an earlier copy is never overwritten. Answers
// "v" + the key used, or "e" + the reason storage refused.
EM_JS(char*, tenrooms_storage_keep_aside, (const char* key, const char* prefix), {
    var out;
    try {
        var storage = window.localStorage;
        var value = storage.getItem(UTF8ToString(key));
        var base = UTF8ToString(prefix);
        var n = 1;
        while (storage.getItem(base + n) !== null) ++n;
        storage.setItem(base + n, value === null ? "" : value);
        out = "v" + base + n;
    } catch (e) {
        out = "e" + ((e && e.name) ? e.name : String(e));
    }
    var size = lengthBytesUTF8(out) + 1;
    var p = _malloc(size);
    stringToUTF8(out, p, size);
    return p;
});
// The player is told on the page, in their language, that progress will not be kept: "storage"
// when storage refuses, "damaged" when a saved game that cannot be read is left in its place.
EM_JS(void, tenrooms_storage_note, (const char* key), {
    try {
        if (typeof tenroomsNote === "function") tenroomsNote(UTF8ToString(key));
    } catch (e) {}
});
// clang-format on

namespace app {

namespace {

struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};
using JsString = std::unique_ptr<char, FreeDeleter>;

} // namespace

WebPrefs::WebPrefs(engine::Log& log) : log_(log) {
    JsString got(tenrooms_storage_get(kKey));
    if (!got) return; // a first visit: nothing stored yet
    std::string text(got.get());
    if (text[0] == 'e') {
        persistent_ = false;
        reported_ = true;
        log_.Error("browser storage is unavailable (" + text.substr(1) +
                   "): progress is kept only while this page is open");
        tenrooms_storage_note("storage");
        return;
    }
    if (engine::PrefsFromJson(text.substr(1), values_)) return;
    JsString aside(tenrooms_storage_keep_aside(kKey, kAsidePrefix));
    const std::string kept(aside ? aside.get() : "e");
    if (kept[0] == 'v') {
        log_.Error("the saved game in this browser is unreadable; it was kept aside as " +
                   kept.substr(1) + " and a new game starts");
        return;
    }
    // Nowhere to keep it (storage full, say): it stays where it is, and this game's saves are
    // refused rather than written over the only copy.
    keepsDamagedRecord_ = true;
    persistent_ = false;
    log_.Error("the saved game in this browser is unreadable; it could not be kept aside (" +
               kept.substr(1) +
               "), so it is left as it is and this game is not saved; progress is kept only "
               "while this page is open");
    tenrooms_storage_note("damaged");
}

void WebPrefs::Flush() {
    if (keepsDamagedRecord_) return; // said once, at the start
    std::string record = engine::PrefsToJson(values_);
    JsString refused(tenrooms_storage_set(kKey, record.c_str()));
    if (!refused) {
        if (!persistent_ && reported_) log_.Info("browser storage works again; progress is saved");
        persistent_ = true;
        reported_ = false;
        return;
    }
    persistent_ = false;
    if (reported_) return;
    reported_ = true;
    log_.Error("could not save the game in this browser (" + std::string(refused.get() + 1) +
               "): progress is kept only while this page is open");
    tenrooms_storage_note("storage");
}

} // namespace app
