// Fuzzes the CMap readers: the input is read as an embedded CMap program
// (usecmap chains resolved through the input itself and the predefined
// set) and as a ToUnicode program, and the whole input is then decoded as
// text through the CMap, every code looked up both ways. Nothing may
// crash, hang or allocate without bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS cmap_fuzzer)

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_platform.h"
#include "platform/pdf/font/pdfium_cmap.h"
#include "platform/pdf/font/pdfium_to_unicode_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::StartPlatform();
  std::span<const uint8_t> program(data, size);
  // A usecmap naming no predefined CMap gets the input again, so chains
  // and loops through one program are exercised.
  std::shared_ptr<const CPdfiumCMap> cmap =
      CPdfiumCMap::LoadEmbedded(program, [program](std::string_view, std::vector<uint8_t>* bytes) {
        bytes->assign(program.begin(), program.end());
        return true;
      });
  CPdfiumToUnicodeMap unicode(program);
  size_t offset = 0;
  for (size_t codes = 0; offset < size && codes < 4096; ++codes) {
    const size_t before = offset;
    const uint32_t code = cmap->GetNextChar(program, &offset);
    const uint16_t cid = cmap->CIDFromCharCode(code);
    cmap->CharCodeFromCID(cid);
    std::string bytes;
    cmap->AppendChar(&bytes, code);
    cmap->GetCharSize(code);
    for (char32_t c : unicode.Lookup(code)) unicode.ReverseLookup(c);
    if (offset == before) break;
  }
  cmap->CountChar(program);
  return 0;
}
