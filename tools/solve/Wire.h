#pragma once
// The bytes the search's workers pass each other: numbers as they lie in memory (the workers are
// one program on one machine), strings with their length first.
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace solve {

class WireOut {
  public:
    explicit WireOut(std::string& buf) : buf_(buf) {}
    template <class T> void Put(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        buf_.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void Str(const std::string& s) {
        Put(static_cast<uint32_t>(s.size()));
        buf_ += s;
    }

  private:
    std::string& buf_;
};

/// Reads what WireOut wrote; once a read runs past the end every later read gives zeros and
/// `ok()` is false.
class WireIn {
  public:
    explicit WireIn(const std::string& buf) : buf_(buf) {}
    bool AtEnd() const { return pos_ >= buf_.size(); }
    bool ok() const { return ok_; }
    template <class T> T Get() {
        static_assert(std::is_trivially_copyable_v<T>);
        T v{};
        if (!Need(sizeof v)) return v;
        std::memcpy(&v, buf_.data() + pos_, sizeof v);
        pos_ += sizeof v;
        return v;
    }
    std::string Str() {
        const uint32_t n = Get<uint32_t>();
        if (!Need(n)) return {};
        std::string s = buf_.substr(pos_, n);
        pos_ += n;
        return s;
    }

  private:
    bool Need(size_t n) {
        if (ok_ && buf_.size() - pos_ >= n && pos_ <= buf_.size()) return true;
        ok_ = false;
        pos_ = buf_.size();
        return false;
    }
    const std::string& buf_;
    size_t pos_ = 0;
    bool ok_ = true;
};

} // namespace solve
