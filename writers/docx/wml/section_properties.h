#pragma once

// wml::CSectionProperties: w:sectPr, a section's page size, margins, page
// borders, columns, vertical alignment, text direction, document grid and
// break type, the header and footer parts it prints and the number of its
// first page. Every child takes its place in the w:sectPr sequence whatever
// the order of the calls (so w:type stands before w:pgSz even when it is
// set last); w:pgSz, w:pgMar, w:cols and w:docGrid collect their
// attributes on one element each. Lengths are twentieths of a point.

#include <cstdint>
#include <memory>
#include <string_view>

#include "writers/docx/wml/element.h"

namespace wml {

class CBorder;

class CSectionProperties : public CElement {
 public:
  using CElement::CElement;
  // A new, unattached w:sectPr.
  explicit CSectionProperties(CXmlDocument* document) : CElement(document, "w:sectPr") {}

  // Revision save ids; GetRsidR gives 0 when absent.
  void SetRsidDel(uint32_t id);
  void SetRsidR(uint32_t id);
  void SetRsidRPr(uint32_t id);
  void SetRsidSect(uint32_t id);
  uint32_t GetRsidR() const;

  // w:headerReference and w:footerReference of the "default" kind (the
  // parts printed on every page of the section): r:id is the main
  // document's relationship to the part.
  void AddDefaultHeaderReference(std::string_view relationshipId);
  void AddDefaultFooterReference(std::string_view relationshipId);
  // w:pgNumType w:start: the number of the section's first page.
  void SetPgNumTypeStart(int32_t start);
  // w:type: continuous, evenPage, nextColumn, nextPage, oddPage.
  void AddType(uint32_t type);
  // w:pgSz; the orientation is 0 "landscape", 1 "portrait".
  void SetPgSzW(int32_t width);
  void SetPgSzH(int32_t height);
  void SetPgSzOrient(uint32_t orientation);
  void SetPgSzCode(int32_t code);
  // The readers give 0 when w:pgSz or the attribute is absent.
  int32_t GetPgSzW() const;
  int32_t GetPgSzH() const;
  // w:pgMar.
  void SetPgMarTop(int32_t value);
  void SetPgMarRight(int32_t value);
  void SetPgMarBottom(int32_t value);
  void SetPgMarLeft(int32_t value);
  void SetPgMarHeader(int32_t value);
  void SetPgMarFooter(int32_t value);
  void SetPgMarGutter(int32_t value);
  int32_t GetPgMarTop() const;
  int32_t GetPgMarRight() const;
  int32_t GetPgMarBottom() const;
  int32_t GetPgMarLeft() const;
  int32_t GetPgMarHeader() const;
  int32_t GetPgMarFooter() const;
  int32_t GetPgMarGutter() const;
  // The sides of w:pgBorders (made on first use), as for paragraph borders.
  std::shared_ptr<CBorder> AddTopBorder();
  std::shared_ptr<CBorder> AddLeftBorder();
  std::shared_ptr<CBorder> AddBottomBorder();
  std::shared_ptr<CBorder> AddRightBorder();
  void SetTopBorder(const std::shared_ptr<CBorder>& border);
  void SetLeftBorder(const std::shared_ptr<CBorder>& border);
  void SetBottomBorder(const std::shared_ptr<CBorder>& border);
  void SetRightBorder(const std::shared_ptr<CBorder>& border);
  std::shared_ptr<CBorder> GetTopBorder() const;
  std::shared_ptr<CBorder> GetLeftBorder() const;
  std::shared_ptr<CBorder> GetBottomBorder() const;
  std::shared_ptr<CBorder> GetRightBorder() const;
  // w:pgBorders' own attributes: display (allPages, firstPage,
  // notFirstPage), offset (page, text), z-order (back, front).
  void SetPgBordersDisplay(uint32_t display);
  void SetPgBordersOffsetFrom(uint32_t offset);
  void SetPgBordersZOrder(uint32_t order);
  // w:cols and its repeated w:col (w:space, then w:w).
  void SetColsEqualWidth(bool on);
  void SetColsNum(int32_t count);
  void SetColsSep(bool on);
  void SetColsSpace(int32_t space);
  void AddCol(int32_t space, int32_t width);
  // w:vAlign: both, bottom, center, top.
  void AddVAlign(uint32_t alignment);
  // w:textDirection, ST_TextDirection. The reader gives 1 ("lrTb") without
  // the element and 0 for a text not in the table.
  void AddTextDirection(uint32_t direction);
  uint32_t GetTextDirection() const;
  void AddBidi(bool on);
  // w:docGrid; the type is default, lines, linesAndChars, snapToChars
  // ("default" past the end).
  void SetDocGridType(uint32_t type);
  void SetDocGridLinePitch(int32_t pitch);
  void SetDocGridCharSpace(int32_t space);

 private:
  int32_t GetGroupValue(std::string_view group, std::string_view attribute) const;
  std::shared_ptr<CBorder> GetBorder(std::string_view side) const;
};

}  // namespace wml
