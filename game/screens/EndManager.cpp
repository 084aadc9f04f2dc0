#include "game/screens/EndManager.h"

#include "engine/scene/World.h"
#include "engine/services/Device.h"
#include "game/core/Settings.h"

namespace game {

EndManager::EndManager() : url(settings::kStorePageURL) {}

void EndManager::Onclick_link() {
    if (engine::Device* device = world().services().device) device->OpenURL(url);
}

engine::ClassInfo EndManager::Describe() {
    return engine::ClassBuilder<EndManager>("EndManager")
        .Op("Onclick_link", &EndManager::Onclick_link)
        .Build();
}

} // namespace game
