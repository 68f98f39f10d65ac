#pragma once

// CDocxParagraphProperties: the writer of one paragraph's w:pPr. It starts
// the properties with automatic spacing and automatic spaces between Asian
// and Latin text off and an East Asian font hint for the paragraph mark,
// then writes alignment, spacing before, the exact line pitch, indents,
// right-to-left and list membership (through the numbering part) as the
// page export calls them. Lengths are twips, written unchanged. The slots
// of the frame-relative values, which the presentation writers use, write
// nothing here.

#include <cstdint>
#include <memory>

#include "layout/export/paragraph_properties_base.h"
#include "writers/ooxml/xml_document.h"

class CDocxLayoutTarget;
class CDocxNumberingPart;
class CDocxPageDeferrals;
class CDocxParagraph;
namespace wml {
class CInd;
class CParagraphProperties;
}  // namespace wml

class CDocxParagraphProperties final : public CParagraphPropertiesBase {
 public:
  CDocxParagraphProperties(std::shared_ptr<CDocxParagraph> paragraph,
                           std::weak_ptr<CDocxLayoutTarget> target);
  ~CDocxParagraphProperties() override = default;

  // Slot 0: 1 center, 2 right, 3 both, 4 distribute, 5 thaiDistribute, 6
  // lowKashida, anything else left.
  void SetAlignment(int32_t alignment) override;
  // Slot 8: w:spacing w:before.
  void SetBoxSpaceBefore(int32_t space) override;
  // Slot 10: w:spacing w:line with w:lineRule "exact".
  void SetBoxLineSpacing(int32_t spacing) override;
  // Slots 12 to 15: the box values are the w:ind left and right indents.
  void SetBoxLeftIndent(int32_t indent) override;
  void SetBoxRightIndent(int32_t indent) override;
  // Slot 16: w:bidi "on" or "off".
  void SetRightToLeft(int32_t rightToLeft) override;
  // Slot 17: w:ind w:firstLine.
  void SetFirstLineIndent(int32_t indent) override;
  // Slots 18, 19: the paragraph becomes an item (level 0) of the list the
  // numbering part picks for the label; false without w:pPr, target or
  // label.
  bool SetNumbering(std::shared_ptr<CNumberingLabel> label) override;
  bool SetBullet(std::shared_ptr<CBulletLabel> label) override;

  // w:spacing w:after (no slot of the export calls it).
  void SetSpaceAfter(int32_t space);

 private:
  // The one w:ind of these properties, made at the first indent.
  wml::CInd* Indent();
  XmlNodeRecord* SetListNumber(uint32_t numberId);
  // Where a list item's list goes: the page's deferrals when it is built
  // ahead, else the package's numbering part (made at the first list);
  // false without w:pPr or package, or when the part cannot be made.
  bool ListParts(CDocxPageDeferrals*& deferrals, std::shared_ptr<CDocxNumberingPart>& numbering);

  std::shared_ptr<CDocxParagraph> paragraph_;
  std::weak_ptr<CDocxLayoutTarget> target_;
  std::shared_ptr<wml::CParagraphProperties> properties_;
  std::shared_ptr<wml::CInd> indent_;
};

// Takes `by` twips off the space before that leads the section of
// `paragraph` (a further column's first paragraph, in the main document's
// body): the first column keeps its place with a spacer line above its
// first paragraph and the further columns started before `paragraph` get
// that much more space before. Nothing happens elsewhere.
void LowerSectionLead(CDocxLayoutTarget& target, CXmlDocument* document, XmlNodeRecord* paragraph, int32_t by);

// Called as a body paragraph gets its first content without a space before
// of its own: when it follows the paragraph that opens a further column
// (the column's spacer, or the break's own paragraph), its text belongs
// right below that paragraph, while a word processor starts the column
// below the section's lead; the lead comes down to nothing.
void LandColumnStart(CDocxLayoutTarget& target, CXmlDocument* document, XmlNodeRecord* paragraph);
