/*
 * Converts between PDF destination arrays, a plain record and the destination objects hosts see.
 * Reading turns the first entry into a 1-based page number, with 0 for no page, and keeps just the
 * coordinates the fit type uses; BuildDestinationObject writes the same layout back, so both
 * switches must agree on the order. A name whose lookup finds no array is kept as a bare name.
 * Page numbers leave out soft-deleted pages while the platform document counts slots, so both
 * directions map between the two.
 */
#include "hostapi/base/pdf_destination.h"

#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "api/last_error.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/document/pdfium_name_tree.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_string.h"
#include "hostapi/base/private_ids.h"

namespace {

// Indexed by fit type code. Entry 0 is null for "no fit type", so name comparisons must start at
// 1: comparing a std::string with a null pointer is undefined.
constexpr const char* kFitNames[] = {nullptr, "XYZ", "Fit", "FitH", "FitV", "FitR", "FitB", "FitBH", "FitBV"};

// The page index (0-based, soft-deleted pages not counted) of the page
// dictionary with object number `objNum`; -1 when it is not a page.
int PageIndexOfObject(CEngineDocument* document, uint32_t objNum) {
  CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
  if (!pdf || objNum == 0) return -1;
  const int slot = pdf->GetPageIndex(objNum);
  if (slot < 0) return -1;
  const int count = document->GetPageCount();
  // Equal counts mean no page is soft-deleted, so slot and index are the same number and the scan
  // can be skipped.
  if (count == document->GetPlatformPageCount()) return slot < count ? slot : -1;
  // If slot 1 of four is soft-deleted, slot 2 is found at index 1, and slot 1 itself matches
  // nothing and ends as -1.
  for (int index = 0; index < count; ++index) {
    if (document->PageIndexToSlot(index) == slot) return index;
  }
  return -1;
}

// Entries past the end and entries that are not numbers read as 0, so an XYZ array holding only a
// left of 72 gives top 0 and zoom 0.
float NumberAt(const CPdfiumArray* array, size_t index) {
  if (index >= array->GetCount()) return 0.0f;
  const CPdfiumObject* value = array->GetDirectObjectAt(index);
  return value && value->IsNumber() ? value->GetNumber() : 0.0f;
}

}  // namespace

CPdfDestination::CPdfDestination(const PdfDestinationInfo& info, IPdfByteString* name) : info_(info), name_(name) {
  if (name_) name_->AddRef();
}

CPdfDestination::~CPdfDestination() {
  if (name_) name_->Release();
}

bool CPdfDestination::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfDestinationRecordId)) return false;
  // Points at the object's own record, so it is valid only while the object lives;
  // ReadDestinationInfo copies it at once.
  if (out) *out = const_cast<PdfDestinationInfo*>(&info_);
  return true;
}

IPdfByteString* CPdfDestination::GetName() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The caller gets its own reference and must release it; null means the destination has no name.
  if (name_) name_->AddRef();
  return name_;
}

uint32_t CPdfDestination::GetFitType() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return info_.fitType;
}

int64_t CPdfDestination::GetPage() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return info_.page;
}

float CPdfDestination::GetLeft() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return info_.left;
}

float CPdfDestination::GetTop() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return info_.top;
}

float CPdfDestination::GetRight() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return info_.right;
}

float CPdfDestination::GetBottom() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return info_.bottom;
}

float CPdfDestination::GetZoom() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return info_.zoom;
}

const char* FitTypeName(uint32_t fitType) { return fitType <= 8 ? kFitNames[fitType] : nullptr; }

PdfDestinationInfo ReadDestinationArray(const CPdfiumArray* array, CEngineDocument* document) {
  PdfDestinationInfo info{};
  if (!array || array->GetCount() < 2) return info;
  const CPdfiumObject* target = array->GetDirectObjectAt(0);
  if (target && target->IsDictionary()) {
    // A dictionary that is not a page gives -1, which becomes 0, the value for no page.
    info.page = PageIndexOfObject(document, target->GetObjNum()) + 1;
  } else if (target && target->IsNumber()) {
    // A number is a 0-based index, so 4 becomes page 5. It is not checked against the page count
    // here.
    info.page = static_cast<int64_t>(target->GetInteger()) + 1;
  }
  const CPdfiumObject* fit = array->GetDirectObjectAt(1);
  const std::string name = fit && fit->IsName() ? fit->GetString().ToStdString() : std::string();
  // An unknown name leaves the fit type at 0, and the switch below then reads no coordinates.
  for (uint32_t code = 1; code <= 8; ++code) {
    if (name == kFitNames[code]) info.fitType = code;
  }
  switch (info.fitType) {
    case kPdfFitXYZ:
      info.left = NumberAt(array, 2);
      info.top = NumberAt(array, 3);
      info.zoom = NumberAt(array, 4);
      break;
    case kPdfFitH:
    case kPdfFitBH:
      info.top = NumberAt(array, 2);
      break;
    case kPdfFitV:
    case kPdfFitBV:
      info.left = NumberAt(array, 2);
      break;
    // The array order is left, bottom, right, top: 10 20 300 400 gives bottom 20 and top 400.
    case kPdfFitR:
      info.left = NumberAt(array, 2);
      info.bottom = NumberAt(array, 3);
      info.right = NumberAt(array, 4);
      info.top = NumberAt(array, 5);
      break;
    default:
      break;
  }
  return info;
}

