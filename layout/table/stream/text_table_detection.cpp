/*
 * Runs the framed-line search before the aligned-text search, so the second works on the page as
 * the first left it.
 */
#include "layout/table/stream/text_table_detection.h"

#include "layout/model/layout_page.h"
#include "layout/table/stream/aligned_text_tables.h"
#include "layout/table/stream/framed_line_tables.h"

int DetectTextTables(CLayoutPage& page) {
  if (page.items.empty()) return 0;
  const int framed = FindFramedLineTables(page);
  return framed + FindAlignedTextTables(page);
}
