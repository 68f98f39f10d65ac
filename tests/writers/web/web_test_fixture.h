#pragma once

// Laid-out pages built by hand for the writer tests: a page bound to a
// one-page PDF of a chosen size and rotation (so its transforms are the
// real ones), text trees of frames, bands, columns, paragraphs, lines and
// words, and the holder and page object the writers are driven with.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "layout/model/layout_page_object.h"
#include "api/pdf_ref_counted.h"
#include "api/public/document_writer.h"
#include "api/public/pdf_ref.h"
#include "layout/model/image_output_stream.h"
#include "layout/model/layout_page.h"
#include "layout/model/page_element.h"
#include "layout/model/text_frame.h"
#include "layout/table/grid/table_grid.h"
#include "platform/pdf/page/pdfium_color.h"
#include "tests/layout/model/page_fixture.h"
#include "tests/writers/ooxml/test_memory_stream.h"

namespace web_test {

using vantrel::testing::TestMemoryStream;

// A laid-out page together with the loaded PDF page it was laid out from.
struct LaidOut {
  layout_test::LoadedPage source;
  CLayoutPage page;
};

// A page object over `laidOut`'s page, as the page source hands it out; it
// keeps `laidOut` alive.
CLayoutPageObject* NewPageObject(const std::shared_ptr<LaidOut>& laidOut);

struct TestPage {
  // A page of `width` x `height` points turned by `rotate` degrees, with
  // its transforms set and nothing on it.
  explicit TestPage(float width = 612, float height = 792, int rotate = 0, const std::string& content = "");

  // Every path object of the page's content as a path element (identity
  // matrix, the object's box, order numbers from 1 in drawing order).
  void AddPaths();

  CLayoutPage& page() { return laidOut->page; }
  IPdfUnknown* object() { return object_.Get(); }

  std::shared_ptr<LaidOut> laidOut = std::make_shared<LaidOut>();

 private:
  PdfRef<CLayoutPageObject> object_;
};

// A DeviceRGB colour.
CPdfiumColor Rgb(float r, float g, float b);

// The text tree, built from the top: each call appends a new item to its
// parent and returns it. Rectangles are in page space {l, r, b, t}.
CTextFrame& AddFrame(CLayoutPage& page, uint32_t direction = 0, bool vertical = false);
CTextBand& AddBand(CTextFrame& frame);
CTextColumn& AddColumn(CTextBand& band);
CTextColumn& AddFloatingLine(CTextFrame& frame);
CTextParagraph& AddParagraph(CTextColumn& column);
CTextLine& AddLine(CTextParagraph& paragraph);
// A black word in Liberation Serif 12 at `rect`.
CTextWord& AddWord(CTextLine& line, const std::wstring& text, const CPdfiumRect& rect);

// A paragraph of one line of `texts`, laid left to right from (`x`, `y`)
// (the baseline's left end), each word 10 points per character wide and
// 12 high, 4 points apart; its own band and column in `frame`. The line
// and the paragraph get the words' box.
CTextParagraph& AddTextParagraph(CTextFrame& frame, const std::vector<std::wstring>& texts, float x, float y);

// A table grid on `page` with row edges `rows` (page y, ascending) and
// column edges `columns` (page x, ascending), and one cell per entry of
// `cells` {row, row span, column, column span} (grid positions from the
// bottom left); positions no cell covers stay empty. The grid lives as
// long as the page's table.
struct GridCellSpec {
  int32_t row, rowSpan, column, columnSpan;
};
CTableGrid& AddTable(CLayoutPage& page, const std::vector<float>& rows, const std::vector<float>& columns,
                     const std::vector<GridCellSpec>& cells, int32_t rotation = 0);
// The same over a styled grid whose vertex borders (row-major, one per
// edge crossing) start undrawn, for the test to set.
CTableGrid& AddTracedTable(CLayoutPage& page, const std::vector<float>& rows, const std::vector<float>& columns,
                           const std::vector<GridCellSpec>& cells);

// Hands out test streams; null once `available` is used up.
class Holder final : public CPdfRefCounted<IOutputStreamHolder> {
 public:
  IPdfStream* GetStream() override;
  int available = 1000;
  // Bytes every new stream accepts in all.
  uint64_t writeLimit = UINT64_MAX;
  std::vector<std::unique_ptr<TestMemoryStream>> streams;
};

std::string Bytes(const TestMemoryStream& stream);

// A wide or byte string object of the public interface.
class WideText final : public CPdfRefCounted<IPdfWideString> {
 public:
  explicit WideText(std::wstring text) : text_(std::move(text)) {}
  const wchar_t* GetString() override { return text_.c_str(); }
  uint32_t GetLength() override { return static_cast<uint32_t>(text_.size()); }

 private:
  std::wstring text_;
};

// A picture whose image is 64 KiB of 'j' (a size a file size limit below it
// refuses, standing in for a full disk); `fails` writes nothing.
class LargePicture final : public CPageElement {
 public:
  explicit LargePicture(const CPdfiumRect& area = CPdfiumRect::FromLRBT(10, 50, 10, 50), bool fails = false)
      : CPageElement(LayoutItemKind::kGraphic), fails_(fails) {
    rect = area;
  }
  uint64_t GetWidth() const override { return 40; }
  uint64_t GetHeight() const override { return 20; }
  bool WriteImage(IImageOutputStream* stream, PageImageType) const override {
    const std::string bytes(kSize, 'j');
    return !fails_ && stream->Write(bytes.data(), bytes.size()) == bytes.size();
  }
  static constexpr size_t kSize = 64 * 1024;

 private:
  bool fails_;
};

}  // namespace web_test
