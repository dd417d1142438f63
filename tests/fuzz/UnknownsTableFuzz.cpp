// A byte string as the filled-in table of unknown characters, through its reader and the teaching of its answers.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    pelkin::fuzz::ParseClassAnswerBytes({data, size});
    return 0;
}
