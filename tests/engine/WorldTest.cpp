// Engine rules exercised over the smoke scenes in tests/data/smoke: keep across loads, a copy
// that destroys itself, taps through the hit test, a blocking panel, deferred destroy,
// animation events and timed calls.
#include <gtest/gtest.h>

#include "engine/data/Loader.h"
#include "engine/scene/Components.h"
#include "engine/scene/World.h"
#include "engine/services/CapturingLog.h"
#include "tests/support/TestPaths.h"

namespace {

// Survives scene loads; a later copy destroys its own object at creation.
struct Keeper : engine::Controller {
    // Shared by all copies across scenes and tests, so it must be null again before the next test
    // loads a scene; the destructor and the fixture's TearDown see to that.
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
        // Only the copy that holds the pointer clears it; a later copy destroying itself must
        // leave the first one registered.
        if (instance == this) instance = nullptr;
    }
};

// Records what reaches it, in order.
struct Probe : engine::Controller {
    engine::ObjectRef label;
    std::vector<std::string> log;
    void Start() override { log.push_back("start"); }
    void Update() override {
        // A run of updates is kept as one entry, so the list does not depend on the number of
        // frames: update, update, tap, update is stored as update, tap, update.
        if (log.empty() || log.back() != "update") log.push_back("update");
    }
    void OnTap(int n) { log.push_back("tap " + std::to_string(n)); }
    void OnHalfway() { log.push_back("halfway"); }
    void Reload() {
        world().LoadSceneNow("SmokeSecond");
        log.push_back("reloaded"); // this controller must still exist here
    }
};

// The members are declared so that destruction runs from the world back to the registry, each
// going before what it was built on.
struct Smoke : ::testing::Test {
    engine::Registry registry;
    engine::CapturingLog log;
    std::vector<std::string> reports;
    std::unique_ptr<engine::DataLoader> loader;
    std::unique_ptr<engine::World> world;

    void SetUp() override {
        // The classes must be registered before a scene is loaded, because the scene files refer
        // to controllers and operations by these names.
        registry.Add(engine::ClassBuilder<Keeper>("Keeper").Build());
        registry.Add(engine::ClassBuilder<Probe>("Probe")
                         .Field("label", &Probe::label)
                         .Op("OnTap", &Probe::OnTap)
                         .Op("OnHalfway", &Probe::OnHalfway)
                         .Op("Reload", &Probe::Reload)
                         .Build());
        loader = std::make_unique<engine::DataLoader>(
            tests::DataDir() + "/smoke", registry,
            [this](const std::string& m) { reports.push_back(m); });
        engine::Services s;
        s.log = &log;
        world = std::make_unique<engine::World>(s, *loader);
        // Reset before the load below, which already wakes the first Keeper; a later reset would
        // lose that count.
        Keeper::awakes = 0;
        ASSERT_TRUE(world->LoadSceneNow("SmokeStart")) << ::testing::PrintToString(reports);
    }
    void TearDown() override {
        // The world is torn down first, since the Keeper's destructor has to run before the
        // pointer can be checked.
        world.reset();
        EXPECT_EQ(Keeper::instance, nullptr);
    }
    // Looks the controller up afresh on each call and does not check for null, so it may be used
    // only while the Board exists.
    Probe& probe() { return *engine::GetController<Probe>(world->Find("Board")); }
    engine::Vec2 CentreOf(const std::string& name) {
        return world->PlacementOf(*world->Find(name).Get()).centre;
    }
    // The tap is only queued, and the Tick delivers it. Each tap therefore also moves the time on
    // by 0.1 s and runs one frame of updates.
    void Tap(const std::string& name) {
        world->QueueTap(CentreOf(name));
        world->Tick(0.1f);
    }
};

