#pragma once

// The elements of the styles part: the "styleSheet" root, which lays down
// its whole skeleton when made and appends the entries of its lists, and
// the entry classes (number formats, fonts, borders with their sides, cell
// formats and their alignment).

#include <cstdint>
#include <memory>
#include <string_view>

#include "writers/ooxml/xml_node.h"

namespace sml {

class CBorder;
class CBorderPr;
class CCellAlignment;
class CColor;
class CFont;
class CNumFmt;
class CXf;

// "styleSheet". Both constructors write, in this order: "xmlns", then the
// containers "numFmts", "fonts", "fills", "borders" (holding one border of
// five empty sides), "cellStyleXfs", "cellXfs", "cellStyles", "dxfs" and
// "tableStyles" with its count and default styles, each a replacing add.
// The adders append one entry to their container, and add nothing (empty
// result) when the container is missing.
class CStyleSheet : public CXmlNode {
 public:
  CStyleSheet(CXmlDocument* document, XmlNodeRecord* node);
  explicit CStyleSheet(CXmlDocument* document);

  std::shared_ptr<CNumFmt> AddNumFmt();
  // A font through the name constructor of CFont.
  std::shared_ptr<CFont> AddFont(std::wstring_view name);
  // A font through the full constructor of CFont (-1: no family, charset).
  std::shared_ptr<CFont> AddFont(std::wstring_view name, uint64_t size, std::string_view scheme, int64_t family,
                                 int64_t charset);
  // "fill" holding "patternFill" with "patternType".
  void AddPatternFill(std::string_view patternType);
  // The same with "fgColor" rgb = the colour's bytes from the most
  // significant down (ARGB) and "bgColor" indexed 64.
  void AddSolidFill(std::string_view patternType, uint32_t argb);
  std::shared_ptr<CBorder> AddBorder();
  void AddCellStyleXf(uint64_t numFmtId, uint64_t fontId, uint64_t fillId, uint64_t borderId);
  void AddCellXf(uint64_t numFmtId, uint64_t fontId, uint64_t fillId, uint64_t borderId, uint64_t xfId);
  std::shared_ptr<CXf> AddXf();
  void AddCellStyle(std::wstring_view name, uint64_t xfId, uint64_t builtinId);

 private:
  void WriteSkeleton();
  // A further entry of that name in the container; the null handle
  // without the container.
  CXmlNode AddEntry(std::string_view container, std::string_view entry);
};

class CNumFmt : public CXmlNode {
 public:
  using CXmlNode::CXmlNode;
  explicit CNumFmt(CXmlDocument* document);

  void SetFormatCode(std::string_view code);
  void SetNumFmtId(uint64_t id);
};

// "font"; its properties are children with one "val", each a replacing
// add.
class CFont : public CXmlNode {
 public:
  // The name constructor: "name" when the name is not empty.
  CFont(CXmlDocument* document, XmlNodeRecord* node, std::wstring_view name);
  CFont(CXmlDocument* document, std::wstring_view name);
  // The full constructor: "name" (when not empty), "sz", "scheme" (also
  // empty), "family" and "charset" (unless -1), in this order.
  CFont(CXmlDocument* document, XmlNodeRecord* node, std::wstring_view name, uint64_t size,
        std::string_view scheme, int64_t family, int64_t charset);

  void SetName(std::wstring_view name);
  void SetSz(uint64_t size);
  void SetScheme(std::string_view scheme);
  void SetFamily(uint64_t family);
  void SetCharset(uint64_t charset);
  void SetB(bool value);
  void SetI(bool value);
  // An UnderlineValue code.
  void SetU(uint32_t value);
  // A replacing "color" with "theme" and then "rgb", each only when not
  // empty.
  void SetColor(std::string_view theme, std::string_view rgb);
};

// "border" (wrapping only): each side a replacing add.
class CBorder : public CXmlNode {
 public:
  using CXmlNode::CXmlNode;

  std::shared_ptr<CBorderPr> AddLeft();
  std::shared_ptr<CBorderPr> AddRight();
  std::shared_ptr<CBorderPr> AddTop();
  std::shared_ptr<CBorderPr> AddBottom();
  std::shared_ptr<CBorderPr> AddDiagonal();
  std::shared_ptr<CBorderPr> AddVertical();
  std::shared_ptr<CBorderPr> AddHorizontal();
};

// One side of a border (wrapping only).
class CBorderPr : public CXmlNode {
 public:
  using CXmlNode::CXmlNode;

  // A BorderStyle code.
  void SetStyle(uint32_t style);
  std::shared_ptr<CColor> AddColor();
};

// "xf".
class CXf : public CXmlNode {
 public:
  using CXmlNode::CXmlNode;
  explicit CXf(CXmlDocument* document);

  void SetApplyAlignment(bool value);
  void SetApplyBorder(bool value);
  void SetApplyFill(bool value);
  void SetApplyFont(bool value);
  void SetApplyNumberFormat(bool value);
  void SetApplyProtection(bool value);
  void SetBorderId(uint64_t value);
  void SetFillId(uint64_t value);
  void SetFontId(uint64_t value);
  void SetNumFmtId(uint64_t value);
  void SetPivotButton(bool value);
  void SetQuotePrefix(bool value);
  void SetXfId(uint64_t value);
  std::shared_ptr<CCellAlignment> AddAlignment();
};

// "alignment".
class CCellAlignment : public CXmlNode {
 public:
  using CXmlNode::CXmlNode;
  explicit CCellAlignment(CXmlDocument* document);

  // HorizontalAlignment and VerticalAlignment codes.
  void SetHorizontal(uint32_t value);
  void SetVertical(uint32_t value);
  void SetShrinkToFit(bool value);
  void SetWrapText(bool value);
};

}  // namespace sml
