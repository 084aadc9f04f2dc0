#include "game/rooms/Room4_lampManager.h"

#include "game/core/Global.h"
#include "game/rooms/RoomSupport.h"

namespace game {

Room4_lampManager::Room4_lampManager() : lock(SequenceLock::Letters(kSolution)) {}

void Room4_lampManager::Start() {
    lamp_on.SetShown(room::Flag(&Global::room4lamp_on));
}

void Room4_lampManager::Onclick_a() {
    Press("a");
}
void Room4_lampManager::Onclick_b() {
    Press("b");
}
void Room4_lampManager::Onclick_c() {
    Press("c");
}

void Room4_lampManager::Press(const char* token) {
    if (room::Flag(&Global::room4lamp_on)) return;
    room::PlaySE(1);
    if (!lock.Press(lamp_answer, token)) return;
    room::PlaySE(0);
    lamp_on.Show();
    room::SetFlagAndSave(&Global::room4lamp_on);
}

engine::ClassInfo Room4_lampManager::Describe() {
    using C = Room4_lampManager;
    return engine::ClassBuilder<C>("Room4_lampManager")
        .Field("lamp_on", &C::lamp_on)
        .Field("lamp_answer", &C::lamp_answer)
        .Op("Onclick_a", &C::Onclick_a)
        .Op("Onclick_b", &C::Onclick_b)
        .Op("Onclick_c", &C::Onclick_c)
        .Solution([](const std::map<std::string, engine::FieldValue>&) {
            return std::optional<std::string>(kSolution);
        })
        .Build();
}

} // namespace game