TEST_F(Smoke, KeptObjectSurvivesLoadAndItsCopyDestroysItself) {
    ASSERT_NE(Keeper::instance, nullptr);
    engine::ObjectRef kept = Keeper::instance->gameObject;
    // The load is only requested here; the Tick after it carries it out.
    world->LoadScene("SmokeSecond");
    world->Tick(0.1f);
    EXPECT_EQ(world->ActiveSceneName(), "SmokeSecond");
    // One from the start scene and one from the copy that the second scene brings along.
    EXPECT_EQ(Keeper::awakes, 2);
    EXPECT_TRUE(kept.Alive());
    EXPECT_FALSE(world->Find("Board")) << "objects of the old scene are gone";
    EXPECT_TRUE(world->Find("Second"));
    // Gives the copy, which only marked itself for destruction while waking, a full frame to be
    // removed before the count.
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
    // The tap was queued before the first frame, so Start must also run ahead of input in that
    // same frame.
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
    // Three taps were made and the one under the shown panel is missing, so hiding the panel also
    // gives the taps back.
    EXPECT_EQ(taps, (std::vector<std::string>{"tap 2", "tap 2"}));
}

TEST_F(Smoke, DestroyIsDeferredToTheEndOfTheFrame) {
    world->Tick(0.1f);
    engine::ObjectRef go = world->Find("Go");
    // Measured before the Destroy, so the tap below lands exactly where the object was.
    engine::Vec2 at = CentreOf("Go");
    go.Destroy();
    EXPECT_EQ(world->Find("Go"), go) << "still found by name until the frame ends";
    EXPECT_FALSE(go.Alive());
    EXPECT_NE(world->HitTest(at), go) << "a marked object takes no taps";
    // The tap is delivered in the same frame that removes the object, so it must be refused
    // because of the mark and not because the object is gone.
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
    // Six frames of 0.1 s make 0.6 s, and 54 degrees in that time is 90 degrees per second.
    EXPECT_NEAR(world->Find("Spin").Angle(), 54.0f, 1.0f);
    // At speed 0 the next frame must leave the angle where it is, neither moving on nor jumping
    // back.
    world->Find("Spin").GetAnimation()->SetSpeed(0);
    world->Tick(0.1f);
    EXPECT_NEAR(world->Find("Spin").Angle(), 54.0f, 1.0f);
}

