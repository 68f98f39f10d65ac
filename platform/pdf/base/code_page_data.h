#pragma once

// Tables generated at build time by tools/gen_code_pages.py.

#include <cstdint>

namespace pdfium_code_page_data {

// The Unicode values of bytes 0x80-0xFF of a Windows code page (0 where the
// code page defines no character); null for a code page without a table.
const uint16_t* UpperHalf(uint32_t codePage);

}  // namespace pdfium_code_page_data
