#pragma once
#include <functional>
#include <string>

#include "engine/scene/ObjectRef.h"

namespace engine {

class World;
struct ClassInfo;

/// One address per controller class, telling classes apart without the compiler's type
/// information (the web build goes without it).
template <class T> const void* ControllerType() {
    static const char id = 0;
    return &id;
}

/// Base of every game controller. The World calls the lifecycle methods at fixed moments:
/// Awake when the object tree is created, Start once before the first tap or update, Update
/// every frame while the object is shown in the hierarchy, the pause and quit notifications.
class Controller {
  public:
    Controller() = default;
    // A controller is one object's; copying it would copy refs and state that belong to that
    // object alone.
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;
    virtual ~Controller() = default;

    /// Runs when the object tree is created, before any Start of that tree.
    virtual void Awake() {}
    /// Runs once, before the first tap or Update reaches this controller.
    virtual void Start() {}
    /// Runs every frame while the object is shown in the hierarchy.
    virtual void Update() {}
    /// The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// The app is closing.
    virtual void OnApplicationQuit() {}

    /// The object that carries this controller.
    ObjectRef gameObject;
    /// The registration table of the concrete class (set by the factory).
    const ClassInfo* classInfo = nullptr;
    /// ControllerType<C>() of its class C (set by the factory with classInfo).
    const void* type = nullptr;
    /// Set by the World once Start has run.
    bool started = false;

    /// The World that owns this controller's object.
    World& world() const { return *gameObject.world(); }

    /// Runs `fn` once after `seconds` on the main loop, unless this object is gone by then.
    void Invoke(float seconds, std::function<void()> fn) const;
};

} // namespace engine
