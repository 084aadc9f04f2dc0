#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/services/Log.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Turns a vector by `degrees`, counter-clockwise as seen on a y-down screen.
Vec2 Turn(Vec2 v, float degrees) {
    float a = degrees * kPi / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

} // namespace

World::World(Services services, AssetSource& assets) : services_(services), assets_(assets) {
    if (services_.prefs) {
        prefs_ = std::make_unique<BatchedPrefs>(*services_.prefs);
        services_.prefs = prefs_.get();
    }
    slots_.emplace_back(); // index 0 is never used, so a default ObjectRef resolves to nothing
}

World::~World() {
    // Controllers may look at the World while they go; remove leaves first, roots last.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        if (SceneObject* o = Resolve(*it)) MarkDestroyed(*o);
    }
    RemoveDestroyed();
}

ObjectRef World::CreateObject(const std::string& name, ObjectRef parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::make_unique<SceneObject>();
    ObjectRef ref(this, index, slot.generation);
    SceneObject& obj = *slot.object;
    obj.name = name;
    obj.self = ref;
    if (SceneObject* p = Resolve(parent)) {
        obj.parent = parent;
        p->children.push_back(ref);
    } else {
        roots_.push_back(ref);
    }
    return ref;
}

SceneObject* World::Resolve(const ObjectRef& ref) const {
    if (ref.world() != this || ref.index() == 0 || ref.index() >= slots_.size()) return nullptr;
    const Slot& slot = slots_[ref.index()];
    if (slot.generation != ref.generation()) return nullptr;
    return slot.object.get();
}

template <class Visit>
void World::WalkEach(const ObjectRef* first, size_t count, Visit&& visit) const {
    // Depth-first with a stack of refs still to visit, in one buffer for the whole walk: each
    // object's children are taken as they are once it has been visited (a visitor may add
    // children), and each ref is resolved when its turn comes.
    std::vector<ObjectRef> todo(std::make_reverse_iterator(first + count),
                                std::make_reverse_iterator(first));
    while (!todo.empty()) {
        const ObjectRef ref = todo.back();
        todo.pop_back();
        SceneObject* o = Resolve(ref);
        if (!o) continue;
        visit(*o);
        todo.insert(todo.end(), o->children.rbegin(), o->children.rend());
    }
}

void World::WalkFrom(const ObjectRef& ref, const std::function<void(SceneObject&)>& visit) const {
    WalkAll(&ref, 1, visit);
}

void World::Walk(const std::function<void(SceneObject&)>& visit) const {
    WalkAll(roots_.data(), roots_.size(), visit);
}

void World::WalkAll(const ObjectRef* first, size_t count,
                    const std::function<void(SceneObject&)>& visit) const {
    WalkEach(first, count, visit);
}

ObjectRef World::Find(const std::string& name) const {
    // Depth-first in tree order; a hidden object's subtree is left out.
    std::vector<ObjectRef> todo(roots_.rbegin(), roots_.rend());
    while (!todo.empty()) {
        const ObjectRef ref = todo.back();
        todo.pop_back();
        SceneObject* o = Resolve(ref);
        if (!o || !o->shown) continue;
        if (o->name == name) return ref;
        todo.insert(todo.end(), o->children.rbegin(), o->children.rend());
    }
    return {};
}

std::vector<ObjectRef> World::FindWithTag(const std::string& tag) const {
    std::vector<ObjectRef> out;
    std::vector<ObjectRef> todo(roots_.rbegin(), roots_.rend());
    while (!todo.empty()) {
        const ObjectRef ref = todo.back();
        todo.pop_back();
        SceneObject* o = Resolve(ref);
        if (!o || !o->shown) continue;
        if (!tag.empty() && o->tag == tag) out.push_back(ref);
        todo.insert(todo.end(), o->children.rbegin(), o->children.rend());
    }
    return out;
}

void World::MarkDestroyed(SceneObject& obj) {
    obj.destroyed = true;
    anyDestroyed_ = true;
    for (const ObjectRef& c : obj.children)
        if (SceneObject* co = Resolve(c)) MarkDestroyed(*co);
}

