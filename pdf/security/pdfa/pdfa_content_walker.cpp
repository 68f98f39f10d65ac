/*
 * Walks the objects of one page or form, fixing colours, patterns, text, images and shadings, and
 * goes into nested forms and tiling cells with a walker for each. Edits are gathered in a modified
 * flag; after the loop, removals are done, the content is written anew if needed, and then the
 * owner dictionary and resources are fixed. The converter's record of walked object numbers is
 * shared by the walkers, so recursion ends. A failed step stops the walk and is passed up through
 * the outer walks.
 */
#include "pdf/security/pdfa/pdfa_content_walker.h"

#include <vector>

#include "pdf/model/content/page_content_generator.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "pdf/security/pdfa/pdfa_image_fixer.h"
#include "pdf/security/pdfa/pdfa_progress_range.h"
#include "pdf/security/pdfa/pdfa_progress_sink.h"
#include "pdf/security/pdfa/pdfa_text_object_fixer.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_color_space.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_pattern.h"
#include "platform/pdf/page/pdfium_shading_object.h"
#include "platform/pdf/page/pdfium_shading_pattern.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "platform/pdf/page/pdfium_tiling_pattern.h"

namespace {

// For Separation and DeviceN the alternate space sits at index 2, after the family and the
// colorant names. Only the plain name DeviceCMYK counts there; an alternate given as an array does
// not.
bool IsCmykSpace(const CPdfiumColor* color) {
  const CPdfiumColorSpace* space = color ? color->GetColorSpace() : nullptr;
  if (!space) return false;
  switch (space->GetFamily()) {
    case PdfiumColorSpaceFamily::kDeviceCMYK:
      return true;
    case PdfiumColorSpaceFamily::kSeparation:
    case PdfiumColorSpaceFamily::kDeviceN: {
      const CPdfiumArray* array = space->GetArray();
      return array && array->GetCount() >= 3 && array->GetNameAt(2) == "DeviceCMYK";
    }
    default:
      return false;
  }
}

}  // namespace

bool CPdfAContentWalker::UsesCmyk(const CPdfiumPageObject* object) {
  if (!object) return false;
  const CPdfiumColor* fill = object->colorState.GetFillColor();
  // Either colour is enough. An object with no fill space is judged by its stroke alone.
  if (fill && fill->GetColorSpace()) return IsCmykSpace(fill) || IsCmykSpace(object->colorState.GetStrokeColor());
  return IsCmykSpace(object->colorState.GetStrokeColor());
}

// Moves a DeviceGray fill or stroke to the converter's gray space at the same level. True also
// covers colours that need no change; false means that the gray space could not be obtained.
bool CPdfAContentWalker::ReplaceGrayColor(CPdfiumPageObject* object, bool fill) {
  CPdfiumDocument* pdf = list_ ? list_->GetDocument() : nullptr;
  const CPdfiumColor* color = fill ? object->colorState.GetFillColor() : object->colorState.GetStrokeColor();
  if (!pdf || !color || !color->GetColorSpace() || color->IsPattern() ||
      color->GetColorSpace()->GetFamily() != PdfiumColorSpaceFamily::kDeviceGray) {
    return true;
  }
  CPdfiumArray* gray = converter_->GetGrayColorSpace();
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(pdf);
  std::shared_ptr<CPdfiumColorSpace> space = gray && cache ? cache->GetColorSpace(gray) : nullptr;
  if (!space) return false;
  // A colour without components is taken as 0, which is black in DeviceGray.
  const float level = color->GetBuffer().empty() ? 0.0f : color->GetBuffer()[0];
  const float values[1] = {level};
  if (fill) {
    object->colorState.SetFillColor(space, values);
  } else {
    object->colorState.SetStrokeColor(space, values);
  }
  // Without this flag the new colour would stay in the object list and not reach the content
  // stream.
  contentModified_ = 1;
  return true;
}

