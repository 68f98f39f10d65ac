#pragma once

// wml::CRun: w:r, a run of text with its properties first and then its
// content (text, breaks, tabs, symbols, field and date pieces, object and
// drawing holders) in the order of the calls.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "writers/docx/wml/element.h"

namespace wml {

class CDrawing;
class CObject;
class CRunProperties;

class CRun : public CElement {
 public:
  using CElement::CElement;
  // A new, unattached w:r.
  explicit CRun(CXmlDocument* document) : CElement(document, "w:r") {}

  // Revision save ids, eight or more upper-case hexadecimal digits.
  void SetRsidRPr(uint32_t id);
  void SetRsidDel(uint32_t id);
  void SetRsidR(uint32_t id);

  // w:rPr, unique; always before the content. Add replaces an earlier one
  // with an empty one.
  std::shared_ptr<CRunProperties> AddRPr();
  std::shared_ptr<CRunProperties> GetRPr() const;
  void SetRPr(const std::shared_ptr<CRunProperties>& properties);

  // A w:br: w:clear (all, left, none, right) unless `clear` is 2, then
  // w:type (column, page, textWrapping) unless `type` is 2.
  void AddBreak(uint32_t clear, uint32_t type);
  // A w:t holding the text; xml:space "preserve" with `preserve`.
  void AddText(std::wstring_view text, bool preserve);
  // A w:delInstrText holding the text; xml:space = `space` unless empty.
  void AddDelInstrText(std::wstring_view text, std::string_view space);
  void AddNoBreakHyphen();
  void AddSoftHyphen();
  void AddDayShort();
  void AddYearShort();
  void AddDayLong();
  void AddYearLong();
  void AddAnnotationRef();
  void AddSeparator();
  void AddContinuationSeparator();
  // A w:sym: w:char at least four upper-case hexadecimal digits, w:font.
  void AddSym(uint32_t character, const std::wstring& font);
  void AddPgNum();
  void AddCr();
  void AddTab();
  std::shared_ptr<CObject> AddObject();
  void AppendObject(const std::shared_ptr<CObject>& object);
  // A w:commentReference with w:id.
  void AddCommentReference(int32_t id);
  std::shared_ptr<CDrawing> AddDrawing();
  void AppendDrawing(const std::shared_ptr<CDrawing>& drawing);
  // mc:AlternateContent, repeated, as a plain handle: its DrawingML and
  // VML choices are built by the model above both vocabularies.
  std::shared_ptr<CXmlNode> AddAlternateContent();
  void AppendAlternateContent(const std::shared_ptr<CXmlNode>& content);
  // A w:ptab: w:alignment (center, left, right), w:leader (dot, hyphen,
  // middleDot, none, underscore), w:relativeTo (indent, margin).
  void AddPtab(uint32_t alignment, uint32_t leader, uint32_t relativeTo);

 private:
  void AddEmpty(std::string_view name);
};

}  // namespace wml