void World::Destroy(const ObjectRef& ref) {
    if (SceneObject* o = Resolve(ref); o && !o->destroyed) MarkDestroyed(*o);
}

void World::KeepAcrossLoads(const ObjectRef& ref) {
    SceneObject* o = Resolve(ref);
    if (!o) return;
    // Only a root can outlive its scene; a child is lifted to the top level first.
    if (SceneObject* p = Resolve(o->parent)) {
        auto& kids = p->children;
        kids.erase(std::remove(kids.begin(), kids.end(), ref), kids.end());
        o->parent = {};
        roots_.push_back(ref);
    }
    o->keepAcrossLoads = true;
}

Controller* World::AddController(const ObjectRef& ref, std::unique_ptr<Controller> c) {
    SceneObject* o = Resolve(ref);
    if (!o || !c) return nullptr;
    c->gameObject = ref;
    o->controllers.push_back(std::move(c));
    return o->controllers.back().get();
}

void World::RemoveNow(const ObjectRef& ref) {
    SceneObject* o = Resolve(ref);
    if (!o) return;
    std::vector<ObjectRef> kids = o->children;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        RemoveNow(*it);
    // A subtree goes last child first, so the one removed is most often the last of its list
    // (an object is in one list, once).
    auto drop = [&](std::vector<ObjectRef>& list) {
        if (!list.empty() && list.back() == ref)
            list.pop_back();
        else
            list.erase(std::remove(list.begin(), list.end(), ref), list.end());
    };
    if (SceneObject* p = Resolve(o->parent))
        drop(p->children);
    else
        drop(roots_);
    Slot& slot = slots_[ref.index()];
    std::unique_ptr<SceneObject> dying = std::move(slot.object);
    ++slot.generation; // stale refs stop resolving before the controllers' destructors run
    freeSlots_.push_back(ref.index());
    dying.reset();
}

void World::RemoveDestroyed() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    std::vector<ObjectRef> doomed;
    std::vector<ObjectRef> todo(roots_.rbegin(), roots_.rend());
    while (!todo.empty()) {
        const ObjectRef ref = todo.back();
        todo.pop_back();
        SceneObject* o = Resolve(ref);
        if (!o) continue;
        if (o->destroyed)
            doomed.push_back(ref); // its subtree goes with it
        else
            todo.insert(todo.end(), o->children.rbegin(), o->children.rend());
    }
    for (const ObjectRef& d : doomed)
        RemoveNow(d);
    // A gone owner's timers and tasks never run: they are not kept waiting either, so what
    // is pending is the same whatever was destroyed before.
    std::erase_if(timers_, [](const Timer& t) { return !t.owner.Alive(); });
    std::erase_if(tasks_, [](const Task& t) { return !t.owner.Alive(); });
}

Placement World::PlacementOf(const SceneObject& obj) const {
    // Chain from the root down: centre, scale and angle accumulate.
    // Trees are shallow: the chain fits on the stack unless it is very deep.
    constexpr size_t kShallow = 32;
    const SceneObject* shallow[kShallow];
    std::vector<const SceneObject*> deep;
    size_t depth = 0;
    for (const SceneObject* o = &obj; o; o = Resolve(o->parent)) {
        if (depth == kShallow) deep.assign(shallow, shallow + kShallow);
        if (depth >= kShallow)
            deep.push_back(o);
        else
            shallow[depth] = o;
        ++depth;
    }
    const SceneObject* const* chain = depth > kShallow ? deep.data() : shallow;
    Vec2 centre{0, 0}, scale{1, 1};
    float angle = 0;
    bool first = true;
    for (size_t i = depth; i-- > 0;) {
        const Transform& t = chain[i]->local;
        if (first) {
            centre = t.position;
            first = false;
        } else {
            Vec2 off = Turn({t.position.x * scale.x, t.position.y * scale.y}, angle);
            centre = {centre.x + off.x, centre.y + off.y};
        }
        scale = {scale.x * t.scale.x, scale.y * t.scale.y};
        angle += t.angle;
    }
    return {
        centre, {std::fabs(obj.size.x * scale.x) / 2, std::fabs(obj.size.y * scale.y) / 2}, angle};
}

