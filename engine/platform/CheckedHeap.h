#pragma once
// BRACKENFALL_CHECKED_HEAP is defined where a sanitizer brings its own allocator, which checks
// every block and ignores the C library's settings: the heap's own tuning stands aside there.

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BRACKENFALL_CHECKED_HEAP 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define BRACKENFALL_CHECKED_HEAP 1
#endif
#endif
