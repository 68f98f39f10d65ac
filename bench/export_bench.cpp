// Page export: pages of a PDF laid out once as the per-page pipeline's
// word-processing mode lays them out, as far as this build holds its
// stages (capture, text stages, graphic layout, pictures cut from the page
// image at 96 dpi), then exported to a null writer with docx units; the
// export alone is timed, next to `pdftotext -layout` over the same pages.
//
//   export_bench [--runs N] PDF FIRST-LAST
//
// Prints the pages and what they handed over, the peak memory of the whole
// run and of pdftotext, and the export's milliseconds per page last.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_helpers.h"
#include "bench/peak_memory.h"
#include "bench/timed_program.h"
#include "bench/run_option.h"
#include "layout/export/graphic_targets.h"
#include "layout/export/page_exporter.h"
#include "layout/export/paragraph_properties_base.h"
#include "layout/export/stored_bounds.h"
#include "layout/export/table_cell_base.h"
#include "layout/export/table_targets.h"
#include "layout/export/text_targets.h"
#include "layout/export/unit_rounding.h"
#include "layout/extract/capture_context.h"
#include "layout/extract/page_capture.h"
#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/pipeline/page_image_builder.h"
#include "layout/text/direction_pass.h"
#include "layout/text/graphic_element_layout.h"
#include "layout/text/process_link.h"
#include "layout/text/text_element_layout.h"
#include "layout/text/text_post_pass.h"
#include "layout/text/text_effects_identifier.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"

namespace {

// What the null writer was handed, to show the export did its work.
struct Counts {
  // Raised by each SetText on a NullRun or a NullWordRun, so a run that is created but never given
  // text does not count.
  size_t runs = 0;
  // Raised when a picture is given its image, not when the picture object is created.
  size_t pictures = 0;
  // Raised by Commit, so a path of many segments still counts as one shape.
  size_t shapes = 0;
  // Raised when a table object is created, on a page or inside a box.
  size_t tables = 0;
};

// A writer with docx units whose objects keep nothing but counts.
template <typename Interface>
using NullItem = CStoredBounds<Interface>;

// Nothing about formatting is counted, so this class needs no pointer to the counts.
class NullRunProperties final : public IRunProperties {
 public:
  void SetBold(int32_t) override {}
  void SetColor(int32_t, uint8_t, uint8_t, uint8_t) override {}
  void SetBackgroundColor(int32_t, uint8_t, uint8_t, uint8_t) override {}
  void SetItalic(int32_t) override {}
  void SetStrike(int32_t) override {}
  void SetFontName(const std::wstring&) override {}
  void SetSpacing(int32_t) override {}
  void SetFontSize(int32_t) override {}
  void SetUnderline(int32_t) override {}
  void SetShadow(int32_t) override {}
  void SetScale(int32_t) override {}
};

// Like the other null objects that count, it borrows the Counts it is given and hands the same
// pointer to whatever it creates. The Counts must therefore outlive the target and everything made
// from it; main keeps it on its stack for the whole export.
class NullRun final : public IWriterRun {
 public:
  explicit NullRun(Counts* counts) : counts_(counts) {}
  // A real object is returned instead of null, so the setters called on it have somewhere to land.
  std::shared_ptr<IRunProperties> NewProperties() override { return std::make_shared<NullRunProperties>(); }
  void SetText(const std::wstring&, int32_t) override { ++counts_->runs; }

 private:
  Counts* counts_;
};

// Links have no count of their own, but text inside one reaches the shared run count through
// NewRun.
class NullHyperlink final : public NullItem<IWriterHyperlink> {
 public:
  explicit NullHyperlink(Counts* counts) : counts_(counts) {}
  std::shared_ptr<IWriterRun> NewRun(int32_t) override { return std::make_shared<NullRun>(counts_); }
  void SetTarget(const std::wstring&, int32_t) override {}
  void SetColor(uint8_t, uint8_t, uint8_t) override {}