ObjectRef World::Instantiate(const Prefab& prefab, ObjectRef parent) {
    std::vector<ObjectRef> roots = assets_.Build(*this, prefab, parent);
    AwakeTree(roots);
    return roots.empty() ? ObjectRef() : roots.front();
}

void World::AwakeTree(const std::vector<ObjectRef>& roots) {
    // The tree as it was built: an Awake that lifts a child to the top level or adds objects
    // does not change whose Awake runs.
    std::vector<ObjectRef> built;
    WalkEach(roots.data(), roots.size(), [&](SceneObject& o) { built.push_back(o.self); });
    // Starts wait until every Awake of the tree has run, even when an Awake calls a handler.
    auto hold = HoldFlushes();
    ++awakeDepth_;
    ++busy_;
    for (const ObjectRef& ref : built) {
        pendingStarts_.push_back(ref);
        for (size_t i = 0;; ++i) {
            // Awake may add or destroy objects; re-resolve each time.
            SceneObject* cur = Resolve(ref);
            if (!cur || i >= cur->controllers.size()) break;
            cur->controllers[i]->Awake();
        }
    }
    --busy_;
    --awakeDepth_;
}

void World::RunPendingStarts() {
    if (awakeDepth_ > 0) return; // the caller of the outermost AwakeTree runs them
    auto hold = HoldFlushes();
    ++busy_;
    while (!pendingStarts_.empty()) {
        std::vector<ObjectRef> batch;
        batch.swap(pendingStarts_);
        for (const ObjectRef& ref : batch) {
            for (size_t i = 0;; ++i) {
                SceneObject* o = Resolve(ref);
                if (!o || o->destroyed || i >= o->controllers.size()) break;
                Controller& c = *o->controllers[i];
                if (c.started) continue;
                c.started = true;
                c.Start();
            }
        }
    }
    --busy_;
}

bool World::LoadSceneNow(const std::string& name) {
    if (busy_ > 0) {
        // Called from controller code: removing the old scene now would delete the caller
        // while it runs, so the load waits for the end of the frame like LoadScene.
        LoadScene(name);
        return true;
    }
    auto hold = HoldFlushes();
    return DoSceneLoad(name);
}

bool World::DoSceneLoad(const std::string& name) {
    auto prefab = assets_.LoadScenePrefab(name);
    if (!prefab) {
        if (services_.log) services_.log->Error("scene '" + name + "' could not be loaded");
        return false;
    }
    std::vector<ObjectRef> doomed;
    for (const ObjectRef& r : roots_) {
        SceneObject* o = Resolve(r);
        if (o && !o->keepAcrossLoads) doomed.push_back(r);
    }
    for (const ObjectRef& d : doomed) {
        if (SceneObject* o = Resolve(d)) MarkDestroyed(*o);
    }
    RemoveDestroyed();
    motion_.Reset(); // a new scene comes at once
    activeScene_ = name;
    if (onSceneLoaded) onSceneLoaded(name);
    std::vector<ObjectRef> roots = assets_.Build(*this, *prefab, {});
    AwakeTree(roots);
    RunPendingStarts();
    return true;
}

void World::Invoke(ObjectRef owner, float seconds, std::function<void()> fn) {
    if (!fn) return;
    timers_.push_back({owner, time_ + seconds, seq_++, std::move(fn)});
}

void World::StartTask(ObjectRef owner, std::unique_ptr<TimedTask> task) {
    if (!task || !owner.Alive()) return; // a gone owner's task never runs, not even once
    auto hold = HoldFlushes();
    ++busy_;
    std::optional<float> wait = task->Step();
    --busy_;
    if (!wait) return;
    tasks_.push_back({owner, time_ + *wait, seq_++, std::move(task)});
}

std::vector<double> World::PendingDelays() const {
    std::vector<double> left;
    for (const Timer& t : timers_)
        left.push_back(t.due - time_);
    for (const Task& t : tasks_)
        left.push_back(t.due - time_);
    std::sort(left.begin(), left.end());
    return left;
}

