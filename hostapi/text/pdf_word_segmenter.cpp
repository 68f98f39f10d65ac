/*
 * Lets the host load dictionaries and rules into a word segmenter, fork it and compare handles. A
 * handle holds a shared reference, so what is loaded through one handle reaches everyone who
 * shares that segmenter. Engine code gets the reference back through QueryInterface with the
 * private id. A handle may also hold no segmenter, and the methods allow for that.
 */
#include "hostapi/text/pdf_word_segmenter.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "textedit/layout/wordseg/pdf_stream_segmenter_stream.h"
#include "textedit/layout/wordseg/word_segmenter.h"
#include "hostapi/text/text_objects.h"

namespace {

// The segmenter in one allocation with its count block; null when memory
// runs out.
std::shared_ptr<textedit::CWordSegmenter> Share(textedit::CWordSegmenter segmenter) {
  try {
    return std::make_shared<textedit::CWordSegmenter>(std::move(segmenter));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

// No reference is added: *out points at the member itself, so it is good only while this object
// lives.
bool CPdfWordSegmenter::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kWordSegmenterId)) return false;
  if (out) *out = &segmenter_;
  return true;
}

// Each load hands the segmenter a new adapter over the host stream; the
// segmenter closes it (and so releases the stream) when done with it.
bool CPdfWordSegmenter::SetDictionary(IPdfStream* stream) {
  // An empty handle or a null stream gives false and leaves the last error alone.
  if (!segmenter_ || !stream) return false;
  return segmenter_->SetDictionary(textedit::CPdfStreamSegmenterStream::Make(stream), 1);
}

bool CPdfWordSegmenter::AddDictionary(IPdfStream* stream) {
  if (!segmenter_ || !stream) return false;
  return segmenter_->AddDictionary(textedit::CPdfStreamSegmenterStream::Make(stream), 1);
}

bool CPdfWordSegmenter::SetRules(IPdfStream* stream) {
  if (!segmenter_ || !stream) return false;
  return segmenter_->SetRules(textedit::CPdfStreamSegmenterStream::Make(stream));
}

IWordSegmenter* CPdfWordSegmenter::Fork() {
  std::shared_ptr<textedit::CWordSegmenter> fork;
  // Forking an empty handle gives another empty handle; null is returned only when memory runs
  // out.
  if (segmenter_) {
    fork = Share(segmenter_->Fork());
    if (!fork) {
      SetPdfLastError(PdfErrorCode::kOutOfMemory);
      return nullptr;
    }
  }
  auto* object = new (std::nothrow) CPdfWordSegmenter(std::move(fork));
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

bool CPdfWordSegmenter::IsSame(IWordSegmenter* other) {
  void* field = nullptr;
  // An `other` that is null or does not answer the id counts as having no segmenter, so it is the
  // same as an empty handle only.
  if (!other || !other->QueryInterface(kWordSegmenterId, &field) || !field) return segmenter_ == nullptr;
  return static_cast<std::shared_ptr<textedit::CWordSegmenter>*>(field)->get() == segmenter_.get();
}

IWordSegmenter* CreateWordSegmenterObject(IWordSegmenter** out,
                                          std::shared_ptr<textedit::CWordSegmenter> segmenter) {
  IWordSegmenter* object = nullptr;
  bool made = true;
  if (!segmenter) {
    segmenter = Share(textedit::CWordSegmenter());
    made = segmenter != nullptr;
    // Only a segmenter made here gets this charset, before the host can load anything; one passed
    // in keeps its own.
    if (made) segmenter->SetCharset("utf-8");
  }
  if (made) object = new (std::nothrow) CPdfWordSegmenter(std::move(segmenter));
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  if (out) *out = object;
  return object;
}

// Unlike CreateWordSegmenterObject, a null segmenter is kept as null and gives an empty handle.
IWordSegmenter* WrapWordSegmenter(IWordSegmenter** out, std::shared_ptr<textedit::CWordSegmenter> segmenter) {
  IWordSegmenter* object = new (std::nothrow) CPdfWordSegmenter(std::move(segmenter));
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  if (out) *out = object;
  return object;
}

std::shared_ptr<textedit::CWordSegmenter> GetEngineWordSegmenter(IPdfUnknown* segmenter) {
  void* field = nullptr;
  if (!segmenter || !segmenter->QueryInterface(kWordSegmenterId, &field) || !field) return nullptr;
  // Copies the shared reference, so the caller's segmenter outlives the host object.
  return *static_cast<std::shared_ptr<textedit::CWordSegmenter>*>(field);
}
