#include "hostapi/base/pdf_document_info.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "api/last_error.h"
#include "hostapi/base/memory_stream.h"
#include "api/std_wide_string.h"
#include "pdf/model/xmp_packet.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {

IPdfWideString* WideResult(const CPdfiumWideString& text) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewWideStringFromCString(text.AsView());
}

IPdfByteString* ByteResult(const CPdfiumByteString& text) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewByteStringFromCString(text.AsView());
}

// The decoded packet of the document's metadata stream; empty without one
// or above 10 MiB.
std::vector<uint8_t> CurrentPacket(const CPdfDocInfo& info) {
  std::vector<uint8_t> packet;
  const CPdfiumStream* stream = info.GetMetadata();
  if (!stream || !stream->GetDecodedData(0xA00000, &packet)) packet.clear();
  return packet;
}

// Stores a packet as the document's metadata stream (Type Metadata,
// Subtype XML, unfiltered); false when it cannot be stored.
bool StorePacket(const CPdfDocInfo& info, std::vector<uint8_t> packet) {
  if (!info.GetDocument()) return false;
  auto dict = std::make_unique<CPdfiumDictionary>();
  dict->SetNewFor<CPdfiumName>("Type", "Metadata");
  dict->SetNewFor<CPdfiumName>("Subtype", "XML");
  auto stream = std::make_unique<CPdfiumStream>(std::move(dict));
  stream->SetData(std::move(packet), false);
  info.SetMetadata(stream.get());
  // The document took the stream over when it became indirect.
  if (stream->IsDirect()) return false;
  stream.release();
  return true;
}

bool TwoDigits(std::string_view text, size_t at, int* value) {
  if (at + 2 > text.size() || !std::isdigit(static_cast<unsigned char>(text[at])) ||
      !std::isdigit(static_cast<unsigned char>(text[at + 1]))) {
    return false;
  }
  *value = (text[at] - '0') * 10 + (text[at + 1] - '0');
  return true;
}

}  // namespace

uint32_t CPdfDocumentInfo::GetFileVersion() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return info_.GetFileVersion();
}

IPdfWideString* CPdfDocumentInfo::GetAuthor() { return WideResult(info_.GetAuthor()); }
IPdfByteString* CPdfDocumentInfo::GetCreationDate() { return ByteResult(info_.GetCreationDate()); }
IPdfWideString* CPdfDocumentInfo::GetCreator() { return WideResult(info_.GetCreator()); }
IPdfWideString* CPdfDocumentInfo::GetKeywords() { return WideResult(info_.GetKeywords()); }
IPdfByteString* CPdfDocumentInfo::GetModDate() { return ByteResult(info_.GetModDate()); }
IPdfWideString* CPdfDocumentInfo::GetProducer() { return WideResult(info_.GetProducer()); }
IPdfWideString* CPdfDocumentInfo::GetSubject() { return WideResult(info_.GetSubject()); }
IPdfWideString* CPdfDocumentInfo::GetTitle() { return WideResult(info_.GetTitle()); }

std::string PdfDateToXmpText(std::string_view date) {
  if (date.substr(0, 2) == "D:") date.remove_prefix(2);
  size_t at = 0;
  while (at < date.size() && at < 4 && std::isdigit(static_cast<unsigned char>(date[at]))) ++at;
  if (at != 4) return std::string();
  std::string iso(date.substr(0, 4));
  // Month, day, hour, minute and second, each two digits, as far as given.
  static constexpr const char* kSeparators[] = {"-", "-", "T", ":", ":"};
  int part = 0;
  for (int value = 0; part < 5 && TwoDigits(date, at, &value); ++part, at += 2) {
    iso += kSeparators[part];
    iso.append(date.substr(at, 2));
  }
  // XMP gives a time hours and minutes at least.
  if (part == 3) iso += ":00";
  if (part < 3 || at >= date.size()) return iso;
  const char zone = date[at];
  if (zone == 'Z') return iso + "Z";
  int hours = 0;
  int minutes = 0;
  if ((zone != '+' && zone != '-') || !TwoDigits(date, at + 1, &hours)) return iso;
  size_t minuteAt = at + 3;
  if (minuteAt < date.size() && date[minuteAt] == '\'') ++minuteAt;
  if (!TwoDigits(date, minuteAt, &minutes)) minutes = 0;
  char zoneText[8];
  std::snprintf(zoneText, sizeof zoneText, "%c%02d:%02d", zone, hours, minutes);
  return iso + zoneText;
}

bool CPdfDocumentInfo::UpdateXmp(void (*change)(CXmpMetadata* record, const void* value), const void* value) {
  const std::vector<uint8_t> current = CurrentPacket(info_);
  CXmpMetadata record;
  ParseXmpPacket(&record, current);
  change(&record, value);
  std::vector<uint8_t> packet = SerializeXmpPacket(record, current);
  return !packet.empty() && StorePacket(info_, std::move(packet));
}

