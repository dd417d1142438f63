// A byte string as the index of a VobSub pair, through its reader.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    pelkin::fuzz::ParseVobSubIndexBytes({data, size});
    return 0;
}
