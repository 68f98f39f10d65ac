/*
 * Finds fields by their dotted names and builds those names back from the tree. A lookup goes down
 * from a start node through Kids or Fields arrays, one name component per level, while a qualified
 * name is collected by climbing the Parent entries. FindFieldNode can report a partial match;
 * FindTypedField and FindFieldGroup accept only a whole one and then check what kind of node it
 * is.
 */
#include "pdf/writer/form/field_tree.h"

#include <iterator>
#include <unordered_set>

#include "pdf/writer/checked_operations.h"
#include "pdf/writer/dict_key.h"
#include "pdf/writer/dict_keys.h"
#include "pdf/writer/document_access.h"
#include "pdf/writer/writer_errors.h"
#include "pdf/writer/writer_limits.h"
#include "platform/pdf/object/pdfium_object.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/object/pdfium_text_string.h"

namespace {

// Resolves the dotted name from `start` and checks that all of it matched.
CWriterObject FindWholeName(const CWriterObject& start, const std::wstring& name) {
  std::wistringstream stream(name);
  std::wstring part;
  CWriterObject node = FindFieldNode(start, stream, part);
  // A node alone is not enough, since a partial match returns one too. What is left in part tells
  // that a component was not found.
  if (!node.HasObject() || !part.empty()) ThrowWriterError(writer_errors::kBadException);
  return node;
}

}  // namespace

CWriterForm GetAcroForm(CPdfiumDocument* document) {
  CWriterObject form = GetTrailerDict(document).GetByPath("Root/AcroForm");
  // A form that is already a reference, or is absent, is returned as it is. A form stored directly
  // in the catalog is first given an object number.
  if (form.IsReference() || !form.HasObject()) return CWriterForm(form);
  CWriterObject registered = AddIndirectObject(document, form);
  // If the form could not be registered, the direct handle still serves.
  return CWriterForm(registered.HasObject() ? registered : form);
}

CWriterObject GetKidsOrFields(const CWriterObject& node) {
  CDictKey kids = field_keys::Kids(node);
  // IsPresent answers 0 when the entry is there, here and in the checks below. Kids wins over
  // Fields when a node has both.
  if (kids.IsPresent() == 0) return kids.Get();
  return acroform_keys::Fields(node).Get();
}

std::wstring GetTextOfStringObject(const CWriterObject& handle) {
  const CPdfiumObject* object = handle.GetResolvedObject();
  if (!object || !object->IsString()) return std::wstring();
  const CPdfiumByteString& bytes = object->AsString()->GetBytes();
  return PdfiumDecodeTextString(bytes.AsView()).ToStdWString();
}

std::wstring GetPartialFieldName(const CWriterObject& node) {
  return GetTextOfStringObject(field_keys::T(node).Get());
}

CWriterObject FindFieldNode(const CWriterObject& start, std::wistream& name, std::wstring& part) {
  // Takes everything left in the stream, so the caller cannot read the unmatched rest from it
  // afterwards.
  const std::wstring text((std::istreambuf_iterator<wchar_t>(name)), std::istreambuf_iterator<wchar_t>());
  if (text.empty()) return CWriterObject();
  CWriterObject current = start;
  size_t begin = 0;
  // The bound includes the text's size so that a trailing full stop is noticed: "a." leaves begin
  // at 2, which is the size, and the empty component ends the search with an empty handle. For "a"
  // begin also becomes 2, past the size of 1, and the loop ends with the match.
  while (begin <= text.size()) {
    size_t dot = text.find(L'.', begin);
    if (dot == std::wstring::npos) dot = text.size();
    const std::wstring component = text.substr(begin, dot - begin);
    if (component.empty()) return CWriterObject();
    CWriterObject children = GetKidsOrFields(current);
    if (!children.HasObject()) return CWriterObject();
    const uint32_t count = children.GetArrayCount();
    bool found = false;
    // The first child with the name is taken, so later siblings of the same name are not reached.
    for (uint32_t i = 0; i < count && !found; ++i) {
      CWriterObject child = children.GetArrayElement(i);
      if (GetPartialFieldName(child) == component) {
        part.clear();
        current = child;
        found = true;
      }
    }
    if (!found) {
      // With "a.b.c" and no "b" under "a", part becomes "b" and the node for "a" is returned. If
      // even the first component is missing, the start node comes back.
      part = component;
      return current;
    }
    begin = dot + 1;
  }
  return current;
}

CWriterField FindTypedField(const CWriterObject& start, const std::wstring& name) {
  CWriterObject node = FindWholeName(start, name);
  // A typed field needs an FT entry. This check has no fallback to the parent, unlike
  // GetFieldTypeCode.
  if (field_keys::FT(node).IsPresent() != 0) ThrowWriterError(writer_errors::kBadException);
  return CWriterField(node);
}

CWriterField FindTypedFieldByName(const CWriterObject& start, const CWriterObject& name) {
  return FindTypedField(start, GetTextOfStringObject(name));
}

CWriterField FindFieldGroup(const CWriterObject& start, const std::wstring& name) {
  CWriterObject node = FindWholeName(start, name);
  // A group is a node that has neither a field type nor an annotation Subtype; either entry makes
  // the lookup fail.
  if (field_keys::FT(node).IsPresent() == 0 || annot_keys::Subtype(node).IsPresent() == 0) {
    ThrowWriterError(writer_errors::kBadException);
  }
  return CWriterField(node);
}

CWriterField FindFieldGroupByName(const CWriterObject& start, const CWriterObject& name) {
  return FindFieldGroup(start, GetTextOfStringObject(name));
}

std::wstring GetQualifiedFieldName(const CWriterObject& node) {
  std::wstring name = GetPartialFieldName(node);
  std::unordered_set<const CPdfiumObject*> seen;
  // The node itself counts as visited, so a Parent chain leading back to it stops the climb. The
  // depth limit bounds long chains without a cycle.
  seen.insert(node.GetResolvedObject());
  CWriterObject parent = field_keys::Parent(node).Get();
  for (size_t depth = 0; parent.HasObject() && depth < kMaxFieldParentDepth; ++depth) {
    const CPdfiumObject* object = parent.GetResolvedObject();
    if (!object || !seen.insert(object).second) break;
    // Each ancestor goes in front: from "c" under "b" under "a" the name grows to "b.c" and then
    // "a.b.c".
    name = GetPartialFieldName(parent) + L"." + name;
    parent = field_keys::Parent(parent).Get();
  }
  return name;
}

CWriterObject GetQualifiedFieldNameObject(const CWriterObject& node) {
  std::wstring name = GetQualifiedFieldName(node);
  return MakeTextStringChecked(name.c_str(), static_cast<uint32_t>(name.size()));
}

uint32_t GetChildCount(const CWriterObject& node) { return GetKidsOrFields(node).GetArrayCount(); }

CWriterObject GetChildAt(const CWriterObject& node, uint64_t index) {
  return ArrayAtChecked(GetKidsOrFields(node), index);
}
