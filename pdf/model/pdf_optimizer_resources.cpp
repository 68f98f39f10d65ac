// CPdfOptimizer::OptimizeResources: the page resources that are broken or
// that no content draws are dropped; fonts go through the font pass the
// caller set, over the codes the content shows.

#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_progress.h"
#include "pdf/model/font_usage.h"
#include "pdf/model/pdf_optimizer.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_deep_equal.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_text_object.h"

namespace {

// One image or form of a page's XObject resources and how often the
// content draws it.
struct XObjectUseRecord {
  // The XObject dictionary that holds `key`, not the Resources dictionary around it. It belongs to
  // the document, and the unused entry is later removed from it directly.
  CPdfiumDictionary* resources = nullptr;
  CPdfiumStream* stream = nullptr;
  CPdfiumByteString key;
  // Draws found across the pages; a record still at 0 after the last page marks an entry to
  // remove.
  uint32_t count = 0;
};

// Direct objects answer 0 just as null does, so two zeros do not mean the same object and callers
// comparing numbers must rule 0 out.
uint32_t NumberOf(const CPdfiumObject* object) {
  return object ? object->GetObjNum() : 0;
}

// Removes the entries whose values do not resolve to an object that
// `accept` takes; answers the entries that remain, with their targets.
template <typename Accept>
std::vector<std::pair<CPdfiumByteString, CPdfiumObject*>> DropBrokenEntries(CPdfiumDictionary* dict,
                                                                            Accept accept) {
  std::vector<std::pair<CPdfiumByteString, CPdfiumObject*>> kept;
  // Keys are gathered first and removed after the loop, because a removal during the walk would
  // shift the indices still to come.
  std::vector<CPdfiumByteString> broken;
  for (size_t i = 0; i < dict->GetCount(); ++i) {
    CPdfiumObject* value = dict->GetValueAt(i);
    CPdfiumObject* target = value ? value->GetDirect() : nullptr;
    if (!target || !accept(target)) {
      broken.push_back(dict->GetKeyAt(i));
    } else {
      kept.emplace_back(dict->GetKeyAt(i), target);
    }
  }
  for (const CPdfiumByteString& key : broken) dict->RemoveFor(key);
  return kept;
}

// Adds one record per font and Font dictionary. Two pages sharing a dictionary that names font 12
// give one record; a page whose different dictionary also names font 12 gives a second, so each
// dictionary can be pruned by itself.
void RecordFonts(CPdfiumDictionary* fonts, std::vector<CFontUsage>* records) {
  auto kept = DropBrokenEntries(fonts, [](CPdfiumObject* target) { return target->IsDictionary(); });
  for (auto& [key, target] : kept) {
    CPdfiumDictionary* fontDict = target->AsDictionary();
    bool known = false;
    for (const CFontUsage& record : *records) {
      // Fonts written directly into the dictionary have number 0 and cannot be matched, so each
      // gets its own record.
      if (NumberOf(record.fontDict) == NumberOf(fontDict) && NumberOf(fontDict) != 0 &&
          PdfiumDeepEqual(record.resources, fonts)) {
        known = true;
        break;
      }
    }
    if (!known) records->push_back({fonts, fontDict, key, {}});
  }
}

void RecordXObjects(CPdfiumDictionary* xobjects, std::vector<XObjectUseRecord>* records) {
  auto kept = DropBrokenEntries(xobjects, [](CPdfiumObject* target) { return target->IsStream(); });
  for (auto& [key, target] : kept) {
    CPdfiumStream* stream = target->AsStream();
    const CPdfiumByteString subtype = stream->GetDict()->GetNameFor("Subtype");
    // Entries passed over here get no record and are therefore never removed as unused. A stream
    // with number 0 could not be told from another one in CountStream.
    if ((subtype != "Image" && subtype != "Form") || stream->GetObjNum() == 0) continue;
    bool known = false;
    for (const XObjectUseRecord& record : *records) {
      if (record.stream->GetObjNum() == stream->GetObjNum() &&
          PdfiumDeepEqual(record.resources, xobjects)) {
        known = true;
        break;
      }
    }
    if (!known) records->push_back({xobjects, stream, key, 0});
  }
}

// Adds one draw to the first record that matches both stream and dictionary. A stream without a
// record, such as one that only a form's own resources name, changes nothing.
void CountStream(const CPdfiumStream* stream, CPdfiumDictionary* xobjects,
                 std::vector<XObjectUseRecord>* records) {
  if (!stream) return;
  for (XObjectUseRecord& record : *records) {
    // The dictionaries are the same if the pointers are equal, if both resolve to one object, or
    // if they share a nonzero object number.
    const bool sameResources = record.resources == xobjects ||
                               record.resources->GetDirect() == xobjects->GetDirect() ||
                               (NumberOf(record.resources) != 0 &&
                                NumberOf(record.resources) == NumberOf(xobjects));
    if (sameResources && record.stream->GetObjNum() == stream->GetObjNum()) {
      ++record.count;
      return;
    }
  }
}

// Adds the character codes of one text object to its font's record, from which the font pass
// learns what is shown.
void RecordText(const CPdfiumTextObject* text, CPdfiumDictionary* fonts,
                std::vector<CFontUsage>* records) {
  CPdfiumFont* font = text->GetFont();
  CPdfiumDictionary* fontDict = font ? font->GetFontDict() : nullptr;
  if (!fontDict) return;
  CFontUsage* record = nullptr;
  for (CFontUsage& candidate : *records) {
    if ((!candidate.resources || candidate.resources == fonts) && candidate.fontDict &&
        candidate.fontDict->GetObjNum() == fontDict->GetObjNum()) {
      record = &candidate;
      break;
    }
  }
  if (!record) {
    // The font is not in the page's Font dictionary, for example because a form brings its own.
    // Null resources mean there is no entry to drop, yet the codes shown are still reported, and
    // later text from other pages can join this record.
    records->push_back({nullptr, fontDict, CPdfiumByteString(), {}});
    // Fetched after the push, which may move the vector's elements.
    record = &records->back();
  }
  CFontCharUsage* usage = nullptr;
  // Codes are kept per font object, so one dictionary loaded as several fonts does not mix them.
  for (CFontCharUsage& candidate : record->usages) {
    if (candidate.font == font) usage = &candidate;
  }
  if (!usage) {
    record->usages.push_back({font, {}});
    usage = &record->usages.back();
  }
  for (uint32_t code : text->GetCharCodes()) {
    // The value -1 in the list is not a character code.
    if (code != static_cast<uint32_t>(-1)) usage->codes.insert(code);
  }
}

// Walks a page's objects and the objects of the forms it draws (a work
// list: forms inside forms cost no stack), forms before their own count.
void CollectResourceUse(const CPdfiumPageObjects* objects, CPdfiumDictionary* fonts,
                        CPdfiumDictionary* xobjects, std::vector<CFontUsage>* fontRecords,
                        std::vector<XObjectUseRecord>* xobjectRecords) {
  std::vector<const CPdfiumPageObjects*> pending = {objects};
  while (!pending.empty()) {
    const CPdfiumPageObjects* list = pending.back();
    pending.pop_back();
    for (auto pos = list->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
      const CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
      if (!object) continue;
      if (const CPdfiumTextObject* text = object->AsText()) {
        if (fonts) RecordText(text, fonts, fontRecords);
      } else if (const CPdfiumFormObject* form = object->AsForm()) {
        // What a form draws is matched against the page's dictionaries, so an image the page names
        // but only a form shows still counts as used. Without an XObject dictionary there is
        // nothing to count, but the form is walked for its text.
        if (xobjects && form->GetForm()) {
          pending.push_back(form->GetForm());
          CountStream(form->GetForm()->GetStream(), xobjects, xobjectRecords);
        } else if (fonts && form->GetForm()) {
          pending.push_back(form->GetForm());
        }
      } else if (const CPdfiumImageObject* image = object->AsImage()) {
        if (xobjects && image->GetImage()) CountStream(image->GetImage()->GetStream(), xobjects, xobjectRecords);
      }
    }
  }
}

// Equality of content is enough, so a page holding an identical copy of a protected dictionary
// keeps its entries too.
bool IsProtected(const CPdfiumDictionary* dict, const std::vector<CPdfiumDictionary*>& kept) {
  for (const CPdfiumDictionary* k : kept) {
    if (k == dict || PdfiumDeepEqual(k, dict)) return true;
  }
  return false;
}

}  // namespace

