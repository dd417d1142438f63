// Entry point of the kernel benchmarks; each area adds its own file of BENCHMARK()s beside this one.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
