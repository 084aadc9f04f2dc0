#include "game/screens/EndManager.h"

#include <cstdio>

#include "engine/scene/World.h"
#include "engine/services/Device.h"
#include "game/core/Global.h"
#include "game/core/Settings.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/screens/Language.h"

namespace game {

namespace {

void SetText(const engine::ObjectRef& o, const std::string& text) {
    // An object without a text component is left as it is.
    if (engine::Text* t = o.GetText()) t->text = text;
}

} // namespace

EndManager::EndManager() : url(settings::kStorePageURL) {}

void EndManager::Start() {
    ShowPlayersLanguage(gameObject);
    const Global* g = Global::instance;
    engine::ObjectRef summary = gameObject.FindChild("Summary");
    // The side puzzles: the bowl set on room 6's desk (item 6 spent) and the ceiling lid of room
    // 7 opened. Only those found are named, so the rest stay for another run to find.
    const bool bowl = g && ItemCatalogue::Used(*g, 6);
    const bool ceiling = g && g->open_ceiling;
    SetText(summary.FindChild("time"), FormatPlayTime(g ? g->playSeconds : 0));
    SetText(summary.FindChild("hints"), std::to_string(g ? g->hintsWatched : 0));
    SetText(summary.FindChild("sides"), std::to_string(int(bowl) + int(ceiling)) + " / 2");
    engine::ObjectRef found = summary.FindChild("found");
    found.FindChild("bowl").SetShown(bowl);
    found.FindChild("ceiling").SetShown(ceiling);
}

void EndManager::Onclick_link() {
    engine::Device* device = world().services().device;
    if (!device) return;
    // With no store page set for the build, "More games" tells of the game itself.
    if (url.empty())
        device->OpenAboutPage();
    else
        device->OpenURL(url);
}

void EndManager::Onclick_title() {
    world().LoadScene("TitleScene");
}

std::string EndManager::FormatPlayTime(double seconds) {
    // Fractions are cut off, and zero, negative or NaN input counts as 0.
    const long total = seconds > 0 ? static_cast<long>(seconds) : 0;
    // For 3725.9 seconds, total is 3725, so h = 1, m = 62 % 60 = 2 and s = 5, giving "1:02:05".
    const long h = total / 3600, m = total / 60 % 60, s = total % 60;
    char out[32];
    if (h > 0)
        std::snprintf(out, sizeof out, "%ld:%02ld:%02ld", h, m, s);
    else
        std::snprintf(out, sizeof out, "%ld:%02ld", m, s);
    return out;
}

engine::ClassInfo EndManager::Describe() {
    return engine::ClassBuilder<EndManager>("EndManager")
        .Op("Onclick_link", &EndManager::Onclick_link)
        .Op("Onclick_title", &EndManager::Onclick_title)
        .Build();
}

} // namespace game
