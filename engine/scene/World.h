#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Arg.h"
#include "engine/scene/Controller.h"
#include "engine/scene/Input.h"
#include "engine/scene/Math.h"
#include "engine/scene/Motion.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TimedTask.h"
#include "engine/services/BatchedPrefs.h"
#include "engine/services/Services.h"

namespace engine {

struct Prefab;

/// Where the World gets authored trees: scenes by name and templates by resource path.
class AssetSource {
  public:
    virtual ~AssetSource() = default;
    /// The template at a resource path ("GameScenes/room1"), or null when it is missing or broken.
    virtual std::shared_ptr<const Prefab> LoadPrefab(const std::string& path) = 0;
    /// The scene with that name, or null when it is missing or broken.
    virtual std::shared_ptr<const Prefab> LoadScenePrefab(const std::string& name) = 0;
    /// Creates the tree of a prefab; roots go under `parent` (or become roots when absent).
    /// Returns the created roots in order. Does not run Awake (the World does).
    virtual std::vector<ObjectRef> Build(World& world, const Prefab& prefab, ObjectRef parent) = 0;
    /// Calls a handler binding's operation through the controller registry.
    virtual bool Call(Controller& controller, const std::string& op, const Arg& arg) = 0;
    /// Whether a tap on the operation would do anything now (true when its class cannot tell).
    virtual bool Available(const Controller& /*controller*/, const std::string& /*op*/) const {
        return true;
    }
};

/// Owns every scene object and runs the frame:
/// pending Starts -> input events (pending Starts after each) -> Update -> animations ->
/// timers and tasks -> end of frame (remove destroyed objects, then a requested scene load, then
/// stacks and cues). The store's flushes are held while controller code runs and written once
/// when the outermost call returns (a frame, a handler called from outside, a lifecycle call), so
/// what one tap or timer changes reaches the disk together.
class World {
  public:
    /// Objects with this tag are cues (a spot's sparkle): at the end of every frame each is shown
    /// exactly while the handler of its nearest button up the tree is available, so a spot that
    /// has nothing left to offer stops inviting taps.
    static constexpr const char* kCueTag = "sparkle";

    /// A World using the shell's services and an asset source; both must outlive it.
    World(Services services, AssetSource& assets);
    /// Removes every object, leaves first, so controllers go while the World still works.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects -------------------------------------------------------------------------
    /// Creates an empty object under `parent` (a root when parent is absent).
    ObjectRef CreateObject(const std::string& name, ObjectRef parent = {});
    /// The object of a ref, or null once it has been removed (marked objects still resolve).
    SceneObject* Resolve(const ObjectRef& ref) const;
    /// A shown-in-hierarchy object with that name, in tree order (marked objects included until
    /// the frame ends).
    ObjectRef Find(const std::string& name) const;
    /// All shown-in-hierarchy objects with that tag, in tree order.
    std::vector<ObjectRef> FindWithTag(const std::string& tag) const;
    /// Marks an object and its subtree for removal at the end of the frame.
    void Destroy(const ObjectRef& ref);
    /// Keeps an object (and its subtree) alive across scene loads; a child is first lifted to
    /// the top level, keeping its local position.
    void KeepAcrossLoads(const ObjectRef& ref);
    /// The top-level objects in draw order (later ones on top).
    const std::vector<ObjectRef>& Roots() const { return roots_; }
    /// Visits every object depth-first in tree (draw) order, marked ones included until the
    /// frame ends.
    void Walk(const std::function<void(SceneObject&)>& visit) const;
    /// Adds a controller to an object. Its Awake and Start are the caller's business: the loader
    /// adds controllers before AwakeTree, which runs both.
    Controller* AddController(const ObjectRef& ref, std::unique_ptr<Controller> c);
    /// The same for a controller made by hand as a C: GetController<C> finds it.
    template <class C> C* AddController(const ObjectRef& ref, std::unique_ptr<C> c) {
        static_assert(!std::is_same_v<C, Controller>);
        if (!c->type) c->type = ControllerType<C>();
        return static_cast<C*>(AddController(ref, std::unique_ptr<Controller>(std::move(c))));
    }

