/*
 * Builds a spreadsheet target that writes nothing to disk: each slot call on the workbook, or on
 * an object reached from it, becomes an entry in one shared CallLog. Control runs downward, from
 * workbook to sheet, then to row writers, rows, cells and text runs, or to pictures, shapes and
 * text boxes. Parents hand out children through Child and do not keep them, so the caller's
 * pointer keeps a child alive; the style registry is the exception, held by its workbook. Most
 * setters store nothing, but cell text and registered styles are remembered because later answers
 * depend on them. No call order is enforced here, so the log shows whatever order the caller used.
 */
#include "tests/support/recording_workbook.h"

#include <vector>

#include "api/binary_stream.h"
#include "layout/export/unit_rounding.h"
#include "tests/support/recording_object.h"

namespace export_test {
namespace {

std::string JsonWide(const std::wstring& text) { return JsonString(std::wstring_view(text)); }

class RecordingTextRun final : public RecordingObject, public ITextRun {
 public:
  explicit RecordingTextRun(std::shared_ptr<CallLog> log) : RecordingObject(std::move(log), "ITextRun") {}
  void SetText(const std::wstring& text) override { Log(0, "SetText", {JsonWide(text)}); }
  void SetFontName(const std::wstring& name) override { Log(1, "SetFontName", {JsonWide(name)}); }
  void SetFontSize(float points) override { Log(2, "SetFontSize", {JsonFloat(points)}); }
  void SetColor(uint8_t r, uint8_t g, uint8_t b) override { Log(3, "SetColor", {JsonRgb(r, g, b)}); }
  void SetBold(uint8_t v) override { Log(4, "SetBold", {JsonUInt(v)}); }
  void SetItalic(uint8_t v) override { Log(5, "SetItalic", {JsonUInt(v)}); }
  void SetUnderline(int32_t code) override { Log(6, "SetUnderline", {JsonInt(code)}); }
  void Commit() override { Log(7, "Commit"); }
};

// Borders are emitted in the order of the style's own array, and yes/no fields such as wrap and
// present come out as numbers, not JSON true or false. Key names and their order are part of the
// recorded text, so changing them changes every logged RegisterStyle call.
std::string JsonStyle(const CellStyle& s) {
  std::vector<std::string> borders;
  for (const CellStyleBorder& b : s.borders) {
    borders.push_back("{\"present\":" + JsonUInt(b.present) + ",\"style\":" + JsonUInt(b.style) +
                      ",\"color\":" + JsonUInt(b.color) + "}");
  }
  return "{\"horizontal\":" + JsonUInt(s.horizontalAlignment) + ",\"vertical\":" + JsonUInt(s.verticalAlignment) +
         ",\"borderFlags\":" + JsonUInt(s.borderFlags) + ",\"wrap\":" + JsonUInt(s.wrap) + ",\"shrink\":" +
         JsonUInt(s.shrinkToFit) + ",\"fill\":" + JsonUInt(s.fillColor) + ",\"font\":" + JsonUInt(s.fontId) +
         ",\"formatId\":" + JsonInt(s.numberFormatId) + ",\"format\":" + JsonWide(s.numberFormatCode) +
         ",\"borders\":" + JsonArray(borders) + "}";
}

// Hands out style indexes as a workbook would: equal styles share one index, and new ones are
// appended. Unlike the other objects here, its answers depend on earlier calls.
class RecordingStyleRegistry final : public RecordingObject, public ICellStyleRegistry {
 public:
  explicit RecordingStyleRegistry(std::shared_ptr<CallLog> log)
      : RecordingObject(std::move(log), "ICellStyleRegistry") {}
  int32_t RegisterStyle(const CellStyle& style) override {
    // Recorded before the format id is rewritten below, so the log shows the id the caller passed
    // in, not the one assigned.
    Log(1, "RegisterStyle", {JsonStyle(style)});
    CellStyle stored = style;
    // A style with a format code gets its id from the code, overriding whatever id came in. A
    // style with an empty code keeps the caller's id.
    if (!stored.numberFormatCode.empty()) {
      size_t f = 0;
      while (f < formats_.size() && formats_[f] != stored.numberFormatCode) ++f;
      if (f == formats_.size()) formats_.push_back(stored.numberFormatCode);
      // Ids count up from 164 in order of first appearance: the first distinct code gets 164, the
      // second 165, and a repeat of the first gets 164 again.
      stored.numberFormatId = 164 + static_cast<int32_t>(f);
    }
    // The comparison uses the rewritten copy, so two styles with the same format code match even
    // if the caller gave them different format ids. If the first two distinct styles got 0 and 1,
    // registering the first again returns 0 and adds nothing.
    for (size_t i = 0; i < styles_.size(); ++i) {
      if (styles_[i] == stored) return static_cast<int32_t>(i);
    }
    styles_.push_back(stored);
    return static_cast<int32_t>(styles_.size() - 1);
  }

