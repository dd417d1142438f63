// Appends the payload of one subpicture packet to the unit being assembled and tells when the unit is complete.
#pragma once

#include "core/Pack.h"
#include "core/TimeCode.h"
#include "extraction/PackLayout.h"
#include "extraction/StreamClock.h"
#include "extraction/SubPictureUnit.h"

namespace pelkin {

// A packet that finds the unit empty begins a new one: its first two payload bytes are taken as the unit's size
// and its PTS, placed on the clock's time line, as the unit's time; no other test is made that it really begins a
// unit.
// True when the unit is complete: a padding packet follows in the pack, or Fill has reached Size. A payload that
// would take Fill past 65,535 bytes drops the unit, and assembly starts again at the next packet.
bool AppendSubPicturePacket(
    SubPictureUnit& unit, PackBytes pack, const SubPicturePacket& packet, const StreamClock& clock);

} // namespace pelkin