 private:
  Counts* counts_;
};

// Both label setters answer true, which reports the label as taken although it is dropped. The
// rest of the behaviour comes from the base class.
class NullParagraphProperties final : public CParagraphPropertiesBase {
 public:
  bool SetNumbering(std::shared_ptr<CNumberingLabel>) override { return true; }
  bool SetBullet(std::shared_ptr<CBulletLabel>) override { return true; }
};

class NullParagraph final : public NullItem<IWriterParagraph> {
 public:
  explicit NullParagraph(Counts* counts) : counts_(counts) {}
  std::shared_ptr<IParagraphProperties> NewProperties() override {
    return std::make_shared<NullParagraphProperties>();
  }
  std::shared_ptr<IWriterRun> NewRun(int32_t) override { return std::make_shared<NullRun>(counts_); }
  std::shared_ptr<IWriterHyperlink> NewHyperlink() override { return std::make_shared<NullHyperlink>(counts_); }
  // There is no finished paragraph to hand back, so the result is null.
  std::shared_ptr<void> Finish() override { return nullptr; }

 private:
  Counts* counts_;
};

// The base class supplies the rest of the cell; this class adds only paragraphs whose runs are
// counted.
class NullTableCell final : public CTableCellBase {
 public:
  explicit NullTableCell(Counts* counts) : counts_(counts) {}
  std::shared_ptr<IWriterParagraph> NewParagraph() override { return std::make_shared<NullParagraph>(counts_); }

 private:
  Counts* counts_;
};

class NullTableRow final : public ITableRowTarget {
 public:
  explicit NullTableRow(Counts* counts) : counts_(counts) {}
  void SetHeight(int32_t) override {}
  std::shared_ptr<ITableCellTarget> NewCell() override { return std::make_shared<NullTableCell>(counts_); }

 private:
  Counts* counts_;
};

// Counting in the constructor means that every route to a table, NullPage::AddTable or
// NullBox::NewTable, is counted without code at the call.
class NullTable final : public NullItem<ITableTarget> {
 public:
  explicit NullTable(Counts* counts) : counts_(counts) { ++counts_->tables; }
  void SetRelativeBounds(const LayoutRect&) override {}
  void SetRowCount(int64_t) override {}
  void SetColumnCount(int64_t) override {}
  void SetRowHeights(const std::vector<int32_t>&) override {}
  void SetColumnWidths(const std::vector<int32_t>&) override {}
  // Rows and cells only pass the counts on: a table gives rows, a row cells, a cell paragraphs,
  // and the text of their runs raises the run count.
  std::shared_ptr<ITableRowTarget> NewRow() override { return std::make_shared<NullTableRow>(counts_); }
  void Finish() override {}

 private:
  Counts* counts_;
};

// A box can hold tables as well as paragraphs, so the table count may be higher than the number of
// tables added straight to pages.
class NullBox final : public NullItem<IBoxTarget> {
 public:
  explicit NullBox(Counts* counts) : counts_(counts) {}
  std::shared_ptr<IWriterParagraph> NewParagraph() override { return std::make_shared<NullParagraph>(counts_); }
  std::shared_ptr<ITableTarget> NewTable() override { return std::make_shared<NullTable>(counts_); }
  void SetTrailingSpace(int32_t) override {}
  void SetVertical(uint8_t) override {}
  void SetLineExtent(int32_t) override {}

 private:
  Counts* counts_;
};

class NullFrameParagraph final : public NullItem<IFrameParagraphTarget> {
 public:
  explicit NullFrameParagraph(Counts* counts) : counts_(counts) {}
  std::shared_ptr<IBoxTarget> NewLineBox() override { return std::make_shared<NullBox>(counts_); }

 private:
  Counts* counts_;
};

// Text in a frame lies several levels down: the frame gives frame paragraphs, these give line
// boxes, and a box gives the paragraphs whose runs are counted.
class NullTextFrame final : public NullItem<ITextFrameTarget> {
 public:
  explicit NullTextFrame(Counts* counts) : counts_(counts) {}
  std::shared_ptr<IFrameParagraphTarget> NewParagraph() override {
    return std::make_shared<NullFrameParagraph>(counts_);
  }

