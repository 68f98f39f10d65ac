// Fuzzes the appearance object data reader: the input is the XML payload
// of an XFDF "appearance" element (base64-encoded here, as XFDF carries
// it), read into a document, and whatever object it gives is written into
// a payload again. Nothing may crash, hang or allocate without bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS xfdf_object_data_fuzzer)

#include <rapidxml/rapidxml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "api/base64.h"
#include "fuzz/fuzz_platform.h"
#include "pdf/annot/xfdf/appearance_source.h"
#include "platform/pdf/document/pdfium_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 18)) return 0;
  static bool ready = (fuzz::StartPlatform(), true);
  (void)ready;
  std::string payload = Base64EncodeString(std::string_view(reinterpret_cast<const char*>(data), size));
  CPdfiumDocument document;
  XfdfXmlDocument xml;
  std::vector<char> text(payload.begin(), payload.end());
  text.push_back('\0');
  XfdfXmlNode* element = xml.allocate_node(rapidxml::node_element, "appearance", text.data(), 0, payload.size());
  std::shared_ptr<CAppearanceSource> source = ReadAppearanceSource(element, &document);
  if (!source || source->GetObject() == nullptr) return 0;
  XfdfXmlDocument out;
  XfdfXmlNode* appearance = out.allocate_node(rapidxml::node_element, "appearance");
  out.append_node(appearance);
  WriteAppearanceXml(source.get(), &out, appearance);
  return 0;
}
