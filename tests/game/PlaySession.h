#pragma once
// A headless run of the real game for tests: driver commands in, state and events out.

#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless/Driver.h"
#include "game/core/Global.h"
#include "tests/support/TestPaths.h"

namespace testing_support {

class PlaySession {
  public:
    /// `script` names the scenario the commands come from, for the paths they name.
    explicit PlaySession(bool offline = false, const std::string& lang = "en",
                         const std::string& script = "") {
        app::AppOptions o;
        o.script = script;
        o.headless = true;
        o.assetDir = tests::AssetDir();
        o.memoryStore = true;
        o.lang = lang;
        o.offline = offline;
        driver_ = std::make_unique<app::Driver>(o, out_);
    }

    /// Runs driver commands, one a line; a failing one fails the test with its reason.
    void Do(const std::string& lines) {
        std::istringstream in(lines);
        std::string line;
        while (std::getline(in, line)) {
            std::string error;
            if (!driver_->Execute(line, error)) ADD_FAILURE() << line << ": " << error;
        }
    }

    /// The title's New Game on a fresh start, through the opening, into the game scene's first
    /// room.
    static constexpr const char* kNewGame =
        "wait 4.5\npress TitleManager.PushStartButton\nwait 4.5\n"
        "press Opening2SceneManager.Startbutton";
    void NewGame() { Do(kNewGame); }

    /// What happened since the last call (the driver's `events` line).
    nlohmann::json Events() { return Last("events"); }
    nlohmann::json State() { return Last("state"); }
    nlohmann::json Solutions() { return Last("solutions"); }

    /// The ad requests since the last Events() with the given op.
    static int Count(const nlohmann::json& events, const std::string& op) {
        int n = 0;
        for (const auto& a : events["ads"])
            n += a["op"] == op;
        return n;
    }

    app::Driver& driver() { return *driver_; }
    engine::World& world() { return driver_->game().world(); }

  private:
    nlohmann::json Last(const std::string& command) {
        out_.str("");
        Do(command);
        return nlohmann::json::parse(out_.str(), nullptr, false);
    }

    std::ostringstream out_;
    std::unique_ptr<app::Driver> driver_;
};

/// A fixture that starts each test in a new game's first room with the events so far cleared:
/// the common start of the room tests.
class NewGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        s.NewGame();
        ASSERT_NE(game::Global::instance, nullptr);
        s.Events();
    }
    /// Effects played by these commands, in order.
    nlohmann::json Sounds(const std::string& commands) {
        s.Events();
        s.Do(commands);
        return s.Events()["se"];
    }
    game::Global& g() { return *game::Global::instance; }

    PlaySession s;
};

} // namespace testing_support