bool CPdfAContentWalker::Walk(CPdfAProgressRange* progress) {
  if (!converter_ || !list_ || !list_->IsParsed()) return false;
  CPdfiumDictionary* holder = list_->GetDict();
  if (!holder) return false;
  uint32_t number = holder->GetObjNum();
  // A form's dictionary belongs to its stream and has no number of its own, so the stream's number
  // and dictionary are used. The number is the key for the record of walked content, hence the
  // failure when it stays 0.
  if (number == 0) {
    if (CPdfiumStream* stream = list_->GetStream()) {
      number = stream->GetObjNum();
      holder = stream->GetDict();
    }
  }
  if (number == 0 || !holder) return false;
  // A page or form already walked in this conversion (a form drawn twice,
  // a form drawing itself) is left as its first walk made it.
  if (!converter_->MarkContentWalked(number)) return true;
  if (progress) {
    progress->SetRange(0.0f, 1.0f);
    progress->ReportStep(form_ ? kPdfAStepFormObject : kPdfAStepPageContent);
  }
  // Taken before the loop, so pieces inserted by the text repair do not change the scale; they are
  // skipped before i is raised. With 4 objects, the second one reports from 0.25 to 0.5.
  const size_t count = list_->GetCount();
  const float n = static_cast<float>(count);
  size_t i = 0;
  std::vector<CPdfiumPageObject*> removed;
  // Pieces that the text repair inserted are set in substitute fonts
  // already and are not walked again.
  std::set<const CPdfiumPageObject*> inserted;
  for (PdfiumObjectPosition pos = list_->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object || inserted.count(object)) continue;
    ++i;
    CPdfAProgressRange range(progress, static_cast<float>(i - 1) / n, static_cast<float>(i) / n, 1.0f);
    // Read before the colours are changed below, and handed on to the walkers of pattern cells and
    // nested forms.
    const bool cmyk = UsesCmyk(object);
    if (cmyk) cmykUsed_ = 1;
    if (!ReplaceGrayColor(object, true) || !ReplaceGrayColor(object, false)) return false;
    if (!WalkPatternCell(object->colorState.GetFillColor(), cmyk, progress ? &range : nullptr) ||
        !WalkPatternCell(object->colorState.GetStrokeColor(), cmyk, progress ? &range : nullptr)) {
      return false;
    }
    if (object->IsText()) {
      if (progress) progress->ReportStep(kPdfAStepTextObject);
      CPdfATextObjectFixer fixer(this, object->AsText());
      if (!fixer.Run()) return false;
      // Removal waits until the loop is over, because taking the object out now would pull the
      // current position from under the iteration.
      if (fixer.IsRemove()) removed.push_back(object);
      if (fixer.IsContentModified()) contentModified_ = 1;
      inserted.insert(fixer.GetInsertedObjects().begin(), fixer.GetInsertedObjects().end());
    } else if (object->IsImage()) {
      if (progress) progress->ReportStep(kPdfAStepImageObject);
      const CPdfiumImage* image = object->AsImage()->GetImage();
      if (!image || !FixImage(converter_, this, image->GetStream(), image->IsInline())) return false;
      // An inline image is not an indirect object, so it has no number to record.
      if (!image->IsInline()) drawnImages_.insert(image->GetObjNum());
    } else if (object->IsShading()) {
      if (progress) progress->ReportStep(kPdfAStepShadingObject);
      const CPdfiumShadingPattern* shading = object->AsShading()->GetShading();
      CPdfiumObject* shadingObject = shading ? shading->GetShadingObject() : nullptr;
      CPdfiumObject* direct = shadingObject ? shadingObject->GetDirect() : nullptr;
      if (!FixShadingDictionary(this, direct ? direct->GetDict() : nullptr)) return false;
    } else if (object->IsForm()) {
      CPdfiumForm* form = object->AsForm()->GetForm();
      if (!form) return false;
      // Walk refuses a list that is not parsed, so the form is parsed first.
      if (!form->IsParsed()) form->ParseContent();
      CPdfAContentWalker inner(converter_, form, true, cmyk);
      if (!inner.Walk(progress ? &range : nullptr)) return false;
    }
    if (progress) progress->SetPosition(static_cast<float>(i) / n);
  }
  // Done before the content is generated, so that the removed text is absent from the new stream.
  for (CPdfiumPageObject* object : removed) {
    list_->Remove(list_->Find(object));
    contentModified_ = 1;
  }
  if (contentModified_) CPageContentGenerator(list_, form_ != 0).GenerateContent();
  // Has to precede the resource fix: it gives the holder a Resources entry when it lacks one, and
  // may point the list at a new dictionary.
  if (!CleanOwnerDictionary(holder)) return false;
  CPdfiumDictionary* resources = list_->GetResources();
  if (!resources) resources = holder->GetDictFor("Resources");
  converter_->NoteWalkedResources(resources);
  return FixResources(resources);
}