template <class Value>
bool CPdfDocumentInfo::UpdateXmpField(Value CXmpDocumentProperties::*field, const Value& value) {
  struct Change {
    Value CXmpDocumentProperties::*field;
    const Value* value;
  } change{field, &value};
  const bool written = UpdateXmp(
      [](CXmpMetadata* record, const void* given) {
        const auto* c = static_cast<const Change*>(given);
        record->documentProperties.*(c->field) = *c->value;
      },
      &change);
  SetPdfLastError(written ? PdfErrorCode::kSuccess : PdfErrorCode::kInvalidOperation);
  return written;
}

bool CPdfDocumentInfo::SetTextProperty(IPdfWideString* text,
                                       void (CPdfDocInfo::*setter)(const CPdfiumWideString&) const,
                                       std::wstring CXmpDocumentProperties::*field) {
  if (!text) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  const std::wstring value = ReadWideArgument(text);
  (info_.*setter)(CPdfiumWideString(value));
  return UpdateXmpField(field, value);
}

bool CPdfDocumentInfo::SetDateProperty(IPdfByteString* date,
                                       void (CPdfDocInfo::*setter)(const CPdfiumByteString&) const,
                                       CXmpDateTime CXmpDocumentProperties::*field) {
  if (!date) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  const std::string bytes = ReadByteArgument(date);
  (info_.*setter)(CPdfiumByteString(bytes));
  const std::string iso = PdfDateToXmpText(bytes);
  const CXmpDateTime value = iso.empty() ? CXmpDateTime() : ParseXmpDateString(iso);
  return UpdateXmpField(field, value);
}

bool CPdfDocumentInfo::SetAuthor(IPdfWideString* text) {
  return SetTextProperty(text, &CPdfDocInfo::SetAuthor, &CXmpDocumentProperties::creator);
}
bool CPdfDocumentInfo::SetCreator(IPdfWideString* text) {
  return SetTextProperty(text, &CPdfDocInfo::SetCreator, &CXmpDocumentProperties::creatorTool);
}
bool CPdfDocumentInfo::SetKeywords(IPdfWideString* text) {
  return SetTextProperty(text, &CPdfDocInfo::SetKeywords, &CXmpDocumentProperties::keywords);
}
bool CPdfDocumentInfo::SetProducer(IPdfWideString* text) {
  return SetTextProperty(text, &CPdfDocInfo::SetProducer, &CXmpDocumentProperties::producer);
}
bool CPdfDocumentInfo::SetSubject(IPdfWideString* text) {
  return SetTextProperty(text, &CPdfDocInfo::SetSubject, &CXmpDocumentProperties::description);
}
bool CPdfDocumentInfo::SetTitle(IPdfWideString* text) {
  return SetTextProperty(text, &CPdfDocInfo::SetTitle, &CXmpDocumentProperties::title);
}
bool CPdfDocumentInfo::SetCreationDate(IPdfByteString* date) {
  return SetDateProperty(date, &CPdfDocInfo::SetCreationDate, &CXmpDocumentProperties::createDate);
}
bool CPdfDocumentInfo::SetModDate(IPdfByteString* date) {
  return SetDateProperty(date, &CPdfDocInfo::SetModDate, &CXmpDocumentProperties::modifyDate);
}

IPdfStream* CPdfDocumentInfo::GetMetadata() {
  const CPdfiumStream* metadata = info_.GetMetadata();
  return metadata ? NewMemoryStream(metadata) : nullptr;
}

bool CPdfDocumentInfo::SetMetadata(IPdfStream* stream) {
  if (!stream) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return false;
  }
  const int64_t size = stream->IsReadable() ? stream->GetSize() : -1;
  if (size < 0) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  const uint64_t wanted = static_cast<uint32_t>(size);
  // Read in steps, so that memory follows the bytes the stream delivers
  // rather than the size it claims; a stream that delivers fewer bytes
  // than its size is refused and nothing is stored.
  std::vector<uint8_t> packet;
  constexpr uint64_t kStep = 1 << 16;
  while (packet.size() < wanted) {
    const uint64_t count = std::min<uint64_t>(kStep, wanted - packet.size());
    const size_t at = packet.size();
    packet.resize(at + count);
    const uint64_t got = stream->Read(packet.data() + at, count);
    // A read may deliver less than asked; none at all, or an error, ends it.
    if (got == 0 || got > count) {
      SetPdfLastError(PdfErrorCode::kInvalidArgument);
      return false;
    }
    packet.resize(at + got);
  }
  if (!StorePacket(info_, std::move(packet))) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

bool CPdfDocumentInfo::RemoveInfo() {
  info_.RemoveInfo();
  return true;
}
