#pragma once

// wml::CParagraphProperties: w:pPr, the formatting of a paragraph, of a
// numbering level or of a style. Every child takes its place in the w:pPr
// sequence whatever the order of the calls; a unique child set again
// replaces the earlier one. Values are written in the units of their
// attributes (twentieths of a point for spacing, indents and tab
// positions). Toggles are written "on"/"off", w:widowControl as a digit.
//
// The numbering reference w:numPr has no operation here: the paragraph
// writer adds it through AddChildInOrder.

#include <cstdint>
#include <memory>
#include <string_view>

#include "writers/docx/wml/element.h"

namespace wml {

class CBorder;
class CFrameProperties;
class CInd;
class CRunProperties;
class CSectionProperties;
class CShading;

class CParagraphProperties : public CElement {
 public:
  using CElement::CElement;
  // A new, unattached w:pPr.
  explicit CParagraphProperties(CXmlDocument* document) : CElement(document, "w:pPr") {}

  void AddPStyle(std::string_view style);
  void AddKeepNext(bool on);
  void AddKeepLines(bool on);
  void AddPageBreakBefore(bool on);
  std::shared_ptr<CFrameProperties> AddFramePr();
  std::shared_ptr<CFrameProperties> GetFramePr() const;
  void SetFramePr(const std::shared_ptr<CFrameProperties>& frame);
  // w:val "1" or "0".
  void AddWidowControl(bool on);
  void AddSuppressLineNumbers(bool on);

  // The sides of w:pBdr (made on first use). Add makes a new side in place
  // of an earlier one, Get finds one and makes nothing, Set links a given
  // border element in place of its namesakes.
  std::shared_ptr<CBorder> AddTopBorder();
  std::shared_ptr<CBorder> AddLeftBorder();
  std::shared_ptr<CBorder> AddBottomBorder();
  std::shared_ptr<CBorder> AddRightBorder();
  std::shared_ptr<CBorder> AddBetweenBorder();
  std::shared_ptr<CBorder> AddBarBorder();
  std::shared_ptr<CBorder> GetTopBorder() const;
  std::shared_ptr<CBorder> GetLeftBorder() const;
  std::shared_ptr<CBorder> GetBottomBorder() const;
  std::shared_ptr<CBorder> GetRightBorder() const;
  std::shared_ptr<CBorder> GetBetweenBorder() const;
  std::shared_ptr<CBorder> GetBarBorder() const;
  void SetTopBorder(const std::shared_ptr<CBorder>& border);
  void SetLeftBorder(const std::shared_ptr<CBorder>& border);
  void SetBottomBorder(const std::shared_ptr<CBorder>& border);
  void SetRightBorder(const std::shared_ptr<CBorder>& border);
  void SetBetweenBorder(const std::shared_ptr<CBorder>& border);
  void SetBarBorder(const std::shared_ptr<CBorder>& border);

  std::shared_ptr<CShading> AddShd();
  std::shared_ptr<CShading> GetShd() const;
  void SetShd(const std::shared_ptr<CShading>& shading);
  // A new tab stop in w:tabs, after the earlier ones: w:leader (dot, heavy,
  // hyphen, middleDot, none, underscore; "none" past the end), w:pos and
  // w:val (bar, center, clear, decimal, left, num, right).
  void AddTab(uint32_t leader, int32_t position, uint32_t kind);
  void AddSuppressAutoHyphens(bool on);
  void AddKinsoku(bool on);
  void AddWordWrap(bool on);
  void AddTopLinePunct(bool on);
  void AddAutoSpaceDE(bool on);
  void AddAutoSpaceDN(bool on);
  void AddBidi(bool on);
  void AddAdjustRightInd(bool on);
  void AddSnapToGrid(bool on);

  // The attributes of w:spacing, which all share one element.
  void SetSpacingBefore(int32_t before);
  void SetSpacingBeforeLines(int32_t lines);
  void SetSpacingBeforeAutospacing(bool on);
  void SetSpacingAfter(int32_t after);
  void SetSpacingAfterLines(int32_t lines);
  void SetSpacingAfterAutospacing(bool on);
  // Drops both autospacing attributes of w:spacing ("off" is their
  // default): LibreOffice takes their presence on a list paragraph for
  // automatic spacing and drops the paragraph's space before and after.
  void RemoveSpacingAutospacing();
  void SetSpacingLine(int32_t line);
  // 0 "auto", 1 "exact", 2 "atLeast"; "auto" past the end.
  void SetSpacingLineRule(uint32_t rule);

  std::shared_ptr<CInd> AddInd();
  std::shared_ptr<CInd> GetInd() const;
  void SetInd(const std::shared_ptr<CInd>& indentation);
  void AddContextualSpacing(bool on);
  void AddMirrorIndents(bool on);
  void AddSuppressOverlap(bool on);
  // ST_Jc.
  void AddJc(uint32_t justification);
  // ST_TextDirection.
  void AddTextDirection(uint32_t direction);
  // auto, baseline, bottom, center, top.
  void AddTextAlignment(uint32_t alignment);
  // allLines, firstAndLastLine, firstLineOnly, lastLineOnly, none.
  void AddTextboxTightWrap(uint32_t wrap);
  void AddDivId(int32_t id);
  // The twelve lowest bits, most significant first.
  void AddCnfStyle(uint32_t bits);
  // The paragraph mark's run properties and the section a paragraph ends.
  std::shared_ptr<CRunProperties> AddRPr();
  std::shared_ptr<CRunProperties> GetRPr() const;
  void SetRPr(const std::shared_ptr<CRunProperties>& properties);
  std::shared_ptr<CSectionProperties> AddSectPr();
  std::shared_ptr<CSectionProperties> GetSectPr() const;
  void SetSectPr(const std::shared_ptr<CSectionProperties>& properties);

 private:
  std::shared_ptr<CBorder> GetBorder(std::string_view side) const;
  void SetSpacing(std::string_view attribute, int32_t value);
};

}  // namespace wml