IPdfDestination* GetDestination(const CPdfiumArray* array, CEngineDocument* document) {
  return new (std::nothrow) CPdfDestination(ReadDestinationArray(array, document), nullptr);
}

IPdfDestination* LookupNamedDestination(const CPdfiumObject* name, CEngineDocument* document) {
  if (!document || !name) return nullptr;
  const CPdfiumByteString bytes = name->GetString();
  CPdfiumArray* array = CPdfiumNameTree::LookupNamedDest(document->GetPdfDocument(), bytes);
  if (array) return GetDestination(array, document);
  IPdfByteString* text = new (std::nothrow) CStdByteString(bytes.AsView());
  if (!text) return nullptr;
  // The record stays zeroed, so page and fit type are 0 and only the name can be written back by
  // BuildDestinationObject.
  IPdfDestination* result = new (std::nothrow) CPdfDestination(PdfDestinationInfo{}, text);
  // The destination took its own reference in its constructor; if it could not be made, this one
  // frees the text.
  text->Release();
  return result;
}

PdfDestinationInfo ReadDestinationInfo(IPdfDestination* destination) {
  PdfDestinationInfo info{};
  if (!destination) return info;
  void* record = nullptr;
  if (destination->QueryInterface(kPdfDestinationRecordId, &record) && record) {
    std::memcpy(&info, record, sizeof(info));
    return info;
  }
  // A host's own object does not know the private id, so it is read getter by getter.
  info.fitType = destination->GetFitType();
  info.page = destination->GetPage();
  info.left = destination->GetLeft();
  info.top = destination->GetTop();
  info.right = destination->GetRight();
  info.bottom = destination->GetBottom();
  info.zoom = destination->GetZoom();
  return info;
}

// A negative targetPageCount writes the page as a reference into `document`. Otherwise it is the
// page count of the target, and the page is written as a 0-based number: page 3 of 10 becomes 2.
std::unique_ptr<CPdfiumObject> BuildDestinationObject(IPdfDestination* destination, CEngineDocument* document,
                                                      int targetPageCount) {
  if (!destination) return nullptr;
  if (IPdfByteString* name = destination->GetName()) {
    const uint32_t length = name->GetLength();
    const char* text = name->GetString();
    std::unique_ptr<CPdfiumObject> result;
    // The explicit length keeps zero bytes inside the name. An empty name makes no string, and the
    // page and fit type are used instead.
    if (length > 0 && text) result = std::make_unique<CPdfiumString>(CPdfiumByteString(std::string(text, length)));
    name->Release();
    if (result) return result;
  }
  const PdfDestinationInfo info = ReadDestinationInfo(destination);
  const char* fitName = FitTypeName(info.fitType);
  if (!fitName || info.page <= 0) return nullptr;
  auto array = std::make_unique<CPdfiumArray>();
  if (targetPageCount >= 0) {
    if (info.page > targetPageCount) return nullptr;
    array->AppendNew<CPdfiumNumber>(static_cast<int32_t>(info.page - 1));
  } else {
    CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
    // Also bounds the 64-bit page number before it is narrowed to int below.
    if (!pdf || info.page > document->GetPageCount()) return nullptr;
    CPdfiumDictionary* page = pdf->GetPageDictionary(document->PageIndexToSlot(static_cast<int>(info.page - 1)));
    // A reference needs an object number, and 0 means the page dictionary has none.
    if (!page || page->GetObjNum() == 0) return nullptr;
    array->AppendNew<CPdfiumReference>(pdf, page->GetObjNum());
  }
  array->AppendNew<CPdfiumName>(CPdfiumByteString(std::string(fitName)));
  auto real = [&](float value) { array->AppendNew<CPdfiumNumber>(value); };
  switch (info.fitType) {
    case kPdfFitXYZ:
      real(info.left);
      real(info.top);
      real(info.zoom);
      break;
    case kPdfFitH:
    case kPdfFitBH:
      real(info.top);
      break;
    case kPdfFitV:
    case kPdfFitBV:
      real(info.left);
      break;
    case kPdfFitR:
      real(info.left);
      real(info.bottom);
      real(info.right);
      real(info.top);
      break;
    default:
      break;
  }
  return array;
}
