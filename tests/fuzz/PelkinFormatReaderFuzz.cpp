// A byte string as a subtitle file of the Pelkin text format, through the reader.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    pelkin::fuzz::ReadPelkinTextBytes({data, size});
    return 0;
}
