/*
 * Drives the recognition of form fields on a page and holds the steps that order, clean up and
 * finish the records. Recognize first gathers the evidence, ruled grids and page text, then lets
 * the grid, ruling and underscore passes add fields, and last calls Finish. The three field lists
 * are the shared state: AddField keeps them in reading order, and Finish relies on that order.
 * Rectangles stay in display space until the end of Finish, where they are mapped to user space.
 */
#include "layout/table/forms/form_field_recognizer.h"

#include <algorithm>

#include "layout/table/forms/form_glyph_table.h"
#include "layout/table/forms/limits.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/object/pdfium_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_text_object.h"

// The addition is unsigned, so an index of -1 wraps to page number 0, while index 0 gives 1.
CFormFieldRecognizer::CFormFieldRecognizer(CPdfiumPage* scannedPage, int32_t pageIndex)
    : pageNumber(static_cast<uint32_t>(pageIndex) + 1u), page(scannedPage), analyzer(scannedPage) {}

CFormFieldRecognizer::~CFormFieldRecognizer() = default;

int32_t CFormFieldRecognizer::Recognize(uint32_t runFlags) {
  flags = runFlags | kGridFormFieldMode;
  InitFormGlyphTable();
  analyzer.Analyze(flags);
  if (page) CollectPageText(page, page->GetPageMatrix());
  BuildTextLines();
  AddGridFields();
  AddRulingFields();
  if (AddUnderscoreFields() > 0) formLike = true;
  // Text fields of filled tables and bare rules alone are no form.
  if (!formLike && checkBoxes.empty() && radioButtons.empty()) textFields.clear();
  Finish();
  return 0;
}

void CFormFieldRecognizer::AddField(const CRecognizedField& record) {
  FieldList* list = nullptr;
  switch (record.Kind()) {
    case kFieldText:
      list = &textFields;
      break;
    case kFieldRadioButton:
      list = &radioButtons;
      break;
    case kFieldCheckBox:
      list = &checkBoxes;
      break;
    default:
      return;
  }
  // The cap is tested before the position is looked for, so a full list refuses a new record even
  // if it would come first.
  if (list->size() >= form_limits::kMaxFieldsPerList) return;
  InsertInReadingOrder(*list, record);
}

void CFormFieldRecognizer::InsertInReadingOrder(FieldList& list, const CRecognizedField& record) {
  const CPdfiumRect& n = record.rect;
  // y grows upwards. A record spanning y 500 to 520 at left 300 passes one spanning 495 to 515 at
  // left 100, as they share a row and the other starts further left; it stops before one whose top
  // is 480.
  auto at = std::find_if(list.begin(), list.end(), [&](const CRecognizedField& r) {
    if (n.bottom > r.rect.top) return true;
    return n.bottom <= r.rect.top && n.top > r.rect.bottom && r.rect.left > n.left;
  });
  list.insert(at, record);
}

void CFormFieldRecognizer::AppendText(const CTextSegment& segment, int first, int last, CPdfiumWideString* text) {
  CTextObjectRef(segment.textObject).GetText(text, first, last);
}

const std::vector<CPdfiumRect>& CFormFieldRecognizer::CharBoxes(const CPdfiumTextObject* object,
                                                                const CPdfiumMatrix& m) const {
  // The key is the object alone, so the matrix of the first call decides the space of the stored
  // boxes. References handed out stay valid as the map grows, because unordered_map does not move
  // its elements.
  auto [it, inserted] = charBoxes_.try_emplace(object);
  if (inserted) {
    auto* text = const_cast<CPdfiumTextObject*>(object);
    CTextObjectRef(text).GetCharBoxes(text->GetTextMatrix() * m, &it->second);
  }
  return it->second;
}

void CFormFieldRecognizer::Finish() {
  // 1. Combs; runs of check boxes that became text fields move over.
  MergeCombRuns(textFields);
  int32_t moved = MergeCombRuns(checkBoxes);
  // The count of merged runs ends the walk early once each has been moved. Reinsertion by position
  // is needed because the step below expects text fields in reading order.
  for (auto it = checkBoxes.begin(); moved > 0 && it != checkBoxes.end();) {
    if (!it->IsDiscarded() && it->Kind() == kFieldText) {
      InsertInReadingOrder(textFields, *it);
      it = checkBoxes.erase(it);
      --moved;
    } else {
      ++it;
    }
  }
  // 2. A text field holding a later one is dropped.
  for (auto t = textFields.begin(); t != textFields.end(); ++t) {
    if (t->IsDiscarded() || t->Kind() != kFieldText) continue;
    for (auto r = std::next(t); r != textFields.end(); ++r) {
      if (r->IsDiscarded()) continue;
      // Stops at the first record that starts right of this field or lies wholly below it, taking
      // the reading order as a sign that no contained one follows.
      if (r->rect.left > t->rect.right || t->rect.bottom > r->rect.top) break;
      if (t->rect.Contains(r->rect)) {
        // Zero flags mark the record as discarded without erasing it, so both iterators stay valid
        // and later steps skip it.
        t->flags = 0;
        break;
      }
    }
  }
  // 3. and 4. Labels and names.
  FindTextFieldLabels();
  for (CRecognizedField& f : textFields) {
    if (!f.IsDiscarded()) f.name = f.label.IsEmpty() ? CPdfiumWideString(L"TextField") : f.label;
  }
  for (CRecognizedField& f : checkBoxes) {
    if (!f.IsDiscarded()) f.name = CPdfiumWideString(L"CheckBox");
  }
  // 5. Radio groups.
  GroupRadioButtons();
  // 6. to 8. Back to user space with the page's rotation.
  if (textFields.empty() && checkBoxes.empty() && radioButtons.empty()) return;
  if (!page) return;
  const CPdfiumMatrix& pageMatrix = page->GetPageMatrix();
  // With an identity matrix display space is user space already, so rectangles and flags are left
  // as they are.
  if (pageMatrix.IsIdentity()) return;
  const CPdfiumMatrix inverse = pageMatrix.GetInverse();
  int32_t rotation = 0;
  // The remainder keeps the sign: 450 gives 90, and -450 gives -90, which the next step turns into
  // 270.
  if (const CPdfiumObject* rotate = page->GetPageAttr("Rotate")) rotation = rotate->GetInteger() % 360;
  // A negative value turns the other way: -90 is 270.
  if (rotation < 0) rotation += 360;
  for (FieldList* list : {&textFields, &checkBoxes, &radioButtons}) {
    for (CRecognizedField& f : *list) {
      if (f.IsDiscarded()) continue;
      f.rect = inverse.TransformRect(f.rect);
      // Only the low 16 bits of the flags survive; whatever stood above them is cleared before the
      // rotation is put in.
      f.flags = (f.flags & 0xFFFF) | (static_cast<uint32_t>(rotation) << kFieldRotationShift);
    }
  }
}
