#pragma once

// vml::CShape: v:shape and v:shapetype (the model does not tell the two
// apart), a shape with its 59 attributes and its unique children (stroke,
// extrusion, formulas, handles, path, text box, text path). Attributes
// stand in the order of their last setting; children in call order.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "writers/docx/wml/element.h"

namespace vml {

class CExtrusion;
class CFormulas;
class CHandles;
class CPath;
class CStroke;
class CTextbox;
class CTextpath;

class CShape : public wml::CElement {
 public:
  using CElement::CElement;
  // A new, unattached v:shape.
  explicit CShape(CXmlDocument* document) : CElement(document, "v:shape") {}

  // Text attributes, written unchanged.
  void SetAdj(std::string_view value);
  void SetAlt(std::string_view value);
  void SetBorderbottomcolor(std::string_view value);
  void SetBorderleftcolor(std::string_view value);
  void SetBorderrightcolor(std::string_view value);
  void SetBordertopcolor(std::string_view value);
  void SetChromakey(std::string_view value);
  void SetClass(std::string_view value);
  void SetCoordorigin(std::string_view value);
  void SetCoordsize(std::string_view value);
  void SetEquationxml(std::string_view value);
  void SetFillcolor(std::string_view value);
  void SetGfxdata(std::string_view value);
  void SetHref(std::string_view value);
  void SetOpacity(std::string_view value);
  void SetPath(std::string_view value);
  void SetSpid(std::string_view value);
  void SetStrokecolor(std::string_view value);
  void SetStrokeweight(std::string_view value);
  void SetStyle(std::string_view value);
  void SetTarget(std::string_view value);
  void SetTitle(std::string_view value);
  void SetType(std::string_view value);
  void SetWrapcoords(std::string_view value);
  void SetAnchorId(std::string_view value);
  // id, from wide text.
  void SetId(const std::wstring& id);
  // Flags, "true" or "false".
  void SetAllowincell(bool on);
  void SetAllowoverlap(bool on);
  void SetBullet(bool on);
  void SetButton(bool on);
  void SetClip(bool on);
  void SetCliptowrap(bool on);
  void SetDoubleclicknotify(bool on);
  void SetFilled(bool on);
  void SetForcedash(bool on);
  void SetHr(bool on);
  void SetHrnoshade(bool on);
  void SetHrstd(bool on);
  void SetInsetpen(bool on);
  void SetOle(bool on);
  void SetOleicon(bool on);
  void SetOned(bool on);
  void SetPreferrelative(bool on);
  void SetPrint(bool on);
  void SetStroked(bool on);
  void SetUserdrawn(bool on);
  void SetUserhidden(bool on);
  // Signed decimals.
  void SetDgmlayout(int32_t value);
  void SetDgmnodekind(int32_t value);
  void SetDgmlayoutmru(int32_t value);
  void SetRegroupid(int32_t value);
  // Fixed notation with six decimals.
  void SetHrpct(float value);
  void SetSpt(float value);
  // Enumerations: ST_BWMode for the three black-and-white modes,
  // ST_ConnectorType, ST_HrAlign, ST_InsetMode.
  void SetBwmode(uint32_t value);
  void SetBwnormal(uint32_t value);
  void SetBwpure(uint32_t value);
  void SetConnectortype(uint32_t value);
  void SetHralign(uint32_t value);
  void SetInsetmode(uint32_t value);

  // The shape's unique children: Add replaces an earlier one and places
  // the new one last, Get finds one, Set links a given one in its place.
  std::shared_ptr<CStroke> AddStroke();
  std::shared_ptr<CStroke> GetStroke() const;
  void SetStroke(const std::shared_ptr<CStroke>& element);
  std::shared_ptr<CExtrusion> AddExtrusion();
  std::shared_ptr<CExtrusion> GetExtrusion() const;
  void SetExtrusion(const std::shared_ptr<CExtrusion>& element);
  std::shared_ptr<CFormulas> AddFormulas();
  std::shared_ptr<CFormulas> GetFormulas() const;
  void SetFormulas(const std::shared_ptr<CFormulas>& element);
  std::shared_ptr<CHandles> AddHandles();
  std::shared_ptr<CHandles> GetHandles() const;
  void SetHandles(const std::shared_ptr<CHandles>& element);
  std::shared_ptr<CPath> AddPath();
  std::shared_ptr<CPath> GetPath() const;
  void SetPath(const std::shared_ptr<CPath>& element);
  std::shared_ptr<CTextbox> AddTextbox();
  std::shared_ptr<CTextbox> GetTextbox() const;
  void SetTextbox(const std::shared_ptr<CTextbox>& element);
  std::shared_ptr<CTextpath> AddTextpath();
  std::shared_ptr<CTextpath> GetTextpath() const;
  void SetTextpath(const std::shared_ptr<CTextpath>& element);
};

}  // namespace vml