 private:
  // The position is the index already returned to callers, so entries may only be appended;
  // removing or reordering them would make old indexes name other styles.
  std::vector<CellStyle> styles_;
  // Distinct non-empty format codes; the position plus 164 is the format id, so this list is
  // append-only too.
  std::vector<std::wstring> formats_;
};

class RecordingSheetCell final : public RecordingObject, public ISheetCell {
 public:
  explicit RecordingSheetCell(std::shared_ptr<CallLog> log) : RecordingObject(std::move(log), "ISheetCell") {}
  void SetPosition(uint64_t row, uint64_t column) override {
    Log(0, "SetPosition", {JsonUInt(row), JsonUInt(column)});
  }
  void SetStyle(int32_t index) override { Log(1, "SetStyle", {JsonInt(index)}); }
  // The run has no link back to the cell: text set on it appears in the log but not in GetText.
  std::shared_ptr<ITextRun> NewRun() override { return Child<RecordingTextRun>(2, "NewRun", {}); }
  // Returns what AppendText has gathered so far, and an empty string before the first append.
  // Numbers from SetNumber are not included.
  std::wstring GetText() override {
    Log(3, "GetText");
    return text_;
  }
  // The answer is fixed at 1, whichever style index SetStyle was given.
  uint64_t GetFontId() override {
    Log(4, "GetFontId");
    return 1;
  }
  void SetNumber(const std::wstring& number) override { Log(5, "SetNumber", {JsonWide(number)}); }
  // Trailing spaces arrive as a count and are added to the kept text as real characters: "ab" with
  // 2 leaves four characters for GetText. The log keeps the text and the count apart.
  void AppendText(const std::wstring& text, uint32_t spaces) override {
    text_ += text;
    text_.append(spaces, L' ');
    Log(6, "AppendText", {JsonWide(text), JsonUInt(spaces)});
  }
  void FinishText() override { Log(7, "FinishText"); }

