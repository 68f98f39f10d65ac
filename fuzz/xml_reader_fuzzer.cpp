// Fuzzes the XML readers. An input starting with '<?xpacket' or holding
// 'xmpmeta' is an XMP packet: parsed into the metadata record, which is
// written back over the same packet and parsed again, as the optimiser and
// the metadata setters do. Any other input is page markup as the EPUB
// writer parses it into a page's body (read as UTF-8, each byte one
// character when it is not). Nothing may crash, hang or allocate without
// bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS xml_reader_fuzzer)

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/model/xmp_metadata.h"
#include "pdf/model/xmp_packet.h"
#include "writers/web/epub/epub_package_parts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (text.rfind("<?xpacket", 0) == 0 || text.find("xmpmeta") != std::string_view::npos) {
    std::vector<uint8_t> packet(data, data + size);
    CXmpMetadata record;
    ParseXmpPacket(&record, packet);
    std::vector<uint8_t> written = SerializeXmpPacket(record, packet);
    CXmpMetadata again;
    ParseXmpPacket(&again, written);
    return 0;
  }
  std::wstring markup(text.begin(), text.end());
  for (wchar_t& c : markup) c = static_cast<wchar_t>(static_cast<unsigned char>(c));
  CEpubPagePart part(L"page-00001");
  part.SetBody(markup);
  return 0;
}
