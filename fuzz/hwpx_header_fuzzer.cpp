// Fuzzes the HWPX header reader: the input is read as a header.xml text
// into the header model (its reference list kept), which then hands out
// character, font, border-fill and paragraph entries (de-duplicated
// against the lists read) and is printed again; the input's tree is also
// read into the OWPML element model and printed. Nothing may crash, hang
// or allocate without bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS hwpx_header_fuzzer)

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "writers/hwpx_iterator/header/hwpx_head.h"
#include "writers/hwpx_iterator/model/hwpx_node_factory.h"

using namespace hwpx_iterator;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);

  CHwpxHead head;
  head.LoadFrom(text);
  HwpxRunFormat run;
  run.font = L"Noto Sans";
  head.GetCharPrId(run);
  run.styleBits = 3;
  run.hasHighlight = true;
  head.AddCharPr(run);
  head.GetCharPrId(run);
  head.AddFont(L"\x4e00\x4e01");
  HwpxCellBorders borders;
  borders.entries[2].kindIndex = 1;
  head.AddBorderFill(borders);
  head.AddBorderFill(borders);
  HwpxParaFormat para;
  para.left = 100;
  head.GetParaPrId(para);
  head.AddParaPr(para);
  std::unique_ptr<TiXmlElement> xml(head.BuildHeadXml(true));
  if (xml) {
    TiXmlPrinter printer;
    xml->Accept(&printer);
  }
  head.BuildHeadElement(false);

  TiXmlDocument document;
  document.Parse(text.c_str());
  if (!document.Error()) {
    if (std::unique_ptr<CHwpxNode> root = CreateHwpxNodeFromXml(document.RootElement())) {
      std::unique_ptr<TiXmlNode> printed(root->ToXml(nullptr));
      root->Clone(nullptr);
    }
  }
  return 0;
}
