/*
 * Turns a record into a byte string of its differences from a base and reads those entries back
 * one by one; whatever follows the end mark is left for the caller to read.
 */
#include "tools/solve/RecordWire.h"

#include <vector>

#include "game/core/Global.h"

namespace solve {

std::string WriteRecord(const engine::PrefMap& base, const engine::PrefMap& values,
                        const game::Global* g, bool restart) {
    std::string buf;
    WireOut w(buf);
    auto put = [&](const std::string& key, const engine::PrefValue* v) {
        const int* i = v ? std::get_if<int>(v) : nullptr;
        w.Put<uint8_t>(!v ? kRemoved : i ? kInt : kString);
        w.Str(key);
        if (i)
            w.Put<int32_t>(*i);
        else if (v)
            w.Str(std::get<std::string>(*v));
    };
    // Both maps are walked once side by side, which needs ascending keys: base {a:1, b:2} against
    // {b:3, c:4} writes a removed, b=3, c=4.
    auto b = base.begin();
    for (const auto& [key, value] : values) {
        for (; b != base.end() && b->first < key; ++b)
            put(b->first, nullptr);
        if (b != base.end() && b->first == key) {
            if (!(b->second == value)) put(key, &value);
            ++b;
        } else {
            put(key, &value);
        }
    }
    for (; b != base.end(); ++b)
        put(b->first, nullptr);
    w.Put<uint8_t>(kEnd);
    auto wheels = [&](const std::vector<int>& v) {
        w.Put(static_cast<uint32_t>(v.size()));
        for (int x : v)
            w.Put<int32_t>(restart ? 0 : x);
    };
    // Without `g` both counts are written as 0, so the layout stays the same.
    wheels(g ? g->num_answer : std::vector<int>());
    wheels(g ? g->room9num_answer : std::vector<int>());
    w.Put<uint8_t>(!restart && g && g->num_input);
    w.Put<uint8_t>(!restart && g && g->room9num_input);
    return buf;
}

bool NextRecordEntry(WireIn& in, std::string& key, uint8_t& kind, engine::PrefValue& v) {
    kind = in.Get<uint8_t>();
    // False also means a failed read; `in.ok()` tells the two apart. For a removed key `v` keeps
    // its earlier value.
    if (kind == kEnd || !in.ok()) return false;
    key = in.Str();
    if (kind == kInt)
        v = static_cast<int>(in.Get<int32_t>());
    else if (kind == kString)
        v = in.Str();
    return in.ok();
}

} // namespace solve
