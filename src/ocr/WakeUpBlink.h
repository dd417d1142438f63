// The step of the blink counter of the "New Character(s)" dialog's wake-up timer: after ten seconds without
// typing the dialog blinks 24 times in 150 ms steps, beeping three times, then waits ten seconds again.
#pragma once

#include "core/Picture.h"

#include <cstdint>

namespace pelkin {

inline constexpr int WakeUpWaitMs = 10'000;
inline constexpr int WakeUpBlinkMs = 150;

enum class WakeUpColour { Keep, Toggle, Normal }; // Toggle swaps the normal background and red.

inline constexpr Rgb WakeUpRed = RgbOf(255, 0, 0);

struct WakeUpTick {
    uint8_t Counter; // The blink counter after the tick.
    int PeriodMs; // The timer's period from now on.
    bool Beep;
    WakeUpColour Colour;
};

WakeUpTick NextWakeUpTick(uint8_t counter);

} // namespace pelkin
