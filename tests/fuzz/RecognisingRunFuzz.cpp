// A byte string as a VOB file, through a recognising run: pack reader, assembly, dispatch, decoder, recogniser.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    pelkin::fuzz::RecogniseVobBytes({data, size});
    return 0;
}
