#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Prefab.h"
#include "engine/data/Registry.h"
#include "engine/scene/World.h"

namespace engine {

/// Reads and validates the authored JSON files under a packaged asset root and builds their
/// trees in a World. A missing file is "absent" without a report (callers log their own line);
/// a broken one is reported, message by message, and is absent too.
class DataLoader : public AssetSource {
  public:
    /// The largest asset file read, in bytes; a larger one is refused like a broken one.
    static constexpr std::size_t kMaxFileSize = 8u << 20;
    /// Receives each problem found in a file, one message at a time.
    using Reporter = std::function<void(const std::string&)>;
    /// A loader for the files under `assetRoot`, checked against `registry` (which must outlive
    /// it); problems go to `report` (may be empty).
    DataLoader(std::string assetRoot, const Registry& registry, Reporter report);

    /// The template at a resource path inside the root, or null (a path that leaves the root
    /// is refused).
    std::shared_ptr<const Prefab> LoadPrefab(const std::string& path) override;
    /// The scene "scenes/NAME.json", or null; a missing scene is reported.
    std::shared_ptr<const Prefab> LoadScenePrefab(const std::string& name) override;
    /// Creates the prefab's objects, controllers, bound fields and components in `world`.
    std::vector<ObjectRef> Build(World& world, const Prefab& prefab, ObjectRef parent) override;
    /// Calls an operation through the controller's registration table; false when it has none.
    bool Call(Controller& controller, const std::string& op, const Arg& arg) override;
    /// Asks the operation's availability in the controller's registration table.
    bool Available(const Controller& controller, const std::string& op) const override;

    /// Validates one file; returns its messages (empty when it is sound).
    std::vector<std::string> CheckFile(const std::string& file);
    /// Validates every packaged JSON file under the root.
    std::vector<std::string> CheckAll();
    /// Every packaged JSON file, relative to the root ("GameScenes/room1.json"), sorted.
    std::vector<std::string> ListFiles() const;
    /// Any packaged file by its relative name (cached); null when missing or broken.
    std::shared_ptr<const Prefab> LoadAnyFile(const std::string& file) {
        return LoadFile(file, false);
    }

    /// The length in seconds of a packaged clip, 0 when it cannot be read.
    float ClipDuration(const std::string& path);
    /// True when the sprite "<path>.png" (or, on the web, "<path>.svg") is packaged (false for a
    /// path that leaves the root).
    bool SpriteExists(const std::string& path) const;
    /// True when the clip "<path>.sound" is packaged (false for a path that leaves the root).
    bool ClipExists(const std::string& path) const;
    /// The asset root folder.
    const std::string& Root() const { return root_; }
    /// The registration tables the files are checked against.
    const Registry& registry() const { return registry_; }
    /// Replaces the receiver of problem messages.
    void SetReporter(Reporter r) { report_ = std::move(r); }

  private:
    // Reads and parses a file under the root; nullopt when it cannot be read.
    std::optional<std::shared_ptr<Prefab>> ReadFile(const std::string& file,
                                                    std::vector<std::string>& messages);
    std::shared_ptr<const Prefab> LoadFile(const std::string& file, bool reportMissing);

    std::string root_;
    const Registry& registry_;
    Reporter report_;
    std::map<std::string, std::shared_ptr<const Prefab>> cache_;
    std::map<std::string, float> clipDurations_;
};

/// Why an asset file could not be read, from the errno value of FileSystem::ReadFile (EINVAL: no
/// regular file; EFBIG: over the size cap).
std::string ReadProblem(int error);

/// True for a resource path that stays inside the asset root: relative, with no ".." segment.
bool IsAssetPath(const std::string& path);

/// Parses and validates a prefab from JSON text. Messages name the file, the object path and the
/// reason; the prefab is null when there is any message.
std::shared_ptr<Prefab> ParsePrefab(const std::string& file, const std::string& text,
                                    const Registry& registry,
                                    const std::function<bool(const std::string&)>& spriteExists,
                                    const std::function<bool(const std::string&)>& clipExists,
                                    const std::function<float(const std::string&)>& clipDuration,
                                    std::vector<std::string>& messages);

} // namespace engine
