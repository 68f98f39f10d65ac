/*
 * Drives a layout target through one page of fixed geometry, so that a test only chooses which
 * elements appear and what text they hold. ExportScriptedPage starts the page, sets it up and then
 * asks the page builder for one element after another; the helpers fill shapes, lines and
 * paragraphs. Positions are written in points, and Box has the target convert them to its own
 * units. A target may decline an element by returning null: that element is skipped and the rest
 * of the page is still written. Groups and tables are finished after their children.
 */
#include "tests/support/scripted_pages.h"

#include <memory>

#include "api/std_file_stream.h"
#include "layout/export/graphic_targets.h"
#include "layout/export/layout_target.h"
#include "layout/export/table_targets.h"
#include "layout/export/text_targets.h"

namespace scripted_test {

namespace {

// Takes page positions in points, in the order left, top, right, bottom. Each edge is converted on
// its own, so a width in units is the difference of two converted edges.
LayoutRect Box(ILayoutTarget& target, float left, float top, float right, float bottom) {
  return {target.PointsToUnits(left), target.PointsToUnits(top), target.PointsToUnits(right),
          target.PointsToUnits(bottom)};
}

// One run of `text` in a new paragraph of `line`, as the run exporter
// writes it.
void WriteParagraph(ILayoutTarget& target, const std::shared_ptr<IWriterParagraph>& paragraph,
                    const std::wstring& text, const std::wstring& link = {}, int32_t kind = 0) {
  if (!paragraph) return;
  if (auto properties = paragraph->NewProperties()) {
    properties->SetRightToLeft(0);
    properties->SetAlignment(0);
  }
  std::shared_ptr<IWriterRun> run;
  // Kind 0 means plain text, and `link` is then ignored. For other kinds the run is made inside
  // the hyperlink; if the target gives no hyperlink or no run in it, the plain run below takes
  // over, so the text is still written.
  if (kind != 0) {
    auto hyperlink = paragraph->NewHyperlink();
    if (hyperlink) {
      hyperlink->SetTarget(link, kind);
      hyperlink->SetColor(0, 0, 255);
      run = hyperlink->NewRun(0);
    }
  }
  if (!run) run = paragraph->NewRun(0);
  if (auto properties = run->NewProperties()) {
    properties->SetColor(0, 0, 0, 0);
    properties->SetFontName(L"Liberation Sans");
    properties->SetFontSize(target.FontSizeToUnits(12.0f));
  }
  run->SetText(text, 1);
  paragraph->Finish();
}

void WriteLine(ILayoutTarget& target, const std::shared_ptr<ITextLineTarget>& line, const LayoutRect& box,
               const std::wstring& text, const std::wstring& link = {}, int32_t kind = 0) {
  if (!line) return;
  line->SetRotation(0);
  line->SetBounds(box);
  line->SetZOrder(0);
  line->SetVertical(0);
  WriteParagraph(target, line->NewParagraph(), text, link, kind);
}

void WriteShape(ILayoutTarget& target, const std::shared_ptr<IShapeTarget>& shape, float left, float top) {
  if (!shape) return;
  // The bounds are page positions, but the path below starts at the shape's own corner: a shape at
  // (300, 450) still draws from (0, 0) to (100, 50), converted to units.
  shape->SetBounds(Box(target, left, top, left + 100, top + 50));
  shape->SetZOrder(0);
  shape->ClearPath();
  shape->MoveTo(0, 0);
  shape->LineTo(target.PointsToUnits(100), 0);
  shape->LineTo(target.PointsToUnits(100), target.PointsToUnits(50));
  shape->LineTo(0, target.PointsToUnits(50));
  shape->ClosePath();
  shape->SetLineWidth(1.0f);
  shape->SetLineColor(0, 0, 0);
  shape->SetFillColor(255, 0, 0);
  shape->SetFillOpacity(target.ColorComponent(255));
  shape->SetDashStyle(0);
  shape->SetLineCap(2);
  shape->Commit();
}

}  // namespace

bool ExportScriptedPage(ILayoutTarget& target, const ScriptedPage& page) {
  std::shared_ptr<ILayoutPage> builder = target.StartPage();
  if (!builder) return false;
  builder->SetPageSize({target.PointsToUnits(page.width), target.PointsToUnits(page.height)});
  // Unlike the page size, the margins and the header and footer distances are handed over as they
  // stand, without conversion by the target.
  builder->SetLeftMargin(1800);
  builder->SetRightMargin(1800);
  builder->SetTopMargin(1440);
  builder->SetBottomMargin(1440);
  builder->SetHeaderDistance(851);
  builder->SetFooterDistance(992);

  if (!page.picture.empty()) {
    if (auto picture = builder->AddPicture()) {
      picture->SetName(L"0");
      picture->SetBounds(Box(target, 300, 300, 400, 400));
      picture->SetZOrder(0);
      picture->SetImage(std::make_shared<CStdFileStream>(page.picture, std::ios::in | std::ios::binary), 64, 64);
    }
  }
  if (page.shape) WriteShape(target, builder->AddShape(), 300, 450);
  if (page.group) {
    if (auto group = builder->AddGroup()) {
      group->SetBounds(Box(target, 300, 520, 500, 600));
      group->SetZOrder(0);
      // Children of the group are placed in page positions too, not relative to the group: this
      // shape starts at the group's own corner, (300, 520).
      WriteShape(target, group->AddShape(), 300, 520);
      WriteLine(target, group->AddTextLine(), Box(target, 300, 575, 500, 595), L"grouped");
      group->Finish();
    }
  }
  if (!page.cells.empty()) {
    if (auto table = builder->AddTable()) {
      table->SetBounds(Box(target, 72, 600, 272, 660));
      table->SetRowCount(2);
      table->SetColumnCount(2);
      table->SetRowHeights({target.PointsToUnits(30), target.PointsToUnits(30)});
      table->SetColumnWidths({target.PointsToUnits(100), target.PointsToUnits(100)});
      TableCellBorder border;
      border.drawn = 1;
      border.width = 1.0f;
      for (int row = 0; row < 2; ++row) {
        auto writerRow = table->NewRow();
        if (!writerRow) continue;
        writerRow->SetHeight(target.PointsToUnits(30));
        for (int column = 0; column < 2; ++column) {
          auto cell = writerRow->NewCell();
          if (!cell) continue;
          // The texts are read row by row: row 1, column 0 takes cells[2]. Entries from the fifth
          // on are not used.
          size_t index = static_cast<size_t>(row * 2 + column);
          // Row numbers run from the bottom up while rows are written from the top down: the first
          // row, at 600 points, gets number 1 and the second, at 630, gets 0.
          cell->SetRow(1 - row);
          cell->SetColumn(column);
          cell->SetRowSpan(0);
          cell->SetColumnSpan(0);
          cell->SetHorizontalMerge(0);
          cell->SetVerticalMerge(0);
          cell->SetLeftBorder({}, border);
          cell->SetRightBorder({}, border);
          cell->SetTopBorder({}, border);
          cell->SetBottomBorder({}, border);
          cell->SetBounds(Box(target, 72 + 100 * column, 600 + 30 * row, 172 + 100 * column, 630 + 30 * row));
          cell->ClearLeftMargin();
          cell->ClearTopMargin();
          cell->ClearRightMargin();
          cell->ClearBottomMargin();
          // A list shorter than four texts is fine: the cells left over are marked empty, as are
          // those with an empty text, and get no paragraph.
          if (index >= page.cells.size() || page.cells[index].empty()) {
            cell->SetEmpty();
            continue;
          }
          cell->SetVertical(0);
          cell->SetTextRotation(0);
          WriteParagraph(target, cell->NewParagraph(), page.cells[index]);
        }
      }
      table->Finish();
    }
  }
  for (size_t n = 0; n < page.lines.size(); ++n) {
    float top = 72.0f + 24.0f * static_cast<float>(n);
    WriteLine(target, builder->AddTextLine(), Box(target, 72, top, 400, top + 16), page.lines[n]);
  }
  if (!page.link.empty()) {
    WriteLine(target, builder->AddTextLine(), Box(target, 72, 400, 400, 416), page.link, page.link, 1);
  }
  // Page 0 is a valid goal, so the test is for a negative number. The target is the page number as
  // decimal text, with kind 4 where the web link has kind 1.
  if (page.jumpToPage >= 0) {
    WriteLine(target, builder->AddTextLine(), Box(target, 72, 420, 400, 436), L"jump",
              std::to_wstring(page.jumpToPage), 4);
  }
  if (!page.frame.empty()) {
    if (auto frame = builder->AddTextFrame()) {
      frame->SetBounds(Box(target, 420, 72, 580, 300));
      frame->SetZOrder(0);
      float top = 72.0f;
      for (const std::wstring& text : page.frame) {
        auto column = frame->NewParagraph();
        // A refused paragraph leaves `top` alone, so the next one takes its place; a refused line
        // box still uses up its 20 points. Eleven paragraphs fit the frame, the last from 272 to
        // 288.
        if (!column) continue;
        column->SetBounds(Box(target, 420, top, 580, top + 16));
        column->SetZOrder(0);
        if (auto box = column->NewLineBox()) {
          box->SetBounds(Box(target, 420, top, 580, top + 16));
          box->SetZOrder(0);
          box->SetVertical(0);
          WriteParagraph(target, box->NewParagraph(), text);
        }
        top += 20.0f;
      }
    }
  }
  return true;
}

}  // namespace scripted_test
