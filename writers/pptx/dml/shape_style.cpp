/*
 * Builds shape styles out of references into the theme's style matrix, and the root element of a
 * table style list. A style holds up to four references, each carrying an index and optionally a
 * scheme colour. A reference is either made on its own and attached with a setter, or created in
 * place by an adder and then filled in. No order key is passed here, unlike in the shape
 * properties, so the order of the calls decides the order of the elements.
 */
#include "writers/pptx/dml/shape_style.h"

#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/element_access.h"

namespace dml {

using namespace access;

// --- CShapeStyle

CShapeStyle::CShapeStyle(CXmlDocument* document) : CXmlNode(NewElement(document, "style")) {}

// The four reference setters have the same body: the role of a reference comes from the element
// name it was constructed with, not from the setter that attaches it.
void CShapeStyle::SetEffectRef(const std::shared_ptr<CStyleMatrixReference>& reference) {
  Attach(*this, reference, true);
}

std::shared_ptr<CStyleMatrixReference> CShapeStyle::FindEffectRef() const {
  return Find<CStyleMatrixReference>(*this, "a:effectRef");
}

void CShapeStyle::SetFillRef(const std::shared_ptr<CStyleMatrixReference>& reference) {
  Attach(*this, reference, true);
}

std::shared_ptr<CStyleMatrixReference> CShapeStyle::FindFillRef() const {
  return Find<CStyleMatrixReference>(*this, "a:fillRef");
}

void CShapeStyle::SetFontRef(const std::shared_ptr<CStyleMatrixReference>& reference) {
  Attach(*this, reference, true);
}

std::shared_ptr<CStyleMatrixReference> CShapeStyle::FindFontRef() const {
  return Find<CStyleMatrixReference>(*this, "a:fontRef");
}

void CShapeStyle::SetLnRef(const std::shared_ptr<CStyleMatrixReference>& reference) {
  Attach(*this, reference, true);
}

std::shared_ptr<CStyleMatrixReference> CShapeStyle::FindLnRef() const {
  return Find<CStyleMatrixReference>(*this, "a:lnRef");
}

std::shared_ptr<CStyleMatrixReference> CShapeStyle::AddEffectRef() {
  return Add<CStyleMatrixReference>(*this, "a:effectRef");
}

std::shared_ptr<CStyleMatrixReference> CShapeStyle::AddFillRef() {
  return Add<CStyleMatrixReference>(*this, "a:fillRef");
}

std::shared_ptr<CStyleMatrixReference> CShapeStyle::AddFontRef() {
  return Add<CStyleMatrixReference>(*this, "a:fontRef");
}

std::shared_ptr<CStyleMatrixReference> CShapeStyle::AddLnRef() {
  return Add<CStyleMatrixReference>(*this, "a:lnRef");
}

// --- CStyleMatrixReference

CStyleMatrixReference::CStyleMatrixReference(CXmlDocument* document,
                                             std::string_view elementName)
    : CXmlNode(NewElement(document, elementName)) {}

void CStyleMatrixReference::SetIdx(uint64_t value) { SetAttributeULong("idx", value); }

// Writes a word such as "minor" where SetIdx writes a number, because a font reference names a
// collection instead of a position in the matrix.
void CStyleMatrixReference::SetFontIdx(FontCollectionIndex value) {
  SetEnum(*this, "idx", value);
}

void CStyleMatrixReference::SetSchemeClr(const std::shared_ptr<CEnumValue>& color) {
  Attach(*this, color, true);
}

std::shared_ptr<CEnumValue> CStyleMatrixReference::FindSchemeClr() const {
  return Find<CEnumValue>(*this, "a:schemeClr");
}

std::shared_ptr<CEnumValue> CStyleMatrixReference::AddSchemeClr() {
  return Add<CEnumValue>(*this, "a:schemeClr");
}

// --- CTableStyleList

CTableStyleList::CTableStyleList(CXmlDocument* document)
    : CXmlNode(NewElement(document, "a:tblStyleLst")) {}

// Only names the default style; no style definition is added here, and the braces around the GUID
// must already be in `value`.
void CTableStyleList::SetDef(std::string_view value) { SetAttributeString("def", value); }

}  // namespace dml
