/*
 * Returns freed heap memory to the system after a load of at least 1 << 20 characters, and only
 * under glibc.
 */
#include "freedmemory.h"

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int LargeDocument = 1 << 20;

} // namespace

void giveBackFreedMemory(int length)
{
    if (length < LargeDocument)
        return;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
