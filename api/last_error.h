#pragma once

// The calling thread's last error: every public operation stores 0 on entry
// and a PdfErrorCode on its failure path. One value per thread; no lock.

#include <cstdint>

#include "api/public/pdf_error_code.h"

// Stores `code` in the calling thread's last error.
void SetPdfLastError(uint32_t code);

// The calling thread's last error (0 in a new thread). Exported by
// libvantrel.so under this name.
extern "C" __attribute__((visibility("default"))) uint32_t GetPdfLastError();
