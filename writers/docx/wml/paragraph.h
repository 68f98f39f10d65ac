#pragma once

// wml::CParagraph: w:p, its properties first, then runs, hyperlinks,
// simple fields, bookmarks and math in the order of the calls. The wrapper
// keeps the run it added last, so that callers can add a run and fill it in
// several steps; a wrapper made by a get operation starts without one.

#include <cstdint>
#include <memory>

#include "writers/docx/wml/element.h"

namespace wml {

class CBookmarkEnd;
class CBookmarkStart;
class CHyperlink;
class COMath;
class COMathPara;
class CParagraphProperties;
class CRun;
class CSimpleField;

class CParagraph : public CElement {
 public:
  using CElement::CElement;

  // Revision save ids (w:rsidRPr, w:rsidR, w:rsidDel, w:rsidP,
  // w:rsidRDefault), eight or more upper-case hexadecimal digits; the
  // readers give 0 for an absent attribute.
  void SetRsidRPr(uint32_t id);
  void SetRsidR(uint32_t id);
  void SetRsidDel(uint32_t id);
  void SetRsidP(uint32_t id);
  void SetRsidRDefault(uint32_t id);
  uint32_t GetRsidRPr() const;
  uint32_t GetRsidR() const;
  uint32_t GetRsidDel() const;
  uint32_t GetRsidP() const;
  uint32_t GetRsidRDefault() const;

  // w:pPr, unique; always the first child.
  std::shared_ptr<CParagraphProperties> AddPPr();
  std::shared_ptr<CParagraphProperties> GetPPr() const;
  void SetPPr(const std::shared_ptr<CParagraphProperties>& properties);
  // w:r, repeated: the new run also becomes the current run (empty when no
  // node could be made).
  std::shared_ptr<CRun> AddRun();
  std::shared_ptr<CRun> GetCurrentRun() const { return currentRun_; }
  void AppendRun(const std::shared_ptr<CRun>& run);
  // w:hyperlink, w:fldSimple, w:bookmarkStart, w:bookmarkEnd, m:oMath and
  // m:oMathPara, repeated.
  std::shared_ptr<CHyperlink> AddHyperlink();
  void AppendHyperlink(const std::shared_ptr<CHyperlink>& link);
  std::shared_ptr<CSimpleField> AddFldSimple();
  void AppendFldSimple(const std::shared_ptr<CSimpleField>& field);
  std::shared_ptr<CBookmarkStart> AddBookmarkStart();
  void AppendBookmarkStart(const std::shared_ptr<CBookmarkStart>& bookmark);
  std::shared_ptr<CBookmarkEnd> AddBookmarkEnd();
  void AppendBookmarkEnd(const std::shared_ptr<CBookmarkEnd>& bookmark);
  std::shared_ptr<COMath> AddOMath();
  void AppendOMath(const std::shared_ptr<COMath>& math);
  std::shared_ptr<COMathPara> AddOMathPara();
  void AppendOMathPara(const std::shared_ptr<COMathPara>& math);

 private:
  std::shared_ptr<CRun> currentRun_;
};

}  // namespace wml
