#pragma once
#include <cstdint>
#include <string>

namespace engine {

class World;
class SceneObject;
class Image;
class Text;
class Slider;
class Animation;
struct Vec2;

/// A handle to a scene object: an index and a generation in its World. A ref to an object that
/// has been removed resolves to nothing; every operation on it is a safe no-op and every read
/// yields "absent" (null, empty, false).
class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(World* world, uint32_t index, uint32_t generation)
        : world_(world), index_(index), generation_(generation) {}

    /// The object, or null once it has been removed (a marked-for-destroy object still resolves
    /// until the end of the frame).
    SceneObject* Get() const;
    /// True while the object exists and has not been marked for destroy.
    bool Alive() const;
    explicit operator bool() const { return Alive(); }

    void Show() const { SetShown(true); }
    void Hide() const { SetShown(false); }
    void SetShown(bool shown) const;
    /// The object's own shown flag (false when absent).
    bool IsShown() const;
    /// Shown and every ancestor shown (false when absent).
    bool IsShownInHierarchy() const;
    /// Marks the object and its subtree; it is removed at the end of the frame.
    void Destroy() const;

    std::string Name() const;
    ObjectRef Parent() const;
    /// A direct child with that name, shown or not.
    ObjectRef FindChild(const std::string& name) const;

    Image* GetImage() const;
    Text* GetText() const;
    Slider* GetSlider() const;
    Animation* GetAnimation() const;

    void SetLocalPosition(Vec2 position) const;
    void SetLocalScale(Vec2 scale) const;
    /// Turns the object by `degrees` (counter-clockwise positive).
    void Rotate(float degrees) const;
    float Angle() const;

    World* world() const { return world_; }
    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }
    bool operator==(const ObjectRef& o) const {
        return world_ == o.world_ && index_ == o.index_ && generation_ == o.generation_;
    }

  private:
    World* world_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

} // namespace engine