    /// Canvas placement of an object (its rect after all parent transforms).
    Placement PlacementOf(const SceneObject& obj) const;

    // --- templates and scenes ------------------------------------------------------------
    /// The template at a resource path ("about/Item3"), or null when missing or broken.
    std::shared_ptr<const Prefab> LoadTemplate(const std::string& path) {
        return assets_.LoadPrefab(path);
    }
    /// Creates an instance of a template under `parent` and runs its Awakes; its Starts run
    /// after the current handler returns, or at the next frame.
    ObjectRef Instantiate(const Prefab& prefab, ObjectRef parent = {});
    /// Loads a scene at the end of this frame.
    void LoadScene(const std::string& name) {
        pendingScene_ = name;
        hasPendingScene_ = true;
    }
    /// Loads a scene now (the shells use it for the first scene); false when it cannot be
    /// loaded. Called from controller code it waits for the end of the frame, as LoadScene.
    bool LoadSceneNow(const std::string& name);
    /// The name of the last scene loaded ("" before the first).
    const std::string& ActiveSceneName() const { return activeScene_; }
    /// Called after each scene load with the scene's name (the driver records them).
    std::function<void(const std::string&)> onSceneLoaded;

    // --- time, input, timers -------------------------------------------------------------
    /// The length of the current frame in seconds.
    float DeltaTime() const { return deltaTime_; }
    /// Seconds since the World began, at the current frame.
    double Time() const { return time_; }
    /// Frames run so far.
    uint64_t FrameCount() const { return frame_; }
    /// The keyboard as this frame sees it.
    Input& input() { return input_; }
    /// Runs `fn` once, `seconds` from now, unless its owner is gone by then (a timer with no
    /// owner never runs).
    void Invoke(ObjectRef owner, float seconds, std::function<void()> fn);
    /// Starts a timed task owned by an object: its first step runs at once, later ones when
    /// due, none once the owner is gone (or when it is gone already).
    void StartTask(ObjectRef owner, std::unique_ptr<TimedTask> task);
    /// Timers and tasks still waiting.
    size_t PendingTimers() const { return timers_.size() + tasks_.size(); }
    /// The seconds each waiting timer and task has left, shortest first.
    std::vector<double> PendingDelays() const;

    /// Queues a tap at a canvas point, handled at the start of the next frame.
    void QueueTap(Vec2 point);
    /// A finger is down at a canvas point: the button under it looks pressed and the ripple
    /// starts now, before the tap comes. Drawing only; the tap that follows at that point (the
    /// next one queued) does not press again.
    void PressAt(Vec2 point);
    /// The finger of the last PressAt moved to a canvas point: a slider it went down on takes
    /// the value under it at once (the slider follows the finger); a press on anything else
    /// ignores the move. The tap at the release sets the last value as ever.
    void DragTo(Vec2 point);
    /// Queues a key going down or up, handled at the start of the next frame.
    void QueueKey(Key key, bool down);
    /// The object a tap at this point lands on (topmost shown object that takes taps).
    ObjectRef HitTest(Vec2 point) const;
    /// The handler a tap on this object calls: its button's or its nearest ancestor's.
    const HandlerBinding* ButtonFor(ObjectRef hit) const;
    /// The controller a handler binding calls, or null when its object is removed or it names
    /// no controller of it (an object marked for destroy still answers).
    Controller* ControllerOf(const HandlerBinding& binding) const;

    /// Advances one frame of `seconds`.
    void Tick(float seconds);

    // --- lifecycle notifications ---------------------------------------------------------
    /// Tells every controller that the app went to the background (true) or came back.
    void SendPause(bool paused);
    /// Tells every controller that the app is closing.
    void SendQuit();

    /// Calls a bound handler now (through the registry); runs pending Starts afterwards. False,
    /// calling nothing, when the controller is gone or its object is marked for destroy.
    bool CallBinding(const HandlerBinding& binding);
    /// Calls an operation on a controller now; runs pending Starts afterwards.
    bool CallOp(Controller& c, const std::string& op, const Arg& arg);

