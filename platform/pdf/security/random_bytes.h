#pragma once

#include <cstddef>

// Fills size bytes from the kernel's cryptographic random source
// (getrandom). False when the source fails; the buffer is then zeroed and
// must not be used.
bool PdfiumRandomBytes(void* out, size_t size);
