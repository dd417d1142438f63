// A byte string as a VOB file, through a run of the pack reader with subpicture assembly and decoding.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    pelkin::fuzz::ReadVobBytes({data, size});
    return 0;
}
