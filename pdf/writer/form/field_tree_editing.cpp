#include "pdf/writer/form/field_tree_editing.h"

#include <sstream>
#include <vector>

#include "pdf/writer/checked_operations.h"
#include "pdf/writer/dict_key.h"
#include "pdf/writer/dict_keys.h"
#include "pdf/writer/document_access.h"
#include "pdf/writer/form/field_dictionaries.h"
#include "pdf/writer/form/field_tree.h"
#include "pdf/writer/object_equals.h"
#include "pdf/writer/writer_errors.h"

namespace {

void Require(bool ok, const char* text) {
  if (!ok) ThrowWriterError(text);
}

// The dotted name cut at every "."; empty components are kept.
std::vector<std::wstring> SplitDottedName(const std::wstring& name) {
  std::vector<std::wstring> components;
  size_t begin = 0;
  while (true) {
    const size_t dot = name.find(L'.', begin);
    if (dot == std::wstring::npos) {
      components.push_back(name.substr(begin));
      return components;
    }
    components.push_back(name.substr(begin, dot - begin));
    begin = dot + 1;
  }
}

bool IsTerminalOrWidget(const CWriterObject& node) {
  return field_keys::FT(node).IsPresent() == 0 || annot_keys::Subtype(node).IsPresent() == 0;
}

// A reference to the registered object, bound to the document's list, so
// that values stored through it resolve.
CWriterObject ReferenceTo(CPdfiumDocument* document, const CWriterObject& registered) {
  CWriterObject reference = CWriterObject::NewReference(registered.GetObjectNumber(), document);
  Require(reference.HasObject(), writer_errors::kBadAllocation);
  return reference;
}

}  // namespace

int64_t IndexOfElement(const CWriterObject& array, const CWriterObject& object) {
  const uint32_t count = array.GetArrayCount();
  const CPdfiumObject* wanted = object.GetResolvedObject();
  for (uint32_t i = 0; i < count; ++i) {
    if (ObjectEquals(array.GetArrayElement(i), wanted)) return i;
  }
  return -1;
}

void InsertChildAt(const CWriterObject& parent, uint32_t index, const CWriterObject& child) {
  Require(child.IsReference(), writer_errors::kBadException);
  Require(field_keys::FT(child).IsPresent() == 0, writer_errors::kBadException);
  Require(field_keys::T(child).IsPresent() == 0, writer_errors::kBadException);
  Require(field_keys::Parent(child).IsPresent() != 0, writer_errors::kBadException);
  std::wistringstream name(GetPartialFieldName(child));
  std::wstring part;
  const CWriterObject deepest = FindFieldNode(parent, name, part);
  Require(deepest.HasObject() && !part.empty(), writer_errors::kBadException);
  ArrayInsertChecked(GetKidsOrFields(parent), index, child);
  if (field_keys::Kids(parent).IsPresent() == 0) field_keys::Parent(child).Set(parent);
}

void AppendChild(const CWriterObject& parent, const CWriterObject& child) {
  InsertChildAt(parent, GetChildCount(parent), child);
}

void InsertChildBefore(const CWriterObject& parent, const CWriterObject& existing, const CWriterObject& child) {
  const int64_t index = IndexOfElement(GetKidsOrFields(parent), existing);
  Require(index >= 0, writer_errors::kOutOfRange);
  InsertChildAt(parent, static_cast<uint32_t>(index), child);
}

void InsertChildAtIterator(const CWriterObject& parent, const CAcroFormFieldIterator& position,
                           const CWriterObject& child) {
  if (position.Equals(CAcroFormFieldIterator())) {
    AppendChild(parent, child);
  } else {
    InsertChildBefore(parent, position.GetCurrent(), child);
  }
}

void RemoveChildAt(const CWriterObject& node, uint64_t index) {
  const CWriterObject children = GetKidsOrFields(node);
  Require(index < children.GetArrayCount(), writer_errors::kOutOfRange);
  ArrayRemoveChecked(children, index);
}

void RemoveChild(const CWriterObject& node, const CWriterObject& child) {
  const int64_t index = IndexOfElement(GetKidsOrFields(node), child);
  Require(index >= 0, writer_errors::kOutOfRange);
  RemoveChildAt(node, static_cast<uint64_t>(index));
}

void RemoveChild(const CWriterObject& node, const CAcroFormFieldIterator& position) {
  RemoveChild(node, position.GetCurrent());
}

