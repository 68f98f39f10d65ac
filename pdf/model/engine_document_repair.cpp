// The engine document's own repair of damaged cross-reference data: a scan
// of the whole file for object headers and trailers, the registration of
// the objects inside object streams, and a trailer completed from the
// objects themselves.

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/model_limits.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace {

// An object header found by the scan: its number and generation and the
// position of its first digit.
struct FoundObject {
  uint32_t objNum;
  uint16_t genNum;
  int64_t offset;
};

// A word of decimal digits as a value up to `limit`; false otherwise.
bool ParseUnsigned(const CPdfiumByteString& word, uint64_t limit, uint64_t* value) {
  if (word.IsEmpty() || word.GetLength() > 10) return false;
  uint64_t result = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    result = result * 10 + static_cast<uint64_t>(c - '0');
  }
  if (result > limit) return false;
  *value = result;
  return true;
}

bool IsSkippedByHeaderScan(uint8_t byte) {
  return byte == '%' || byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n' || byte == '\f' || byte == 0;
}

// The trailer values the scan collects; later finds replace earlier ones.
struct TrailerValues {
  std::unique_ptr<CPdfiumObject> root;
  std::unique_ptr<CPdfiumObject> info;
  std::unique_ptr<CPdfiumObject> encrypt;
  std::unique_ptr<CPdfiumObject> id;

  static void Take(const CPdfiumDictionary& dict, std::string_view key, std::unique_ptr<CPdfiumObject>* slot) {
    if (const CPdfiumObject* value = dict.GetObjectFor(key)) *slot = value->Clone();
  }
};

}  // namespace

bool CEngineDocument::IsObjectTableSound() {
  if (!parser_ || !document_) return true;
  const uint32_t last = document_->GetLastObjNum();
  if (last > model_limits::kMaxCheckedObjectNumber) return true;
  for (uint32_t objNum = 0; objNum <= last; ++objNum) {
    if (document_->GetIndirectObject(objNum) || parser_->GetEntryType(objNum) == PdfiumXRefType::kFree) continue;
    const uint32_t kind = parser_->GetIndirectObjectKind(objNum);
    if (kind < 1 || kind > 9) return false;
  }
  return true;
}

