// Fuzzes the PDF object reader: every object it accepts must serialise and
// parse back, and the written text must be stable; nothing may crash, hang
// or allocate without bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS object_parser_fuzzer)

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/pdf/io/pdfium_buffer_file_read.h"
#include "platform/pdf/object/pdfium_deep_equal.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_serializer.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"

namespace {

// Resolves object N by parsing at offset N of the input, so that Length
// references, self references and chains all get exercised.
class OffsetLoader : public IPdfiumObjectLoader {
 public:
  OffsetLoader(IPdfiumFileRead* file, CPdfiumObjectList* list) : parser_(file), list_(list) {}
  std::unique_ptr<CPdfiumObject> LoadIndirectObject(uint32_t objNum) override {
    if (++loads_ > 64) return nullptr;
    return parser_.ParseIndirectObjectAt(objNum % (parser_.GetSize() + 1), list_).object;
  }
  uint32_t GetIndirectObjectKind(uint32_t objNum) override {
    parser_.SetPos(objNum % (parser_.GetSize() + 1));
    return parser_.GetObjectTypeOnly();
  }

 private:
  CPdfiumSyntaxParser parser_;
  CPdfiumObjectList* list_;
  int loads_ = 0;
};

std::string Serialise(const CPdfiumObject* object) {
  std::string text;
  if (!PdfiumSerializeIndirectObject(*object, 1, 0, &text)) std::abort();
  return text;
}

std::unique_ptr<CPdfiumObject> Reparse(const std::string& text) {
  CPdfiumSyntaxParser parser(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  std::unique_ptr<CPdfiumObject> object = parser.ParseIndirectObjectAt(0, nullptr).object;
  if (!object) std::abort();
  return object;
}

// The written text must parse back. Reparsed without the document, a
// Length given by reference becomes the real size, so the text is stable
// from the second round on.
void CheckRoundTrip(const CPdfiumObject* object) {
  std::unique_ptr<CPdfiumObject> once = Reparse(Serialise(object));
  std::string second = Serialise(once.get());
  std::unique_ptr<CPdfiumObject> twice = Reparse(second);
  if (Serialise(twice.get()) != second) std::abort();
  if (!PdfiumDeepEqual(once.get(), twice.get())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CPdfiumBufferFileRead file(data, size);
  CPdfiumObjectList list;
  OffsetLoader loader(&file, &list);
  list.SetLoader(&loader);

  CPdfiumSyntaxParser parser(&file);
  if (PdfiumIndirectObject parsed = parser.ParseIndirectObjectAt(0, &list); parsed.object) {
    CheckRoundTrip(parsed.object.get());
  }
  // Walk the whole input object by object, skipping what does not parse.
  parser.SetPos(0);
  for (int steps = 0; !parser.IsAtEnd() && steps < 4096; ++steps) {
    int64_t before = parser.GetPos();
    std::unique_ptr<CPdfiumObject> object = parser.GetObject(&list);
    if (object) {
      CheckRoundTrip(object.get());
      PdfiumDeepEqual(object.get(), object->Clone().get());
    }
    if (parser.GetPos() == before) parser.GetNextWord();
    if (parser.GetPos() == before) break;
  }
  parser.SetPos(0);
  parser.GetObjectTypeOnly();
  return 0;
}
