#pragma once
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"

namespace game {

class Move;

/// The navigation arrows: one handler per destination room. Each checks its gate against the
/// progress in Global at the moment of the tap and, when the gate holds, asks the room loader to
/// place the destination. A refused tap does nothing at all.
class MoveMethod : public engine::Controller {
  public:
    void Start() override;

    void Gotoroom1();
    void Gotoroom1_table();
    void Gotoroom2();
    void Gotoroom2_shelf1();
    void Gotoroom2_shelf2();
    void Gotoroom3();
    void Gotoroom3_un();
    void Gotoroom4();
    void Gotoroom4_lamp();
    void Gotoroom4_clock();
    void Gotoroom5_1();
    void Gotoroom5_2();
    void Gotoroom6();
    void Gotoroom6_entrance();
    void Gotoveranda1();
    void Gotoveranda2();
    void Gotoveranda2_stonebox();
    void Gotoroom7();
    void Gotoroom7_locker();
    void Gotoroom7_ceiling();
    void Gotoroom8();
    void Gotoroom9();
    void Gotoroom9_pool();
    void Gotoroom10();
    void Gotopiyo2();
    void Gotoback_shelf();
    void Gotoexit();

    static engine::ClassInfo Describe();

  private:
    /// Places the room through the room loader, when this scene has one.
    void Go(const std::string& room);

    Move* move = nullptr; // the room loader on the object "Move"
};

} // namespace game
