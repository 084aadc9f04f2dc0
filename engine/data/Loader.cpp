/*
 * Loads authored JSON files from an asset root as prefabs, and checks them. LoadPrefab and
 * LoadScenePrefab go through LoadFile, which caches results and passes problems to the reporter;
 * ReadFile below it reads the text and has ParsePrefab parse and bind it, with this loader
 * answering which sprites and clips exist. CheckAll and CheckFile take the same ReadFile path but
 * bypass the prefab cache and return the messages instead of reporting them. Build, Call and
 * Available serve the objects made from a prefab.
 */
#include "engine/data/Loader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/data/Bind.h"
#include "engine/data/Build.h"
#include "engine/data/SoundScore.h"
#include "engine/data/Parse.h"
#include "engine/services/FileSystem.h"

namespace engine {

namespace fs = std::filesystem;

std::shared_ptr<Prefab> ParsePrefab(const std::string& file, const std::string& text,
                                    const Registry& registry,
                                    const std::function<bool(const std::string&)>& spriteExists,
                                    const std::function<bool(const std::string&)>& clipExists,
                                    const std::function<float(const std::string&)>& clipDuration,
                                    std::vector<std::string>& messages) {
    Problems problems(file, messages);
    // Both stages share `problems`: binding still runs after a parse problem and adds its own
    // findings, but the result is then null.
    RawPrefab raw = ParseRaw(text, registry, problems);
    // AssetProbes only holds references, which is enough because the functions outlive this call.
    return BindPrefab(std::move(raw), AssetProbes{spriteExists, clipExists, clipDuration},
                      problems);
}

DataLoader::DataLoader(std::string assetRoot, const Registry& registry, Reporter report)
    : root_(std::move(assetRoot)), registry_(registry), report_(std::move(report)) {}

std::string ReadProblem(int error) {
    // EINVAL and EFBIG get their own wording because the system's text for them would not tell an
    // author what is wrong with the file.
    if (error == EINVAL)
        return "not a regular file (a link, FIFO or device); assets must be regular files";
    if (error == EFBIG)
        return "larger than " + std::to_string(DataLoader::kMaxFileSize) +
               " bytes, the most an asset file may hold";
    return std::string("cannot be read: ") + std::strerror(error);
}

bool IsAssetPath(const std::string& path) {
    // An embedded NUL would end the path early in a C call, so the file opened would not be the
    // one checked.
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos) return false;
    bool up = false;
    // Only a whole ".." segment is refused: "a/../b" fails, "a..b" passes.
    ForEachPart(path, '/', [&](const std::string& seg) { up = up || seg == ".."; });
    return !up;
}

bool DataLoader::SpriteExists(const std::string& path) const {
    if (!IsAssetPath(path)) return false;
    // The web build packages the SVG itself, the others a PNG rendered from it.
    std::error_code ec;
    // With an error code passed in, a file that cannot be examined counts as absent instead of
    // throwing.
    return fs::is_regular_file(fs::path(root_) / (path + ".png"), ec) ||
           fs::is_regular_file(fs::path(root_) / (path + ".svg"), ec);
}

bool DataLoader::ClipExists(const std::string& path) const {
    if (!IsAssetPath(path)) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(root_) / (path + ".sound"), ec);
}

float DataLoader::ClipDuration(const std::string& path) {
    if (!IsAssetPath(path)) return 0;
    // The loader's own cache comes first and is not checked against the disk again, so a clip
    // keeps one length for the life of this loader.
    auto it = clipDurations_.find(path);
    if (it != clipDurations_.end()) return it->second;
    // Reading a clip's length parses its score, which costs more than loading a scene; the
    // process keeps what it read for every loader, per file as it stands on disk.
    struct Probed {
        std::uintmax_t size;
        fs::file_time_type written;
        float seconds;
    };
    static std::map<std::string, Probed> probed;
    // The key includes the root, so loaders with different roots do not mix up clips of the same
    // name.
    const std::string file = (fs::path(root_) / (path + ".sound")).string();
    std::error_code sizeError, timeError;
    const std::uintmax_t size = fs::file_size(file, sizeError);
    const fs::file_time_type written = fs::last_write_time(file, timeError);
    auto known = probed.find(file);
    float d;
    // Size and write time must both be readable and unchanged. If a clip of 2.5 seconds is
    // replaced by a file of another size, a new loader reads the score again.
    if (!sizeError && !timeError && known != probed.end() && known->second.size == size &&
        known->second.written == written) {
        d = known->second.seconds;
    } else {
        d = ScoreDurationSeconds(file);
        // Without a size and time there is nothing to compare later, so the result is then kept
        // for this loader only.
        if (!sizeError && !timeError) probed[file] = {size, written, d};
    }
    clipDurations_[path] = d;
    return d;
}