TEST_F(Smoke, TimedCallsAndTasksRunOnTheMainLoop) {
    int calls = 0;
    world->Invoke(world->Find("Board"), 0.35f, [&] { ++calls; });
    // Adds 100 instead of 1, so a wrong run could not be mistaken for the Board's own call.
    world->Invoke(world->Find("Go"), 0.5f, [&] { calls += 100; });
    world->Find("Go").Destroy(); // its owner goes first: the call never runs
    struct Steps : engine::TimedTask {
        // Both point to things outside the task. The vector is a local of the test, and the task
        // has ended after its third step, well before the vector goes.
        std::vector<double>* at;
        engine::World* w;
        int n = 0;
        std::optional<float> Step() override {
            at->push_back(w->Time());
            // The value returned is the wait before the next step, and nullopt ends the task. `n`
            // becomes 1 and 2 with a wait of 1 s each, then 3 ends it, so there are three steps in
            // all.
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
    // After 0.3 s the call set for 0.35 s is not yet due.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(world->PendingTimers(), 2u) << "a gone owner's call is not kept waiting";
    const std::vector<double> left = world->PendingDelays();
    ASSERT_EQ(left.size(), 2u);
    // 0.35 less the 0.3 s passed leaves 0.05, and the task's wait of 1 s has 0.7 left.
    EXPECT_NEAR(left[0], 0.05, 1e-3); // the call, shortest first
    EXPECT_NEAR(left[1], 0.7, 1e-3);  // the task's second step
    world->Tick(0.1f);
    EXPECT_EQ(calls, 1);
    // Another 3 s, enough for the task's two remaining steps, while the call must not repeat.
    for (int i = 0; i < 30; ++i)
        world->Tick(0.1f);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(at.size(), 3u);
    // A step runs on the first frame after its wait is over, so the gap may be off by about one
    // frame of 0.1 s.
    EXPECT_NEAR(at[2] - at[1], 1.0, 0.11);
}

TEST_F(Smoke, ALoadNowFromAHandlerWaitsForTheEndOfTheFrame) {
    world->Tick(0.1f);
    // Called between frames, yet still treated as a handler: its controller goes on to log
    // "reloaded" after asking for the load, and the old scene stays active until the next Tick.
    EXPECT_TRUE(world->CallOp(probe(), "Reload", {}));
    EXPECT_EQ(probe().log.back(), "reloaded");
    EXPECT_EQ(world->ActiveSceneName(), "SmokeStart");
    world->Tick(0.1f);
    EXPECT_EQ(world->ActiveSceneName(), "SmokeSecond");
    EXPECT_FALSE(world->Find("Board"));
}

TEST_F(Smoke, ATaskOfAGoneOwnerNeverRuns) {
    // Asks for another step every time, so a task started by mistake would show up at once and
    // keep counting.
    struct Count : engine::TimedTask {
        int* steps;
        explicit Count(int* s) : steps(s) {}
        std::optional<float> Step() override {
            ++*steps;
            return 0.1f;
        }
    };
    int steps = 0;
    engine::ObjectRef go = world->Find("Go");
    // The object is only marked at this point, not yet removed, and a task given to it must still
    // be refused.
    go.Destroy();
    world->StartTask(go, std::make_unique<Count>(&steps));
    // An empty owner, an empty task and an empty function are each accepted without a crash and
    // without running anything.
    world->StartTask(engine::ObjectRef(), std::make_unique<Count>(&steps));
    world->StartTask(world->Find("Board"), nullptr);
    world->Invoke(world->Find("Board"), 0, nullptr);
    world->Tick(0.1f);
    world->Tick(0.1f);
    EXPECT_EQ(steps, 0);
}

TEST_F(Smoke, BrokenFileIsReportedWithPathAndReasonAndIsAbsent) {
    // Returns its findings to the caller; the `reports` list is checked separately, when the same
    // file is loaded as a template.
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
    // Drops the lines about the bad template, so the check below concerns only the missing one.
    reports.clear();
    EXPECT_EQ(world->LoadTemplate("GameScenes/missing"), nullptr);
    EXPECT_TRUE(reports.empty()) << "a missing template is absent without a report";
}

// Writes what reaches it into one shared list, under its object's name.
struct Recorder : engine::Controller {
    // Points to the fixture's log and is used without a null check, so it must be set before the
    // first Awake.
    static inline std::vector<std::string>* out = nullptr;
    bool callInAwake = false;      // calls one of its own handlers from Awake
    engine::ObjectRef liftInAwake; // kept across loads from Awake (lifted to the top level)
    engine::ObjectRef victim;      // destroyed by Kill
    void Awake() override {
        out->push_back("awake " + gameObject.Name());
        if (callInAwake) world().CallOp(*this, "Ping", {});
        // The reference is empty unless a test sets it, and then nothing is lifted.
        if (liftInAwake.Get()) world().KeepAcrossLoads(liftInAwake);
    }
    void Start() override { out->push_back("start " + gameObject.Name()); }
    void Ping() { out->push_back("ping " + gameObject.Name()); }
    void Kill() { victim.Destroy(); }
};

// Objects built by hand, to reach the World's lifecycle without authored files.
struct Lifecycle : ::testing::Test {
    engine::Registry registry;
    std::vector<std::string> log;
    std::unique_ptr<engine::DataLoader> loader;
    std::unique_ptr<engine::World> world;

    void SetUp() override {
        registry.Add(engine::ClassBuilder<Recorder>("Recorder")
                         .Op("Ping", &Recorder::Ping)
                         .Op("Kill", &Recorder::Kill)
                         .Build());
        loader =
            std::make_unique<engine::DataLoader>(tests::DataDir() + "/smoke", registry, nullptr);
        world = std::make_unique<engine::World>(engine::Services{}, *loader);
        Recorder::out = &log;
    }
    void TearDown() override { world.reset(); }
    // Builds an object with one Recorder but does not wake it: the test does that with AwakeTree
    // once its fields are set. Each object measures 100 by 100 around (200, 200), so one made with
    // another's position overlaps it until it is moved.
    Recorder& Make(const std::string& name, engine::ObjectRef parent = {}) {
        engine::ObjectRef r = world->CreateObject(name, parent);
        r.Get()->size = {100, 100};
        r.Get()->local.position = {200, 200};
        return static_cast<Recorder&>(*world->AddController(r, registry.Create("Recorder")));
    }
    // Index 0 is the object's first controller, which is right because Make adds exactly one.
    static engine::HandlerBinding Bind(Recorder& r, const std::string& op) {
        engine::HandlerBinding b;
        b.object = r.gameObject;
        b.controller = 0;
        b.op = op;
        return b;
    }
};

TEST_F(Lifecycle, EveryAwakeOfATreeRunsBeforeAnyOfItsStarts) {
    Recorder& a = Make("A");
    Recorder& child = Make("Child", a.gameObject);
    Make("B");
    a.callInAwake = true; // a handler called from Awake must not start the half-built tree
    // Moves the Child out of A to the top level while the tree is being woken, so the walk must
    // neither skip it nor wake it twice.
    a.liftInAwake = child.gameObject;
    world->AwakeTree(world->Roots());
    world->RunPendingStarts();
    // The ping falls between two Awakes and brings no Start with it. The Starts follow in the same
    // order as the Awakes.
    EXPECT_EQ(log, (std::vector<std::string>{"awake A", "ping A", "awake Child", "awake B",
                                             "start A", "start Child", "start B"}));
}

TEST_F(Lifecycle, StartRunsBeforeATapOnAnObjectCreatedOutsideAHandler) {
    Recorder& r = Make("Spot");
    r.gameObject.Get()->button.emplace();
    r.gameObject.Get()->button->onClick = Bind(r, "Ping");
    // RunPendingStarts is left out on purpose here, so the Tick itself has to run Start before it
    // hands out the tap.
    world->AwakeTree({r.gameObject}); // e.g. a shell or an SDK callback, between frames
    world->QueueTap({200, 200});
    world->Tick(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"awake Spot", "start Spot", "ping Spot"}));
}

