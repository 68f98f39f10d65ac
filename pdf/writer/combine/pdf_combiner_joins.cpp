// CPdfCombiner: joining a source's form, page tree, outline and named
// destinations into the combined document's fixed objects.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "pdf/writer/checked_operations.h"
#include "pdf/writer/combine/pdf_combiner.h"
#include "pdf/writer/document_access.h"
#include "pdf/writer/writer_errors.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object.h"

namespace {

// Joins one source's form, page tree, outline and named destinations to objects held in
// pendingObjects_: 1 is the catalog, 2 the page tree, 3 the outline root and 6 the destination
// tree. A join takes over a source object with TakeOver or makes a new one with CreateObject,
// copies it with CopyObject so that its references carry new numbers, and stores it with
// PutPending. The source must be marked and numbered beforehand. The joins must also come before
// WriteSourceObjects, which would otherwise write the taken objects itself.
bool IsArrayValue(const CWriterObject& value) {
  const CPdfiumObject* resolved = value.GetResolvedObject();
  return resolved && resolved->IsArray();
}

// A stream passes too, since it carries a dictionary.
bool IsDictionaryValue(const CWriterObject& value) {
  const CPdfiumObject* resolved = value.GetResolvedObject();
  return resolved && (resolved->IsDictionary() || resolved->IsStream());
}

// A missing or non-numeric value reads as 0, so an absent Count adds nothing to a sum.
int32_t IntegerOf(const CWriterObject& value) {
  const CPdfiumObject* resolved = value.GetResolvedObject();
  return resolved && resolved->IsNumber() ? resolved->GetInteger() : 0;
}

}  // namespace

// Asking for a number that was never put is an error and not a request to create it.
CWriterObject& CPdfCombiner::Pending(int32_t number) {
  const auto found = pendingObjects_.find(number);
  if (found == pendingObjects_.end()) ThrowWriterError(writer_errors::kBadException);
  return found->second;
}

// An empty object is refused. Since emplace does not replace, the first object put under a number
// stays and a later put for that number has no effect.
void CPdfCombiner::PutPending(int32_t number, const CWriterObject& object) {
  if (!object.HasObject()) ThrowWriterError(writer_errors::kEmptyObject);
  pendingObjects_.emplace(number, object);
}

// Type '?' makes WriteSourceObjects pass the object over, so the caller must put an object under
// the returned number. The new number stays in the entry, and references mapped to it remain
// right. A result of 0 means the object is out of range, unused or unnumbered, and nothing was
// changed.
int32_t CPdfCombiner::TakeOver(uint32_t number) {
  if (number >= sourceEntries_.size()) return 0;
  CSourceObjectEntry& entry = sourceEntries_[number];
  if (!entry.used || entry.newNumber <= 0) return 0;
  entry.type = '?';
  return entry.newNumber;
}

// The new entry goes after the source's own, so its index is not a source number. As with
// TakeOver, the caller has to put an object under the result.
int32_t CPdfCombiner::CreateObject() {
  const int32_t number = static_cast<int32_t>(nextObjectNumber_++);
  CSourceObjectEntry entry;
  entry.used = 1;
  entry.type = '?';
  entry.newNumber = number;
  sourceEntries_.push_back(entry);
  return number;
}

CWriterObject CPdfCombiner::NewReferenceTo(uint32_t sourceNumber) const {
  return MapReference(CWriterObject::NewReference(sourceNumber, nullptr));
}

