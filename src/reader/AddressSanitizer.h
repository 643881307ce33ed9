#pragma once

// NUMVIO_ADDRESS_SANITIZER is defined in a build under AddressSanitizer. gcc says so with a
// macro of its own; clang only answers __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define NUMVIO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUMVIO_ADDRESS_SANITIZER 1
#endif
#endif