void World::QueueTap(Vec2 point) {
    events_.push_back({true, point, Key::A, false});
}

void World::PressAt(Vec2 point) {
    SceneObject* o = TapTarget(point);
    bool pressable = o && o->button && o->button->onClick.Bound();
    motion_.Tap(point, pressable ? o->self : ObjectRef(), time_);
    pressedAt_ = point;
    pressedSlider_ = o && o->slider ? o->self : ObjectRef();
}

void World::DragTo(Vec2 point) {
    SceneObject* o = Resolve(pressedSlider_);
    if (!o || o->destroyed || !o->slider || !pressedSlider_.IsShownInHierarchy()) return;
    SetSliderAt(*o, point);
}

void World::SetSliderAt(SceneObject& o, Vec2 point) {
    Placement p = PlacementOf(o);
    float left = p.centre.x - p.halfSize.x;
    float f = p.halfSize.x > 0 ? (point.x - left) / (2 * p.halfSize.x) : 0;
    f = std::clamp(f, 0.0f, 1.0f);
    o.slider->SetValue(o.slider->min + f * (o.slider->max - o.slider->min), *this);
    RunPendingStarts();
}

SceneObject* World::TapTarget(Vec2 point) const {
    // A tap goes to the nearest button or slider from the object it lands on upwards.
    SceneObject* o = Resolve(HitTest(point));
    while (o && !o->button && !o->slider)
        o = Resolve(o->parent);
    return o;
}

void World::QueueKey(Key key, bool down) {
    events_.push_back({false, {}, key, down});
}

ObjectRef World::HitTestFrom(const ObjectRef& ref, Vec2 point) const {
    SceneObject* o = Resolve(ref);
    if (!o || !o->shown || o->destroyed) return {};
    for (auto it = o->children.rbegin(); it != o->children.rend(); ++it) {
        ObjectRef hit = HitTestFrom(*it, point);
        if (hit.Get()) return hit;
    }
    if (!o->TakesTaps()) return {};
    Placement p = PlacementOf(*o);
    Vec2 d = Turn({point.x - p.centre.x, point.y - p.centre.y}, -p.angle);
    if (std::fabs(d.x) <= p.halfSize.x && std::fabs(d.y) <= p.halfSize.y) return ref;
    return {};
}

ObjectRef World::HitTest(Vec2 point) const {
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        ObjectRef hit = HitTestFrom(*it, point);
        if (hit.Get()) return hit;
    }
    return {};
}

const HandlerBinding* World::ButtonFor(ObjectRef hit) const {
    for (SceneObject* o = Resolve(hit); o; o = Resolve(o->parent)) {
        if (o->button) return o->button->onClick.Bound() ? &o->button->onClick : nullptr;
        if (o->slider) return nullptr;
    }
    return nullptr;
}

bool World::CallOp(Controller& c, const std::string& op, const Arg& arg) {
    auto hold = HoldFlushes();
    ++busy_;
    bool ok = assets_.Call(c, op, arg);
    --busy_;
    RunPendingStarts();
    return ok;
}

Controller* World::ControllerOf(const HandlerBinding& binding) const {
    SceneObject* o = Resolve(binding.object);
    if (!o || binding.controller < 0 ||
        static_cast<size_t>(binding.controller) >= o->controllers.size())
        return nullptr;
    return o->controllers[binding.controller].get();
}

bool World::CallBinding(const HandlerBinding& binding) {
    Controller* c = ControllerOf(binding);
    // A marked object's controllers get no more taps, events or slider calls.
    if (!c || Resolve(binding.object)->destroyed) return false;
    return CallOp(*c, binding.op, binding.arg);
}

void World::Dispatch(const InputEvent& e) {
    if (!e.isTap) {
        if (e.down)
            input_.Press(e.key);
        else
            input_.Release(e.key);
        return;
    }
    SceneObject* o = TapTarget(e.point);
    bool pressable = o && o->button && o->button->onClick.Bound();
    // A finger's press was shown when it went down; a tap far from it is a press of its own.
    std::optional<Vec2> pressed = std::exchange(pressedAt_, std::nullopt);
    constexpr float kSamePress = 40; // canvas pixels
    if (!pressed || std::fabs(pressed->x - e.point.x) > kSamePress ||
        std::fabs(pressed->y - e.point.y) > kSamePress)
        motion_.Tap(e.point, pressable ? o->self : ObjectRef(), time_);
    if (!o) return;
    if (o->button) {
        if (pressable) CallBinding(HandlerBinding(o->button->onClick));
        return;
    }
    SetSliderAt(*o, e.point);
}