 private:
  std::wstring text_;
};

class RecordingSheetRow final : public RecordingObject, public ISheetRow {
 public:
  explicit RecordingSheetRow(std::shared_ptr<CallLog> log) : RecordingObject(std::move(log), "ISheetRow") {}
  void SetIndex(uint64_t row) override { Log(0, "SetIndex", {JsonUInt(row)}); }
  void SetSpans(uint64_t first, uint64_t count) override { Log(1, "SetSpans", {JsonUInt(first), JsonUInt(count)}); }
  void SetHeight(float points) override { Log(2, "SetHeight", {JsonFloat(points)}); }
  std::shared_ptr<ISheetCell> CreateCell() override { return Child<RecordingSheetCell>(3, "CreateCell", {}); }
};

class RecordingRowWriter final : public RecordingObject, public ISheetRowWriter {
 public:
  explicit RecordingRowWriter(std::shared_ptr<CallLog> log) : RecordingObject(std::move(log), "ISheetRowWriter") {}
  std::shared_ptr<ISheetRow> CreateRow() override { return Child<RecordingSheetRow>(0, "CreateRow", {}); }
  void Flush() override { Log(1, "Flush"); }
};

class RecordingSheetPicture final : public RecordingObject, public ISheetPictureTarget {
 public:
  explicit RecordingSheetPicture(std::shared_ptr<CallLog> log)
      : RecordingObject(std::move(log), "ISheetPictureTarget") {}
  void SetName(const std::wstring& name) override { Log(0, "SetName", {JsonWide(name)}); }
  void SetId(uint64_t id) override { Log(1, "SetId", {JsonUInt(id)}); }
  void SetAnchor(uint64_t row, uint64_t column, int32_t x, int32_t y) override {
    Log(2, "SetAnchor", {JsonUInt(row), JsonUInt(column), JsonInt(x), JsonInt(y)});
  }
  void SetBounds(const LayoutRect& bounds) override { Log(3, "SetBounds", {JsonRect(bounds)}); }
  // The image is logged by its byte size, not its content. A null stream gives -1, which keeps it
  // distinct from an empty stream of size 0.
  void SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t width, uint32_t height) override {
    const int64_t size = stream ? stream->GetSize() : -1;
    Log(5, "SetImage", {JsonInt(size), JsonUInt(width), JsonUInt(height)});
  }
};

class RecordingSheetShape final : public RecordingObject, public ISheetShapeTarget {
 public:
  explicit RecordingSheetShape(std::shared_ptr<CallLog> log) : RecordingObject(std::move(log), "ISheetShapeTarget") {}
  void SetBounds(const LayoutRect& bounds) override { Log(0, "SetBounds", {JsonRect(bounds)}); }
  void SetName(const std::wstring& name) override { Log(2, "SetName", {JsonWide(name)}); }
  void SetId(uint64_t id) override { Log(3, "SetId", {JsonUInt(id)}); }
  void SetAnchor(uint64_t row, uint64_t column, int32_t x, int32_t y) override {
    Log(4, "SetAnchor", {JsonUInt(row), JsonUInt(column), JsonInt(x), JsonInt(y)});
  }
  void SetLineWidth(float points) override { Log(5, "SetLineWidth", {JsonFloat(points)}); }
  void SetLineCap(int32_t cap) override { Log(6, "SetLineCap", {JsonInt(cap)}); }
  void SetDashStyle(int32_t style) override { Log(8, "SetDashStyle", {JsonInt(style)}); }
  void SetFillColor(uint8_t r, uint8_t g, uint8_t b) override { Log(9, "SetFillColor", {JsonRgb(r, g, b)}); }
  void SetFillOpacity(uint32_t opacity) override { Log(10, "SetFillOpacity", {JsonUInt(opacity)}); }
  void SetLineColor(uint8_t r, uint8_t g, uint8_t b) override { Log(11, "SetLineColor", {JsonRgb(r, g, b)}); }
  // No path is kept here; the outline can be read back only from the order of the path calls in
  // the log.
  void ClearPath() override { Log(12, "ClearPath"); }
  void MoveTo(int32_t x, int32_t y) override { Log(13, "MoveTo", {JsonInt(x), JsonInt(y)}); }
  void CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) override {
    Log(14, "CurveTo", {JsonInt(x1), JsonInt(y1), JsonInt(x2), JsonInt(y2), JsonInt(x3), JsonInt(y3)});
  }
  void LineTo(int32_t x, int32_t y) override { Log(15, "LineTo", {JsonInt(x), JsonInt(y)}); }
  void ClosePath() override { Log(16, "ClosePath"); }
  void EndPath() override { Log(17, "EndPath"); }
};

class RecordingSheetRunProperties final : public RecordingObject, public ISheetRunProperties {
 public:
  explicit RecordingSheetRunProperties(std::shared_ptr<CallLog> log)
      : RecordingObject(std::move(log), "ISheetRunProperties") {}
  void SetBold(uint8_t v) override { Log(0, "SetBold", {JsonUInt(v)}); }
  void SetColor(int32_t kind, uint8_t r, uint8_t g, uint8_t b) override {
    Log(2, "SetColor", {JsonInt(kind), JsonRgb(r, g, b)});
  }
  void SetItalic(uint8_t v) override { Log(4, "SetItalic", {JsonUInt(v)}); }
  void SetFontName(const std::wstring& name) override { Log(7, "SetFontName", {JsonWide(name)}); }
  // The size is an integer logged as received, with no conversion, whereas the cell's text run
  // takes a float.
  void SetFontSize(int32_t hundredths) override { Log(9, "SetFontSize", {JsonInt(hundredths)}); }
  void SetUnderline(int32_t kind) override { Log(10, "SetUnderline", {JsonInt(kind)}); }
};

class RecordingTextBoxRun final : public RecordingObject, public ISheetTextBoxRun {
 public:
  explicit RecordingTextBoxRun(std::shared_ptr<CallLog> log) : RecordingObject(std::move(log), "ISheetTextBoxRun") {}
  // Each call makes a new properties object with its own id. The result id in this recorded call
  // is what ties later formatting calls to this run.
  std::shared_ptr<ISheetRunProperties> NewRunProperties() override {
    return Child<RecordingSheetRunProperties>(0, "NewRunProperties", {});
  }
  void AddText(const std::wstring& text, uint8_t flag) override {
    Log(1, "AddText", {JsonWide(text), JsonUInt(flag)});
  }
};

