// The loader's checks of authored files: every problem is named, nothing crashes, and no path
// reaches outside the asset root.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/data/Loader.h"
#include "engine/scene/Controller.h"

namespace fs = std::filesystem;

namespace {

struct Holder : engine::Controller {
    engine::Sprite picture;
    engine::AudioClip sound;
    int count = 0;
    void Moved(float) {}
};

struct LoaderChecks : ::testing::Test {
    engine::Registry registry;
    std::vector<std::string> messages;

    void SetUp() override {
        registry.Add(engine::ClassBuilder<Holder>("Holder")
                         .Field("picture", &Holder::picture)
                         .Field("sound", &Holder::sound)
                         .Field("count", &Holder::count)
                         .Op("Moved", &Holder::Moved)
                         .Build());
    }
    // Parses with every sprite and clip "present", so only the path rules can refuse one.
    std::shared_ptr<engine::Prefab> Parse(const std::string& text) {
        messages.clear();
        auto yes = [](const std::string&) { return true; };
        return engine::ParsePrefab(
            "t.json", text, registry, yes, yes, [](const std::string&) { return 1.0f; }, messages);
    }
    bool Said(const std::string& part) const {
        for (const auto& m : messages)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(LoaderChecks, APathFieldCannotLeaveTheAssetRoot) {
    const std::vector<std::string> objects = {
        R"({"name": "R", "image": {"sprite": "../../etc/passwd"}})",
        R"({"name": "R", "image": {"sprite": "/etc/passwd"}})",
        R"({"name": "R", "controllers": [{"class": "Holder", "fields": {"picture": "icons/../../x"}}]})",
        R"({"name": "R", "controllers": [{"class": "Holder", "fields": {"sound": "/tmp/x"}}]})",
    };
    for (const std::string& o : objects) {
        EXPECT_TRUE(Parse(R"({"objects": [)" + o + "]}") == nullptr) << o;
        EXPECT_TRUE(Said("t.json: object 'R': ")) << o;
        EXPECT_TRUE(Said("inside the asset root")) << o << ": " << testing::PrintToString(messages);
    }
    EXPECT_NE(Parse(R"({"objects": [{"name": "R", "image": {"sprite": "icons/icon3"}}]})"),
              nullptr);

    // The loader's own existence checks refuse such paths too.
    fs::path outside = fs::temp_directory_path() / "tenrooms-outside.png";
    std::ofstream(outside) << "x";
    engine::DataLoader loader(TENROOMS_TEST_DATA "/smoke", registry, nullptr);
    EXPECT_FALSE(loader.SpriteExists(outside.replace_extension().string()));
    EXPECT_EQ(loader.LoadPrefab("../smoke/scenes/SmokeStart"), nullptr);
    fs::remove(fs::temp_directory_path() / "tenrooms-outside.png");
}

TEST_F(LoaderChecks, WrongKindsAreNamedNotIgnored) {
    struct Case {
        std::string object;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {R"("slider": {"value": "half", "handler": "Moved", "target": "/H"})", "slider: \"value\""},
        {R"("slider": {"max": true, "handler": "Moved", "target": "/H"})", "slider: \"max\""},
        {R"("slider": {"handle": "Moved"})", "slider: unknown key 'handle'"},
        {R"("button": {"handler": "Moved", "target": "/H", "arg": 0.5, "args": 1})",
         "button: unknown key 'args'"},
        {R"("controllers": [{"class": "Holder", "fields": {"count": 9999999999}}])",
         "field 'count' of Holder must be int"},
        {R"("animation": {"duration": "1"})", "animation: \"duration\""},
        {R"("animation": {"loop": 1})", "animation: \"loop\""},
        {R"("animation": {"tracks": 3})", "animation: \"tracks\""},
        {R"("animation": {"events": {"time": 1}})", "animation: \"events\""},
        {R"("animation": {"tracks": [{"property": "x", "keys": 5}]})", "animation: \"keys\""},
    };
    for (const Case& c : cases) {
        std::string text = R"({"objects": [{"name": "H", "controllers": [{"class": "Holder"}]},
                              {"name": "R", )" +
                           c.object + "}]}";
        EXPECT_TRUE(Parse(text) == nullptr) << c.object;
        EXPECT_TRUE(Said("object 'R': " + c.reason))
            << c.object << ": " << testing::PrintToString(messages);
    }
}

TEST_F(LoaderChecks, ADeeplyNestedFileIsReportedNotACrash) {
    std::string text = R"({"objects": [)";
    const int depth = 20000;
    for (int i = 0; i < depth; ++i)
        text += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    text += "]}";
    EXPECT_TRUE(Parse(text) == nullptr);
    EXPECT_TRUE(Said("nested too deeply")) << testing::PrintToString(messages.size());
}

} // namespace
