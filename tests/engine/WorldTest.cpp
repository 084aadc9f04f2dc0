// Engine rules exercised over the smoke scenes in tests/data/smoke: keep across loads, a copy
// that destroys itself, taps through the hit test, a blocking panel, deferred destroy,
// animation events and timed calls.
#include <gtest/gtest.h>

#include "engine/data/Loader.h"
#include "engine/scene/Components.h"
#include "engine/scene/World.h"
#include "engine/services/CapturingLog.h"

namespace {

// Survives scene loads; a later copy destroys its own object at creation.
struct Keeper : engine::Controller {
    static inline Keeper* instance = nullptr;
    static inline int awakes = 0;
    void Awake() override {
        ++awakes;
        if (!instance) {
            instance = this;
            world().KeepAcrossLoads(gameObject);
        } else {
            gameObject.Destroy();
        }
    }
    ~Keeper() override {
        if (instance == this) instance = nullptr;
    }
};

// Records what reaches it, in order.
struct Probe : engine::Controller {
    engine::ObjectRef label;
    std::vector<std::string> log;
    void Start() override { log.push_back("start"); }
    void Update() override {
        if (log.empty() || log.back() != "update") log.push_back("update");
    }
    void OnTap(int n) { log.push_back("tap " + std::to_string(n)); }
    void OnHalfway() { log.push_back("halfway"); }
};

struct Smoke : ::testing::Test {
    engine::Registry registry;
    engine::CapturingLog log;
    std::vector<std::string> reports;
    std::unique_ptr<engine::DataLoader> loader;
    std::unique_ptr<engine::World> world;

    void SetUp() override {
        registry.Add(engine::ClassBuilder<Keeper>("Keeper").Build());
        registry.Add(engine::ClassBuilder<Probe>("Probe")
                         .Field("label", &Probe::label)
                         .Op("OnTap", &Probe::OnTap)
                         .Op("OnHalfway", &Probe::OnHalfway)
                         .Build());
        loader = std::make_unique<engine::DataLoader>(
            TENROOMS_TEST_DATA "/smoke", registry,
            [this](const std::string& m) { reports.push_back(m); });
        engine::Services s;
        s.log = &log;
        world = std::make_unique<engine::World>(s, *loader);
        Keeper::awakes = 0;
        ASSERT_TRUE(world->LoadSceneNow("SmokeStart")) << ::testing::PrintToString(reports);
    }
    void TearDown() override {
        world.reset();
        EXPECT_EQ(Keeper::instance, nullptr);
    }
    Probe& probe() { return *engine::GetController<Probe>(world->Find("Board")); }
    engine::Vec2 CentreOf(const std::string& name) {
        return world->PlacementOf(*world->Find(name).Get()).centre;
    }
    void Tap(const std::string& name) {
        world->QueueTap(CentreOf(name));
        world->Tick(0.1f);
    }
};

TEST_F(Smoke, KeptObjectSurvivesLoadAndItsCopyDestroysItself) {
    ASSERT_NE(Keeper::instance, nullptr);
    engine::ObjectRef kept = Keeper::instance->gameObject;
    world->LoadScene("SmokeSecond");
    world->Tick(0.1f);
    EXPECT_EQ(world->ActiveSceneName(), "SmokeSecond");
    EXPECT_EQ(Keeper::awakes, 2);
    EXPECT_TRUE(kept.Alive());
    EXPECT_FALSE(world->Find("Board")) << "objects of the old scene are gone";
    EXPECT_TRUE(world->Find("Second"));
    world->Tick(0.1f);
    int keepers = 0;
    world->Walk([&](engine::SceneObject& o) { keepers += o.name == "Keeper"; });
    EXPECT_EQ(keepers, 1);
    EXPECT_EQ(world->Find("Keeper"), kept);
}

TEST_F(Smoke, StartRunsBeforeTheFirstTapOrUpdate) {
    Tap("Go");
    auto& l = probe().log;
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[0], "start");
    EXPECT_EQ(l[1], "tap 1") << "input is dispatched before Update in a frame";
    EXPECT_EQ(l[2], "update");
}