bool CEngineDocument::RebuildCrossReference() {
  if (!parser_ || !document_ || !parser_->GetSyntax()) return false;
  CPdfiumSyntaxParser& syntax = *parser_->GetSyntax();
  const int64_t savedPos = syntax.GetPos();

  // Offsets found are counted from the header, as the syntax reader counts.
  const int64_t header = CPdfiumParser::FindHeaderOffset(parser_->GetFileAccess());
  syntax.SetHeaderOffset(header < 0 ? 0 : header);
  syntax.SetPos(header < 0 ? 0 : 8);
  uint8_t byte = 0;
  while (syntax.GetByteAt(syntax.GetPos(), &byte) && IsSkippedByHeaderScan(byte)) syntax.SetPos(syntax.GetPos() + 1);

  std::vector<FoundObject> found;
  uint32_t largest = 0;
  TrailerValues values;
  bool stoppedUnparsed = false;
  // The last two numbers read, with the position where each began.
  struct Number {
    uint64_t value = 0;
    int64_t start = 0;
    bool valid = false;
  } earlier, later;
  auto forgetNumbers = [&] { earlier = later = Number(); };

  for (;;) {
    syntax.SkipWhiteSpace();
    const int64_t start = syntax.GetPos();
    CPdfiumByteString word = syntax.GetNextWord();
    if (word.IsEmpty()) {
      if (syntax.IsAtEnd() || syntax.GetPos() < start) break;
      // Every round moves on, whatever the bytes hold.
      if (syntax.GetPos() == start) syntax.SetPos(start + 1);
      forgetNumbers();
      continue;
    }
    uint64_t value = 0;
    if (ParseUnsigned(word, UINT32_MAX, &value)) {
      earlier = later;
      later = Number{value, start, true};
      continue;
    }
    if (word == "obj") {
      const bool isHeader = earlier.valid && later.valid && later.value <= pdfium_limits::kMaxGenerationNumber;
      const uint32_t objNum = static_cast<uint32_t>(earlier.value);
      const uint32_t genNum = static_cast<uint32_t>(later.value);
      if (isHeader && objNum <= model_limits::kMaxRepairObjectNumber) {
        found.push_back({objNum, static_cast<uint16_t>(genNum), earlier.start});
        largest = std::max(largest, objNum);
      }
      forgetNumbers();
      const int64_t body = syntax.GetPos();
      if (syntax.GetNextWord() != "<<") {
        syntax.SetPos(body);
        continue;
      }
      syntax.SetPos(body);
      std::unique_ptr<CPdfiumObject> object = syntax.GetObject(document_, isHeader ? objNum : 0, genNum);
      if (!object) {
        if (syntax.IsAtEnd()) {
          stoppedUnparsed = true;
          break;
        }
        // Step over the "<<" and go on scanning inside.
        syntax.SetPos(body);
        syntax.GetNextWord();
        continue;
      }
      if (const CPdfiumDictionary* dict = object->GetDict(); dict && dict->GetNameFor("Type") == "XRef") {
        TrailerValues::Take(*dict, "Encrypt", &values.encrypt);
        TrailerValues::Take(*dict, "ID", &values.id);
      }
      continue;
    }
    forgetNumbers();
    if (word == "<<") {
      syntax.SetPos(start);
      std::unique_ptr<CPdfiumObject> object = syntax.GetObject(document_);
      const CPdfiumDictionary* dict = object ? object->GetDict() : nullptr;
      if (!dict) {
        stoppedUnparsed = true;
        break;
      }
      TrailerValues::Take(*dict, "Encrypt", &values.encrypt);
      TrailerValues::Take(*dict, "ID", &values.id);
      TrailerValues::Take(*dict, "Root", &values.root);
      TrailerValues::Take(*dict, "Info", &values.info);
    }
  }

  if (stoppedUnparsed && !values.root) {
    syntax.SetPos(std::max<int64_t>(0, savedPos));
    return false;
  }
  CPdfiumCrossRefTable& table = parser_->GetCrossRef();
  table.Resize(largest + 1);
  for (const FoundObject& object : found) table.SetFile(object.objNum, object.offset, object.genNum);
  table.Set(0, PdfiumXRefEntry());
  auto trailer = std::make_unique<CPdfiumDictionary>();
  trailer->SetNewFor<CPdfiumNumber>("Size", static_cast<int32_t>(largest + 1));
  if (values.root) trailer->SetFor("Root", std::move(values.root));
  if (values.info) trailer->SetFor("Info", std::move(values.info));
  if (values.encrypt) trailer->SetFor("Encrypt", std::move(values.encrypt));
  if (values.id) trailer->SetFor("ID", std::move(values.id));
  parser_->SetTrailer(std::move(trailer));
  document_->RefreshRootObjNum();
  document_->SetLastObjNum(std::max(document_->GetLastObjNum(), largest));
  syntax.SetPos(std::max<int64_t>(0, savedPos));
  return true;
}

bool CEngineDocument::RegisterObjectStream(uint32_t objNum) {
  if (!parser_ || !document_ || !parser_->GetSyntax()) return false;
  std::unique_ptr<CPdfiumObject> object = parser_->ParseIndirectObject(objNum);
  const CPdfiumStream* stream = object ? object->AsStream() : nullptr;
  if (!stream || !stream->GetDict()) return false;
  const int32_t count = stream->GetDict()->GetIntegerFor("N");
  std::vector<uint8_t> data;
  if (!stream->GetDecodedData(pdfium_limits::kMaxDecodedStreamSize, &data)) data.clear();

  CPdfiumSyntaxParser& syntax = *parser_->GetSyntax();
  const CPdfiumSyntaxParser::State saved = syntax.SaveState();
  syntax.RetargetToBuffer(data.data(), data.size());
  CPdfiumCrossRefTable& table = parser_->GetCrossRef();
  bool complete = true;
  for (int32_t index = 0; index < count; ++index) {
    int64_t member = 0;
    int64_t offset = 0;
    if (!syntax.ReadNumber(&member) || !syntax.ReadNumber(&offset)) {
      complete = false;
      break;
    }
    if (member < 0 || member > model_limits::kMaxRepairObjectNumber) continue;
    const uint32_t memberNum = static_cast<uint32_t>(member);
    table.SetCompressed(memberNum, objNum, static_cast<uint32_t>(index));
    // Read again from the object stream when next needed.
    document_->ReleaseIndirectObject(memberNum);
  }
  syntax.RestoreState(saved);
  return complete;
}