// The result has three states: nullopt when the file was not read, a null prefab when it was read
// but has problems, and a prefab otherwise. `messages` tells a refused file from an absent one.
std::optional<std::shared_ptr<Prefab>> DataLoader::ReadFile(const std::string& file,
                                                            std::vector<std::string>& messages) {
    std::string text;
    const int error =
        RealFileSystem().ReadFile((fs::path(root_) / file).string(), kMaxFileSize, text);
    // No such file (or no such name at all) is absent without a word; the caller says so.
    if (error != 0 && error != EINVAL && error != EFBIG) return std::nullopt;
    if (error != 0) {
        // A FIFO would never end and a device could read forever: such a file counts as
        // missing, and the check says why.
        messages.push_back(file + ": " + ReadProblem(error));
        return std::nullopt;
    }
    return ParsePrefab(
        file, text, registry_, [this](const std::string& p) { return SpriteExists(p); },
        [this](const std::string& p) { return ClipExists(p); },
        [this](const std::string& p) { return ClipDuration(p); }, messages);
}

// Returns null for a path that is not an asset path, a missing file or a file with problems. The
// reporter may be empty, in which case the problems go unreported.
std::shared_ptr<const Prefab> DataLoader::LoadFile(const std::string& file, bool reportMissing) {
    if (!IsAssetPath(file)) return nullptr;
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    std::vector<std::string> messages;
    std::optional<std::shared_ptr<Prefab>> prefab = ReadFile(file, messages);
    if (!prefab) {
        if (report_)
            for (const auto& m : messages)
                report_(m);
        // A refused file has already said why, so "not found" is not added to it.
        if (reportMissing && report_ && messages.empty()) report_(file + ": file not found");
        return nullptr; // not cached: a later build may add it
    }
    if (report_)
        for (const auto& m : messages)
            report_(m);
    // A null prefab is cached too, so a file with problems is parsed and reported once per loader.
    cache_[file] = *prefab;
    return *prefab;
}

std::shared_ptr<const Prefab> DataLoader::LoadPrefab(const std::string& path) {
    // Stricter than IsAssetPath: ".." is refused anywhere, even inside a name such as "a..b".
    if (!IsAssetPath(path) || path.find("..") != std::string::npos) return nullptr;
    auto p = LoadFile(path + ".json", false);
    // A file without objects counts as no prefab, though it loads without a message.
    if (p && p->nodes.empty()) return nullptr;
    return p;
}

std::shared_ptr<const Prefab> DataLoader::LoadScenePrefab(const std::string& name) {
    // With no slash allowed, a scene name can only mean a file directly in scenes/.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return nullptr;
    return LoadFile("scenes/" + name + ".json", true);
}

std::vector<ObjectRef> DataLoader::Build(World& world, const Prefab& prefab, ObjectRef parent) {
    return BuildPrefab(world, prefab, parent);
}

// False means the controller has no such handler; true means it was invoked. Available is not
// consulted, so a caller that cares must ask first.
bool DataLoader::Call(Controller& controller, const std::string& op, const Arg& arg) {
    if (!controller.classInfo) return false;
    const OpInfo* info = controller.classInfo->FindOp(op);
    if (!info) return false;
    info->invoke(controller, arg);
    return true;
}

bool DataLoader::Available(const Controller& controller, const std::string& op) const {
    const OpInfo* info = controller.classInfo ? controller.classInfo->FindOp(op) : nullptr;
    // A handler without a condition is available, and so is an unknown one; true does not promise
    // that Call will find it.
    return !info || !info->available || info->available(controller);
}

std::vector<std::string> DataLoader::CheckFile(const std::string& file) {
    std::vector<std::string> messages;
    std::optional<std::shared_ptr<Prefab>> prefab = ReadFile(file, messages);
    if (!prefab)
        return messages.empty() ? std::vector<std::string>{file + ": file not found"} : messages;
    // Tests for a prefix: "scenes/A.json" is a scene, "rooms/scenes/A.json" is a template.
    bool isScene = file.rfind("scenes/", 0) == 0;
    if (*prefab && !isScene && (*prefab)->nodes.size() > 0) {
        int roots = 0;
        for (const auto& n : (*prefab)->nodes)
            roots += n.parent < 0;
        // Parents -1, 0, 0, -1 make two roots and fail. Scenes may have several, and a file with
        // no objects is not tested.
        if (roots != 1) messages.push_back(file + ": a template must have exactly one root object");
    }
    return messages;
}

std::vector<std::string> DataLoader::ListFiles() const {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Every entry named like a file is listed, so that one that is no regular file (a
        // FIFO, a link, a device) is reported rather than passed over.
        if (!it->is_directory(ec) && it->path().extension() == ".json")
            files.push_back(it->path().lexically_relative(root_).generic_string());
    }
    // Directory order is unspecified, so sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> DataLoader::CheckAll() {
    std::vector<std::string> files = ListFiles();
    std::vector<std::string> all;
    // Without this, a wrong root would give no messages and look like a pass.
    if (files.empty()) all.push_back(root_ + ": no packaged JSON files found");
    for (const auto& f : files) {
        auto m = CheckFile(f);
        all.insert(all.end(), m.begin(), m.end());
    }
    return all;
}

} // namespace engine
