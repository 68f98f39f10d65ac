#pragma once

// CDocContainer: one column of a CDocSection. Its text bodies, inline
// pictures and tables go into the main text in order, text bodies one
// paragraph each; its width and the space after it become the section's
// per-column sprms (sprmSDxaColWidth, sprmSDxaColSpacing), and a second or
// later column turns the section's even spacing off.

#include <cstdint>
#include <memory>

#include "layout/export/graphic_targets.h"
#include "layout/export/stored_placement.h"
#include "layout/export/table_targets.h"
#include "layout/export/text_targets.h"
#include "writers/office97/doc/sprm/sprm_classes.h"

namespace doc97 {

class CDocSection;
class CDocLayoutPage;
class CWordFile;

class CDocContainer final : public CStoredPlacement<IBoxTarget> {
 public:
  CDocContainer(const std::shared_ptr<CDocSection>& section, uint32_t column) : section_(section), column_(column) {}
  ~CDocContainer() override = default;

  // Slot 0: stores the rectangle; a column other than the first sets the
  // section's sprmSDxaColumns and sprmSFEvenlySpaced to 0.
  void SetBounds(const LayoutRect& bounds) override;
  // Slot 4: a text body on the main text; every body after the column's
  // first (unless a table came last) begins after a paragraph mark.
  std::shared_ptr<IWriterParagraph> NewParagraph() override;
  // Slot 7: a table inside the column.
  std::shared_ptr<ITableTarget> NewTable() override;
  // Slot 8: sprmSDxaColSpacing of this column.
  void SetTrailingSpace(int32_t space) override;
  // Slot 9: nothing.
  void SetVertical(uint8_t) override {}
  // Slot 10: sprmSDxaColWidth of this column, and its sprmSDxaColSpacing
  // (0 until SetTrailingSpace): readers take the column widths and
  // spacings as one list, so a column without a spacing gave its
  // spacing slot to the next column's width, which became 0.
  void SetLineExtent(int32_t extent) override;

  // An inline picture at the current place of the main text.
  std::shared_ptr<IPictureTarget> NewPicture();
  // A floating shape anchored at the current place of the main text and
  // placed against the column's text.
  std::shared_ptr<IShapeTarget> NewShape();

  uint32_t GetColumn() const { return column_; }

 private:
  std::shared_ptr<CWordFile> GetFile() const;
  std::shared_ptr<CDocLayoutPage> GetPage() const;

  std::weak_ptr<CDocSection> section_;
  uint32_t column_ = 0;
  std::shared_ptr<CSprmSDxaColWidth> width_;
  std::shared_ptr<CSprmSDxaColSpacing> spacing_;
  uint32_t bodyCount_ = 0;
};

}  // namespace doc97
