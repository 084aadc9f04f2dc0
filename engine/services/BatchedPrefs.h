#pragma once
#include <string>

#include "engine/services/Prefs.h"

namespace engine {

/// A store in front of another that holds back flushes while a batch is open: whatever one piece
/// of game code changes (a tap's handler, a timer, a frame) reaches lasting storage in one write
/// when the outermost batch closes, so a power cut never leaves half of it saved.
class BatchedPrefs : public Prefs {
  public:
    explicit BatchedPrefs(Prefs& inner) : inner_(inner) {}

    int GetInt(const std::string& key, int defaultValue) const override {
        return inner_.GetInt(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        return inner_.GetString(key, defaultValue);
    }
    void SetInt(const std::string& key, int value) override { inner_.SetInt(key, value); }
    void SetString(const std::string& key, const std::string& value) override {
        inner_.SetString(key, value);
    }
    bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
    void DeleteAll() override { inner_.DeleteAll(); }
    void Flush() override {
        if (depth_ > 0)
            flushWanted_ = true;
        else
            inner_.Flush();
    }
    bool FlushFailed() const override { return inner_.FlushFailed(); }

    /// Holds flushes from construction to destruction; batches nest, and a null store is fine.
    class Batch {
      public:
        explicit Batch(BatchedPrefs* prefs) : prefs_(prefs) {
            if (prefs_) ++prefs_->depth_;
        }
        ~Batch() {
            if (prefs_ && --prefs_->depth_ == 0 && prefs_->flushWanted_) {
                prefs_->flushWanted_ = false;
                prefs_->inner_.Flush();
            }
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        BatchedPrefs* prefs_;
    };

  private:
    Prefs& inner_;
    int depth_ = 0;
    bool flushWanted_ = false;
};

} // namespace engine
