/*
 * Steps NextWakeUpTick through its cycle: from the counter of one tick it gives the next counter,
 * the time until the next tick, whether to beep and what becomes of the colour. One test looks at
 * single counters; the other feeds each returned counter back in and adds up the periods until the
 * long wait returns.
 */
#include "ocr/WakeUpBlink.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

TEST(NextWakeUpTick, BlinksTwentyFourTimesBeepingOnEveryEighth)
{
    struct Case {
        uint8_t Counter;
        WakeUpTick Tick;
    };
    // Counter 25 ends the round, and 200 shows that a value far past it also falls back to 0 and
    // the wait.
    const Case cases[] = {
        {0, {1, WakeUpBlinkMs, false, WakeUpColour::Keep}},
        {1, {2, WakeUpBlinkMs, false, WakeUpColour::Toggle}},
        {7, {8, WakeUpBlinkMs, true, WakeUpColour::Toggle}},
        {8, {9, WakeUpBlinkMs, false, WakeUpColour::Toggle}},
        {15, {16, WakeUpBlinkMs, true, WakeUpColour::Toggle}},
        {23, {24, WakeUpBlinkMs, true, WakeUpColour::Toggle}},
        {24, {25, WakeUpBlinkMs, false, WakeUpColour::Toggle}},
        {25, {0, WakeUpWaitMs, false, WakeUpColour::Normal}},
        {200, {0, WakeUpWaitMs, false, WakeUpColour::Normal}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int {c.Counter});
        const WakeUpTick tick = NextWakeUpTick(c.Counter);
        EXPECT_EQ(tick.Counter, c.Tick.Counter);
        EXPECT_EQ(tick.PeriodMs, c.Tick.PeriodMs);
        EXPECT_EQ(tick.Beep, c.Tick.Beep);
        EXPECT_EQ(tick.Colour, c.Tick.Colour);
    }
}

TEST(NextWakeUpTick, FirstBeepComesSevenBlinksAfterTheWaitThenEvery1200Ms)
{
    int elapsedMs = WakeUpWaitMs; // The first tick, after the dialog was shown.
    int periodMs = WakeUpWaitMs;
    uint8_t counter = 0;
    std::vector<int> beeps;
    int toggles = 0;
    // The period starts as the wait, so the empty beep list lets the first pass in; counter 25
    // brings the wait back and ends the loop.
    while (periodMs != WakeUpWaitMs || beeps.empty()) {
        const WakeUpTick tick = NextWakeUpTick(counter);
        if (tick.Beep)
            beeps.push_back(elapsedMs);
        toggles += tick.Colour == WakeUpColour::Toggle;
        counter = tick.Counter;
        periodMs = tick.PeriodMs;
        elapsedMs += periodMs;
    }
    EXPECT_EQ(beeps, (std::vector<int> {10'000 + 7 * 150, 10'000 + 7 * 150 + 1200, 10'000 + 7 * 150 + 2400}));
    EXPECT_EQ(toggles, 24);
}

} // namespace
} // namespace pelkin