class RecordingTextBox final : public RecordingObject, public ISheetTextBoxTarget {
 public:
  explicit RecordingTextBox(std::shared_ptr<CallLog> log) : RecordingObject(std::move(log), "ISheetTextBoxTarget") {}
  void SetName(const std::wstring& name) override { Log(0, "SetName", {JsonWide(name)}); }
  void SetId(uint64_t id) override { Log(1, "SetId", {JsonUInt(id)}); }
  void SetAnchor(uint64_t row, uint64_t column, int32_t x, int32_t y) override {
    Log(2, "SetAnchor", {JsonUInt(row), JsonUInt(column), JsonInt(x), JsonInt(y)});
  }
  void SetBounds(const LayoutRect& bounds) override { Log(3, "SetBounds", {JsonRect(bounds)}); }
  std::shared_ptr<ISheetTextBoxRun> NewRun() override { return Child<RecordingTextBoxRun>(6, "NewRun", {}); }
};

class RecordingSheet final : public RecordingObject, public ISheetWriter {
 public:
  explicit RecordingSheet(std::shared_ptr<CallLog> log) : RecordingObject(std::move(log), "ISheetWriter") {}
  void Begin(uint8_t hasColumns, uint8_t hasMerges) override {
    Log(0, "Begin", {JsonUInt(hasColumns), JsonUInt(hasMerges)});
  }
  void SetColumnWidth(uint32_t column, double points) override {
    Log(1, "SetColumnWidth", {JsonUInt(column), JsonDouble(points)});
  }
  void UseDefaultColumnWidths() override { Log(2, "UseDefaultColumnWidths"); }
  void Merge(uint64_t r1, uint64_t c1, uint64_t r2, uint64_t c2) override {
    Log(3, "Merge", {JsonUInt(r1), JsonUInt(c1), JsonUInt(r2), JsonUInt(c2)});
  }
  void Finish() override { Log(4, "Finish"); }
  // The row number is only recorded; the row writer does not receive it, and rows made from it
  // carry just the index set through SetIndex.
  std::shared_ptr<ISheetRowWriter> OpenRow(uint64_t row) override {
    return Child<RecordingRowWriter>(5, "OpenRow", {JsonUInt(row)});
  }
  std::shared_ptr<ISheetPictureTarget> AddPicture() override {
    return Child<RecordingSheetPicture>(6, "AddPicture", {});
  }
  std::shared_ptr<ISheetTextBoxTarget> AddTextBox() override { return Child<RecordingTextBox>(7, "AddTextBox", {}); }
  std::shared_ptr<ISheetShapeTarget> AddShape() override { return Child<RecordingSheetShape>(8, "AddShape", {}); }
  void EndRows() override { Log(9, "EndRows"); }
};

class RecordingWorkbook final : public RecordingObject, public IWorkbookTarget {
 public:
  // The log is copied rather than moved into the base because the registry needs it as well; a
  // moved-from pointer would be null when the registry's constructor asks it for an id.
  RecordingWorkbook(std::shared_ptr<CallLog> log, WorkbookUnits units)
      : RecordingObject(log, "IWorkbookTarget"), units_(units), styles_(std::make_shared<RecordingStyleRegistry>(log)) {}
  void CloseWorkbook() override { Log(0, "CloseWorkbook"); }
  std::shared_ptr<ISheetWriter> NewSheet() override { return Child<RecordingSheet>(1, "NewSheet", {}); }
  // Returns the same registry every time, so style indexes stay consistent across all sheets. It
  // is logged as a plain call without a result id, and the log's "answers nothing" setting has no
  // effect on it.
  std::shared_ptr<ICellStyleRegistry> GetStyleRegistry() override {
    Log(2, "GetStyleRegistry");
    return styles_;
  }
  int32_t PointsToDrawingUnits(float points) override {
    // Excel 97 units always answer 0. Otherwise a point is 12700 units, so 1.5 points gives 19050,
    // and fractions go through RoundHalfAway to a whole number.
    const int32_t units = units_ == WorkbookUnits::kExcel97 ? 0 : RoundHalfAway(points * 12700.0f);
    return Answer(3, "PointsToDrawingUnits", {JsonFloat(points)}, units, JsonInt(units));
  }
  void EndPage() override { Log(4, "EndPage"); }

 private:
  WorkbookUnits units_;
  std::shared_ptr<RecordingStyleRegistry> styles_;
};

}  // namespace

// Each call makes a separate workbook with its own empty style registry, even when several share a
// log.
std::shared_ptr<IWorkbookTarget> MakeRecordingWorkbook(WorkbookUnits units, std::shared_ptr<CallLog> log) {
  return std::make_shared<RecordingWorkbook>(std::move(log), units);
}

}  // namespace export_test
