/*
 * Closes an item view by destroying the object that carries this controller.
 */
#include "game/inventory/About.h"

namespace game {

void About::OnClose() {
    gameObject.Destroy();
}

engine::ClassInfo About::Describe() {
    return engine::ClassBuilder<About>("About").Op("OnClose", &About::OnClose).Build();
}

} // namespace game
