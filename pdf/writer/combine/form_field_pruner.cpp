// CFormFieldPruner: pruning and unsigning the copies of a source's fields.

#include "pdf/writer/combine/form_field_pruner.h"

#include <algorithm>
#include <string>

#include "pdf/writer/checked_operations.h"
#include "pdf/writer/combine/source_copies.h"
#include "pdf/writer/document_access.h"
#include "pdf/writer/form/field_dictionaries.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object.h"

namespace {

// Field trees nested deeper than this are left as they are below.
constexpr int kMaxFieldDepth = 64;

// The test looks through a reference to its target, so an indirect array counts as well as a
// direct one.
bool IsArrayValue(const CWriterObject& value) {
  const CPdfiumObject* resolved = value.GetResolvedObject();
  return resolved && resolved->IsArray();
}

bool IsDictionaryValue(const CWriterObject& value) {
  const CPdfiumObject* resolved = value.GetResolvedObject();
  return resolved && resolved->IsDictionary();
}

// The first key of an appearance state dictionary other than "Off".
std::string OnStateOf(const CWriterObject& states) {
  const CPdfiumObject* resolved = states.GetResolvedObject();
  if (!resolved || !resolved->IsDictionary()) return {};
  for (const auto& key : resolved->GetDict()->GetKeys()) {
    const std::string name(key.c_str(), key.GetLength());
    // "Off" is the state name PDF reserves, so another key is taken as the on state. An empty
    // answer tells RenumberOnStates that there is nothing to rename.
    if (name != "Off") return name;
  }
  return {};
}

}  // namespace

// Only references carry a number to remember; direct elements pass without a record. A second
// meeting with a number gives an empty object, which breaks loops through Kids.
CWriterObject CFormFieldPruner::EnterNode(const CWriterObject& element) {
  if (element.IsReference() && !visited_.insert(element.GetObjectNumber()).second) return CWriterObject();
  const CWriterObject node = copies_->EditValue(element);
  return IsDictionaryValue(node) ? node : CWriterObject();
}

void CFormFieldPruner::Run(CPdfiumDocument* document, CSourceCopies& copies) {
  // The source itself is asked first, so a document without a form returns before a copy is
  // edited.
  if (!GetRootDict(document).GetDictElement("AcroForm").HasObject()) return;
  copies_ = &copies;
  const CWriterObject form = copies.EditAcroForm();
  if (!IsDictionaryValue(form)) return;
  // The combined form is an AcroForm: an XFA form of the source is left
  // behind, its fields stay.
  form.RemoveDictElement("XFA");
  const CWriterObject fields = copies.EditValue(form.GetDictElement("Fields"));
  // The walk sets signatureFound_ and fills removed_, so it must end before SigFlags and the sweep
  // below use them.
  if (IsArrayValue(fields)) PruneTree(fields, 0);
  if (signatureFound_) {
    SetItemChecked(form, "SigFlags", MakeIntegerChecked(1));
  } else {
    form.RemoveDictElement("SigFlags");
  }
  if (IsArrayValue(fields)) {
    // A removed object may still be listed here. If Fields names object 12 twice, the walk handles
    // the later entry and skips the earlier one as visited; when 12 was removed, this sweep takes
    // out the entry left over.
    for (uint32_t i = fields.GetArrayCount(); i-- > 0;) {
      const CWriterObject element = fields.GetArrayElement(i);
      if (!element.IsReference()) continue;
      if (std::find(removed_.begin(), removed_.end(), element.GetObjectNumber()) != removed_.end()) {
        ArrayRemoveChecked(fields, i);
      }
    }
  }
}

void CFormFieldPruner::PruneTree(const CWriterObject& holder, int depth) {
  if (depth > kMaxFieldDepth) return;
  // Going from the end keeps the indices still to come valid when element i is removed.
  for (uint32_t i = holder.GetArrayCount(); i-- > 0;) {
    const CWriterObject node = EnterNode(holder.GetArrayElement(i));
    if (!node.HasObject()) continue;
    const uint32_t type = GetFieldTypeCode(node);
    if (type >= 1 && type <= 7) {
      // EnterNode has already recorded this node, so PruneField does not test its own node, only
      // the kids. It may remove element i from `holder`.
      PruneField(holder, i, CWriterObject(), depth + 1);
      continue;
    }
    const CWriterObject kids = copies_->EditValue(node.GetDictElement("Kids"));
    if (IsArrayValue(kids)) PruneTree(kids, depth + 1);
    // The test follows the recursion, so emptiness spreads upward: a group whose last kid has just
    // gone is removed as well, as is an untyped node without a Kids array.
    if (!IsArrayValue(kids) || kids.GetArrayCount() == 0) {
      // The element is read before its removal destroys it.
      const CWriterObject element = holder.GetArrayElement(i);
      if (element.IsReference()) removed_.push_back(element.GetObjectNumber());
      ArrayRemoveChecked(holder, i);
    }
  }
}