// Records and counts across the whole document first and prunes unused entries last: pages can
// share a resource dictionary, and an entry one page ignores may be drawn by another.
void CPdfOptimizer::OptimizeResources(IEngineProgress* progress) {
  if (!document_) return;
  const int pages = document_->GetPageCount();
  if (progress) progress->SetRange(0, 2.0f * static_cast<float>(pages));
  std::vector<CFontUsage> fontRecords;
  std::vector<XObjectUseRecord> xobjectRecords;
  // Resources of pages whose content stopped parsing early: what that
  // content draws is unknown, so nothing of them is taken as unused.
  std::vector<CPdfiumDictionary*> keptFonts;
  std::vector<CPdfiumDictionary*> keptXObjects;
  for (int i = 0; i < pages; ++i) {
    if (progress) progress->SetPosition(static_cast<float>(i));
    CPdfiumDictionary* pageDict = document_->GetPageDictionary(i);
    CPdfiumDictionary* resources = pageDict ? pageDict->GetDictFor("Resources") : nullptr;
    // Resources inherited from a parent node are not looked up here, so a page without its own is
    // passed over.
    if (!resources) continue;
    CPdfiumDictionary* fonts = resources->GetDictFor("Font");
    if (fonts) RecordFonts(fonts, &fontRecords);
    CPdfiumDictionary* xobjects = resources->GetDictFor("XObject");
    if (xobjects) RecordXObjects(xobjects, &xobjectRecords);
    // A temporary page, parsed for this count and gone at the end of the iteration. Its records
    // were made above, because the counting needs them in place.
    CPdfiumPage page;
    page.Load(document_, pageDict, false);
    page.ParseContent();
    if (page.ParseStoppedEarly() || !page.IsParsed()) {
      if (fonts) keptFonts.push_back(fonts);
      if (xobjects) keptXObjects.push_back(xobjects);
    }
    CollectResourceUse(&page, fonts, xobjects, &fontRecords, &xobjectRecords);
  }
  // The font pass drops fonts by these records, so taking a protected dictionary's records away
  // keeps its entries. Records with null resources stay in the list.
  std::erase_if(fontRecords, [&](const CFontUsage& record) {
    return record.resources && IsProtected(record.resources, keptFonts);
  });
  if (fontPass_) fontPass_(document_, fontRecords, subsetGlyphs_);
  for (const XObjectUseRecord& record : xobjectRecords) {
    if (record.count == 0 && !IsProtected(record.resources, keptXObjects)) {
      // Removes just the name. The stream itself remains in the document until RemoveUnusedObjects
      // finds that nothing refers to it.
      record.resources->RemoveFor(record.key);
    }
  }
}
