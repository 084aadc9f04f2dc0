#include <memory>
#include <vector>

#include "engine/scene/Components.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/rooms/parts/RoomClass.h"

namespace game::room {

TakeRule TakeHalf(int half) {
    using I = ItemCatalogue;
    const int other = half == I::kHalfA ? I::kHalfB : I::kHalfA;
    return {{Taken(other), {PlaceItem(I::kJoined), SpendItem(I::kHalfA), SpendItem(I::kHalfB)}},
            {{}, {PlaceItem(half)}}};
}

std::string ShownText(const engine::ObjectRef& o) {
    const engine::Text* t = o.GetText();
    return t ? t->text : "";
}

void ShowText(const engine::ObjectRef& o, const std::string& text) {
    if (engine::Text* t = o.GetText()) t->text = text;
}

engine::ClassCheck UnknownItemCheck(std::string op, int n) {
    return [op = std::move(op), n](const engine::AuthoredController&, std::vector<std::string>& p) {
        p.push_back("handler '" + op + "' names item " + std::to_string(n) +
                    ", which is not in the item catalogue");
    };
}

engine::ClassCheck UnknownFlagCheck(std::string op, bool byLock) {
    return [op = std::move(op), byLock](const engine::AuthoredController&,
                                        std::vector<std::string>& p) {
        p.push_back(std::string(byLock ? "the lock's opening" : "handler '" + op + "'") +
                    " sets a flag that is not one of Global's progress flags, so no save keeps it");
    };
}

void KeepForever(std::shared_ptr<const void> kept) {
    static auto* all = new std::vector<std::shared_ptr<const void>>; // never destroyed
    all->push_back(std::move(kept));
}

} // namespace game::room
