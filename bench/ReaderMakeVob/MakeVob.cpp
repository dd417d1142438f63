// pelkin_make_vob FILE MIB: writes a synthetic VOB of MIB MiB for bench/reader-vs-cat.sh.
#include "ReaderSyntheticVob.h"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3 || std::atoll(argv[2]) <= 0) {
        std::cerr << "usage: pelkin_make_vob FILE MIB\n";
        return 2;
    }
    try {
        pelkin::bench::WriteSyntheticVob(argv[1], std::stoull(argv[2]) * 512);
    } catch (const std::exception& error) {
        std::cerr << "pelkin_make_vob: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