// The form is joined in parts: calculation order and fonts as mapped references, fields as held
// copies, and simple entries by value. The source's form dictionary itself is not carried over.
void CPdfCombiner::MergeForms(CPdfiumDocument* source, const CWriterObject& title) {
  if (!GetRootDict(source).GetDictElement("AcroForm").HasObject()) return;
  const CWriterObject form = copies_.EditAcroForm();
  if (!IsDictionaryValue(form)) return;
  const CWriterObject combinedForm = Pending(1).GetDictElement("AcroForm");
  // Taken before CreateObject appends an entry, so that a bad number in Fields cannot match the
  // new parent field.
  const size_t entryCount = sourceEntries_.size();

  const CWriterObject order = form.GetDictElement("CO");
  if (IsArrayValue(order)) {
    const CWriterObject combinedOrder = combinedForm.GetDictElement("CO");
    for (uint32_t i = 0; i < order.GetArrayCount(); ++i) {
      const CWriterObject element = order.GetArrayElement(i);
      // A direct element has no object number that could be mapped, so it is left out; the font
      // and field loops do the same.
      if (!element.IsReference()) continue;
      const uint32_t n = element.GetObjectNumber();
      if (n == 0 || n >= entryCount || sourceEntries_[n].newNumber <= 0) continue;
      ArrayAppendChecked(combinedOrder, NewReferenceTo(n));
    }
  }

  const CWriterObject fonts = form.GetByPath("DR/Font");
  if (IsDictionaryValue(fonts)) {
    const CWriterObject combinedFonts = combinedForm.GetByPath("DR/Font");
    const CPdfiumObject* resolved = fonts.GetResolvedObject();
    for (const auto& key : resolved->GetDict()->GetKeys()) {
      const std::string name(key.c_str(), key.GetLength());
      const CWriterObject value = fonts.GetDictElement(name);
      if (!value.IsReference()) continue;
      const uint32_t n = value.GetObjectNumber();
      if (n == 0 || n >= entryCount || sourceEntries_[n].newNumber <= 0) continue;
      SetItemChecked(combinedFonts, name.c_str(), NewReferenceTo(n));
    }
  }

  const CWriterObject fields = form.GetDictElement("Fields");
  if (IsArrayValue(fields)) {
    CWriterObject target = combinedForm.GetDictElement("Fields");
    int32_t parentNumber = 0;
    // Unless fields are kept flat, the source's fields go below one new parent field. A field's
    // full name includes its parents' names, so equal names from two sources stay apart.
    if (flatFields_ != 1) {
      parentNumber = CreateObject();
      const CWriterObject parent = MakeDictionaryChecked();
      PutPending(parentNumber, parent);
      ArrayAppendChecked(target, MakeReferenceChecked(static_cast<uint32_t>(parentNumber), 0));
      if (title.HasObject() && title.GetStringLength() > 0) {
        SetItemChecked(parent, "T", title.CloneDirect());
      } else {
        // The parent is already in the array when it is counted, so numbering starts at 1: the
        // first entry is named Doc1, the third Doc3.
        SetItemChecked(parent, "T", MakeStringFormatted("Doc%u", target.GetArrayCount()));
      }
      SetItemChecked(parent, "Kids", MakeArrayChecked());
      // From here target is the parent's Kids array, which lets the loop below serve both layouts.
      target = parent.GetDictElement("Kids");
    }
    for (uint32_t i = 0; i < fields.GetArrayCount(); ++i) {
      const CWriterObject element = fields.GetArrayElement(i);
      if (!element.IsReference()) continue;
      const uint32_t n = element.GetObjectNumber();
      if (n == 0 || n >= entryCount) continue;
      // The field is held back and not left to WriteSourceObjects because its Parent entry may
      // have to change.
      const int32_t newNumber = TakeOver(n);
      if (newNumber <= 0) continue;
      const CWriterObject copy = CopyObject(copies_.Get(n));
      // An entry that names no dictionary is no field: the object is still
      // written (others may use it), but the combined form does not list it.
      if (IsDictionaryValue(copy)) {
        ArrayAppendChecked(target, MakeReferenceChecked(static_cast<uint32_t>(newNumber), 0));
        if (parentNumber > 0) {
          SetItemChecked(copy, "Parent", MakeReferenceChecked(static_cast<uint32_t>(parentNumber), 0));
        }
      }
      // This stays outside the dictionary test: after TakeOver nothing else would write the
      // object.
      PutPending(newNumber, copy);
    }
  }

  for (const char* key : {"DA", "SigFlags", "Q", "NeedAppearances"}) {
    const CWriterObject value = form.GetDictElement(key);
    if (!value.HasObject()) continue;
    // These entries were not walked by MarkUsedObjects, so a reference here might have no new
    // number. The direct view makes CopyObject copy the value itself. When several sources set the
    // same key, the last one joined decides.
    SetItemChecked(combinedForm, key, CopyObject(value.GetDirectView()));
  }
}

