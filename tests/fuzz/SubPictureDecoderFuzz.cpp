// A byte string as an assembled subpicture unit, through the decoder.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    pelkin::fuzz::DecodeUnitBytes({data, size});
    return 0;
}