CWriterField CreateFieldGroup(const CWriterObject& start, const std::wstring& name) {
  const std::vector<std::wstring> components = SplitDottedName(name);
  // Down the existing nodes, as far as the name matches.
  CWriterObject current = start;
  size_t matched = 0;
  for (; matched < components.size(); ++matched) {
    Require(!components[matched].empty(), writer_errors::kBadException);
    const CWriterObject children = GetKidsOrFields(current);
    Require(children.HasObject(), writer_errors::kBadException);
    const uint32_t count = children.GetArrayCount();
    bool found = false;
    for (uint32_t i = 0; i < count && !found; ++i) {
      CWriterObject child = children.GetArrayElement(i);
      if (GetPartialFieldName(child) == components[matched]) {
        current = child;
        found = true;
      }
    }
    if (!found) break;
  }
  if (matched == components.size()) {
    Require(!IsTerminalOrWidget(current), writer_errors::kBadException);
    return CWriterField(current);
  }
  CPdfiumDocument* document = start.GetReferenceDocument();
  Require(document != nullptr, writer_errors::kBadException);
  // The missing components, each a new group below the previous one.
  for (size_t i = matched; i < components.size(); ++i) {
    Require(!components[i].empty(), writer_errors::kBadException);
    const CWriterObject text =
        MakeTextStringChecked(components[i].c_str(), static_cast<uint32_t>(components[i].size()));
    const CWriterObject registered = NewGroupNode(document, text);
    // The array takes one reference; the walk goes on through another.
    ArrayAppendChecked(GetKidsOrFields(current), ReferenceTo(document, registered));
    const CWriterObject group = ReferenceTo(document, registered);
    if (field_keys::Kids(current).IsPresent() == 0) field_keys::Parent(group).Set(current);
    current = group;
  }
  return CWriterField(current);
}

CWriterField CreateFieldGroupByName(const CWriterObject& start, const CWriterObject& name) {
  return CreateFieldGroup(start, GetTextOfStringObject(name));
}

void RemoveFieldGroup(const CWriterObject& start, const std::wstring& name) {
  std::wistringstream stream(name);
  std::wstring part;
  const CWriterObject node = FindFieldNode(start, stream, part);
  Require(node.HasObject() && part.empty(), writer_errors::kBadException);
  Require(!IsTerminalOrWidget(node), writer_errors::kBadException);
  Require(field_keys::Kids(node).Get().GetArrayCount() == 0, writer_errors::kBadException);
  CWriterObject container = field_keys::Parent(node).Get();
  if (!container.HasObject()) {
    Require(acroform_keys::Fields(start).IsPresent() == 0, writer_errors::kBadException);
    container = start;
  }
  const CWriterObject children = GetKidsOrFields(container);
  const int64_t index = IndexOfElement(children, node);
  Require(index >= 0, writer_errors::kOutOfRange);
  ArrayAtChecked(children, static_cast<uint64_t>(index));
  field_keys::Parent(node).Remove();
  ArrayRemoveChecked(children, static_cast<uint64_t>(index));
}

void RemoveFieldGroupByName(const CWriterObject& start, const CWriterObject& name) {
  RemoveFieldGroup(start, GetTextOfStringObject(name));
}

CWriterObject NewTerminalField(CPdfiumDocument* document, uint32_t kind) {
  Require(kind >= kWriterFieldCheckBox && kind <= kWriterFieldListBox, writer_errors::kBadException);
  CWriterObject field = MakeDictionaryChecked();
  static constexpr const char* kTypes[] = {"", "Btn", "Btn", "Btn", "Tx", "Ch", "Ch"};
  static constexpr int32_t kFlags[] = {0, 0, 49152, 65536, 0, 131072, 0};
  field_keys::FT(field).SetName(kTypes[kind]);
  if (kFlags[kind] != 0) field_keys::Ff(field).SetInteger(kFlags[kind]);
  field_keys::Kids(field).Set(MakeArrayChecked());
  return MakeIndirect(document, field);
}

CWriterObject NewGroupNode(CPdfiumDocument* document, const CWriterObject& name) {
  return MakeIndirect(document, NewFieldDictionary(kWriterFieldNone, name));
}

CWriterObject MakeIndirect(CPdfiumDocument* document, const CWriterObject& object) {
  Require(object.HasObject(), writer_errors::kEmptyObject);
  Require(!object.IsReference(), writer_errors::kObjectIsIndirect);
  const CWriterObject registered = AddIndirectObject(document, object);
  Require(registered.HasObject(), writer_errors::kBadAllocation);
  return object;
}
