/*
 * Adds, lists and replaces the paragraphs and tables of a block container. Both are repeated
 * children, so adding one keeps those already there, and mixed calls leave paragraphs and tables
 * interleaved as they were made.
 */
#include "writers/docx/wml/block_content.h"

#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/table.h"

namespace wml {

std::shared_ptr<CParagraph> CBlockContent::AddParagraph() {
  return AddElement<CParagraph>("w:p", false);
}

std::vector<std::shared_ptr<CParagraph>> CBlockContent::GetParagraphs() const {
  return FindElements<CParagraph>("w:p");
}

void CBlockContent::SetParagraphs(const std::vector<std::shared_ptr<CParagraph>>& paragraphs) {
  SetElements("w:p", paragraphs);
}

// Links an existing paragraph rather than making one; null, or a paragraph without a node, is
// ignored by LinkChildInOrder.
void CBlockContent::AppendParagraph(const std::shared_ptr<CParagraph>& paragraph) {
  LinkChildInOrder(paragraph, false);
}

std::shared_ptr<CTable> CBlockContent::AddTable() { return AddElement<CTable>("w:tbl", false); }

std::vector<std::shared_ptr<CTable>> CBlockContent::GetTables() const {
  return FindElements<CTable>("w:tbl");
}

// Replaces the tables only; the paragraphs stay.
void CBlockContent::SetTables(const std::vector<std::shared_ptr<CTable>>& tables) {
  SetElements("w:tbl", tables);
}

void CBlockContent::AppendTable(const std::shared_ptr<CTable>& table) {
  LinkChildInOrder(table, false);
}

}  // namespace wml
