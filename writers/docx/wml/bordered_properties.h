#pragma once

// wml::CBorderedProperties<Derived>: the border sides and the shading that
// w:tblPr and w:tcPr share. The sides live in one container child,
// Derived::kBorders ("w:tblBorders", "w:tcBorders"), made at its place on
// first use; each Add makes its side (unique, at its place) and each Set
// links a border in, replacing the side of its name. w:shd is a unique
// child at its place.

#include <memory>
#include <string_view>

#include "writers/docx/wml/border.h"
#include "writers/docx/wml/element.h"
#include "writers/docx/wml/shading.h"

namespace wml {

template <class Derived>
class CBorderedProperties : public CElement {
 public:
  using CElement::CElement;

  std::shared_ptr<CBorder> AddTopBorder() { return AddBorder("w:top"); }
  std::shared_ptr<CBorder> AddLeftBorder() { return AddBorder("w:left"); }
  std::shared_ptr<CBorder> AddBottomBorder() { return AddBorder("w:bottom"); }
  std::shared_ptr<CBorder> AddRightBorder() { return AddBorder("w:right"); }
  std::shared_ptr<CBorder> AddInsideHBorder() { return AddBorder("w:insideH"); }
  std::shared_ptr<CBorder> AddInsideVBorder() { return AddBorder("w:insideV"); }
  void SetTopBorder(const std::shared_ptr<CBorder>& border) { SetBorder(border); }
  void SetLeftBorder(const std::shared_ptr<CBorder>& border) { SetBorder(border); }
  void SetBottomBorder(const std::shared_ptr<CBorder>& border) { SetBorder(border); }
  void SetRightBorder(const std::shared_ptr<CBorder>& border) { SetBorder(border); }
  void SetInsideHBorder(const std::shared_ptr<CBorder>& border) { SetBorder(border); }
  void SetInsideVBorder(const std::shared_ptr<CBorder>& border) { SetBorder(border); }
  std::shared_ptr<CBorder> GetTopBorder() const { return GetBorder("w:top"); }
  std::shared_ptr<CBorder> GetLeftBorder() const { return GetBorder("w:left"); }
  std::shared_ptr<CBorder> GetBottomBorder() const { return GetBorder("w:bottom"); }
  std::shared_ptr<CBorder> GetRightBorder() const { return GetBorder("w:right"); }
  std::shared_ptr<CBorder> GetInsideHBorder() const { return GetBorder("w:insideH"); }
  std::shared_ptr<CBorder> GetInsideVBorder() const { return GetBorder("w:insideV"); }
  std::shared_ptr<CShading> AddShd() { return AddElement<CShading>("w:shd", true); }
  std::shared_ptr<CShading> GetShd() const { return FindElement<CShading>("w:shd"); }
  void SetShd(const std::shared_ptr<CShading>& shading) { LinkChildInOrder(shading, true); }

 protected:
  std::shared_ptr<CBorder> AddBorder(std::string_view side) {
    return AddContainedElement<CBorder>(*this, Derived::kBorders, side);
  }
  void SetBorder(const std::shared_ptr<CBorder>& border) { SetContainedElement(*this, Derived::kBorders, border); }
  std::shared_ptr<CBorder> GetBorder(std::string_view side) const {
    return Wrap<CBorder>(FindGrandchild(Derived::kBorders, side).GetNode());
  }
};

}  // namespace wml