void World::ForEachController(const std::function<void(Controller&)>& fn) {
    std::vector<std::pair<ObjectRef, size_t>> list;
    WalkEach(roots_.data(), roots_.size(), [&](SceneObject& o) {
        for (size_t i = 0; i < o.controllers.size(); ++i)
            list.emplace_back(o.self, i);
    });
    ++busy_;
    for (auto& [ref, i] : list) {
        SceneObject* o = Resolve(ref);
        if (o && !o->destroyed && i < o->controllers.size()) fn(*o->controllers[i]);
    }
    --busy_;
}

void World::UpdateControllers() {
    // Shown objects in tree order, a hidden one's subtree left out.
    std::vector<std::pair<ObjectRef, size_t>> list;
    std::vector<ObjectRef> todo(roots_.rbegin(), roots_.rend());
    while (!todo.empty()) {
        const ObjectRef ref = todo.back();
        todo.pop_back();
        SceneObject* o = Resolve(ref);
        if (!o || !o->shown || o->destroyed) continue;
        for (size_t i = 0; i < o->controllers.size(); ++i)
            list.emplace_back(ref, i);
        todo.insert(todo.end(), o->children.rbegin(), o->children.rend());
    }
    for (auto& [ref, i] : list) {
        SceneObject* o = Resolve(ref);
        if (!o || o->destroyed || i >= o->controllers.size()) continue;
        Controller& c = *o->controllers[i];
        if (!c.started) continue; // started by RunPendingStarts before its first update
        c.Update();
    }
    RunPendingStarts();
}

namespace {

float Sample(const AnimationTrack& t, float time) {
    if (t.keys.empty()) return 0;
    if (time <= t.keys.front().first) return t.keys.front().second;
    for (size_t i = 1; i < t.keys.size(); ++i) {
        auto [t0, v0] = t.keys[i - 1];
        auto [t1, v1] = t.keys[i];
        if (time <= t1) return t1 > t0 ? v0 + (v1 - v0) * (time - t0) / (t1 - t0) : v1;
    }
    return t.keys.back().second;
}

void Apply(const AnimationTrack& t, float time) {
    SceneObject* o = t.target.Get();
    if (!o) return;
    float v = Sample(t, time);
    if (t.property == "x")
        o->local.position.x = v;
    else if (t.property == "y")
        o->local.position.y = v;
    else if (t.property == "scale")
        o->local.scale = {v, v};
    else if (t.property == "angle")
        o->local.angle = v;
    else if (t.property == "shown")
        o->shown = v > 0.5f;
    else if (t.property == "alpha") {
        if (o->image) o->image->color.a = v;
        if (o->text) o->text->color.a = v;
    }
}

} // namespace

void World::AdvanceAnimations() {
    std::vector<ObjectRef> animated;
    WalkEach(roots_.data(), roots_.size(), [&](SceneObject& o) {
        if (o.animation && !o.destroyed && o.self.IsShownInHierarchy()) animated.push_back(o.self);
    });
    for (const ObjectRef& ref : animated) {
        SceneObject* o = Resolve(ref);
        // An earlier animation's event may have destroyed this object this frame.
        if (!o || o->destroyed || !o->animation || o->animation->finished) continue;
        Animation* anim = o->animation.get();
        float before = anim->time;
        float after = before + deltaTime_ * anim->speed;
        bool wrapped = false;
        if (anim->duration > 0 && after >= anim->duration) {
            if (anim->loop) {
                after = std::fmod(after, anim->duration);
                wrapped = true;
            } else {
                after = anim->duration;
            }
        }
        anim->time = after;
        for (const AnimationTrack& t : anim->tracks)
            Apply(t, after);
        if (!anim->loop && anim->duration > 0 && after >= anim->duration) anim->finished = true;
        // Events in (before, after]; the first frame also fires events at time 0.
        std::vector<HandlerBinding> due;
        for (const AnimationEvent& ev : anim->events) {
            bool hit =
                wrapped ? (ev.time > before || ev.time <= after)
                        : ((ev.time > before || (before == 0 && ev.time == 0)) && ev.time <= after);
            if (hit && after != before) due.push_back(ev.handler);
        }
        for (const HandlerBinding& h : due) {
            SceneObject* cur = Resolve(ref);
            // Removed or destroyed by an earlier event.
            if (!cur || cur->destroyed || cur->animation.get() != anim) break;
            CallBinding(h);
        }
    }
    RunPendingStarts();
}

