/*
 * Returns the card's wording in Japanese or English; both countdown texts keep one %d for the
 * seconds.
 */
#include "game/screens/HintCard.h"

namespace game {

engine::HouseAds::CardTexts HintCardTexts(bool japanese) {
    if (japanese)
        return {"ヒントを用意しています", "そのあいだに、部屋をもう一度よく見てみましょう。",
                "あと %d 秒"};
    return {"Your hint is on its way", "Meanwhile, take one more good look round the room.",
            "%d s to go"};
}

} // namespace game