void CFormFieldPruner::PruneField(const CWriterObject& holder, uint32_t index, const CWriterObject& field,
                                  int depth) {
  const CWriterObject element = holder.GetArrayElement(index);
  // The number is read before a removal can destroy the element; 0 stands for a direct element.
  const uint32_t number = element.IsReference() ? element.GetObjectNumber() : 0;
  const CWriterObject node = copies_->EditValue(element);
  if (!IsDictionaryValue(node)) return;
  if (node.GetDictElement("Kids").HasObject()) {
    const CWriterObject kids = copies_->EditValue(node.GetDictElement("Kids"));
    // Past the depth limit the kids are not examined, and the field stays as long as its array is
    // not empty.
    if (IsArrayValue(kids) && depth <= kMaxFieldDepth) {
      const uint32_t before = kids.GetArrayCount();
      for (uint32_t j = kids.GetArrayCount(); j-- > 0;) {
        const CWriterObject kid = kids.GetArrayElement(j);
        if (kid.IsReference() && !visited_.insert(kid.GetObjectNumber()).second) continue;
        PruneField(kids, j, node, depth + 1);
      }
      // On states are renamed only when a kid was lost, so an untouched group keeps its names.
      if (kids.GetArrayCount() != before) RenumberOnStates(kids);
    }
    if (!IsArrayValue(kids) || kids.GetArrayCount() == 0) {
      ArrayRemoveChecked(holder, index);
      if (number) removed_.push_back(number);
    }
    return;
  }
  const CWriterObject page = node.GetDictElement("P");
  // A P that is not a reference gets number 0, the same value SelectPages of CPdfCombiner records
  // for an excluded page without a reference.
  const int32_t pageNumber = page.IsReference() ? static_cast<int32_t>(page.GetObjectNumber()) : 0;
  if (page.HasObject() && excluded_.count(pageNumber) == 0) {
    if (GetFieldTypeCode(node) == kWriterFieldSignature) {
      SetItemChecked(node, "F", MakeIntegerChecked(4));
      node.RemoveDictElement("V");
      node.RemoveDictElement("AP");
      // The signature value may sit in the parent field instead of the widget, so it is cleared in
      // both.
      if (field.HasObject()) field.RemoveDictElement("V");
      signatureFound_ = true;
    }
    return;
  }
  RemoveWidget(holder, index, field, node, number);
}

void CFormFieldPruner::RemoveWidget(const CWriterObject& holder, uint32_t index, const CWriterObject& field,
                                    const CWriterObject& widget, uint32_t number) {
  if (field.HasObject()) {
    const uint32_t type = GetFieldTypeCode(field);
    // Opt runs parallel to the kids only when both have the same length. With three of each,
    // losing kid 1 removes Opt entry 1 and then the kid, so the lengths match again for the next
    // removal.
    const CWriterObject options = copies_->EditValue(field.GetDictElement("Opt"));
    if ((type == kWriterFieldCheckBox || type == kWriterFieldRadioButton) && IsArrayValue(options) &&
        options.GetArrayCount() == holder.GetArrayCount() && index < options.GetArrayCount()) {
      ArrayRemoveChecked(options, index);
    }
  }
  // A direct widget lives inside `holder`, so it is edited before its
  // removal destroys it.
  widget.RemoveDictElement("Parent");
  widget.RemoveDictElement("P");
  if (number) removed_.push_back(number);
  ArrayRemoveChecked(holder, index);
}

void CFormFieldPruner::RenumberOnStates(const CWriterObject& kids) {
  // Only the widgets of a check box or radio button group with export
  // values are renamed: their on states then index the Opt array.
  if (kids.GetArrayCount() == 0) return;
  const CWriterObject first = copies_->EditValue(kids.GetArrayElement(0));
  const CWriterObject parent = first.GetDictElement("Parent");
  if (!parent.HasObject()) return;
  const CWriterObject field = copies_->EditValue(parent);
  const uint32_t type = GetFieldTypeCode(field);
  if (type != kWriterFieldCheckBox && type != kWriterFieldRadioButton) return;
  if (!IsArrayValue(field.GetDictElement("Opt"))) return;
  // V is read once before the renaming and compared with old names. If the middle of the states 0,
  // 1, 2 is lost, the last widget moves to index 1, its state "2" becomes "1", and a V of "2"
  // becomes "1".
  const std::string value = field.GetDictElement("V").GetNameText();
  std::string newValue;
  for (uint32_t k = 0; k < kids.GetArrayCount(); ++k) {
    const CWriterObject widget = copies_->EditValue(kids.GetArrayElement(k));
    if (!IsDictionaryValue(widget)) continue;
    const std::string state = std::to_string(k);
    std::string old;
    for (const char* kind : {"N", "D"}) {
      const CWriterObject appearances = copies_->EditValue(widget.GetDictElement("AP"));
      if (!IsDictionaryValue(appearances)) break;
      const CWriterObject states = copies_->EditValue(appearances.GetDictElement(kind));
      const std::string on = OnStateOf(states);
      // Skipping a state that already has the right name is essential: setting and then removing
      // the same key would delete the appearance.
      if (on.empty() || on == state) continue;
      old = on;
      const CWriterObject stream = states.GetDictElement(on);
      SetItemChecked(states, state.c_str(), stream);
      states.RemoveDictElement(on);
    }
    const std::string current = widget.GetDictElement("AS").GetNameText();
    // A widget showing "Off" keeps it; only one that showed the renamed state has to follow.
    if (!old.empty() && current == old) SetItemChecked(widget, "AS", CWriterObject::NewName(state));
    if (!old.empty() && value == old) newValue = state;
  }
  if (!newValue.empty()) SetItemChecked(field, "V", CWriterObject::NewName(newValue));
}
