/*
 * Finishes annotations some time after their creation. The batch call takes the document's list of
 * new object numbers and passes each to the single call, which looks the object up again, so a
 * number that no longer leads to a listed annotation dictionary is skipped.
 */
#include "hostapi/annot/new_annot_completion.h"

#include "pdf/annot/engine/new_annot_appearance.h"
#include "pdf/annot/richtext/rich_free_text_appearance.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"

void CompleteCreatedAnnot(CEngineDocument* document, uint32_t objNum) {
  CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
  CPdfiumObject* object = pdf ? pdf->GetIndirectObject(objNum) : nullptr;
  CPdfiumDictionary* annot = object ? object->AsDictionary() : nullptr;
  if (!annot || annot->GetNameFor("Type") != "Annot") return;
  // Only an annotation still on its page: one removed since (a redaction
  // applied) stays as it is.
  const CPdfiumDictionary* page = annot->GetDictFor("P");
  const CPdfiumArray* annots = page ? page->GetArrayFor("Annots") : nullptr;
  bool listed = false;
  // Entries are matched by object number once references are resolved. A page without Annots
  // leaves `listed` false.
  for (size_t i = 0; annots && i < annots->GetCount() && !listed; ++i) {
    const CPdfiumObject* entry = annots->GetDirectObjectAt(i);
    listed = entry && entry->GetObjNum() == objNum;
  }
  if (!listed) return;
  const CPdfiumDictionary* ap = annot->GetDictFor("AP");
  // A dictionary of states under N is not a stream, so it counts as missing here too.
  if (!ap || !ap->GetStreamFor("N")) GenerateRichFreeTextAppearance(pdf, annot);
  CompleteNewAnnot(pdf, annot);
}

void CompleteCreatedAnnots(CEngineDocument* document) {
  if (!document) return;
  for (uint32_t objNum : document->TakeNewAnnots()) CompleteCreatedAnnot(document, objNum);
}