// Colours that are not tiling patterns, and patterns whose cell cannot be loaded, count as
// success.
bool CPdfAContentWalker::WalkPatternCell(const CPdfiumColor* color, bool cmyk, CPdfAProgressRange* progress) {
  CPdfiumPattern* pattern = color && color->IsPattern() ? color->GetPattern() : nullptr;
  CPdfiumTilingPattern* tiling = pattern ? pattern->AsTilingPattern() : nullptr;
  if (!tiling) return true;
  // The cell is walked like a form: its text is checked and substituted
  // too (each pattern once, as each form).
  CPdfiumForm* cell = tiling->GetForm() ? tiling->GetForm() : tiling->LoadForm();
  if (!cell) return true;
  if (!cell->IsParsed()) cell->ParseContent();
  CPdfAContentWalker inner(converter_, cell, true, cmyk);
  return inner.Walk(progress);
}

bool CPdfAContentWalker::CleanOwnerDictionary(CPdfiumDictionary* holder) {
  CPdfiumDocument* pdf = list_ ? list_->GetDocument() : nullptr;
  if (!pdf || !holder) return false;
  if (!form_) {
    // Additional actions, presentation steps, transitions and display duration are page entries,
    // so a form's dictionary is not searched for them.
    for (const char* key : {"AA", "PresSteps", "Trans", "Dur"}) holder->RemoveFor(key);
  }
  if (!holder->GetDictFor("Resources")) {
    // A page that inherits its resources from the page tree gets those
    // (its content names them); one without any gets a new dictionary.
    CPdfiumDictionary* inherited = list_->GetResources();
    // An indirect dictionary can be shared as it is. A direct one is cloned into the holder, and
    // the list is then switched to that copy; otherwise the later resource fixes would change a
    // dictionary that this page does not use.
    if (inherited && inherited->GetObjNum() != 0) {
      holder->SetFor("Resources", inherited, pdf);
    } else if (inherited) {
      holder->SetFor("Resources", inherited->Clone());
      list_->SetResources(holder->GetDictFor("Resources"));
    } else {
      // Both the holder and the list get the new dictionary, so that the resource fix and the
      // saved file see the same one.
      CPdfiumDictionary* resources = pdf->NewIndirect<CPdfiumDictionary>();
      if (!resources) return false;
      holder->SetFor("Resources", resources, pdf);
      list_->SetResources(resources);
    }
  }
  return FixGroupColorSpace(holder);
}

bool CPdfAContentWalker::FixGroupColorSpace(CPdfiumDictionary* holder) {
  if (!converter_ || !list_ || !list_->GetDocument()) return false;
  if (!holder) return false;
  // A transparency group is optional, so its absence is success. The colour space is converted as
  // not inline, so the short name CMYK is not accepted here.
  CPdfiumDictionary* group = holder->GetDictFor("Group");
  return !group || ConvertColorSpaceEntry(this, group, "CS", false);
}
