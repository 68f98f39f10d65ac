#pragma once

// The content of one header/footer position: a small tree of parts (a
// number, a date, a page number, a Bates number, a literal text, or a
// composite of parts in order), and the nine-position table.
//
// Parts are made with a non-throwing allocation and owned through plain
// pointers; Destroy frees a part and, for a composite, its children.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pdf/watermark/settings/field_values.h"

enum class HeaderFooterPartKind : uint32_t {
  kNumber = 0,
  kDate = 1,
  kPage = 2,
  kBates = 3,
  kText = 4,
  kComposite = 5,
};

class CHeaderFooterPart {
 public:
  virtual ~CHeaderFooterPart() = default;
  // Same kind and equal fields; a composite of exactly one child stands for
  // that child in both directions.
  virtual bool Equals(const CHeaderFooterPart* other) const = 0;
  virtual HeaderFooterPartKind GetKind() const = 0;
  // A new equal part, or null when memory runs out.
  virtual CHeaderFooterPart* Clone() const = 0;
  virtual void Destroy();

 protected:
  // The single child when `other` is a composite of one part, else `other`.
  static const CHeaderFooterPart* Unwrap(const CHeaderFooterPart* other);
};

class CNumberPart final : public CHeaderFooterPart {
 public:
  CNumberPart(uint32_t offset, uint32_t width) : offset(offset), width(width) {}
  bool Equals(const CHeaderFooterPart* other) const override;
  HeaderFooterPartKind GetKind() const override { return HeaderFooterPartKind::kNumber; }
  CHeaderFooterPart* Clone() const override;

  uint32_t offset;
  uint32_t width;
};

class CDatePart final : public CHeaderFooterPart {
 public:
  explicit CDatePart(CFieldItemList items) : items(std::move(items)) {}
  bool Equals(const CHeaderFooterPart* other) const override;
  HeaderFooterPartKind GetKind() const override { return HeaderFooterPartKind::kDate; }
  CHeaderFooterPart* Clone() const override;

  CFieldItemList items;
};

class CPagePart final : public CHeaderFooterPart {
 public:
  explicit CPagePart(CFieldItemList items) : items(std::move(items)) {}
  bool Equals(const CHeaderFooterPart* other) const override;
  HeaderFooterPartKind GetKind() const override { return HeaderFooterPartKind::kPage; }
  CHeaderFooterPart* Clone() const override;

  CFieldItemList items;
};

class CBatesPart final : public CHeaderFooterPart {
 public:
  explicit CBatesPart(CBatesNumbering numbering) : numbering(std::move(numbering)) {}
  bool Equals(const CHeaderFooterPart* other) const override;
  HeaderFooterPartKind GetKind() const override { return HeaderFooterPartKind::kBates; }
  CHeaderFooterPart* Clone() const override;

  CBatesNumbering numbering;
};

class CTextPart final : public CHeaderFooterPart {
 public:
  explicit CTextPart(std::wstring text) : text(std::move(text)) {}
  bool Equals(const CHeaderFooterPart* other) const override;
  HeaderFooterPartKind GetKind() const override { return HeaderFooterPartKind::kText; }
  CHeaderFooterPart* Clone() const override;

  std::wstring text;
};

class CCompositePart final : public CHeaderFooterPart {
 public:
  CCompositePart() = default;
  CCompositePart(const CCompositePart&) = delete;
  CCompositePart& operator=(const CCompositePart&) = delete;
  bool Equals(const CHeaderFooterPart* other) const override;
  HeaderFooterPartKind GetKind() const override { return HeaderFooterPartKind::kComposite; }
  // A deep copy; a child whose copy fails stays as null, null children of
  // the source are left out.
  CHeaderFooterPart* Clone() const override;
  void Destroy() override;

  // Owned; may hold nulls.
  std::vector<CHeaderFooterPart*> children;
};

// Header Left, Center, Right; Waister Left, Center, Right; Footer Left,
// Center, Right. A null slot has no content.
using HeaderFooterPositions = std::array<CHeaderFooterPart*, 9>;

void ReleasePositionPart(CHeaderFooterPart** slot);
void ReleasePositions(HeaderFooterPositions* positions);
void ClonePositionPart(const CHeaderFooterPart* part, CHeaderFooterPart** out);
void ClonePositions(HeaderFooterPositions* out, const HeaderFooterPositions& positions);
int CountPositions(const HeaderFooterPositions& positions);
// Null, an empty text, an empty composite, or a composite of one empty text.
bool IsEmptyPart(const CHeaderFooterPart* part);
// Both present: Equals; one present: whether it is empty; none: true.
bool PartsEqual(const CHeaderFooterPart* a, const CHeaderFooterPart* b);
bool PositionsEqual(const HeaderFooterPositions& a, const HeaderFooterPositions& b);