 private:
  Counts* counts_;
};

class NullTextLine final : public NullItem<ITextLineTarget> {
 public:
  explicit NullTextLine(Counts* counts) : counts_(counts) {}
  std::shared_ptr<IWriterParagraph> NewParagraph() override { return std::make_shared<NullParagraph>(counts_); }
  void SetRotation(int32_t) override {}
  void SetVertical(uint8_t) override {}
  void SetFillColor(uint8_t, uint8_t, uint8_t) override {}
  void SetRuleColor(uint8_t, uint8_t, uint8_t) override {}
  void SetRuleWidth(float) override {}

 private:
  Counts* counts_;
};

class NullPicture final : public NullItem<IPictureTarget> {
 public:
  explicit NullPicture(Counts* counts) : counts_(counts) {}
  void SetName(const std::wstring&) override {}
  // The stream is dropped unread, so nothing is spent here on copying or storing the image.
  void SetImage(std::shared_ptr<IBinaryStream>, uint32_t, uint32_t) override { ++counts_->pictures; }

 private:
  Counts* counts_;
};

class NullShape final : public NullItem<IShapeTarget> {
 public:
  explicit NullShape(Counts* counts) : counts_(counts) {}
  void SetLineWidth(float) override {}
  void SetLineCap(int32_t) override {}
  void SetDashStyle(int32_t) override {}
  void SetFillColor(uint8_t, uint8_t, uint8_t) override {}
  void SetFillOpacity(uint32_t) override {}
  void SetLineColor(uint8_t, uint8_t, uint8_t) override {}
  void ClearPath() override {}
  void MoveTo(int32_t, int32_t) override {}
  void CurveTo(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void LineTo(int32_t, int32_t) override {}
  void ClosePath() override {}
  // The path calls above leave nothing behind, so an empty path that is committed counts as well.
  void Commit() override { ++counts_->shapes; }

 private:
  Counts* counts_;
};

// This is the second kind of run, added straight to the page with no paragraph round it. Its text
// goes into the same count as that of NullRun.
class NullWordRun final : public NullItem<IWordRunTarget> {
 public:
  explicit NullWordRun(Counts* counts) : counts_(counts) {}
  void SetColor(uint8_t, uint8_t, uint8_t) override {}
  void SetOpacity(float) override {}
  void Finish() override {}
  void SetText(const std::wstring&) override { ++counts_->runs; }
  void SetRotation(int32_t) override {}
  void SetFontSize(float) override {}
  void SetFontName(const std::wstring&) override {}
  void SetBold(uint8_t) override {}
  void SetItalic(uint8_t) override {}

 private:
  Counts* counts_;
};

// Lines, shapes and pictures inside a group are the same classes that the page creates, so
// grouping does not change the counts.
class NullGroup final : public NullItem<ILayoutGroup> {
 public:
  explicit NullGroup(Counts* counts) : counts_(counts) {}
  std::shared_ptr<ITextLineTarget> AddTextLine() override { return std::make_shared<NullTextLine>(counts_); }
  std::shared_ptr<IShapeTarget> AddShape() override { return std::make_shared<NullShape>(counts_); }
  std::shared_ptr<IPictureTarget> AddPicture() override { return std::make_shared<NullPicture>(counts_); }
  void Finish() override {}

