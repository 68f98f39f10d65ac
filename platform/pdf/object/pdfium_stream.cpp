#include "platform/pdf/object/pdfium_stream.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <new>

#include "platform/pdf/object/pdfium_number.h"

namespace {

std::atomic<CPdfiumStream::Decoder> g_decoder{nullptr};

// Reads `size` bytes of `reader` at `offset` into *out.
bool ReadRange(IPdfiumFileRead* reader, int64_t offset, int64_t size, std::vector<uint8_t>* out) {
  out->clear();
  if (!reader || size < 0 || !PdfiumRangeInside(offset, static_cast<uint64_t>(size), reader->GetSize())) {
    return false;
  }
  if (static_cast<uint64_t>(size) > std::numeric_limits<size_t>::max()) return false;
  out->resize(static_cast<size_t>(size));
  if (!reader->ReadBlock(out->data(), offset, out->size())) {
    out->clear();
    return false;
  }
  return true;
}

}  // namespace

namespace {

// The source of content stamps (0 is never handed out).
std::atomic<uint64_t> g_contentStamps{0};

}  // namespace

void CPdfiumStream::RenewContentStamp() { stamp_ = g_contentStamps.fetch_add(1, std::memory_order_relaxed) + 1; }

void CPdfiumStream::SetDecoder(Decoder decoder) { g_decoder.store(decoder, std::memory_order_release); }

CPdfiumStream::Decoder CPdfiumStream::GetDecoder() { return g_decoder.load(std::memory_order_acquire); }

CPdfiumStream::CPdfiumStream(std::unique_ptr<CPdfiumDictionary> dict)
    : CPdfiumObject(PdfiumObjectKind::kStream), dict_(dict ? std::move(dict) : std::make_unique<CPdfiumDictionary>()) {
  Adopt(this, dict_.get());
  RenewContentStamp();
}

CPdfiumStream::~CPdfiumStream() = default;

void CPdfiumStream::SetDict(std::unique_ptr<CPdfiumDictionary> dict) {
  dict_ = dict ? std::move(dict) : std::make_unique<CPdfiumDictionary>();
  Adopt(this, dict_.get());
  MarkModified();
}

bool CPdfiumStream::HasFilter() const { return dict_->KeyExist("Filter"); }

void CPdfiumStream::ClearData() {
  RenewContentStamp();
  kind_ = PdfiumStreamDataKind::kNone;
  reader_ = nullptr;
  ownedReader_.reset();
  offset_ = 0;
  size_ = 0;
  decryptor_ = nullptr;
  cryptObjNum_ = 0;
  cryptGenNum_ = 0;
  buffer_.reset();
}

void CPdfiumStream::InitFileData(IPdfiumFileRead* reader, int64_t offset, int64_t size,
                                 const IPdfiumStreamDecryptor* decryptor, uint32_t cryptObjNum,
                                 uint32_t cryptGenNum) {
  ClearData();
  kind_ = PdfiumStreamDataKind::kFile;
  reader_ = reader;
  offset_ = offset;
  size_ = size;
  decryptor_ = decryptor;
  cryptObjNum_ = cryptObjNum;
  cryptGenNum_ = cryptGenNum;
}

void CPdfiumStream::InitMemoryData(std::vector<uint8_t> data) {
  ClearData();
  kind_ = PdfiumStreamDataKind::kMemory;
  size_ = static_cast<int64_t>(data.size());
  buffer_ = std::make_shared<const std::vector<uint8_t>>(std::move(data));
}

void CPdfiumStream::SetLengthAndFilters(int64_t length, bool keepFilters) {
  if (!keepFilters) {
    dict_->RemoveFor("Filter");
    dict_->RemoveFor("DecodeParms");
  }
  if (length <= std::numeric_limits<int32_t>::max()) {
    dict_->SetNewFor<CPdfiumNumber>("Length", static_cast<int32_t>(length));
  } else {
    // Beyond the integer range; the writer puts the exact size out.
    dict_->SetNewFor<CPdfiumNumber>("Length", static_cast<float>(length));
  }
  MarkModified();
}

void CPdfiumStream::SetData(const uint8_t* data, size_t size, bool compressed) {
  SetData(std::vector<uint8_t>(data, data + (data ? size : 0)), compressed);
}

void CPdfiumStream::SetData(std::vector<uint8_t> data, bool compressed) {
  InitMemoryData(std::move(data));
  SetLengthAndFilters(size_, compressed);
}

void CPdfiumStream::SetDataFromReader(PdfiumFileReadPtr reader) {
  ClearData();
  if (!reader) {
    SetLengthAndFilters(0, false);
    return;
  }
  kind_ = PdfiumStreamDataKind::kReader;
  ownedReader_ = std::move(reader);
  reader_ = ownedReader_.get();
  size_ = reader_->GetSize();
  SetLengthAndFilters(size_, false);
}

int64_t CPdfiumStream::GetRawSize() const {
  if (kind_ == PdfiumStreamDataKind::kReader) return reader_->GetSize();
  return size_;
}

bool CPdfiumStream::GetRawData(std::vector<uint8_t>* out) const {
  out->clear();
  try {
    switch (kind_) {
      case PdfiumStreamDataKind::kNone:
        return true;
      case PdfiumStreamDataKind::kMemory:
        *out = *buffer_;
        return true;
      case PdfiumStreamDataKind::kReader:
        return ReadRange(reader_, 0, reader_->GetSize(), out);
      case PdfiumStreamDataKind::kFile: {
        if (!decryptor_) return ReadRange(reader_, offset_, size_, out);
        std::vector<uint8_t> stored;
        if (!ReadRange(reader_, offset_, size_, &stored)) return false;
        if (decryptor_->DecryptStream(*this, cryptObjNum_, cryptGenNum_, stored.data(), stored.size(), out)) {
          return true;
        }
        out->clear();
        return false;
      }
    }
  } catch (const std::length_error&) {
    out->clear();
  }
  return false;
}

bool CPdfiumStream::GetDecodedData(size_t limit, std::vector<uint8_t>* out) const {
  out->clear();
  if (Decoder decoder = GetDecoder()) return decoder(*this, limit, out);
  if (HasFilter()) return false;
  if (GetRawSize() > static_cast<int64_t>(std::min<uint64_t>(limit, std::numeric_limits<int64_t>::max()))) {
    return false;
  }
  return GetRawData(out);
}

std::unique_ptr<CPdfiumObject> CPdfiumStream::Clone() const {
  std::unique_ptr<CPdfiumObject> dict = dict_->Clone();
  if (!dict) return nullptr;
  auto copy = std::make_unique<CPdfiumStream>(
      std::unique_ptr<CPdfiumDictionary>(static_cast<CPdfiumDictionary*>(dict.release())));
  // The copy holds its own bytes, so it outlives the source's file.
  if (kind_ == PdfiumStreamDataKind::kMemory) {
    copy->kind_ = kind_;
    copy->size_ = size_;
    copy->buffer_ = buffer_;
  } else if (kind_ != PdfiumStreamDataKind::kNone) {
    std::vector<uint8_t> data;
    if (!GetRawData(&data)) return nullptr;
    copy->kind_ = PdfiumStreamDataKind::kMemory;
    copy->size_ = static_cast<int64_t>(data.size());
    copy->buffer_ = std::make_shared<const std::vector<uint8_t>>(std::move(data));
  }
  return copy;
}
