#pragma once

// The markup-compatibility block that lets a word-processing document carry
// a DrawingML drawing together with a VML substitute: "mc:AlternateContent"
// whose "mc:Choice" (Requires "wps") holds a "w:drawing" and whose
// "mc:Fallback" holds a "w:pict". Each accessor works on the first
// "mc:Choice" or "mc:Fallback", made on first use; children are appended in
// call order (the choice before the fallback).

#include <memory>

#include "writers/ooxml/xml_node.h"

namespace wml {
class CDrawing;
class CPicture;
}  // namespace wml

namespace dml {

class CAlternateContent : public CXmlNode {
 public:
  CAlternateContent(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CAlternateContent(CXmlDocument* document);

  // Appends a detached "w:drawing" to the choice after removing its earlier
  // drawings; a null pointer still makes the choice with "Requires".
  void SetChoiceDrawing(const std::shared_ptr<wml::CDrawing>& drawing);
  std::shared_ptr<wml::CDrawing> FindChoiceDrawing() const;
  std::shared_ptr<wml::CDrawing> AddChoiceDrawing();
  // The same for the fallback's "w:pict"; the fallback has no attribute.
  void SetFallbackPict(const std::shared_ptr<wml::CPicture>& picture);
  std::shared_ptr<wml::CPicture> FindFallbackPict() const;
  std::shared_ptr<wml::CPicture> AddFallbackPict();
};

}  // namespace dml
