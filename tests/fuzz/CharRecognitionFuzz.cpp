// A small random picture of four greys and a small random matrix, through segmentation, matching and learning.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    pelkin::fuzz::RecogniseRandomPicture({data, size});
    return 0;
}
