#pragma once

#include <cstddef>

// Overwrites size bytes with zeros in a way the compiler may not drop; used
// for keys, padded passwords and cipher states once they are no longer needed.
void PdfiumSecureZero(void* data, size_t size);