TEST_F(Smoke, PanelBlocksTapsToWhatLiesBehindIt) {
    Tap("Behind");
    world->Find("Board").FindChild("Panel").Show();
    Tap("Behind");
    world->Find("Board").FindChild("Panel").Hide();
    Tap("Behind");
    std::vector<std::string> taps;
    for (auto& e : probe().log)
        if (e.rfind("tap", 0) == 0) taps.push_back(e);
    EXPECT_EQ(taps, (std::vector<std::string>{"tap 2", "tap 2"}));
}

TEST_F(Smoke, DestroyIsDeferredToTheEndOfTheFrame) {
    world->Tick(0.1f);
    engine::ObjectRef go = world->Find("Go");
    engine::Vec2 at = CentreOf("Go");
    go.Destroy();
    EXPECT_EQ(world->Find("Go"), go) << "still found by name until the frame ends";
    EXPECT_FALSE(go.Alive());
    EXPECT_NE(world->HitTest(at), go) << "a marked object takes no taps";
    world->QueueTap(at);
    world->Tick(0.1f);
    EXPECT_FALSE(world->Find("Go"));
    EXPECT_EQ(go.Get(), nullptr);
    go.Show(); // a stale handle is a safe no-op
    go.Destroy();
    EXPECT_FALSE(go.IsShown());
    for (auto& e : probe().log)
        EXPECT_NE(e, "tap 1");
}

TEST_F(Smoke, AnimationRunsTracksAndCallsItsEventOnce) {
    for (int i = 0; i < 6; ++i)
        world->Tick(0.1f);
    int halfway = 0;
    for (auto& e : probe().log)
        halfway += e == "halfway";
    EXPECT_EQ(halfway, 1);
    EXPECT_NEAR(world->Find("Spin").Angle(), 54.0f, 1.0f);
    world->Find("Spin").GetAnimation()->SetSpeed(0);
    world->Tick(0.1f);
    EXPECT_NEAR(world->Find("Spin").Angle(), 54.0f, 1.0f);
}

TEST_F(Smoke, TimedCallsAndTasksRunOnTheMainLoop) {
    int calls = 0;
    world->Invoke(world->Find("Board"), 0.35f, [&] { ++calls; });
    world->Invoke(world->Find("Go"), 0.05f, [&] { calls += 100; });
    world->Find("Go").Destroy(); // its owner goes first: the call never runs
    struct Steps : engine::TimedTask {
        std::vector<double>* at;
        engine::World* w;
        int n = 0;
        std::optional<float> Step() override {
            at->push_back(w->Time());
            return ++n < 3 ? std::optional<float>(1.0f) : std::nullopt;
        }
    };
    std::vector<double> at;
    auto task = std::make_unique<Steps>();
    task->at = &at;
    task->w = world.get();
    world->StartTask(world->Find("Board"), std::move(task));
    EXPECT_EQ(at.size(), 1u) << "the first step runs at once";
    for (int i = 0; i < 3; ++i)
        world->Tick(0.1f);
    EXPECT_EQ(calls, 0);
    world->Tick(0.1f);
    EXPECT_EQ(calls, 1);
    for (int i = 0; i < 30; ++i)
        world->Tick(0.1f);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[2] - at[1], 1.0, 0.11);
}

TEST_F(Smoke, BrokenFileIsReportedWithPathAndReasonAndIsAbsent) {
    auto messages = loader->CheckFile("GameScenes/bad.json");
    auto has = [&](const std::string& part) {
        for (auto& m : messages)
            if (m.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("GameScenes/bad.json: object 'Root': unknown controller class 'NoSuchClass'"));
    EXPECT_TRUE(has("duplicate name 'A' among siblings"));
    EXPECT_TRUE(has("object 'Root/B'"));
    EXPECT_EQ(world->LoadTemplate("GameScenes/bad"), nullptr);
    EXPECT_FALSE(reports.empty()) << "a broken template is reported when loaded";
    reports.clear();
    EXPECT_EQ(world->LoadTemplate("GameScenes/missing"), nullptr);
    EXPECT_TRUE(reports.empty()) << "a missing template is absent without a report";
}

} // namespace
