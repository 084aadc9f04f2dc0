// The loader's checks of authored files: every problem is named, nothing crashes, and no path
// reaches outside the asset root.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/data/Loader.h"
#include "engine/scene/Controller.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// A controller with one field of each kind the path and type checks need, and an op that takes a
// float for sliders, buttons and events to call.
struct Holder : engine::Controller {
    engine::Sprite picture;
    engine::AudioClip sound;
    int count = 0;
    void Moved(float) {}
};

// Each test feeds text to Parse and then looks at the result and at messages, which holds the
// problems of the latest Parse.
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
        // Emptied first, so that a test looping over cases never matches a message from an earlier
        // one.
        messages.clear();
        auto yes = [](const std::string&) { return true; };
        return engine::ParsePrefab(
            "t.json", text, registry, yes, yes, [](const std::string&) { return 1.0f; }, messages);
    }
    // True when at least one message contains the part; tests that allow no further message
    // compare the whole list instead.
    bool Said(const std::string& part) const {
        for (const auto& m : messages)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(LoaderChecks, APathFieldCannotLeaveTheAssetRoot) {
    // Both ways out, climbing and absolute, are tried through an image and through controller
    // fields. "icons/../../x" goes one folder down and two up, so it ends one above the root
    // although it starts with a plain name.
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
    // The counterpart: the same kind of object with a path that stays inside is accepted, so the
    // refusals above come from the path.
    EXPECT_NE(Parse(R"({"objects": [{"name": "R", "image": {"sprite": "icons/icon3"}}]})"),
              nullptr);

    // The loader's own existence checks refuse such paths too.
    tests::ScratchDir scratch;
    fs::path outside = scratch / "outside.png";
    std::ofstream(outside) << "x";
    engine::DataLoader loader(tests::DataDir() + "/smoke", registry, nullptr);
    // replace_extension without an argument drops ".png", since sprites are named without it, as
    // in "icons/icon3". The file itself was written just above.
    EXPECT_FALSE(loader.SpriteExists(outside.replace_extension().string()));
    // This path leaves the smoke folder and comes back into it; it must still give no prefab.
    EXPECT_EQ(loader.LoadPrefab("../smoke/scenes/SmokeStart"), nullptr);
}

TEST_F(LoaderChecks, WrongKindsAreNamedNotIgnored) {
    struct Case {
        std::string object;
        std::string reason;
    };
    // Near misses count as wrong: true is no number for "max", and 1 is no bool for "loop".
    // 9999999999 is a whole number but above 2147483647, the largest 32-bit int, so it must be
    // refused and not cut to fit.
    const std::vector<Case> cases = {
        {R"("slider": {"value": "half", "handler": "Moved", "target": "/H"})", "slider: \"value\""},
        {R"("slider": {"max": true, "handler": "Moved", "target": "/H"})", "slider: \"max\""},
        {R"("slider": {"handle": "Moved"})", "slider: unknown key 'handle'"},
        {R"("button": {"handler": "Moved", "target": "/H", "arg": 0.5, "args": 1})",
         "button: unknown key 'args'"},
        {R"("controllers": [{"class": "Holder", "fields": {"count": 9999999999}}])",
         "field 'count' of Holder must be int"},
        {R"("stack": {"gap": "wide"})", "stack: \"gap\""},
        {R"("stack": 4)", "\"stack\" must be an object"},
        {R"("animation": {"duration": "1"})", "animation: \"duration\""},
        {R"("animation": {"loop": 1})", "animation: \"loop\""},
        {R"("animation": {"tracks": 3})", "animation: \"tracks\""},
        {R"("animation": {"events": {"time": 1}})", "animation: \"events\""},
        {R"("animation": {"tracks": [{"property": "x", "keys": 5}]})", "animation: \"keys\""},
    };
    for (const Case& c : cases) {
        // H comes along so that the target "/H" and its op Moved exist; what is left to complain
        // about is the case itself, inside R.
        std::string text = R"({"objects": [{"name": "H", "controllers": [{"class": "Holder"}]},
                              {"name": "R", )" +
                           c.object + "}]}";
        EXPECT_TRUE(Parse(text) == nullptr) << c.object;
        // The prefix ties the reason to R, so a message about H would not do.
        EXPECT_TRUE(Said("object 'R': " + c.reason))
            << c.object << ": " << testing::PrintToString(messages);
    }
}

TEST_F(LoaderChecks, ADeeplyNestedFileIsReportedNotACrash) {
    std::string text = R"({"objects": [)";
    // Parsing that recurses once per level can use up the stack at such a depth, which ends the
    // process where no test can catch it.
    const int depth = 20000;
    for (int i = 0; i < depth; ++i)
        text += R"({"name": "n", "children": [)";
    // Each level opened an object and its children list, so each is closed by "]}", and one more
    // pair closes the outer object. The text is well-formed JSON, which leaves its depth as the
    // reason to refuse it.
    for (int i = 0; i < depth; ++i)
        text += "]}";
    text += "]}";
    EXPECT_TRUE(Parse(text) == nullptr);
    EXPECT_TRUE(Said("nested too deeply")) << testing::PrintToString(messages.size());
}

// A room-like class: object fields bound by name unless the file binds them, and checks that
// see what the file authored.
struct Room : engine::Controller {
    engine::ObjectRef door, lid;
    std::vector<engine::ObjectRef> parts;
    std::string code;
    void Open() {}
    void Turn(float) {}
    void Ring() {}
};

// Adds two classes to the base fixture's registry, both built on the struct Room but with
// different fields described.
struct Binding : LoaderChecks {
    void SetUp() override {
        LoaderChecks::SetUp();
        registry.Add(engine::ClassBuilder<Room>("Room")
                         .Field("door", &Room::door)
                         .OptionalField("lid", &Room::lid)
                         .Field("code", &Room::code)
                         .Op("Open", &Room::Open)
                         .Op("Turn", &Room::Turn)
                         .Op("Ring", &Room::Ring)
                         .Build());
        // The list has a class of its own because an unbound list is an error: as a field of
        // "Room" it would fail the tests that leave it out.
        registry.Add(engine::ClassBuilder<Room>("Parts").Field("parts", &Room::parts).Build());
    }
    // The path of the node that field `name` of the first controller of node 0 binds.
    static std::string BoundPath(const engine::Prefab& p, const std::string& name) {
        // Fields hold indexes into the prefab's nodes. A negative index is a field bound to
        // nothing, as by null in the file, and gives "(none)"; a field with no entry at all gives
        // "(unbound)".
        for (const engine::FieldDef& f : p.nodes[0].controllers[0].fields)
            if (f.info->name == name)
                return f.nodes.at(0) >= 0 ? p.nodes[f.nodes[0]].path : "(none)";
        return "(unbound)";
    }
};

TEST_F(Binding, AnUnboundObjectFieldNamesTheOneDescendantOfItsName) {
    struct Case {
        std::string fields;   // the controller's "fields" block
        std::string children; // R's children
        std::string door;     // the path `door` binds, or a part of the message
    };
    // In order: a name found two levels down, a binding in the file that wins over the name, a
    // null that counts as a binding and stops the search, no match, and two matches. The ambiguous
    // ones are listed as the file nests them, R/a/door before R/door, and the nearer one gets no
    // preference.
    const std::vector<Case> cases = {
        {"{}", R"([{"name": "a", "children": [{"name": "door"}]}])", "R/a/door"},
        {R"({"door": "b"})", R"([{"name": "door"}, {"name": "b"}])", "R/b"},
        {R"({"door": null})", R"([{"name": "door"}])", "(none)"},
        {"{}", R"([{"name": "a"}])",
         "t.json: object 'R': field 'door' of Room is not bound, and no object below 'R' is "
         "named 'door'"},
        {"{}", R"([{"name": "a", "children": [{"name": "door"}]}, {"name": "door"}])",
         "t.json: object 'R': field 'door' of Room is not bound, and it is ambiguous which object "
         "below 'R' it names ('R/a/door', 'R/door'): bind it in \"fields\""},
    };
    for (const Case& c : cases) {
        // A top-level "door" beside R is not below it, so it never counts.
        auto p =
            Parse(R"({"objects": [{"name": "R", "controllers": [{"class": "Room", "fields": )" +
                  c.fields + "}], \"children\": " + c.children + R"(}, {"name": "door"}]})");
        // A space tells the two kinds of expectation apart: the messages contain spaces, the bound
        // paths do not.
        if (c.door.find(' ') == std::string::npos) {
            ASSERT_NE(p, nullptr) << testing::PrintToString(messages);
            EXPECT_EQ(BoundPath(*p, "door"), c.door) << c.fields << c.children;
            EXPECT_EQ(BoundPath(*p, "lid"), "(unbound)") << "an optional field stays unbound";
        } else {
            EXPECT_EQ(p, nullptr);
            // Comparing the whole list shows that this is the one problem reported; the optional
            // lid, unbound as well, adds none.
            EXPECT_EQ(messages, std::vector<std::string>{c.door});
        }
    }
}

TEST_F(Binding, AnUnboundListOfObjectsIsAnError) {
    // R does have a child called "parts", so a search by name would find something; a list must be
    // refused all the same.
    const std::string text = R"({"objects": [{"name": "R", "controllers": [{"class": "Parts"}],
                                  "children": [{"name": "parts"}]}]})";
    EXPECT_EQ(Parse(text), nullptr);
    EXPECT_TRUE(Said("object 'R': field 'parts' of Parts is not bound: a list of objects must be "
                     "bound in \"fields\""))
        << testing::PrintToString(messages);
}

