#include "platform/pdf/document/pdfium_action.h"

#include <string_view>

#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/document/pdfium_dest.h"
#include "platform/pdf/document/pdfium_file_locator.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_text_string.h"

namespace {

constexpr const char* kTypeNames[] = {"Unknown",    "GoTo",      "GoToR",      "GoToE",      "Launch",
                                      "Thread",     "URI",       "Sound",      "Movie",      "Hide",
                                      "Named",      "SubmitForm", "ResetForm", "ImportData", "JavaScript",
                                      "SetOCGState", "Rendition", "Trans",      "GoTo3DView"};

}  // namespace

PdfiumActionType CPdfiumAction::GetType() const {
  if (!dict_) return PdfiumActionType::kUnknown;
  const CPdfiumByteString name = dict_->GetNameFor("S");
  for (size_t i = 1; i < std::size(kTypeNames); ++i) {
    if (name == kTypeNames[i]) return static_cast<PdfiumActionType>(i);
  }
  return PdfiumActionType::kUnknown;
}

const char* CPdfiumAction::GetTypeName(PdfiumActionType type) {
  const int code = static_cast<int>(type);
  return code > 0 && code < static_cast<int>(std::size(kTypeNames)) ? kTypeNames[code] : kTypeNames[0];
}

CPdfiumArray* CPdfiumAction::GetDest(CPdfiumDocument* document) const {
  return dict_ ? CPdfiumDest::Resolve(document, dict_->GetObjectFor("D")) : nullptr;
}

CPdfiumArray* CPdfiumAction::GetDest(CPdfiumNamedDests& dests) const {
  return dict_ ? CPdfiumDest::Resolve(dests, dict_->GetObjectFor("D")) : nullptr;
}

CPdfiumByteString CPdfiumAction::GetURI() const { return dict_ ? dict_->GetStringFor("URI") : CPdfiumByteString(); }

CPdfiumWideString CPdfiumAction::GetFilePath() const {
  CPdfiumWideString path;
  if (dict_) CPdfiumFileLocator(dict_->GetDirectObjectFor("F")).GetFileName(&path);
  return path;
}

CPdfiumByteString CPdfiumAction::GetNamedAction() const {
  return dict_ ? dict_->GetNameFor("N") : CPdfiumByteString();
}

CPdfiumWideString CPdfiumAction::GetJavaScript() const {
  const CPdfiumObject* js = dict_ ? dict_->GetDirectObjectFor("JS") : nullptr;
  if (!js) return CPdfiumWideString();
  if (js->IsString()) return js->GetUnicodeText();
  const CPdfiumStream* stream = js->AsStream();
  if (!stream) return CPdfiumWideString();
  const PdfiumDecodeResult decoded = PdfiumDecodeStream(*stream);
  if (decoded.status != PdfiumDecodeStatus::kOk && decoded.status != PdfiumDecodeStatus::kDamaged) {
    return CPdfiumWideString();
  }
  return PdfiumDecodeTextString(std::string_view(reinterpret_cast<const char*>(decoded.data.data()), decoded.data.size()));
}

size_t CPdfiumAction::GetSubActionsCount() const {
  const CPdfiumObject* next = dict_ ? dict_->GetDirectObjectFor("Next") : nullptr;
  if (!next) return 0;
  if (next->IsDictionary()) return 1;
  return next->IsArray() ? next->AsArray()->GetCount() : 0;
}

CPdfiumAction CPdfiumAction::GetSubAction(size_t index) const {
  CPdfiumObject* next = dict_ ? dict_->GetDirectObjectFor("Next") : nullptr;
  if (!next) return CPdfiumAction();
  if (CPdfiumDictionary* single = next->AsDictionary()) return CPdfiumAction(index == 0 ? single : nullptr);
  const CPdfiumArray* array = next->AsArray();
  return CPdfiumAction(array ? array->GetDictAt(index) : nullptr);
}
