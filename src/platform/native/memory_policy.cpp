#include "platform/native/memory_policy.h"

#include <cstdlib>  // defines __GLIBC__ where it is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

#if defined(__GLIBC__)
namespace {

// glibc maps a block of this size or more on its own. Left to itself it raises the bar to the size
// of each mapped block freed (up to 32 MiB), so after the first picture is let go the next ones
// (several MiB each) and the renderer's texture storage come from the heap, whose holes stay
// resident after a stage change: 7-11 MiB more at the window run's peaks. Setting it keeps it
// where it is; the match allocates nothing this big a frame, so no frame pays for the mapping.
constexpr int kMappedFromBytes = 128 * 1024;
// The free space at the top of the heap beyond which a free gives it back. glibc raises it with the
// mapping bar (to twice the block freed) and setting the bar leaves it where it stands, so a big
// block freed before main (by a library's start-up) would keep it high: it is set too.
constexpr int kTrimFromBytes = 128 * 1024;

}  // namespace

void applyMemoryPolicy() {
    mallopt(M_MMAP_THRESHOLD, kMappedFromBytes);
    mallopt(M_TRIM_THRESHOLD, kTrimFromBytes);
}
#else
void applyMemoryPolicy() {}
#endif

}  // namespace platform
