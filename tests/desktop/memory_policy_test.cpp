// The C library's policy set at start: picture-sized blocks are mapped on their own and go back to
// the system when freed, even after a bigger block was freed (which, left alone, glibc takes as a
// reason to serve every block up to that size from the heap from then on).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/native/memory_policy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUILLMOOR_OWN_ALLOCATOR 1  // the sanitizers bring their own malloc
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUILLMOOR_OWN_ALLOCATOR 1
#endif
#endif

namespace {

#if defined(__GLIBC__) && !defined(QUILLMOOR_OWN_ALLOCATOR)
std::size_t mappedBytes() { return mallinfo2().hblkhd; }

// Blocks kept in `volatile` pointers and touched, so the compiler keeps every malloc and free.
void* volatile kept = nullptr;

void* touched(std::size_t bytes) {
    auto* block = static_cast<char*>(std::malloc(bytes));
    block[0] = block[bytes - 1] = 1;
    return block;
}

TEST(MemoryPolicy, PictureSizedBlocksStayMappedAfterABiggerOneWasFreed) {
    platform::applyMemoryPolicy();
    for (const std::size_t bigger : {std::size_t{16} << 20, std::size_t{4} << 20}) {
        kept = touched(bigger);
        std::free(kept);
        const std::size_t before = mappedBytes();
        const std::size_t picture = std::size_t{1} << 20;  // a stage picture drawn halved
        kept = touched(picture);
        EXPECT_GE(mappedBytes(), before + picture) << "after a freed block of " << bigger << " bytes";
        std::free(kept);
        EXPECT_EQ(mappedBytes(), before) << "the picture's block went back to the system";
    }
}
#else
TEST(MemoryPolicy, PictureSizedBlocksStayMappedAfterABiggerOneWasFreed) {
    GTEST_SKIP() << "another allocator than glibc's";
}
#endif

}  // namespace
