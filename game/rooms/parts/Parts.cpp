/*
 * Turns the declarations of panels, pickups and other shown objects into steps that run on a room
 * controller, at its creation or from a handler. A step captures its object's member pointer and,
 * where it has a condition or take rule, a plain pointer to a copy that KeepForever holds.
 * Conditions are evaluated when the step runs, so they see the progress of that moment.
 */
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
    // Order matters, since TakePickup performs the first outcome that holds and the second has no
    // condition. Taking kHalfB after kHalfA places kJoined and spends both; taking it first places
    // kHalfB alone.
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

namespace {
// The returned pointer outlives the local shared_ptr because KeepForever holds another owner.
const Cond* Kept(Cond c) {
    auto kept = std::make_shared<const Cond>(std::move(c));
    KeepForever(kept);
    return kept.get();
}
} // namespace

RoomRecipe::Step HideOrDestroy(ObjectMember m, Cond gone) {
    return [m, gone = Kept(std::move(gone))](RoomController& c) {
        // Given() comes first, so a panel without a destroy condition is hidden.
        if (gone->Given() && (*gone)())
            (c.*m).Destroy();
        else
            (c.*m).Hide();
    };
}

RoomRecipe::Step RevealPickup(ObjectMember m, int n, Cond reveal) {
    return [m, n, reveal = Kept(std::move(reveal))](RoomController& c) {
        if (reveal->Given()) (c.*m).SetShown((*reveal)());
        // Comes after the reveal, so a found item's pickup goes even while its reveal condition
        // holds.
        if (Found(n)) (c.*m).Destroy();
    };
}

RoomRecipe::Step TakePickup(ObjectMember m, TakeRule take) {
    auto kept = std::make_shared<const TakeRule>(std::move(take));
    KeepForever(kept);
    return [m, take = kept.get()](RoomController& c) {
        // The pickup is destroyed even if no outcome holds, so a rule that must give something
        // needs an unconditional last outcome.
        for (const TakeOutcome& o : *take)
            if (!o.when.Given() || o.when()) {
                PerformAll(c, o.effects);
                break;
            }
        (c.*m).Destroy();
    };
}

RoomRecipe::Step ShowWhileOffered(ObjectMember m, Cond offer) {
    return [m, offer = Kept(std::move(offer))](RoomController& c) {
        // A refused offer leaves the panel as it is and does not hide it.
        if (offer->Given() && !(*offer)()) return;
        (c.*m).Show();
    };
}

RoomRecipe::Step HideObject(ObjectMember m) {
    return [m](RoomController& c) { (c.*m).Hide(); };
}

RoomRecipe::Step ShowExactlyWhile(ObjectMember m, Cond when) {
    return [m, when = Kept(std::move(when))](RoomController& c) { (c.*m).SetShown((*when)()); };
}

RoomRecipe::Step ShowUntilDone(ObjectMember m, Cond done) {
    return [m, done = Kept(std::move(done))](RoomController& c) {
        if ((*done)())
            (c.*m).Destroy();
        else
            (c.*m).Show();
    };
}

engine::ClassCheck UnknownItemCheck(std::string op, int n) {
    // Reports without testing: ItemFact adds this check after finding the number unknown.
    return [op = std::move(op), n](const engine::AuthoredController&, std::vector<std::string>& p) {
        p.push_back("handler '" + op + "' names item " + std::to_string(n) +
                    ", which is not in the item catalogue");
    };
}

engine::ClassCheck UnknownFlagCheck(std::string op, bool byLock) {
    return [op = std::move(op), byLock](const engine::AuthoredController&,
                                        std::vector<std::string>& p) {
        // A lock's message leaves out the handler, since a sequence lock passes an empty name.
        p.push_back(std::string(byLock ? "the lock's opening" : "handler '" + op + "'") +
                    " sets a flag that is not one of Global's progress flags, so no save keeps it");
    };
}

void KeepForever(std::shared_ptr<const void> kept) {
    // Pointers to void let one list own conditions, take rules and factories alike.
    static auto* all = new std::vector<std::shared_ptr<const void>>; // never destroyed
    all->push_back(std::move(kept));
}

} // namespace game::room