TEST_F(Lifecycle, AMarkedObjectsControllersGetNoMoreHandlerCalls) {
    Recorder& killer = Make("Killer");
    Recorder& doomed = Make("Doomed");
    killer.victim = doomed.gameObject;
    // Both events are due at 0.05 s, within the same frame of 0.1 s. The killer was made first, so
    // its event marks the other object before that object's own event comes up.
    for (Recorder* r : {&killer, &doomed}) {
        auto anim = std::make_unique<engine::Animation>();
        anim->duration = 1;
        anim->events.push_back({0.05f, Bind(*r, r == &killer ? "Kill" : "Ping")});
        r->gameObject.Get()->animation = std::move(anim);
    }
    // A button elsewhere, bound to a controller whose object is marked in the same frame.
    Recorder& target = Make("Target");
    Recorder& spot = Make("Spot");
    // Moved away from the others, which all lie around (200, 200), so the tap at (600, 600) meets
    // only this button.
    spot.gameObject.Get()->local.position = {600, 600};
    spot.gameObject.Get()->button.emplace();
    spot.gameObject.Get()->button->onClick = Bind(target, "Ping");
    world->AwakeTree(world->Roots());
    world->RunPendingStarts();
    // Drops the lines from Awake and Start, so anything logged from here on is a handler call.
    log.clear();
    world->Tick(0.1f);
    EXPECT_TRUE(log.empty()) << "the event of an object destroyed by an earlier event is dropped";
    // The button's own object stays alive and still takes the tap; only the object of the
    // controller it is bound to is marked.
    target.gameObject.Destroy();
    world->QueueTap({600, 600});
    world->Tick(0.1f);
    EXPECT_TRUE(log.empty()) << "a tap does not reach the controller of a marked object";
}

} // namespace

