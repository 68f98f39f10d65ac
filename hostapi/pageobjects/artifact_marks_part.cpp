/*
 * Reads and edits the content marks of the page object behind core_, working directly on the
 * engine's mark list. Marks are looked up by tag but removed only from the end, so adding and
 * removing behave like a stack. The counting, lookup and editing calls set the last error at the
 * start, which lets a caller tell a bad argument from an empty answer.
 */
#include "hostapi/pageobjects/artifact_marks_part.h"

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/std_wide_string.h"
#include "hostapi/base/pdf_dictionary.h"
#include "hostapi/pageobjects/artifact_subtype.h"
#include "hostapi/pageobjects/page_object_core.h"
#include "hostapi/pageobjects/pdf_artifact_properties.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_page_object.h"

uint32_t CArtifactMarksPart::GetMarkCount() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumContentMarks& marks = core_->GetObject()->contentMarks;
  // Tells an object without a mark list from one whose list is empty, which gives 0.
  if (!marks.HasRef()) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(marks.CountItems());
}

// The dictionary objects handed out look at the mark's own dictionary;
// they do not own it.
IPdfDictionary* CArtifactMarksPart::GetMarkProperties(IPdfByteString* tag) {
  if (!tag) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  const std::string wanted = ReadByteArgument(tag);
  const CPdfiumContentMarks& marks = core_->GetObject()->contentMarks;
  for (size_t i = 0; i < marks.CountItems(); ++i) {
    const CPdfiumContentMarkItem& item = marks.GetItem(i);
    // The first mark with the tag wins; a later one with the same tag is not reached.
    if (item.GetTag().AsView() != wanted) continue;
    auto* dictionary = const_cast<CPdfiumDictionary*>(item.GetParam());
    // The false marks the dictionary as borrowed, so the returned object must not be used after
    // its mark is gone.
    if (wanted == kArtifactTag) return CreateArtifactProperties(dictionary, false);
    return NewDictionaryObject(dictionary, false);
  }
  // The last error is still kSuccess here, so null with success means that no mark has the tag.
  return nullptr;
}

bool CArtifactMarksPart::AddMark(IPdfByteString* tag, IPdfDictionary* properties) {
  if (!tag || !properties) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  bool owned = false;
  CPdfiumDictionary* dictionary = GetEngineArtifactProperties(properties, &owned);
  CPdfiumContentMarkItem item{CPdfiumByteString(ReadByteArgument(tag))};
  // Without an engine dictionary the mark is still added, with its tag alone.
  if (dictionary) item.SetDirectDictionary(*dictionary);
  // A dictionary made just for this call is deleted before the item joins the list, so the item
  // must not depend on it.
  if (owned) delete dictionary;
  core_->GetObject()->contentMarks.AddItem(std::move(item));
  return true;
}

bool CArtifactMarksPart::RemoveLastMark() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumContentMarks& marks = core_->GetObject()->contentMarks;
  // Making the list private creates an empty one when there is none.
  CPdfiumContentMarkList* list = marks.GetWritable();
  // An empty list still counts as success. On an object that had no list, GetMarkCount changes
  // from 0xFFFFFFFF to 0.
  if (!list->empty()) list->pop_back();
  return true;
}

bool CArtifactMarksPart::HasSubtype(std::string_view subtype) {
  return IsArtifactSubtype(&core_->GetObject()->contentMarks, subtype);
}

bool CArtifactMarksPart::HasPrivateTag() { return HasPrivateArtifactTag(&core_->GetObject()->contentMarks); }