    /// The platform services the shell provided; `prefs` is the shell's store behind the World's
    /// batching of flushes.
    Services& services() { return services_; }
    /// Where scenes and templates come from.
    AssetSource& assets() { return assets_; }
    /// The drawing's motion (eased shows and hides, pressed buttons, ripples); it never changes
    /// what the game sees.
    Motion& motion() { return motion_; }
    const Motion& motion() const { return motion_; }

    /// Runs the Awakes of freshly built objects (tree order) and queues their Starts; an Awake
    /// that calls a handler does not start any of them early.
    void AwakeTree(const std::vector<ObjectRef>& roots);
    /// Runs the queued Starts (each controller's once); does nothing while Awakes are running.
    void RunPendingStarts();

  private:
    struct Slot {
        std::unique_ptr<SceneObject> object;
        uint32_t generation = 1;
    };
    struct Timer {
        ObjectRef owner;
        double due;
        uint64_t seq;
        std::function<void()> fn;
    };
    struct Task {
        ObjectRef owner;
        double due;
        uint64_t seq;
        std::unique_ptr<TimedTask> task;
    };
    struct InputEvent {
        bool isTap;
        Vec2 point;
        Key key;
        bool down;
    };

    void MarkDestroyed(SceneObject& obj);
    void RemoveDestroyed();
    void RemoveNow(const ObjectRef& ref);
    bool DoSceneLoad(const std::string& name);
    void UpdateControllers();
    void AdvanceAnimations();
    void RunTimers();
    /// Shows each cue exactly while the handler of its nearest button is available.
    void UpdateCues();
    /// Lays out the children of every object with a Stack.
    void UpdateStacks();
    void Dispatch(const InputEvent& e);
    /// The object holding the button a tap at `point` calls, or the slider it sets; null for none.
    SceneObject* TapTarget(Vec2 point) const;
    void WalkFrom(const ObjectRef& ref, const std::function<void(SceneObject&)>& visit) const;
    /// Walks the trees of `count` refs from `first`, in order.
    void WalkAll(const ObjectRef* first, size_t count,
                 const std::function<void(SceneObject&)>& visit) const;
    /// The same with the visitor called directly, for the frame's own walks.
    template <class Visit> void WalkEach(const ObjectRef* first, size_t count, Visit&& visit) const;
    ObjectRef HitTestFrom(const ObjectRef& ref, Vec2 point) const;
    void ForEachController(const std::function<void(Controller&)>& fn);

    BatchedPrefs::Batch HoldFlushes() { return BatchedPrefs::Batch(prefs_.get()); }

    std::unique_ptr<BatchedPrefs> prefs_;
    Services services_;
    AssetSource& assets_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<ObjectRef> roots_;
    std::vector<ObjectRef> pendingStarts_;
    std::vector<Timer> timers_;
    std::vector<Task> tasks_;
    std::deque<InputEvent> events_;
    std::optional<Vec2> pressedAt_; // a finger's press already shown, for its tap
    ObjectRef pressedSlider_;       // the slider that press went down on, if any
    /// Sets a slider to the value under a canvas point of its length.
    void SetSliderAt(SceneObject& o, Vec2 point);
    Input input_;
    Motion motion_;
    std::string activeScene_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    bool anyDestroyed_ = false;
    int awakeDepth_ = 0; // > 0 while AwakeTree runs: Starts wait for the whole tree
    int busy_ = 0;       // > 0 while controller code runs: LoadSceneNow waits for the frame end
    double time_ = 0;
    float deltaTime_ = 0;
    uint64_t frame_ = 0;
    uint64_t seq_ = 0;
};

/// The first controller of class T (exactly: its table was built by ClassBuilder<T>) on an
/// object, or null.
template <class T> T* GetController(const ObjectRef& ref) {
    SceneObject* o = ref.Get();
    if (!o) return nullptr;
    for (auto& c : o->controllers)
        if (c->type == ControllerType<T>()) return static_cast<T*>(c.get());
    return nullptr;
}

} // namespace engine
