/*
 * Compares, copies and frees the part trees held in the nine header/footer positions. A leaf
 * compares its own fields after Unwrap has looked through a composite of one, while a composite
 * walks its children and hands each pair back to the virtual Equals. Ownership runs downwards: a
 * slot owns its part and a composite its children, so release goes through Destroy; a plain delete
 * would leave a composite's children behind. At position level a null slot and an empty part count
 * as the same content.
 */
#include "pdf/watermark/settings/header_footer_parts.h"

#include <new>

namespace {

template <class T>
CHeaderFooterPart* CopyOf(const T& part) {
  try {
    // The nothrow form covers only the part's own block; copying its strings or lists can still
    // throw, and the language then frees the block before the handler turns the failure into null.
    return new (std::nothrow) T(part);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

void CHeaderFooterPart::Destroy() { delete this; }

const CHeaderFooterPart* CHeaderFooterPart::Unwrap(const CHeaderFooterPart* other) {
  if (other != nullptr && other->GetKind() == HeaderFooterPartKind::kComposite) {
    const auto* composite = static_cast<const CCompositePart*>(other);
    // Looks through one level only: a composite whose single child is itself a composite, or null,
    // comes back as it is and so does not equal a leaf.
    if (composite->children.size() == 1 && composite->children[0] != nullptr &&
        composite->children[0]->GetKind() != HeaderFooterPartKind::kComposite)
      return composite->children[0];
  }
  return other;
}

bool CNumberPart::Equals(const CHeaderFooterPart* other) const {
  other = Unwrap(other);
  if (other == nullptr || other->GetKind() != GetKind()) return false;
  const auto* number = static_cast<const CNumberPart*>(other);
  return offset == number->offset && width == number->width;
}

CHeaderFooterPart* CNumberPart::Clone() const { return CopyOf(*this); }

bool CDatePart::Equals(const CHeaderFooterPart* other) const {
  other = Unwrap(other);
  if (other == nullptr || other->GetKind() != GetKind()) return false;
  return FieldItemListsEqual(items, static_cast<const CDatePart*>(other)->items);
}

CHeaderFooterPart* CDatePart::Clone() const { return CopyOf(*this); }

bool CPagePart::Equals(const CHeaderFooterPart* other) const {
  other = Unwrap(other);
  if (other == nullptr || other->GetKind() != GetKind()) return false;
  return FieldItemListsEqual(items, static_cast<const CPagePart*>(other)->items);
}

CHeaderFooterPart* CPagePart::Clone() const { return CopyOf(*this); }

bool CBatesPart::Equals(const CHeaderFooterPart* other) const {
  other = Unwrap(other);
  if (other == nullptr || other->GetKind() != GetKind()) return false;
  return BatesNumberingsEqual(numbering, static_cast<const CBatesPart*>(other)->numbering);
}

CHeaderFooterPart* CBatesPart::Clone() const { return CopyOf(*this); }

bool CTextPart::Equals(const CHeaderFooterPart* other) const {
  other = Unwrap(other);
  if (other == nullptr || other->GetKind() != GetKind()) return false;
  return text == static_cast<const CTextPart*>(other)->text;
}

CHeaderFooterPart* CTextPart::Clone() const { return CopyOf(*this); }

bool CCompositePart::Equals(const CHeaderFooterPart* other) const {
  if (other == nullptr) return false;
  if (other->GetKind() == HeaderFooterPartKind::kComposite) {
    const auto* composite = static_cast<const CCompositePart*>(other);
    if (children.size() != composite->children.size()) return false;
    for (size_t i = 0; i < children.size(); ++i) {
      // A null child on either side makes the composites unequal, even where both are null.
      if (children[i] == nullptr || composite->children[i] == nullptr) return false;
      if (!composite->children[i]->Equals(children[i])) return false;
    }
    return true;
  }
  if (static_cast<uint32_t>(other->GetKind()) > 5) return false;
  if (children.size() != 1 || children[0] == nullptr ||
      children[0]->GetKind() != other->GetKind())
    return false;
  // Both sides are the same leaf kind here, so the call ends in a field comparison and cannot come
  // back to this method.
  return other->Equals(children[0]);
}

CHeaderFooterPart* CCompositePart::Clone() const {
  auto* copy = new (std::nothrow) CCompositePart();
  if (copy == nullptr) return nullptr;
  try {
    // Reserving first means push_back cannot throw for lack of room, which would lose the child
    // just cloned.
    copy->children.reserve(children.size());
    for (const CHeaderFooterPart* child : children) {
      if (child != nullptr) copy->children.push_back(child->Clone());
    }
  } catch (...) {
    copy->Destroy();
    return nullptr;
  }
  return copy;
}

void CCompositePart::Destroy() {
  for (CHeaderFooterPart* child : children) {
    if (child != nullptr) child->Destroy();
  }
  children.clear();
  delete this;
}

// Clearing the slot turns a second release into a no-op; the settings record relies on this, since
// its Destroy and its destructor both release.
void ReleasePositionPart(CHeaderFooterPart** slot) {
  if (*slot != nullptr) {
    (*slot)->Destroy();
    *slot = nullptr;
  }
}

void ReleasePositions(HeaderFooterPositions* positions) {
  for (CHeaderFooterPart*& slot : *positions) ReleasePositionPart(&slot);
}

void ClonePositionPart(const CHeaderFooterPart* part, CHeaderFooterPart** out) {
  // A null part leaves the target as it was, and an old pointer there is not freed, so callers
  // pass slots that start out null.
  if (part != nullptr) *out = part->Clone();
}

void ClonePositions(HeaderFooterPositions* out, const HeaderFooterPositions& positions) {
  for (size_t i = 0; i < positions.size(); ++i) ClonePositionPart(positions[i], &(*out)[i]);
}

int CountPositions(const HeaderFooterPositions& positions) {
  int count = 0;
  for (const CHeaderFooterPart* part : positions) {
    if (part != nullptr) ++count;
  }
  return count;
}

bool IsEmptyPart(const CHeaderFooterPart* part) {
  if (part == nullptr) return true;
  if (part->GetKind() == HeaderFooterPartKind::kText)
    return static_cast<const CTextPart*>(part)->text.empty();
  if (part->GetKind() == HeaderFooterPartKind::kComposite) {
    const auto& children = static_cast<const CCompositePart*>(part)->children;
    if (children.empty()) return true;
    // A composite holding two empty texts, or one null child, does not count as empty.
    return children.size() == 1 && children[0] != nullptr &&
           children[0]->GetKind() == HeaderFooterPartKind::kText &&
           static_cast<const CTextPart*>(children[0])->text.empty();
  }
  return false;
}

bool PartsEqual(const CHeaderFooterPart* a, const CHeaderFooterPart* b) {
  if (a != nullptr && b != nullptr) return a->Equals(b);
  // A null slot equals an empty text but not, for example, a date part without items, since
  // IsEmptyPart reports only texts and composites as empty.
  if (a != nullptr) return IsEmptyPart(a);
  if (b != nullptr) return IsEmptyPart(b);
  return true;
}

bool PositionsEqual(const HeaderFooterPositions& a, const HeaderFooterPositions& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (!PartsEqual(a[i], b[i])) return false;
  }
  return true;
}