 private:
  Counts* counts_;
};

// Unlike most of the objects here, the page keeps what it is told: size, margins and direction can
// be read back through the getters, as from a real writer.
class NullPage final : public ILayoutPage {
 public:
  explicit NullPage(Counts* counts) : counts_(counts) {}
  LayoutPageSize GetPageSize() override { return size_; }
  int32_t GetLeftMargin() override { return margins_[0]; }
  int32_t GetTopMargin() override { return margins_[1]; }
  int32_t GetRightMargin() override { return margins_[2]; }
  int32_t GetBottomMargin() override { return margins_[3]; }
  int32_t GetHeaderDistance() override { return margins_[4]; }
  int32_t GetFooterDistance() override { return margins_[5]; }
  uint8_t IsVertical() override { return vertical_; }
  void SetPageSize(const LayoutPageSize& size) override { size_ = size; }
  void SetLeftMargin(int32_t v) override { margins_[0] = v; }
  void SetTopMargin(int32_t v) override { margins_[1] = v; }
  void SetRightMargin(int32_t v) override { margins_[2] = v; }
  void SetBottomMargin(int32_t v) override { margins_[3] = v; }
  void SetHeaderDistance(int32_t v) override { margins_[4] = v; }
  void SetFooterDistance(int32_t v) override { margins_[5] = v; }
  void SetVertical(uint8_t vertical) override { vertical_ = vertical; }
  std::shared_ptr<ITextLineTarget> AddTextLine() override { return std::make_shared<NullTextLine>(counts_); }
  std::shared_ptr<IPictureTarget> AddPicture() override { return std::make_shared<NullPicture>(counts_); }
  std::shared_ptr<IShapeTarget> AddShape() override { return std::make_shared<NullShape>(counts_); }
  std::shared_ptr<ILayoutGroup> AddGroup() override { return std::make_shared<NullGroup>(counts_); }
  std::shared_ptr<ITextFrameTarget> AddTextFrame() override { return std::make_shared<NullTextFrame>(counts_); }
  std::shared_ptr<ITableTarget> AddTable() override { return std::make_shared<NullTable>(counts_); }
  std::shared_ptr<IWordRunTarget> AddWordRun() override { return std::make_shared<NullWordRun>(counts_); }

 private:
  Counts* counts_;
  LayoutPageSize size_;
  // The slots are left, top, right, bottom, header and footer, in that order, and read 0 until
  // they are set. Each getter must use the same slot as its setter.
  int32_t margins_[6] = {};
  uint8_t vertical_ = 0;
};

// The docx units: twips, font sizes in half points, colours to 65535.
class NullDocxTarget final : public ILayoutTarget {
 public:
  explicit NullDocxTarget(Counts* counts) : counts_(counts) {}
  std::shared_ptr<ILayoutPage> StartPage() override { return std::make_shared<NullPage>(counts_); }
  // There are 20 units to the point, so 72 pt, one inch, gives 1440. UnitsPerPoint must report the
  // same factor.
  int32_t PointsToUnits(float points) override { return RoundHalfAway(points * 20.0f); }
  // 10.5 pt gives 21, so half-point sizes stay whole numbers.
  int32_t FontSizeToUnits(float points) override { return RoundHalfAway(points * 2.0f); }
  uint32_t ColorComponent(int32_t c) override {
    // Clamping comes first, so values outside a byte cannot leave the range: -5 gives 0 and 300
    // gives 65535. The cast drops any fraction.
    return static_cast<uint32_t>(std::clamp(c, 0, 255) / 255.0 * 65535.0);
  }
  // Text uses the same unit as the layout, so this and TextUnitsPerPoint forward to the general
  // versions and cannot drift away from them.
  int32_t PointsToTextUnits(float points) override { return PointsToUnits(points); }
  float TextUnitsPerPoint() override { return UnitsPerPoint(); }
  float UnitsPerPoint() override { return 20.0f; }
  uint32_t GetLayoutFamily() override { return kLayoutFamilyWordProcessing; }
  uint32_t GetKind() override { return kLayoutTargetDocx; }
  // In twips this is 22 inches, and the minimum below is a tenth of an inch.
  int32_t GetMaxPageSize() override { return 31680; }
  int32_t GetMinPageSize() override { return 144; }

