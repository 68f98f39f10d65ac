#include "platform/pdf/parser/pdfium_object_stream.h"

#include "platform/pdf/base/limits.h"
#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"

std::unique_ptr<CPdfiumObjectStream> CPdfiumObjectStream::Create(const CPdfiumStream& stream) {
  Source source;
  if (!ReadSource(stream, &source)) return nullptr;
  return Decode(std::move(source));
}

bool CPdfiumObjectStream::ReadSource(const CPdfiumStream& stream, Source* source) {
  const CPdfiumDictionary* dict = stream.GetDict();
  // The cross-reference table names the stream an object stream: another
  // Type (a writer's slip) is taken as other readers take it, while a
  // cross-reference stream is none.
  if (dict->GetNameFor("Type") == "XRef") return false;
  const CPdfiumObject* nObject = dict->GetDirectObjectFor("N");
  const CPdfiumObject* firstObject = dict->GetDirectObjectFor("First");
  if (!nObject || !nObject->IsNumber() || !firstObject || !firstObject->IsNumber()) return false;
  source->count = nObject->GetInteger();
  source->first = firstObject->GetInteger();
  if (source->count < 0 || source->first < 0) return false;
  return PdfiumReadStreamFilters(*dict, &source->filters) && stream.GetRawData(&source->stored);
}

std::unique_ptr<CPdfiumObjectStream> CPdfiumObjectStream::Decode(Source source) {
  const int64_t count = source.count;
  const int64_t first = source.first;
  PdfiumDecodeResult decoded = PdfiumDecodeFilters(source.stored.data(), source.stored.size(), source.filters);
  source.stored = {};
  if (decoded.status != PdfiumDecodeStatus::kOk && decoded.status != PdfiumDecodeStatus::kDamaged) return nullptr;
  const int64_t size = static_cast<int64_t>(decoded.data.size());
  // The table of N pairs lies before First, and a pair takes at least
  // "n o " four bytes.
  if (first > size || count > (first + 1) / 4) return nullptr;

  std::unique_ptr<CPdfiumObjectStream> result(new CPdfiumObjectStream());
  result->data_ = std::move(decoded.data);
  result->first_ = static_cast<uint32_t>(first);
  CPdfiumSyntaxParser table(result->data_.data(), static_cast<size_t>(first));
  result->objects_.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count && !table.IsAtEnd(); ++i) {
    int64_t objNum = 0;
    int64_t offset = 0;
    // A damaged token loses its pair only: the pair is stepped over and the
    // table read on from the next one.
    if (!table.ReadNumber(&objNum)) {
      table.GetNextWord();
      table.GetNextWord();
      continue;
    }
    if (!table.ReadNumber(&offset)) {
      table.GetNextWord();
      continue;
    }
    if (objNum <= 0 || objNum >= static_cast<int64_t>(pdfium_limits::kMaxObjectNumber) || offset < 0 ||
        first + offset >= size) {
      continue;
    }
    result->objects_.emplace_back(static_cast<uint32_t>(objNum), static_cast<uint32_t>(offset));
  }
  return result;
}

int CPdfiumObjectStream::FindObject(uint32_t objNum, uint32_t indexHint) const {
  if (indexHint < objects_.size() && objects_[indexHint].first == objNum) return static_cast<int>(indexHint);
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i].first == objNum) return static_cast<int>(i);
  }
  return -1;
}

std::unique_ptr<CPdfiumObject> CPdfiumObjectStream::ParseMemberAt(int64_t pos, uint32_t objNum,
                                                                  CPdfiumObjectList* list, int64_t* end) const {
  CPdfiumSyntaxParser parser(data_.data(), data_.size());
  parser.SetPos(pos);
  std::unique_ptr<CPdfiumObject> object = parser.GetObject(list, objNum, 0);
  if (end) *end = parser.GetPos();
  if (!object || object->IsStream()) return nullptr;
  return object;
}

std::unique_ptr<CPdfiumObject> CPdfiumObjectStream::ParseObject(uint32_t objNum, uint32_t indexHint,
                                                                CPdfiumObjectList* list) const {
  int at = FindObject(objNum, indexHint);
  if (at < 0) return nullptr;
  const size_t index = static_cast<size_t>(at);
  if (std::unique_ptr<CPdfiumObject> object =
          ParseMemberAt(static_cast<int64_t>(first_) + objects_[index].second, objNum, list, nullptr)) {
    return object;
  }
  // Nothing parses at the offset the table gives (a damaged offset): the
  // members follow one another, so the one before ends where this starts.
  if (index == 0) return nullptr;
  int64_t end = 0;
  if (!ParseMemberAt(static_cast<int64_t>(first_) + objects_[index - 1].second, objects_[index - 1].first, nullptr,
                     &end)) {
    return nullptr;
  }
  return ParseMemberAt(end, objNum, list, nullptr);
}

uint32_t CPdfiumObjectStream::GetObjectKind(uint32_t objNum, uint32_t indexHint) const {
  int at = FindObject(objNum, indexHint);
  if (at < 0) return 0;
  CPdfiumSyntaxParser parser(data_.data(), data_.size());
  parser.SetPos(static_cast<int64_t>(first_) + objects_[static_cast<size_t>(at)].second);
  uint32_t kind = parser.GetObjectTypeOnly();
  return kind == static_cast<uint32_t>(PdfiumObjectKind::kStream) ? 0 : kind;
}

std::span<const uint8_t> CPdfiumObjectStream::GetMemberData(uint32_t objNum, uint32_t indexHint) const {
  const int at = FindObject(objNum, indexHint);
  if (at < 0) return {};
  const size_t offset = static_cast<size_t>(first_) + objects_[static_cast<size_t>(at)].second;
  if (offset >= data_.size()) return {};
  return std::span<const uint8_t>(data_).subspan(offset);
}
