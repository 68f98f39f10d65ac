#pragma once

// wml::CTableCellProperties: w:tcPr, a cell's width, span, merges, borders,
// shading, wrapping, text direction, fit, vertical alignment and merge
// revision record, each at its place in the w:tcPr sequence. The eight
// sides of w:tcBorders go into one container.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "writers/docx/wml/bordered_properties.h"
#include "writers/docx/wml/element.h"

namespace wml {

class CBorder;
class CShading;

class CTableCellProperties : public CBorderedProperties<CTableCellProperties> {
 public:
  using CBorderedProperties::CBorderedProperties;
  // The container of the border sides.
  static constexpr char kBorders[] = "w:tcBorders";
  // A new, unattached w:tcPr.
  explicit CTableCellProperties(CXmlDocument* document) : CBorderedProperties(document, "w:tcPr") {}

  // The twelve lowest bits, most significant first.
  void AddCnfStyle(uint32_t bits);
  // w:w, then w:type (auto, dxa, nil, pct).
  void AddTcW(uint32_t type, int32_t width);
  void AddGridSpan(int32_t span);
  // continue, restart.
  void AddHMerge(uint32_t merge);
  void AddVMerge(uint32_t merge);
  // The diagonal sides of w:tcBorders (the others and w:shd come with
  // CBorderedProperties).
  std::shared_ptr<CBorder> AddTl2brBorder();
  std::shared_ptr<CBorder> AddTr2blBorder();
  void SetTl2brBorder(const std::shared_ptr<CBorder>& border);
  void SetTr2blBorder(const std::shared_ptr<CBorder>& border);
  std::shared_ptr<CBorder> GetTl2brBorder() const;
  std::shared_ptr<CBorder> GetTr2blBorder() const;
  void AddNoWrap(bool on);
  // ST_TextDirection.
  void AddTextDirection(uint32_t direction);
  void AddTcFitText(bool on);
  // both, bottom, center, top.
  void AddVAlign(uint32_t alignment);
  void AddHideMark(bool on);
  // w:cellMerge; the merges are cont, rest.
  void SetCellMergeId(int32_t id);
  void SetCellMergeAuthor(const std::wstring& author);
  void SetCellMergeDate(std::string_view date);
  void SetCellMergeVMerge(uint32_t merge);
  void SetCellMergeVMergeOrig(uint32_t merge);

 private:
};

}  // namespace wml