 private:
  Counts* counts_;
};

// Pages laid out once and kept for the timed exports. Each page has a
// layout context of its own: the words point into its link list, which
// the next page's links would replace.
struct LaidOutDocument {
  // Declared first so that it is destroyed last: each context is given the address of this
  // document. For the same reason the struct has to stay where it is once LayOut has filled it.
  CEngineDocument document;
  // Filled in step with `pages`, one context for each page laid out.
  std::vector<std::shared_ptr<CLayoutContext>> contexts;
  std::vector<std::unique_ptr<CLayoutPage>> pages;
  // Holds a builder only for a page that had picture elements and rendered, so its indexes do not
  // match those of `pages`.
  std::vector<std::shared_ptr<CPageImageBuilder>> images;
};

// Returns false only when the document does not load. A range that misses the document gives true
// with no pages.
bool LayOut(const std::string& path, int first, int last, LaidOutDocument* out) {
  if (out->document.LoadFromPath(path.c_str(), nullptr, 0) != kEngineLoadSuccess) return false;
  const int pageCount = out->document.GetPageCount();
  // The range counts from 1 and includes both ends, while the index counts from 0. Pages 3-5 of a
  // four-page document give indexes 2 and 3.
  for (int index = std::max(first, 1) - 1; index < std::min(last, pageCount); ++index) {
    std::shared_ptr<CEnginePage> page = out->document.GetPage(index);
    // A page that cannot be opened is skipped, so fewer pages than asked for may be kept; main
    // reports the number that really were.
    if (!page) continue;
    auto context = std::make_shared<CLayoutContext>();
    context->OpenDocument(&out->document);
    context->SetOutputKind(static_cast<uint32_t>(LayoutOutputKind::kWord));
    out->contexts.push_back(context);
    auto layout = std::make_unique<CLayoutPage>();
    layout->Load(page, nullptr);
    context->pageIndex = index;
    {
      // The capture context lives only in this block. Its count of rasterized text has to be
      // copied to the page before the block ends, and the stages below work on the page alone.
      CCaptureContext capture(*context, *layout);
      ExtractPageElements(capture, kCaptureFrameModeAxes);
      layout->rasterizedTextCount = capture.rasterizedTextCount;
    }
    // Enclosed text is identified before the text is laid out and the other effects after it, so
    // the two calls cannot be merged or swapped.
    CTextSpecialEffectsIdentifier().IdentifyEncloseText(layout.get());
    CTextElementLayout().Layout(layout.get());
    CTextSpecialEffectsIdentifier().Identify(layout.get());
    // The links are collected from the page first. They are then tied to text once the text is
    // laid out, and to images only after the graphic layout.
    CProcessLink::TakeoutLinks(&context->links, &out->document, index);
    CProcessLink::SetTextLink(&context->links, layout.get());
    CGraphicElementLayout().Layout(layout.get());
    CProcessLink::SetImageLink(&context->links, layout.get());
    CTextPostPass().Run(layout.get());
    MakeDirectionPass(2)->Run(layout.get());
    // The picture stage: graphic elements cut from the page image.
    if (!layout->pictureElements.empty()) {
      // The page image is rendered only when there are pictures to cut from it, which spares pages
      // without any the cost of a render.
      auto builder = std::make_shared<CPageImageBuilder>(page);
      if (builder->Render(true, 96)) {
        for (auto& element : layout->pictureElements) {
          if (!element) continue;
          // When no picture can be cut, the element from the graphic layout stays in place, as all
          // of them do when the render fails.
          if (auto picture = builder->MakePicture(element->rect, layout.get())) {
            // The cut picture is a new object, so the order number and index are carried over
            // before it replaces the element; otherwise the picture would lose its place among the
            // page's elements.
            picture->orderNumber = element->orderNumber;
            picture->index = element->index;
            element = picture;
          }
        }
        out->images.push_back(builder);
      }
    }
    // The move comes last because every stage above works through `layout`, which is empty
    // afterwards.
    out->pages.push_back(std::move(layout));
  }
  return true;
}

// One export of every page into a fresh media folder; milliseconds, or -1.
double ExportPages(LaidOutDocument& laidOut, Counts* counts) {
  // mkdtemp writes the unique name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char folder[] = "/tmp/export_bench_XXXXXX";
  if (!mkdtemp(folder)) return -1;
  const std::string media = folder;
  auto target = std::make_shared<NullDocxTarget>(counts);
  // The folder and the target are made before the clock starts, so only the work on the pages is
  // timed.
  const auto start = std::chrono::steady_clock::now();
  uint64_t picture = 0;
  for (const auto& page : laidOut.pages) {
    // Each page gets its own exporter, which starts from the picture number where the last one
    // stopped. Numbering therefore runs on through the document, whose pages all share one media
    // folder.
    auto exporter = std::make_shared<CPageExporter>(target, std::wstring(media.begin(), media.end()), picture);
    exporter->ExportPage(page.get());
    picture = exporter->GetPictureNumber();
  }
  // The time is taken before the folder is removed, so the clean-up does not count.
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::error_code removed;
  std::filesystem::remove_all(media, removed);
  // A folder that cannot be removed makes the whole run count as failed, even though the export
  // itself finished.
  if (removed) return -1;
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  // Declared before any LaidOutDocument, so the platform is destroyed after the documents that use
  // it.
  std::unique_ptr<CPdfiumModuleManager> platform;
  // The program can be started again as its own helper. A code of 0 or more means that this
  // process was such a helper for an outside tool and is done; a negative one means carry on.
  if (const int code = bench::RunToolPeakMode(argc, argv); code >= 0) return code;
  int first = 0, last = 0;
  // The helper for our own peak: it lays out and exports once, then prints a single number.
  // argv[1] is the mode, so the PDF is argv[2].
  if (bench::StartPeakRun(argc, argv, &platform, &first, &last)) {
    LaidOutDocument laidOut;
    Counts counts;
    if (!LayOut(argv[2], first, last, &laidOut) || ExportPages(laidOut, &counts) < 0) return 1;
    std::printf("%ld\n", bench::ResidentPeakKiB());
    return 0;
  }
  int runs = 3;
  const std::vector<std::string> rest = bench::TakeRunsOption(argc, argv, &runs);
  if (rest.size() != 2 || !bench::ParsePageRange(rest[1].c_str(), &first, &last)) {
    std::fprintf(stderr, "usage: export_bench [--runs N] PDF FIRST-LAST\n");
    return 2;
  }
  const std::string& pdf = rest[0];
  // pdftotext gets the same page range, and its text goes to /dev/null so that writing a file does
  // not weigh on its time.
  const std::vector<std::string> poppler = {"pdftotext", "-layout", "-f", std::to_string(first),
                                            "-l",        std::to_string(last), pdf, "/dev/null"};
  // The mode is followed by the PDF and the range, the order in which the helper branch above
  // reads them. Both peaks are taken before this process loads anything itself.
  const long oursPeak = bench::SelfPeakKiB("--peak", {pdf, rest[1]});
  const long popplerPeak = bench::SelfPeakKiB("--tool-peak", poppler);

  bench::StartPagePlatform(&platform);
  LaidOutDocument laidOut;
  // Layout happens once, outside the timing; every timed run then exports these same pages.
  if (!LayOut(pdf, first, last, &laidOut)) {
    std::fprintf(stderr, "cannot load %s\n", pdf.c_str());
    return 1;
  }
  Counts counts;
  const double exportMs = bench::Fastest(runs, [&] {
    // Starting from zero each time makes the printed counts those of one export. Without it, three
    // runs would show three times the numbers.
    counts = Counts();
    return ExportPages(laidOut, &counts);
  });
  const double popplerMs = bench::Fastest(runs, [&] { return TimeProgram(poppler); });
  const size_t pages = laidOut.pages.size();
  std::printf("%s pages %d-%d: %zu pages exported, %zu runs, %zu pictures, %zu shapes, %zu tables per export\n",
              pdf.c_str(), first, last, pages, counts.runs, counts.pictures, counts.shapes, counts.tables);
  std::printf("peak memory (KiB)\tours (layout and export) %ld\tpdftotext -layout %ld\n", oursPeak, popplerPeak);
  // The ratio is our time over that of pdftotext. The pdftotext figure covers a whole process,
  // with start-up and reading the PDF, while ours covers the export alone.
  std::printf("export %.1f ms, pdftotext -layout %.1f ms (ratio %s, target 0.5)\n", exportMs, popplerMs,
              bench::Ratio(exportMs, popplerMs).c_str());
  // With no pages this prints 0.00 instead of dividing by zero.
  std::printf("export: %.2f ms per page\n", pages ? exportMs / static_cast<double>(pages) : 0.0);
  return 0;
}
