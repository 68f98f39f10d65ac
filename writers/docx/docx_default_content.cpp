/*
 * Fills the font table, styles and settings parts of a Word package with fixed elements through
 * the wml element model. The single entry point fetches each part from the package and hands its
 * root by reference to one helper, which adds children straight into that tree. The helpers share
 * no state, so their order is free; within the styles, the grid table style refers to the plain
 * table style by its id.
 */
#include "writers/docx/docx_default_content.h"

#include "writers/docx/docx_fixed_parts.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/wml/border.h"
#include "writers/docx/wml/font.h"
#include "writers/docx/wml/paragraph_properties.h"
#include "writers/docx/wml/style.h"
#include "writers/docx/wml/table_properties.h"

namespace {

// Indexes into the element model's enumeration tables.
constexpr uint32_t kPitchVariable = 2;
constexpr uint32_t kStyleCharacter = 0;
constexpr uint32_t kStyleParagraph = 2;
constexpr uint32_t kStyleTable = 3;
constexpr uint32_t kJustifyBoth = 0;
constexpr uint32_t kWidthDxa = 1;
constexpr uint32_t kBorderSingle = 0;

void WriteFontTable(wml::CFonts& fonts) {
  auto font = fonts.AddFont(L"Times New Roman");
  // Without the font element there is nothing to hang the details on, so the table is left as it
  // is.
  if (!font) return;
  font->AddPanose1("02020603050405020304");
  font->AddCharset(0);
  font->AddFamily(L"roman");
  font->AddPitch(kPitchVariable);
  font->SetSigUsb0(0xE0002AFF);
  font->SetSigUsb1(0xC0007841);
  font->SetSigUsb2(0x00000009);
  font->SetSigUsb3(0x00000000);
  font->SetSigCsb0(0x000001FF);
  font->SetSigCsb1(0x00000000);
}

void WriteStyles(wml::CStyles& styles) {
  if (auto normal = styles.AddStyle(kStyleParagraph)) {
    normal->SetDefault(true);
    normal->SetStyleId("a");
    normal->AddName("Normal");
    normal->AddQFormat(true);
    if (auto pPr = normal->AddPPr()) {
      // Written out as off because WordprocessingML treats a missing w:widowControl as on.
      pPr->AddWidowControl(false);
      pPr->AddJc(kJustifyBoth);
    }
  }
  if (auto font = styles.AddStyle(kStyleCharacter)) {
    font->SetDefault(true);
    font->SetStyleId("a0");
    font->AddName("Default Paragraph Font");
    font->AddUiPriority(1);
    font->AddSemiHidden(true);
    font->AddUnhideWhenUsed(true);
  }
  if (auto table = styles.AddStyle(kStyleTable)) {
    table->SetDefault(true);
    table->SetStyleId("a1");
    table->AddName("Normal Table");
    table->AddUiPriority(99);
    table->AddSemiHidden(true);
    table->AddUnhideWhenUsed(true);
    if (auto tblPr = table->AddTblPr()) {
      tblPr->AddTblInd(kWidthDxa, 0);
      tblPr->AddTopCellMargin(kWidthDxa, 0);
      // Widths in dxa are twentieths of a point: 108 gives 5.4 points at the left and right of a
      // cell, with none above or below.
      tblPr->AddLeftCellMargin(kWidthDxa, 108);
      tblPr->AddBottomCellMargin(kWidthDxa, 0);
      tblPr->AddRightCellMargin(kWidthDxa, 108);
    }
  }
  // Not marked as default, so a table gets these borders only by naming style a3.
  if (auto grid = styles.AddStyle(kStyleTable)) {
    grid->SetStyleId("a3");
    grid->AddName("Table Grid");
    // Must match the id set on the plain table style above; through it the grid takes over the
    // cell margins and adds only borders.
    grid->AddBasedOn("a1");
    grid->AddUiPriority(39);
    grid->AddRsid(0x005C3953);
    if (auto tblPr = grid->AddTblPr()) {
      // The braced list adds all six borders, left to right, before the first is formatted; one
      // that could not be added is skipped and the rest still get their line.
      for (auto border :
           {tblPr->AddTopBorder(), tblPr->AddLeftBorder(), tblPr->AddBottomBorder(),
            tblPr->AddRightBorder(), tblPr->AddInsideHBorder(), tblPr->AddInsideVBorder()}) {
        if (!border) continue;
        border->SetVal(kBorderSingle);
        // Border sizes count eighths of a point, so 4 draws a line half a point wide.
        border->SetSz(4);
        border->SetSpace(0);
        border->SetColor(true, 0, 0, 0);
      }
    }
  }
}

void WriteSettings(wml::CSettings& settings) {
  settings.AddChildInOrder("w:hideSpellingErrors", true);
  settings.AddChildInOrder("w:hideGrammaticalErrors", true);
  // Wraps the new w:compat node so that the settings below become its children rather than
  // children of w:settings.
  wml::CElement compat(settings.GetDocument(), settings.AddChildInOrder("w:compat", true));
  compat.AddChildInOrder("w:spaceForUL", true);
  // Every column of a column section ends at an explicit column break, so
  // there is nothing to balance. LibreOffice balances such a section's
  // columns all the same and, where the section ends near the foot of a
  // page, then moved the band after it onto a page of its own.
  compat.AddChildInOrder("w:noColumnBalance", true);
}

}  // namespace

void WriteDefaultContent(CDocxPackage& package) {
  if (auto part = package.GetFontTablePart()) WriteFontTable(*part->GetRoot());
  if (auto part = package.GetStylesPart()) WriteStyles(*part->GetRoot());
  if (auto part = package.GetSettingsPart()) WriteSettings(*part->GetRoot());
}
