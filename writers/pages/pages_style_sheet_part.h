#pragma once

// CPagesStyleSheetPart: "stylesheet.xml", the sl:stylesheet of the
// document and its style registry. sf:styles holds the ten named defaults,
// written when the document opens; sf:anon-styles collects the anonymous
// styles the drawables and the text create. Anonymous styles of a page are
// printed and freed when the next page begins (the last page's when the
// part closes). A new style is written only when its record differs from
// the last one written of its kind; otherwise that style's id is answered.

#include <string>
#include <vector>

#include "writers/pages/pages_records.h"
#include "writers/pages/pages_xml_part.h"

namespace pages {

class CPagesDocumentModel;

// The kinds of graphic style (the drawable they belong to).
enum PagesGraphicStyleKind : int32_t {
  kPagesShapeStyle = 0,
  kPagesImageStyle = 1,
  kPagesTextBoxStyle = 2,
};

// The start tag line of sf:anon-styles and the closing text of the part.
inline constexpr char kPagesStyleSheetStart[] = "<sl:stylesheet sfa:ID=\"style-sheet-default\">\n";
inline constexpr char kPagesAnonStylesStart[] = "\t<sf:anon-styles>\n";
inline constexpr char kPagesStyleSheetTail[] = "    </sf:anon-styles>\n</sl:stylesheet>\n";

class CPagesStyleSheetPart : public CPagesXmlPart {
 public:
  CPagesStyleSheetPart() : CPagesXmlPart(false) {}

  // Opens the file and writes the start tag, the named defaults and the
  // start tag of sf:anon-styles; false for a null model or a file that
  // cannot be opened.
  bool Write(CPagesDocumentModel* model);
  // Prints and frees the anonymous styles of the page before.
  bool AddPage();
  void Release() {}

  // "section-style-default"; false before Write.
  bool GetSectionStyle(CPagesDocumentModel* model, std::string* id) const;
  // The style of the model's current graphic record for `kind`.
  bool RegisterGraphicStyle(int32_t kind, CPagesDocumentModel* model, std::string* id);
  bool RegisterParagraphStyle(CPagesDocumentModel* model, std::string* id);
  bool RegisterCharacterStyle(CPagesDocumentModel* model, std::string* id);
  // A gridline segment's style "table-border-N": its sf:stroke, whose
  // width, colour and pattern the table sets; no node before Write.
  CXmlNode NewTableBorderStyle(int32_t number, std::string* id);
  // A cell style "cell-style-N" filled with the colour; false before
  // Write.
  bool NewCellStyle(int32_t number, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha, std::string* id);
  // "table-style-1", made with the document's first table.
  bool GetTableStyle(CPagesDocumentModel* model, std::string* id);

 protected:
  void OnFinish() override { FlushAnonymousStyles(); }

 private:
  void FlushAnonymousStyles();
  void WriteDefaults(CXmlNode styles, const PagesGraphicProperties& textBox);

  XmlNodeRecord* holder_ = nullptr;
  PagesParagraphProperties lastParagraph_;
  PagesCharacterProperties lastCharacter_;
  std::string styleText_;  // scratch for the printed form of a new style
  PagesGraphicProperties lastGraphic_[3];
};

// The property elements of a graphic style, appended to `map`.
void WriteGraphicProperties(CXmlNode map, const PagesGraphicProperties& properties, bool opacityFirst);

}  // namespace pages