TEST_F(Binding, ChecksSeeTheBoundValuesAndWhichOpsOfTheirOwnControllerAreCalled) {
    std::vector<std::string> seen;
    // Works on a copy of the registered class, which is added again under the same name once it
    // has the check, so Parse runs the check for each Room in the file.
    engine::ClassInfo room = *registry.Find("Room");
    room.checks.push_back(
        [&seen](const engine::AuthoredController& c, std::vector<std::string>& problems) {
            std::string s;
            for (const auto& [name, value] : c.values)
                s += name + " ";
            // "Nope" is no op of Room, so it must come out as 0 for both objects.
            for (const char* op : {"Open", "Turn", "Ring", "Nope"})
                s += std::string(op) + "=" + (c.bindsOp(op) ? "1 " : "0 ");
            seen.push_back(s);
            // A check reports by adding to problems; Parse puts the file, object and class in
            // front, and a single problem is enough to refuse the prefab.
            if (!c.bindsOp("Open")) problems.push_back("nothing opens it");
        });
    registry.Add(room);
    // R's button and slider call R's Open and Turn; under S, an event calls S's own Ring and
    // a button R's Ring, through its target.
    const std::string text = R"({"objects": [
        {"name": "R", "controllers": [{"class": "Room", "fields": {"code": "42"}}],
         "children": [{"name": "door", "button": {"handler": "Open"}},
                      {"name": "knob", "slider": {"handler": "Turn"}}]},
        {"name": "S", "controllers": [{"class": "Room"}],
         "children": [{"name": "door", "button": {"handler": "Ring", "target": "/R"},
                       "animation": {"events": [{"time": 1, "handler": "Ring"}]}}]}
    ]})";
    EXPECT_EQ(Parse(text), nullptr);
    // For R, Open comes from its door, Turn from its knob and Ring from the button under S that
    // targets "/R". For S, Ring is 1 through the event, which has no target and so stays with its
    // own controller. R's values list just "code": its door was bound by name, not written in the
    // file.
    EXPECT_EQ(seen, (std::vector<std::string>{"code Open=1 Turn=1 Ring=1 Nope=0 ",
                                              "Open=0 Turn=0 Ring=1 Nope=0 "}));
    EXPECT_EQ(messages, std::vector<std::string>{"t.json: object 'S': Room: nothing opens it"});
}

