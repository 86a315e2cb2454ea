#pragma once

#include <cstdlib>

// A check of a fuzz target: a broken rule stops the run, and libFuzzer keeps
// the input that broke it.
inline void require(bool condition)
{
    if (!condition)
        std::abort();
}
