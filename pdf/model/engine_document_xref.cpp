// Loading at a given cross-reference offset, and reading back the section
// an incremental save appended.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/model_limits.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"
#include "platform/pdf/parser/pdfium_cross_ref_section.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace {

// The bytes an incremental save appended, seen at their place in the whole
// file: offsets below `start` hold nothing.
class CAppendedFileRead final : public IPdfiumFileRead {
 public:
  CAppendedFileRead(IPdfiumFileRead* appended, int64_t start) : appended_(appended), start_(start) {}
  int64_t GetSize() override { return start_ + appended_->GetSize(); }
  bool ReadBlock(void* buffer, int64_t offset, size_t size) override {
    return offset >= start_ && appended_->ReadBlock(buffer, offset - start_, size);
  }

 private:
  IPdfiumFileRead* appended_;
  int64_t start_;
};

// Position of the last "startxref" that stands as a word of its own within
// the search window before the end; -1 when none.
int64_t FindLastStartXRef(CPdfiumSyntaxParser& syntax) {
  const int64_t size = syntax.GetSize();
  const int64_t last = std::max<int64_t>(0, size - 9);
  const int64_t from = std::max<int64_t>(0, last - model_limits::kStartXRefSearchWindow);
  int64_t found = -1;
  for (int64_t at = syntax.FindKeyword("startxref", from, last + 9 - from); at >= 0 && at <= last;
       at = syntax.FindKeyword("startxref", at + 1, last + 9 - at - 1)) {
    found = at;
  }
  return found;
}

// A number entry truncated to an integer; -1 when it is no number.
int64_t NumberEntry(const CPdfiumDictionary& dict, std::string_view key) {
  const CPdfiumObject* value = dict.GetDirectObjectFor(key);
  return value && value->IsNumber() ? static_cast<int64_t>(value->GetNumber()) : -1;
}

}  // namespace

int CEngineDocument::StartParseAtXRef(IPdfiumFileRead* reader, int64_t xrefOffset, bool ownsReader) {
  CPdfiumParser& parser = *parser_;
  parser.CloseParser(false);
  parser.SetRebuilt(false);
  parser.SetLastXRefOffset(0);
  parser.SetXRefStream(false);
  const int64_t header = CPdfiumParser::FindHeaderOffset(reader);
  if (header < 0) {
    if (ownsReader) reader->Release();
    return kEngineLoadFormatError;
  }
  parser.InitSyntax(reader, header, ownsReader);
  CPdfiumParsedDocument* document = parser.CreateDocument();
  parser.SetLastXRefOffset(xrefOffset);
  if (!parser.LoadAllCrossRef(xrefOffset)) return kEngineLoadFormatError;
  const uint32_t size = parser.GetXRefSize();
  document->SetLastObjNum(std::max(document->GetLastObjNum(), size ? size - 1 : 0));
  const int status = parser.SetupSecurity();
  if (status != kEngineLoadSuccess) return status;
  if (!document->LoadDoc()) return kEngineLoadFormatError;
  parser.SortOffsets();
  if (!parser.VerifyCrossRef()) return kEngineLoadFormatError;
  const IPdfiumParserSecurity* security = parser.GetSecurityHandler();
  if (security && !security->IsMetadataEncrypted()) {
    const CPdfiumDictionary* root = document->GetRoot();
    const CPdfiumObject* metadata = root ? root->GetObjectFor("Metadata") : nullptr;
    if (metadata && metadata->IsReference()) parser.SetMetadataObjNum(metadata->AsReference()->GetRefObjNum());
  }
  return kEngineLoadSuccess;
}

int CEngineDocument::LoadSavedXRef(IPdfiumFileRead* reader, bool wholeFile) {
  if (!parser_ || !document_ || !reader || !parser_->GetFileAccess()) return 0;
  const int64_t oldSize = savedSourceSize_ >= 0 ? savedSourceSize_ : parser_->GetFileAccess()->GetSize();
  // The appended part is read at its place in the whole file, so that the
  // offsets it records hold as they are.
  CAppendedFileRead shifted(reader, wholeFile ? 0 : oldSize);
  CPdfiumSyntaxParser syntax(&shifted, 0);
  const int64_t keyword = FindLastStartXRef(syntax);
  if (keyword < 0) return 0;
  syntax.SetPos(keyword + 9);
  int64_t xref = 0;
  if (!syntax.ReadNumber(&xref) || xref < 0) return 0;
  parser_->SetLastXRefOffset(xref);
  std::vector<int64_t>& sections = parser_->GetSectionOffsets();
  if (!std::bsearch(&keyword, sections.data(), sections.size(), sizeof(int64_t), CompareFileOffsets)) {
    sections.push_back(keyword);
    parser_->SortOffsets();
  }
  if (const CPdfiumDictionary* current = parser_->GetTrailer()) {
    std::unique_ptr<CPdfiumObject> copy = current->Clone();
    parser_->PushTrailer(std::unique_ptr<CPdfiumDictionary>(copy.release()->AsDictionary()));
  }
  CPdfiumCrossRefTable& table = parser_->GetCrossRef();

  if (CPdfiumCrossRefSection::ReadClassicTable(syntax, xref, nullptr)) {
    std::unique_ptr<CPdfiumDictionary> trailer = CPdfiumCrossRefSection::ReadTrailer(syntax, document_);
    if (!trailer) return 0;
    const int64_t size = NumberEntry(*trailer, "Size");
    const int64_t xrefStm = std::max<int64_t>(0, NumberEntry(*trailer, "XRefStm"));
    parser_->SetTrailer(std::move(trailer));
    if (size < 1 || size > model_limits::kMaxSavedXRefSize) return 0;
    table.Resize(static_cast<uint32_t>(size));
    CPdfiumCrossRefSection section;
    if (!section.ReadClassicEntries(syntax, xref)) return 0;
    CPdfiumCrossRefSection stream;
    if (xrefStm > 0 && stream.ReadStream(syntax, xrefStm, document_)) section.MergeHybridStream(stream);
    section.ApplyTo(&table);
    parser_->SetXRefStream(false);
    document_->RefreshRootObjNum();
    return 1;
  }

  PdfiumIndirectObject parsed = syntax.ParseIndirectObjectAt(xref, document_);
  if (!parsed.object) return 0;
  const CPdfiumDictionary* dict = parsed.object->GetDict();
  const int64_t size = dict ? NumberEntry(*dict, "Size") : -1;
  if (size >= 1 && size < pdfium_limits::kMaxObjectNumber) table.Resize(static_cast<uint32_t>(size));
  CPdfiumCrossRefSection section;
  if (!section.ReadStream(syntax, xref, document_)) return 0;
  section.ApplyTo(&table);
  std::unique_ptr<CPdfiumDictionary> trailer = section.TakeTrailer();
  if (!trailer) return 0;
  parser_->SetXRefStream(true);
  parser_->SetTrailer(std::move(trailer));
  document_->RefreshRootObjNum();
  return 1;
}
