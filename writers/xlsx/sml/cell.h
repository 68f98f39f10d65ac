#pragma once

// Rows, cells and the rich text of inline-string cells: "row", "c", its
// inline string "is" with runs "r", their properties "rPr" and colours.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "writers/ooxml/xml_node.h"

namespace sml {

class CCell;
class CColor;
class CRElt;
class CRPrElt;
class CRst;

class CRow : public CXmlNode {
 public:
  using CXmlNode::CXmlNode;
  explicit CRow(CXmlDocument* document);

  void SetR(uint64_t value);
  void SetSpans(std::string_view value);
  void SetHt(double value);
  void SetCustomHeight(bool value);
  // A further "c".
  std::shared_ptr<CCell> AddC();
};

// "c".
class CCell : public CXmlNode {
 public:
  using CXmlNode::CXmlNode;
  explicit CCell(CXmlDocument* document);

  void SetR(std::string_view reference);
  void SetS(uint64_t style);
  // A CellType code.
  void SetT(uint32_t type);
  // Replacing add of "is"; get-or-add.
  std::shared_ptr<CRst> AddIs();
  std::shared_ptr<CRst> GetOrAddIs();
  // A "v" holding the text, replacing an earlier one.
  void SetV(std::wstring_view text);
};

// "is": an inline rich string.
class CRst : public CXmlNode {
 public:
  using CXmlNode::CXmlNode;
  explicit CRst(CXmlDocument* document);

  // A further "r".
  std::shared_ptr<CRElt> AddR();
  // A "t" holding the text, replacing an earlier one.
  void SetT(std::wstring_view text);
};

// "r": one run of rich text.
class CRElt : public CXmlNode {
 public:
  using CXmlNode::CXmlNode;
  explicit CRElt(CXmlDocument* document);

  // Replacing add; find.
  std::shared_ptr<CRPrElt> AddRPr();
  std::shared_ptr<CRPrElt> FindRPr() const;
  // A "t" holding the text, replacing an earlier one; with `preserve` it
  // carries xml:space="preserve".
  void SetT(std::wstring_view text, bool preserve);
};

// "rPr": each property is a child with one "val", set by a replacing add
// and read from the first child of its name.
class CRPrElt : public CXmlNode {
 public:
  using CXmlNode::CXmlNode;
  explicit CRPrElt(CXmlDocument* document);

  void SetB(bool value);
  void SetCharset(int32_t value);
  void SetFamily(int32_t value);
  void SetI(bool value);
  void SetRFont(std::wstring_view name);
  void SetSz(double value);
  // An UnderlineValue code.
  void SetU(uint32_t value);
  std::shared_ptr<CColor> AddColor();
  std::shared_ptr<CColor> FindColor() const;

  // True only for "val" exactly "1".
  bool GetB() const;
  bool GetI() const;
  // 0 when the child or "val" is missing.
  int32_t GetCharset() const;
  int32_t GetFamily() const;
  // "val" read as a number; 0 when missing.
  float GetSz() const;
  // "val" as wide text; the default font name when "rFont" is missing.
  std::wstring GetRFont() const;
  // The code of "val": kUnderlineNone without "u" or for a name outside
  // the table, kUnderlineSingle (the schema's default) for a "u" without
  // "val".
  uint32_t GetU() const;
};

// "color".
class CColor : public CXmlNode {
 public:
  using CXmlNode::CXmlNode;
  explicit CColor(CXmlDocument* document);

  // "rgb" as AARRGGBB.
  void SetRgb(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue);
  // The "rgb" text; empty without one.
  std::string GetRgb() const;
};

// The font name of a run without "rFont".
const std::wstring& DefaultFontName();

}  // namespace sml
