/*
 * Steps the counter: 0 starts the blinking, 1 to 24 toggle the colour, beeping on reaching 8, 16
 * and 24, and higher values restore it.
 */
#include "ocr/WakeUpBlink.h"

namespace pelkin {

WakeUpTick NextWakeUpTick(uint8_t counter)
{
    if (counter == 0)
        return {1, WakeUpBlinkMs, false, WakeUpColour::Keep};
    if (counter <= 24) {
        const uint8_t next = static_cast<uint8_t>(counter + 1);
        return {next, WakeUpBlinkMs, next % 8 == 0, WakeUpColour::Toggle};
    }
    return {0, WakeUpWaitMs, false, WakeUpColour::Normal};
}

} // namespace pelkin