void World::RunTimers() {
    // Only what is due now and existed before this pass; new timers wait for the next frame.
    std::vector<Timer> due;
    std::vector<Timer> later;
    for (Timer& t : timers_)
        (t.due <= time_ + 1e-6 ? due : later).push_back(std::move(t));
    timers_ = std::move(later);
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due < b.due || (a.due == b.due && a.seq < b.seq);
    });
    for (Timer& t : due) {
        if (!t.owner.Alive()) continue;
        t.fn();
        RunPendingStarts();
    }

    std::vector<Task> dueTasks;
    std::vector<Task> waiting;
    for (Task& t : tasks_)
        (t.due <= time_ + 1e-6 ? dueTasks : waiting).push_back(std::move(t));
    tasks_ = std::move(waiting);
    for (Task& t : dueTasks) {
        if (!t.owner.Alive()) continue;
        std::optional<float> wait = t.task->Step();
        RunPendingStarts();
        if (wait) tasks_.push_back({t.owner, time_ + *wait, seq_++, std::move(t.task)});
    }
}

void World::Tick(float seconds) {
    ++frame_;
    deltaTime_ = seconds;
    time_ += seconds;
    // One write at most per frame: what the frame's taps, timers and scene load save lands
    // together.
    auto hold = HoldFlushes();
    ++busy_; // controller code runs from here until the end of the frame
    // Objects created between frames (by a shell or an SDK callback) start before any input.
    RunPendingStarts();
    while (!events_.empty()) {
        InputEvent e = events_.front();
        events_.pop_front();
        Dispatch(e);
        RunPendingStarts();
    }
    UpdateControllers();
    AdvanceAnimations();
    RunTimers();
    --busy_;
    motion_.Observe(*this); // before the removal: what was destroyed can still be drawn going
    RemoveDestroyed();
    if (hasPendingScene_) {
        hasPendingScene_ = false;
        std::string name = std::move(pendingScene_);
        DoSceneLoad(name);
    }
    UpdateStacks();
    UpdateCues();
    input_.EndFrame();
}

void World::UpdateStacks() {
    WalkEach(roots_.data(), roots_.size(), [&](SceneObject& o) {
        if (!o.stack || o.destroyed) return;
        float top = -o.size.y / 2;
        for (const ObjectRef& c : o.children) {
            SceneObject* child = Resolve(c);
            if (!child || child->destroyed || !child->shown) continue;
            float height = child->size.y * child->local.scale.y;
            child->local.position.y = top + height / 2;
            top += height + o.stack->gap;
        }
    });
}

void World::UpdateCues() {
    WalkEach(roots_.data(), roots_.size(), [&](SceneObject& o) {
        if (o.destroyed || o.tag != kCueTag) return;
        const HandlerBinding* b = ButtonFor(o.self);
        Controller* c = b ? ControllerOf(*b) : nullptr;
        if (!c || Resolve(b->object)->destroyed) return;
        o.shown = assets_.Available(*c, b->op);
    });
}

void World::SendPause(bool paused) {
    auto hold = HoldFlushes();
    ForEachController([&](Controller& c) { c.OnApplicationPause(paused); });
}

void World::SendQuit() {
    auto hold = HoldFlushes();
    ForEachController([](Controller& c) { c.OnApplicationQuit(); });
}

} // namespace engine
