#pragma once

// wml::CTableCellProperties: w:tcPr, a cell's width, span, merges, borders,
// shading, wrapping, text direction, fit, vertical alignment and merge
// revision record, each at its place in the w:tcPr sequence. The eight
// sides of w:tcBorders go into one container.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "writers/docx/wml/element.h"

namespace wml {

class CBorder;
class CShading;

class CTableCellProperties : public CElement {
 public:
  using CElement::CElement;
  // A new, unattached w:tcPr.
  explicit CTableCellProperties(CXmlDocument* document) : CElement(document, "w:tcPr") {}

  // The twelve lowest bits, most significant first.
  void AddCnfStyle(uint32_t bits);
  // w:w, then w:type (auto, dxa, nil, pct).
  void AddTcW(uint32_t type, int32_t width);
  void AddGridSpan(int32_t span);
  // continue, restart.
  void AddHMerge(uint32_t merge);
  void AddVMerge(uint32_t merge);
  // The sides of w:tcBorders (made on first use), as for paragraph borders.
  std::shared_ptr<CBorder> AddTopBorder();
  std::shared_ptr<CBorder> AddLeftBorder();
  std::shared_ptr<CBorder> AddBottomBorder();
  std::shared_ptr<CBorder> AddRightBorder();
  std::shared_ptr<CBorder> AddInsideHBorder();
  std::shared_ptr<CBorder> AddInsideVBorder();
  std::shared_ptr<CBorder> AddTl2brBorder();
  std::shared_ptr<CBorder> AddTr2blBorder();
  void SetTopBorder(const std::shared_ptr<CBorder>& border);
  void SetLeftBorder(const std::shared_ptr<CBorder>& border);
  void SetBottomBorder(const std::shared_ptr<CBorder>& border);
  void SetRightBorder(const std::shared_ptr<CBorder>& border);
  void SetInsideHBorder(const std::shared_ptr<CBorder>& border);
  void SetInsideVBorder(const std::shared_ptr<CBorder>& border);
  void SetTl2brBorder(const std::shared_ptr<CBorder>& border);
  void SetTr2blBorder(const std::shared_ptr<CBorder>& border);
  std::shared_ptr<CBorder> GetTopBorder() const;
  std::shared_ptr<CBorder> GetLeftBorder() const;
  std::shared_ptr<CBorder> GetBottomBorder() const;
  std::shared_ptr<CBorder> GetRightBorder() const;
  std::shared_ptr<CBorder> GetInsideHBorder() const;
  std::shared_ptr<CBorder> GetInsideVBorder() const;
  std::shared_ptr<CBorder> GetTl2brBorder() const;
  std::shared_ptr<CBorder> GetTr2blBorder() const;
  std::shared_ptr<CShading> AddShd();
  std::shared_ptr<CShading> GetShd() const;
  void SetShd(const std::shared_ptr<CShading>& shading);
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
  std::shared_ptr<CBorder> GetBorder(std::string_view side) const;
};

}  // namespace wml
