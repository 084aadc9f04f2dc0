#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature> class SmallFunction;

/// A callable held in place: a function pointer, or a lambda whose captures are a few plain
/// values (a member pointer, a pointer to a table row). Unlike std::function it never allocates
/// and adds no per-type table of virtual functions, which keeps the many entries of the class
/// tables small. Empty until given a callable; calling an empty one is a bug.
template <class R, class... Args> class SmallFunction<R(Args...)> {
  public:
    static constexpr size_t kCapacity = 24;

    SmallFunction() = default;
    SmallFunction(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, SmallFunction> &&
                                                std::is_invocable_r_v<R, const F&, Args...>>>
    SmallFunction(F f) {
        static_assert(sizeof(F) <= kCapacity && alignof(F) <= alignof(std::max_align_t),
                      "the callable's captures do not fit: capture less, or a pointer to them");
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                      "the callable must capture plain values only");
        ::new (static_cast<void*>(storage_)) F(std::move(f));
        call_ = [](const void* self, Args... args) -> R {
            return (*static_cast<const F*>(self))(std::forward<Args>(args)...);
        };
    }

    R operator()(Args... args) const { return call_(storage_, std::forward<Args>(args)...); }
    explicit operator bool() const { return call_ != nullptr; }

  private:
    alignas(std::max_align_t) unsigned char storage_[kCapacity] = {};
    R (*call_)(const void*, Args...) = nullptr;
};

} // namespace engine