// The source's root node is kept whole as a child of object 2. Its pages therefore still inherit
// what the node defines, such as a MediaBox or Resources.
void CPdfCombiner::MergePageTree(CPdfiumDocument* source, int32_t count) {
  const CWriterObject root = GetRootDict(source).GetDictElement("Pages");
  if (!root.IsReference()) ThrowWriterError(writer_errors::kBadException);
  const uint32_t n = root.GetObjectNumber();
  const CWriterObject node = copies_.Get(n);
  const int32_t newNumber = TakeOver(n);
  // Without its root node the source's pages could not be attached, so this is an error and not a
  // case to skip.
  if (newNumber <= 0) ThrowWriterError(writer_errors::kBadException);
  const CWriterObject copy = CopyObject(node);
  SetItemChecked(copy, "Parent", MakeReferenceChecked(2, 0));
  SetItemChecked(copy, "Count", MakeIntegerChecked(count));
  PutPending(newNumber, copy);
  const CWriterObject& tree = Pending(2);
  ArrayAppendChecked(tree.GetDictElement("Kids"), MakeReferenceChecked(static_cast<uint32_t>(newNumber), 0));
  // The combined total grows by the caller's count: a tree of 12 pages joined by a source with 5
  // then has Count 17.
  SetItemChecked(tree, "Count", MakeIntegerChecked(IntegerOf(tree.GetDictElement("Count")) + count));
}

// Gives the source one top-level item below object 3. Where possible the source's own outline root
// becomes that item, so its First and Last stay in place and the Parent references of its children
// map to it.
void CPdfCombiner::MergeOutlines(CPdfiumDocument* source, const CWriterObject& title) {
  const CWriterObject outlines = GetRootDict(source).GetDictElement("Outlines");
  CWriterObject item;
  int32_t number = 0;
  int32_t count = 0;
  if (outlines.IsReference() && IsDictionaryValue(outlines)) {
    number = TakeOver(outlines.GetObjectNumber());
    if (number > 0) {
      const CWriterObject original = copies_.Get(outlines.GetObjectNumber());
      item = CopyObject(original);
      count = IntegerOf(original.GetDictElement("Count"));
      // A closed outline root keeps a negative count; the combined root
      // counts its open items only.
      if (count < 0) count = 0;
    }
  }
  // The source has no usable outline, so it gets an item without children.
  if (number <= 0) {
    number = CreateObject();
    item = MakeDictionaryChecked();
  }
  SetItemChecked(item, "Parent", MakeReferenceChecked(3, 0));
  SetItemChecked(item, "Title", title.CloneDirect());
  const CWriterObject destination = MakeArrayChecked();
  const CWriterObject firstPage = GetPageChecked(source, firstPage_);
  // The page reference is mapped to its new number, so the first page must be among the numbered
  // objects.
  ArrayAppendChecked(destination, MapReference(firstPage));
  ArrayAppendChecked(destination, CWriterObject::NewName("Fit"));
  SetItemChecked(item, "Dest", destination);
  PutPending(number, item);

  const CWriterObject& root = Pending(3);
  const CWriterObject itemReference = MakeReferenceChecked(static_cast<uint32_t>(number), 0);
  const CWriterObject last = root.GetDictElement("Last");
  if (!last.HasObject()) {
    SetItemChecked(root, "First", itemReference);
    SetItemChecked(root, "Last", itemReference);
  } else {
    // Last already holds a number of the combined document, not of a source. The item it names
    // must still be pending, as its Next entry is changed here. If item 12 is followed by item 30,
    // then 12 gets Next 30, 30 gets Prev 12, and Last becomes 30.
    const int32_t m = static_cast<int32_t>(last.GetObjectNumber());
    SetItemChecked(Pending(m), "Next", itemReference);
    SetItemChecked(item, "Prev", MakeReferenceChecked(static_cast<uint32_t>(m), 0));
    SetItemChecked(root, "Last", itemReference);
  }
  // A source's Count is no bound on its items: the sum saturates.
  const int64_t open = int64_t{IntegerOf(root.GetDictElement("Count"))} + count + 1;
  SetItemChecked(root, "Count", MakeIntegerChecked(static_cast<int32_t>(std::min<int64_t>(open, INT32_MAX))));
}