TEST_F(LoaderChecks, UnknownKeysAreReportedTheSameWayInEveryComponent) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"("colour": 1)", "unknown key 'colour'"},
        {R"("image": {"sprit": "x"})", "image: unknown key 'sprit'"},
        {R"("text": {"font": "x"})", "text: unknown key 'font'"},
        {R"("stack": {"spacing": 4})", "stack: unknown key 'spacing'"},
        {R"("button": {"handler": "Moved", "target": "/H", "arg": 1, "when": 1})",
         "button: unknown key 'when'"},
        {R"("controllers": [{"class": "Holder", "feilds": {}}])", "Holder: unknown key 'feilds'"},
        {R"("animation": {"tracks": [{"property": "x", "key": []}]})",
         "animation: unknown key 'key'"},
        {R"("animation": {"events": [{"handler": "Moved", "target": "/H", "arg": 1, "at": 1}]})",
         "animation event: unknown key 'at'"},
    };
    for (const auto& [object, reason] : cases) {
        std::string text = R"({"objects": [{"name": "H", "controllers": [{"class": "Holder"}]},
                              {"name": "R", )" +
                           object + "}]}";
        EXPECT_EQ(Parse(text), nullptr) << object;
        // The whole list is compared, so a misspelt key must bring exactly one message, without a
        // second complaint about the key it was meant to be.
        EXPECT_EQ(messages, std::vector<std::string>{"t.json: object 'R': " + reason}) << object;
    }
}

} // namespace

// A template that is no regular file (a FIFO no one writes, a link to a device) is refused at
// once, in play and by the check, with its reason; it never blocks or reads without end.
TEST(LoaderFiles, ATemplateThatIsNoRegularFileIsRefusedWithoutWaiting) {
    const fs::path root = fs::path(testing::TempDir()) / "loader_fifo";
    // mkfifo fails when the name is already taken, so the remains of a stopped run have to go
    // first.
    fs::remove_all(root);
    fs::create_directories(root / "GameScenes");
    ASSERT_EQ(::mkfifo((root / "GameScenes/fifo.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", root / "GameScenes/zero.json");
    engine::Registry registry;
    std::vector<std::string> reported;
    // LoadPrefab tells its problems to this callback, while CheckAll returns them as a list; the
    // test looks at both ways.
    engine::DataLoader loader(root.string(), registry,
                              [&](const std::string& m) { reported.push_back(m); });
    EXPECT_EQ(loader.LoadPrefab("GameScenes/fifo"), nullptr);
    EXPECT_EQ(loader.LoadPrefab("GameScenes/zero"), nullptr);
    EXPECT_EQ(loader.LoadPrefab("GameScenes/missing"), nullptr);
    ASSERT_EQ(reported.size(), 2u) << "a missing template is the caller's to report";
    // A match at position 0 means the message starts with the file and the reason; more text may
    // follow.
    EXPECT_EQ(reported[0].rfind("GameScenes/fifo.json: not a regular file", 0), 0u) << reported[0];
    const std::vector<std::string> all = loader.CheckAll();
    // The check goes by the files that are there, so the missing template, which was merely asked
    // for, has no entry.
    ASSERT_EQ(all.size(), 2u);
    // zero.json must come second, after fifo.json, although a directory walk promises no order of
    // its own.
    EXPECT_EQ(all[1].rfind("GameScenes/zero.json: not a regular file", 0), 0u) << all[1];
    fs::remove_all(root);
}
