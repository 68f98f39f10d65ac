#include "writers/docx/docx_sections.h"

#include <rapidxml/rapidxml.hpp>
#include <string>

#include "writers/docx/docx_body.h"
#include "writers/docx/docx_document_part.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_wml_values.h"
#include "writers/docx/wml/body.h"
#include "writers/docx/wml/bookmark.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/paragraph_properties.h"
#include "writers/docx/wml/section_properties.h"

namespace {

constexpr int32_t kLeftToRightTopToBottom = 1;

std::shared_ptr<DocxPageSetup> PageSetupOf(CDocxLayoutTarget& target) {
  auto package = target.GetPackage();
  if (!package) return nullptr;
  auto part = package->GetDocumentPart();
  return part ? part->GetPageSetup() : nullptr;
}

void CopyPageSetup(CDocxLayoutTarget& target, wml::CSectionProperties& section) {
  if (auto setup = PageSetupOf(target)) ApplyPageSetup(*setup, section);
}

bool IsLastChild(const wml::CBody& body, const wml::CParagraph& paragraph) {
  XmlNodeRecord* node = body.GetNode();
  return node && paragraph.GetNode() && node->last_node() == paragraph.GetNode();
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

std::shared_ptr<wml::CSectionProperties> AddSectionParagraph(CDocxLayoutTarget& target) {
  auto paragraph = AddBodyParagraph(target);
  if (!paragraph) return nullptr;
  auto properties = paragraph->GetPPr();
  if (!properties) properties = paragraph->AddPPr();
  return properties ? properties->AddSectPr() : nullptr;
}

std::shared_ptr<wml::CSectionProperties> StartPageSection(wml::CBody& body,
                                                          CDocxLayoutTarget& target,
                                                          uint32_t index) {
  if (index > 0) {
    std::shared_ptr<wml::CParagraph> closing = target.GetCurrentParagraph();
    if (!closing || !IsLastChild(body, *closing)) closing = AddBodyParagraph(target);
    if (auto properties = closing ? closing->GetPPr() : nullptr) {
      auto section = properties->GetSectPr();
      if (!section) section = properties->AddSectPr();
      if (section) {
        CopyPageSetup(target, *section);
        // Columns still open at the page's end belong to this section.
        if (!target.PendingColumns().empty()) WriteColumns(target.PendingColumns(), *section);
        AddValueChild(*section, "w:type", "continuous");
      }
    }
    target.PendingColumns().clear();
  }

  auto section = AddSectionParagraph(target);
  if (section) {
    CopyPageSetup(target, *section);
    AddValueChild(*section, "w:type", "nextPage");
    if (auto paragraph = target.GetCurrentParagraph()) {
      const auto id = static_cast<int32_t>(index);
      if (auto start = paragraph->AddBookmarkStart()) {
        start->SetName(L"_bookmark" + std::to_wstring(index));
        start->SetId(id);
      }
      if (auto end = paragraph->AddBookmarkEnd()) end->SetId(id);
    }
  }
  target.SetCurrentParagraph(nullptr);
  return section;
}

void WriteColumnSection(wml::CBody& body, const std::vector<DocxPendingColumn>& columns,
                        CDocxLayoutTarget& target, bool final) {
  auto section = final ? body.AddSectPr() : AddSectionParagraph(target);
  if (!section) return;
  CopyPageSetup(target, *section);
  WriteColumns(columns, *section);
  AddValueChild(*section, "w:type", "continuous");
}