// The source's destination tree becomes one child in the Kids of object 6. A child node of a name
// tree needs Limits, its lowest and highest key, which a root does not have, so they are worked
// out here.
void CPdfCombiner::MergeNamedDests(CPdfiumDocument* source) {
  const CWriterObject names = GetRootDict(source).GetDictElement("Names");
  if (!IsDictionaryValue(names)) return;
  const CWriterObject dests = names.GetDictElement("Dests");
  if (!IsDictionaryValue(dests)) return;
  int32_t number = 0;
  if (dests.IsReference()) {
    const uint32_t n = dests.GetObjectNumber();
    // A dangling or unused tree root has nothing to take over.
    if (n >= sourceEntries_.size()) return;
    number = TakeOver(n);
    if (number <= 0) return;
  } else {
    // A tree written directly inside Names has no number of its own, but an entry in Kids needs
    // one.
    number = CreateObject();
  }

  CWriterObject low;
  CWriterObject high;
  const CWriterObject kids = dests.GetDictElement("Kids");
  const CWriterObject entries = dests.GetDictElement("Names");
  if (IsArrayValue(kids) && kids.GetArrayCount() > 0) {
    // Kids are in key order, so the first child's lower limit and the last child's upper limit
    // bound the whole tree.
    const CWriterObject firstLimits = kids.GetArrayElement(0).GetDictElement("Limits");
    if (IsArrayValue(firstLimits) && firstLimits.GetArrayCount() > 0) low = firstLimits.GetArrayElement(0);
    const CWriterObject lastLimits = kids.GetArrayElement(kids.GetArrayCount() - 1).GetDictElement("Limits");
    if (IsArrayValue(lastLimits) && lastLimits.GetArrayCount() > 0) {
      high = lastLimits.GetArrayElement(lastLimits.GetArrayCount() - 1);
    }
  } else if (IsArrayValue(entries) && entries.GetArrayCount() > 1) {
    low = entries.GetArrayElement(0);
    // Names alternates keys and values, so the last key is next to last: with six elements the
    // keys are at 0, 2 and 4, and 6 - 2 gives 4.
    high = entries.GetArrayElement(entries.GetArrayCount() - 2);
  }
  const CWriterObject limits = MakeArrayChecked();
  if (low.HasObject() && high.HasObject()) {
    // The direct view stores the key string itself in Limits, not a mapped reference to it.
    ArrayAppendChecked(limits, CopyObject(low.GetDirectView()));
    ArrayAppendChecked(limits, CopyObject(high.GetDirectView()));
  }
  const CWriterObject copy = CopyObject(dests.IsReference() ? copies_.Get(dests.GetObjectNumber()) : dests);
  SetItemChecked(copy, "Limits", limits);
  PutPending(number, copy);
  ArrayAppendChecked(Pending(6).GetDictElement("Kids"), MakeReferenceChecked(static_cast<uint32_t>(number), 0));
}
