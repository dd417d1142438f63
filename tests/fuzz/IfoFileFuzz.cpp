// A byte string as the IFO file of a DVD title set, through its reader.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    pelkin::fuzz::ParseIfoBytes({data, size});
    return 0;
}
