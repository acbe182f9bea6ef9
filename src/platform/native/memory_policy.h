// How the C library hands memory back to the system, set once at the very start of the program.
#pragma once

namespace platform {

// Big buffers (decoded pictures, the software renderer's texture storage, sound pieces) are mapped
// on their own and unmapped when freed, so a stage change's pictures leave no holes in the heap
// behind them. Does nothing outside glibc.
void applyMemoryPolicy();

}  // namespace platform
