#include "platform/pdf/parser/pdfium_open_seed.h"

#include <algorithm>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_reference.h"

namespace {

// Points every reference inside `object` at `list`.
void Rebind(CPdfiumObject* object, CPdfiumObjectList* list) {
  if (!object) return;
  if (CPdfiumReference* reference = object->AsReference()) {
    reference->SetRef(list, reference->GetRefObjNum(), reference->GetRefGenNum());
  } else if (CPdfiumDictionary* dict = object->AsDictionary()) {
    for (const CPdfiumByteString& key : dict->GetKeys()) Rebind(dict->GetObjectFor(key.AsView()), list);
  } else if (CPdfiumArray* array = object->AsArray()) {
    for (size_t i = 0; i < array->GetCount(); ++i) Rebind(array->GetObjectAt(i), list);
  }
}

// The bytes of `reader` from `offset`, `size` of them; empty when they
// cannot be read.
std::vector<uint8_t> ReadBytes(IPdfiumFileRead* reader, int64_t offset, int64_t size) {
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max<int64_t>(size, 0)));
  if (!bytes.empty() && !reader->ReadBlock(bytes.data(), offset, bytes.size())) bytes.clear();
  return bytes;
}

}  // namespace

bool CPdfiumOpenSeed::ReadFingerprint(IPdfiumFileRead* reader) {
  if (!reader) return false;
  fileSize_ = reader->GetSize();
  if (fileSize_ <= 0) return false;
  const int64_t headSize = std::min<int64_t>(fileSize_, pdfium_limits::kMaxHeaderOffset + 8);
  const int64_t tailSize = std::min<int64_t>(fileSize_, pdfium_limits::kStartXRefSearchWindow);
  head_ = ReadBytes(reader, 0, headSize);
  tail_ = ReadBytes(reader, fileSize_ - tailSize, tailSize);
  return !head_.empty() && !tail_.empty();
}

bool CPdfiumOpenSeed::Matches(IPdfiumFileRead* reader) const {
  if (!reader || reader->GetSize() != fileSize_ || head_.empty() || tail_.empty()) return false;
  return ReadBytes(reader, 0, static_cast<int64_t>(head_.size())) == head_ &&
         ReadBytes(reader, fileSize_ - static_cast<int64_t>(tail_.size()), static_cast<int64_t>(tail_.size())) == tail_;
}

std::unique_ptr<CPdfiumDictionary> CPdfiumOpenSeed::CloneFor(const CPdfiumDictionary* trailer,
                                                             CPdfiumObjectList* list) {
  if (!trailer) return nullptr;
  std::unique_ptr<CPdfiumObject> copy = trailer->Clone();
  if (!copy || !copy->AsDictionary()) return nullptr;
  Rebind(copy.get(), list);
  copy->SetModified(trailer->GetModified());
  return std::unique_ptr<CPdfiumDictionary>(static_cast<CPdfiumDictionary*>(copy.release()));
}

std::shared_ptr<void> CPdfiumOpenSeed::GetShared(uint32_t key,
                                                 const std::function<std::shared_ptr<void>()>& make) const {
  std::lock_guard<std::mutex> guard(sharedLock_);
  auto found = shared_.find(key);
  if (found != shared_.end()) return found->second;
  std::shared_ptr<void> made = make ? make() : nullptr;
  if (made) shared_.emplace(key, made);
  return made;
}
