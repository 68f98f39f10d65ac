/*
 * Searches a mark list from its first item for artefact tags, comparing tag bytes exactly. A null
 * list gives false in both tests.
 */
#include "hostapi/pageobjects/artifact_subtype.h"

#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_content_marks.h"

bool IsArtifactSubtype(const CPdfiumContentMarks* marks, std::string_view subtype) {
  if (!marks) return false;
  for (size_t i = 0; i < marks->CountItems(); ++i) {
    const CPdfiumContentMarkItem& item = marks->GetItem(i);
    if (item.GetTag().AsView() != kArtifactTag) continue;
    const CPdfiumDictionary* dict = item.GetParam();
    // The first tagged item decides: without a dictionary the answer is false, even if a later
    // item has a matching Subtype.
    if (!dict) return false;
    // A name as written by the library, or a string as some producers write.
    CPdfiumByteString value = dict->GetNameFor("Subtype");
    // The string is read only when the name is empty.
    if (value.IsEmpty()) value = dict->GetStringFor("Subtype");
    return value.AsView() == subtype;
  }
  return false;
}

bool HasPrivateArtifactTag(const CPdfiumContentMarks* marks) {
  if (!marks) return false;
  for (size_t i = 0; i < marks->CountItems(); ++i) {
    if (marks->GetItem(i).GetTag().AsView() == kPrivateArtifactTag) return true;
  }
  return false;
}
