/*
 * Turns the page setup kept in the document part into w:sectPr elements and settles where each
 * section ends. WriteColumnSection passes a section that is not final to CloseSection, which puts
 * the w:sectPr into a paragraph's properties; the final one goes directly under the body. Both
 * then take the same steps: setup, columns, type, header and footer references. The setup is
 * copied when the section is closed, so a change to it, such as the raised top edge in
 * CDocxTable::Finish, has to come before that.
 */
#include "writers/docx/docx_sections.h"

#include <rapidxml/rapidxml.hpp>
#include <string>
#include <string_view>

#include "writers/docx/docx_body.h"
#include "writers/docx/docx_document_part.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_wml_values.h"
#include "writers/docx/wml/body.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/paragraph_properties.h"
#include "writers/docx/wml/section_properties.h"

namespace {

constexpr int32_t kLeftToRightTopToBottom = 1;

// Null when the target has no package or the package no document part; CopyPageSetup then leaves
// the section without size and margins.
std::shared_ptr<DocxPageSetup> PageSetupOf(CDocxLayoutTarget& target) {
  auto package = target.GetPackage();
  if (!package) return nullptr;
  auto part = package->GetDocumentPart();
  return part ? part->GetPageSetup() : nullptr;
}

void CopyPageSetup(CDocxLayoutTarget& target, wml::CSectionProperties& section) {
  if (auto setup = PageSetupOf(target)) ApplyPageSetup(*setup, section);
}

// Compares the XML nodes, not the wrapper objects around them. A paragraph without a node never
// matches, even where the body has no last child either.
bool IsLastChild(const wml::CBody& body, const wml::CParagraph& paragraph) {
  XmlNodeRecord* node = body.GetNode();
  return paragraph.GetNode() && LastChildOf(node) == paragraph.GetNode();
}

bool EndsWithTable(const wml::CBody& body) {
  XmlNodeRecord* node = body.GetNode();
  XmlNodeRecord* last = LastChildOf(node);
  // rapidxml names need not end with a zero, so the name is compared by its stored length.
  return last && std::string_view(last->name(), last->name_size()) == "w:tbl";
}

}  // namespace

void ResetPageSetup(DocxPageSetup& setup) {
  setup.pageWidth = 31660;
  setup.pageHeight = 31660;
  setup.top = 1440;
  setup.right = 1800;
  setup.bottom = 1440;
  setup.left = 1800;
  setup.header = 720;
  setup.footer = 720;
  setup.gutter = 0;
}

void ApplyPageSetup(const DocxPageSetup& setup, wml::CSectionProperties& section) {
  section.SetPgSzW(setup.pageWidth);
  section.SetPgSzH(setup.pageHeight);
  section.SetPgMarTop(setup.top);
  section.SetPgMarRight(setup.right);
  section.SetPgMarBottom(setup.bottom);
  section.SetPgMarLeft(setup.left);
  section.SetPgMarHeader(setup.header);
  section.SetPgMarFooter(setup.footer);
  section.SetPgMarGutter(setup.gutter);
  if (setup.textDirection != kLeftToRightTopToBottom) {
    section.AddTextDirection(static_cast<uint32_t>(setup.textDirection));
  }
}

void WriteColumns(const std::vector<DocxPendingColumn>& columns, wml::CSectionProperties& section) {
  if (columns.size() >= 2) {
    section.SetColsEqualWidth(false);
    section.SetColsNum(static_cast<int32_t>(columns.size()));
    section.SetColsSpace(0);
    for (const DocxPendingColumn& column : columns) section.AddCol(column.space, column.width);
  } else {
    section.SetColsSpace(0);
  }
}

std::shared_ptr<wml::CSectionProperties> CloseSection(wml::CBody& body, CDocxLayoutTarget& target,
                                                      const std::vector<DocxPendingColumn>& columns) {
  // The section ends in its last paragraph when the body ends with one of
  // this page's paragraphs; a table, another section's paragraph or a page
  // without paragraphs gets a new one.
  std::shared_ptr<wml::CParagraph> closing = target.GetCurrentParagraph();
  // A pending bookmark shows that the page has no paragraph yet, since the page's first one
  // carries it.
  if (!closing || !IsLastChild(body, *closing) || target.HasPendingBookmark()) closing = AddBodyParagraph(target);
  auto properties = closing ? closing->GetPPr() : nullptr;
  if (closing && !properties) properties = closing->AddPPr();
  std::shared_ptr<wml::CSectionProperties> section;
  if (properties) {
    // A paragraph's properties can hold just one w:sectPr, so one that is already there is filled
    // instead of adding a second.
    section = properties->GetSectPr();
    if (!section) section = properties->AddSectPr();
  }
  // Later paragraphs belong to the next section.
  target.SetCurrentParagraph(nullptr);
  // Taken ahead of the null check, so the flag is fetched even for a section that could not be
  // made, and held in a local because both the type and the references need it.
  const bool startsPage = target.TakeSectionStartsPage();
  if (!section) return nullptr;
  CopyPageSetup(target, *section);
  WriteColumns(columns, *section);
  AddValueChild(*section, "w:type", startsPage ? "nextPage" : "continuous");
  target.ApplyPageReferences(*section, startsPage);
  return section;
}


void WriteColumnSection(wml::CBody& body, const std::vector<DocxPendingColumn>& columns,
                        CDocxLayoutTarget& target, bool final) {
  if (!final) {
    CloseSection(body, target, columns);
    return;
  }
  // The body's own section needs a paragraph of the last page when the
  // page made none, and after a table that ends the body (LibreOffice
  // drops a table the body ends with).
  if (target.HasPendingBookmark() || EndsWithTable(body)) AddBodyParagraph(target);
  // Comes after any added paragraph, because w:sectPr has to be the body's last child.
  auto section = body.AddSectPr();
  const bool startsPage = target.TakeSectionStartsPage();
  if (!section) return;
  CopyPageSetup(target, *section);
  WriteColumns(columns, *section);
  AddValueChild(*section, "w:type", startsPage ? "nextPage" : "continuous");
  target.ApplyPageReferences(*section, startsPage);
}