bool CEngineDocument::RegisterObjectStreams() {
  if (!parser_ || !document_) return false;
  CPdfiumCrossRefTable& table = parser_->GetCrossRef();
  std::vector<uint32_t> inFile;
  table.ForEach([&](uint32_t objNum, const PdfiumXRefEntry& entry) {
    if (entry.IsInFile()) inFile.push_back(objNum);
  });
  for (uint32_t objNum : inFile) {
    if (parser_->GetIndirectObjectKind(objNum) != static_cast<uint32_t>(PdfiumObjectKind::kStream)) continue;
    std::unique_ptr<CPdfiumObject> object = parser_->ParseIndirectObject(objNum);
    const CPdfiumDictionary* dict = object ? object->GetDict() : nullptr;
    if (object && object->IsStream() && dict->GetNameFor("Type") == "ObjStm") RegisterObjectStream(objNum);
  }
  std::vector<uint32_t> streams;
  bool sound = true;
  table.ForEach([&](uint32_t, const PdfiumXRefEntry& entry) {
    if (entry.type != PdfiumXRefType::kCompressed) return;
    const int64_t stream = entry.pos;
    const PdfiumXRefType type =
        stream >= 0 && stream < table.GetSize() ? table.GetType(static_cast<uint32_t>(stream)) : PdfiumXRefType::kFree;
    if (type == PdfiumXRefType::kFile) {
      streams.push_back(static_cast<uint32_t>(stream));
    } else if (type != PdfiumXRefType::kObjectStream) {
      sound = false;
    }
  });
  if (!sound) return false;
  for (uint32_t stream : streams) table.SetType(stream, PdfiumXRefType::kObjectStream);
  return true;
}

bool CEngineDocument::RepairTrailer() {
  if (!RegisterObjectStreams()) return false;
  CPdfiumDictionary* trailer = parser_->GetTrailer();
  if (!trailer) {
    parser_->SetTrailer(std::make_unique<CPdfiumDictionary>());
    trailer = parser_->GetTrailer();
  }
  const bool rootMissing = !trailer->KeyExist("Root");
  const bool infoMissing = !trailer->KeyExist("Info");
  const CPdfiumCrossRefTable& table = parser_->GetCrossRef();
  if (table.GetSize() < 2 || (!rootMissing && !infoMissing)) return true;
  std::vector<uint32_t> listed;
  table.ForEach([&](uint32_t objNum, const PdfiumXRefEntry& entry) {
    if (objNum >= 1 && entry.IsInUse()) listed.push_back(objNum);
  });
  for (uint32_t objNum : listed) {
    const uint32_t kind = parser_->GetIndirectObjectKind(objNum);
    if (kind != static_cast<uint32_t>(PdfiumObjectKind::kDictionary) &&
        kind != static_cast<uint32_t>(PdfiumObjectKind::kStream)) {
      continue;
    }
    std::unique_ptr<CPdfiumObject> object = parser_->ParseIndirectObject(objNum);
    const CPdfiumDictionary* dict = object ? object->GetDict() : nullptr;
    if (!dict) continue;
    if (rootMissing && dict->GetNameFor("Type") == "Catalog") {
      trailer->SetNewFor<CPdfiumReference>("Root", document_, objNum);
    }
    if (infoMissing && (dict->KeyExist("Creator") || dict->KeyExist("Producer"))) {
      trailer->SetNewFor<CPdfiumReference>("Info", document_, objNum);
    }
  }
  return true;
}
