// A byte string as a character matrix file, through the reader and back through the writer.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    pelkin::fuzz::ReadMatrixBytes({data, size});
    return 0;
}