namespace {

// An operation that can do something only while `open` is set.
struct Gate : engine::Controller {
    bool open = true;
    int opened = 0;
    void Open() {
        if (open) ++opened;
    }
};

TEST(Cues, SparkleShowsExactlyWhileItsButtonsHandlerIsAvailable) {
    engine::Registry registry;
    // The operation is given two functions: the first performs the call, and the second tells
    // whether calling it would do anything now. The sparkle follows the second one, so no click is
    // needed to change it.
    registry.Add(
        engine::ClassBuilder<Gate>("Gate")
            .Op(
                "Open", engine::ArgKind::None,
                [](engine::Controller& c, const engine::Arg&) { static_cast<Gate&>(c).Open(); },
                [](const engine::Controller& c) { return static_cast<const Gate&>(c).open; })
            .Build());
    std::vector<std::string> reports;
    engine::DataLoader loader(tests::DataDir() + "/smoke", registry,
                              [&](const std::string& m) { reports.push_back(m); });
    engine::World world(engine::Services{}, loader);
    ASSERT_TRUE(world.LoadSceneNow("SmokeCue")) << ::testing::PrintToString(reports);
    Gate& gate = *engine::GetController<Gate>(world.Find("Board"));
    // The sparkle is found by its place as the first child of "Spot", so the order of children in
    // the scene file matters here.
    engine::ObjectRef sparkle = world.Find("Spot").Get()->children.front();
    world.Tick(0.1f);
    EXPECT_TRUE(sparkle.IsShown());
    gate.open = false;
    // A change of `open` shows only after a Tick, since nothing tells the world about it directly.
    world.Tick(0.1f);
    EXPECT_FALSE(sparkle.IsShown()) << "nothing left to offer: the sparkle goes";
    gate.open = true;
    world.Tick(0.1f);
    EXPECT_TRUE(sparkle.IsShown()) << "and comes back with the offer";
}

TEST(Stacks, ShownChildrenCloseUpUnderEachOtherFromTheTop) {
    engine::Registry registry;
    engine::DataLoader loader(tests::DataDir() + "/smoke", registry, nullptr);
    engine::World world(engine::Services{}, loader);
    engine::ObjectRef list = world.CreateObject("List");
    world.Resolve(list)->size = {600, 1000};
    world.Resolve(list)->stack = engine::Stack{10};
    std::vector<engine::ObjectRef> rows;
    for (float h : {100.0f, 200.0f, 50.0f, 80.0f}) {
        rows.push_back(world.CreateObject("row", list));
        world.Resolve(rows.back())->size = {500, h};
        // The odd y must be overwritten by the stack, while the x has to survive.
        world.Resolve(rows.back())->local.position = {-40, 999};
    }
    world.Resolve(rows[3])->local.scale = {1, 0.5f}; // takes its drawn height: 40
    // -1 stands for a row that no longer exists, which keeps the list at four entries after the
    // destroy.
    auto ys = [&] {
        std::vector<float> y;
        for (const engine::ObjectRef& r : rows)
            y.push_back(world.Resolve(r) ? world.Resolve(r)->local.position.y : -1);
        return y;
    };
    world.Tick(0.1f);
    // The list is 1000 high around its centre, so its top is at -500 and y grows downward. The
    // first row, 100 high, is centred at -450 and ends at -400. After the gap of 10 the second
    // starts at -390 and its centre is 100 lower, at -290. The third follows at -155, and the
    // scaled fourth, counted as 40 high, at -100.
    EXPECT_EQ(ys(), (std::vector<float>{-450, -290, -155, -100}));
    EXPECT_EQ(world.Resolve(rows[0])->local.position.x, -40) << "x stays as authored";

    world.Resolve(rows[1])->shown = false;
    world.Tick(0.1f);
    // The hidden row keeps its old -290 but is passed over: the third starts at -390, right after
    // the first, and lands at -365.
    EXPECT_EQ(ys(), (std::vector<float>{-450, -290, -365, -310})) << "a hidden row takes no room";

    world.Resolve(rows[1])->shown = true;
    world.Destroy(rows[0]);
    world.Tick(0.1f);
    // The second row is now on top, so its centre is half its height below -500, at -400, and the
    // others follow it.
    EXPECT_EQ(ys(), (std::vector<float>{-1, -400, -265, -210})) << "nor a destroyed one";
}

// The walks of the tree keep one order: depth first, a parent before its children, children
// in their order; the searches leave out hidden subtrees; removal keeps the others in order.
TEST(Tree, WalksFindsAndRemovalsKeepTreeOrder) {
    engine::Registry registry;
    engine::DataLoader loader(tests::DataDir() + "/smoke", registry, nullptr);
    engine::World world(engine::Services{}, loader);
    // The tree has two roots: a, with children a1, x and a3, where a1 holds a1x; and b, whose
    // child is also named x.
    auto add = [&](const std::string& name, engine::ObjectRef parent, const std::string& tag) {
        engine::ObjectRef r = world.CreateObject(name, parent);
        world.Resolve(r)->tag = tag;
        return r;
    };
    engine::ObjectRef a = add("a", {}, "t");
    engine::ObjectRef a1 = add("a1", a, "");
    add("a1x", a1, "t");
    // Shares its name with the child of b below, so a search for "x" must settle on the first in
    // tree order.
    engine::ObjectRef a2 = add("x", a, "t");
    add("a3", a, "");
    engine::ObjectRef b = add("b", {}, "");
    add("x", b, "t");
    auto names = [&](const std::vector<engine::ObjectRef>& refs) {
        std::string out;
        for (const engine::ObjectRef& r : refs)
            out += r.Name() + ' ';
        return out;
    };
    std::string walked;
    world.Walk([&](engine::SceneObject& o) {
        walked += o.name + ' ';
        // A child added to the object being visited is walked; one added to an object already
        // walked is not.
        if (o.name == "a1") world.CreateObject("new", o.self);
        if (o.name == "a3") world.CreateObject("late", a);
    });
    // "new" comes right after a1x as the last child of a1, while "late" is missing because a was
    // walked before it was added.
    EXPECT_EQ(walked, "a a1 a1x new x a3 b x ");
    EXPECT_EQ(names(world.FindWithTag("t")), "a a1x x x ");
    EXPECT_EQ(world.Find("x"), a2);

    world.Resolve(a1)->shown = false;
    EXPECT_EQ(names(world.FindWithTag("t")), "a x x ") << "a hidden subtree is left out";
    EXPECT_FALSE(world.Find("a1x"));
    // With the whole of a hidden, the search passes over its x and finds the one under b.
    world.Resolve(a)->shown = false;
    EXPECT_EQ(world.Find("x"), world.Resolve(b)->children.front());

    // Takes a1x and "new" along with it, since a destroyed object's children go too.
    world.Destroy(a1);
    world.Destroy(a2);
    world.Tick(0.1f);
    walked.clear();
    world.Walk([&](engine::SceneObject& o) { walked += o.name + ' '; });
    // Walk does not skip hidden objects: a is still hidden and is listed with what remains under
    // it. "late" now follows a3, where it was appended.
    EXPECT_EQ(walked, "a a3 late b x ");
    EXPECT_FALSE(a1.Get());
}

} // namespace
