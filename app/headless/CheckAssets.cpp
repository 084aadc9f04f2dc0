#include "app/headless/CheckAssets.h"

#include <iostream>

#include "engine/data/Loader.h"
#include "engine/data/Registry.h"
#include "engine/data/SoundScore.h"
#include "game/HouseCheck.h"
#include "game/registry.h"

namespace app {

int RunCheckAssets(const AppOptions& options) {
    engine::Registry registry;
    game::RegisterGameClasses(registry);
    engine::DataLoader loader(ResolveAssetDir(options), registry, nullptr);
    std::vector<std::string> problems = loader.CheckAll();
    // Then the house as a whole: items, their pictures and views, and the rooms moved to.
    for (std::string& p : game::CheckHouse(loader))
        problems.push_back(std::move(p));
    // And every sound score, as the synth would read it in play.
    for (std::string& p : engine::CheckSoundScores(loader.Root()))
        problems.push_back(std::move(p));
    for (const auto& p : problems)
        std::cerr << p << "\n";
    if (!problems.empty()) {
        std::cerr << problems.size() << " problem(s) in " << loader.Root() << "\n";
        return 1;
    }
    std::cout << "assets in " << loader.Root() << " are sound\n";
    return 0;
}

} // namespace app
