#include "platform/pdf/parser/pdfium_parsed_document.h"

#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/parser/pdfium_parser.h"

CPdfiumParsedDocument::CPdfiumParsedDocument(CPdfiumParser* parser) : parser_(parser) {
  if (parser_) SetLoader(parser_);
}

CPdfiumParsedDocument::~CPdfiumParsedDocument() = default;

bool CPdfiumParsedDocument::LoadDoc() {
  RefreshRootObjNum();
  return GetRoot() != nullptr;
}

CPdfiumDictionary* CPdfiumParsedDocument::GetRoot() {
  if (rootObjNum_ == 0) return nullptr;
  CPdfiumObject* root = GetOrParseIndirectObject(rootObjNum_);
  return root ? root->AsDictionary() : nullptr;
}

void CPdfiumParsedDocument::RefreshRootObjNum() {
  if (parser_) rootObjNum_ = parser_->GetRootObjNum();
}
