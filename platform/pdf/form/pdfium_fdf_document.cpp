#include "platform/pdf/form/pdfium_fdf_document.h"

#include "platform/pdf/document/pdfium_file_locator.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_serializer.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"

CPdfiumFdfDocument::CPdfiumFdfDocument() = default;

CPdfiumFdfDocument::~CPdfiumFdfDocument() = default;

std::unique_ptr<CPdfiumFdfDocument> CPdfiumFdfDocument::CreateNewDoc() {
  auto document = std::make_unique<CPdfiumFdfDocument>();
  auto* root = document->NewIndirect<CPdfiumDictionary>();
  if (!root) return nullptr;
  root->SetNewFor<CPdfiumDictionary>("FDF");
  document->rootObjNum_ = root->GetObjNum();
  return document;
}

std::unique_ptr<CPdfiumFdfDocument> CPdfiumFdfDocument::ParseFile(PdfiumFileReadPtr reader) {
  if (!reader) return nullptr;
  auto document = std::make_unique<CPdfiumFdfDocument>();
  document->reader_ = std::move(reader);
  CPdfiumSyntaxParser parser(document->reader_.get());
  while (true) {
    parser.SkipWhiteSpace();
    const int64_t start = parser.GetPos();
    bool isNumber = false;
    CPdfiumByteString word = parser.GetNextWord(&isNumber);
    if (word.IsEmpty()) break;
    if (isNumber) {
      parser.SetPos(start);
      uint32_t objNum = 0;
      uint32_t genNum = 0;
      if (!parser.ReadIndirectObjectHeader(&objNum, &genNum) || objNum == 0) break;
      std::unique_ptr<CPdfiumObject> object = parser.GetObject(document.get(), objNum, genNum);
      if (!object || !parser.ReadKeyword("endobj")) break;
      object->SetObjNum(0);
      object->SetGenNum(0);
      if (!document->InsertIndirectObject(objNum, std::move(object))) break;
      continue;
    }
    if (word == "trailer") {
      std::unique_ptr<CPdfiumObject> trailer = parser.GetObject(document.get());
      const CPdfiumDictionary* dict = trailer ? trailer->AsDictionary() : nullptr;
      const CPdfiumObject* root = dict ? dict->GetObjectFor("Root") : nullptr;
      if (root && root->IsReference()) document->rootObjNum_ = root->AsReference()->GetRefObjNum();
    }
    break;
  }
  if (!document->GetRoot()) return nullptr;
  return document;
}

std::unique_ptr<CPdfiumFdfDocument> CPdfiumFdfDocument::ParseMemory(const uint8_t* data, size_t size) {
  if (!data) return nullptr;
  return ParseFile(PdfiumFileReadPtr(new CPdfiumMemoryFileRead(data, size)));
}

CPdfiumDictionary* CPdfiumFdfDocument::GetRoot() const {
  CPdfiumObject* root = rootObjNum_ ? GetIndirectObject(rootObjNum_) : nullptr;
  return root ? root->AsDictionary() : nullptr;
}

bool CPdfiumFdfDocument::WriteBuf(std::string* out) const {
  if (!GetRoot()) return false;
  std::string text = "%FDF-1.2\r\n";
  bool ok = true;
  ForEachLoaded([&](uint32_t number, const CPdfiumObject* object) {
    if (!ok || !object) return;
    ok = PdfiumSerializeIndirectObject(*object, number, 0, &text);
    text.append("\r\n");
  });
  if (!ok) return false;
  text.append("trailer\r\n<</Root ");
  text.append(std::to_string(rootObjNum_));
  text.append(" 0 R>>\r\n%%EOF\r\n");
  out->append(text);
  return true;
}

CPdfiumWideString CPdfiumFdfDocument::GetPath() const {
  const CPdfiumDictionary* root = GetRoot();
  const CPdfiumDictionary* fdf = root ? root->GetDictFor("FDF") : nullptr;
  CPdfiumObject* spec = fdf ? fdf->GetObjectFor("F") : nullptr;
  CPdfiumWideString path;
  if (spec) CPdfiumFileLocator(spec).GetFileName(&path);
  return path;
}
