/*
 * Implements the layout target interfaces with objects that draw nothing and report the calls made
 * on them to a shared CallLog, as slot number, call name and JSON arguments. RecordingLayoutTarget
 * is the root: it starts pages, pages add lines, tables, frames, shapes, pictures and groups, and
 * these create the recorders below them through Child. Some setters keep their value for a
 * matching getter, while other getters answer a constant. The root also does the unit arithmetic
 * of the chosen writer kind from the constants in TargetUnits.
 */
#include "tests/support/recording_layout_target.h"

#include <cmath>

#include "api/binary_stream.h"
#include "layout/export/graphic_targets.h"
#include "layout/export/table_targets.h"
#include "layout/export/text_targets.h"
#include "layout/export/unit_rounding.h"
#include "tests/support/recording_object.h"

namespace export_test {
namespace {

// Names, texts and link targets all go through here, so wide strings have one form in the log.
std::string JsonWide(const std::wstring& text) { return JsonString(std::wstring_view(text)); }

// The slot numbers are literals with gaps (there is no 1, 6, 11 or 15 here) and don't follow from
// the order of declaration. A call that is added or moved must keep its own number. No property is
// stored, so setting one twice reports it twice.
class RecordingRunProperties final : public RecordingObject, public IRunProperties {
 public:
  explicit RecordingRunProperties(std::shared_ptr<CallLog> log) : RecordingObject(std::move(log), "IRunProperties") {}
  void SetBold(int32_t on) override { Log(0, "SetBold", {JsonInt(on)}); }
  // Four parameters become two arguments: the kind, then the three channels as one colour.
  void SetColor(int32_t kind, uint8_t r, uint8_t g, uint8_t b) override {
    Log(2, "SetColor", {JsonInt(kind), JsonRgb(r, g, b)});
  }
  void SetBackgroundColor(int32_t kind, uint8_t r, uint8_t g, uint8_t b) override {
    Log(3, "SetBackgroundColor", {JsonInt(kind), JsonRgb(r, g, b)});
  }
  void SetItalic(int32_t on) override { Log(4, "SetItalic", {JsonInt(on)}); }
  void SetStrike(int32_t on) override { Log(5, "SetStrike", {JsonInt(on)}); }
  void SetFontName(const std::wstring& name) override { Log(7, "SetFontName", {JsonWide(name)}); }
  void SetSpacing(int32_t spacing) override { Log(8, "SetSpacing", {JsonInt(spacing)}); }
  void SetFontSize(int32_t size) override { Log(9, "SetFontSize", {JsonInt(size)}); }
  void SetUnderline(int32_t kind) override { Log(10, "SetUnderline", {JsonInt(kind)}); }
  void SetVerticalAlign(int32_t align) override { Log(12, "SetVerticalAlign", {JsonInt(align)}); }
  void SetBaselineShift(int32_t shift) override { Log(13, "SetBaselineShift", {JsonInt(shift)}); }
  void SetShadow(int32_t on) override { Log(14, "SetShadow", {JsonInt(on)}); }
  void SetScale(int32_t percent) override { Log(16, "SetScale", {JsonInt(percent)}); }
};

// Neither the text nor the properties are kept in the run; they exist only as calls passed to the
// log.
class RecordingRun final : public RecordingObject, public IWriterRun {
 public:
  explicit RecordingRun(std::shared_ptr<CallLog> log) : RecordingObject(std::move(log), "IWriterRun") {}
  std::shared_ptr<IRunProperties> NewProperties() override {
    return Child<RecordingRunProperties>(0, "NewProperties", {});
  }
  void SetText(const std::wstring& text, int32_t flag) override {
    Log(1, "SetText", {JsonWide(text), JsonInt(flag)});
  }
};

// The classes built on RecordingItem number their own calls from 4 or higher, those built directly
// on RecordingObject from 0.
class RecordingHyperlink final : public RecordingItem<IWriterHyperlink> {
 public:
  explicit RecordingHyperlink(std::shared_ptr<CallLog> log) : RecordingItem(std::move(log), "IWriterHyperlink") {}
  std::shared_ptr<IWriterRun> NewRun(int32_t enclosure) override {
    return Child<RecordingRun>(4, "NewRun", {JsonInt(enclosure)});
  }
  // Reading is logged too, so the log shows where a caller looked at the target. The answer is the
  // last target set, or an empty string before the first.
  std::wstring GetTarget() override {
    Log(5, "GetTarget");
    return target_;
  }
  // The kind goes to the log and is not kept; GetTarget gives back the text alone.
  void SetTarget(const std::wstring& target, int32_t kind) override {
    target_ = target;
    Log(6, "SetTarget", {JsonWide(target), JsonInt(kind)});
  }
  void SetColor(uint8_t r, uint8_t g, uint8_t b) override { Log(7, "SetColor", {JsonRgb(r, g, b)}); }

 private:
  std::wstring target_;
};

// Packs a label into one JSON object, so SetNumbering logs a single argument. The order of the
// keys is fixed by this expression, and changing it changes the logged text for the same label.
// Prefix, number and suffix stay separate, so a label shown as "(3)" is logged as its three parts.
std::string JsonNumbering(const CNumberingLabel& l) {
  return "{\"font\":" + JsonWide(l.fontName) + ",\"size\":" + JsonInt(l.fontSize) + ",\"scale\":" +
         JsonInt(l.scale) + ",\"spacing\":" + JsonInt(l.spacing) + ",\"tab\":" + JsonUInt(l.tabFlag) +
         ",\"format\":" + JsonUInt(l.numberFormat) + ",\"value\":" + JsonUInt(l.value) + ",\"prefix\":" +
         JsonWide(l.prefix) + ",\"number\":" + JsonWide(l.numberText) + ",\"suffix\":" + JsonWide(l.suffix) +
         ",\"start\":" + JsonUInt(l.startValue) + "}";
}

// The first five keys are those of JsonNumbering in the same order; the bullet's text then takes
// the place of the number fields.
std::string JsonBullet(const CBulletLabel& l) {
  return "{\"font\":" + JsonWide(l.fontName) + ",\"size\":" + JsonInt(l.fontSize) + ",\"scale\":" +
         JsonInt(l.scale) + ",\"spacing\":" + JsonInt(l.spacing) + ",\"tab\":" + JsonUInt(l.tabFlag) +
         ",\"text\":" + JsonWide(l.bulletText) + "}";
}

// Line spacing, space before and the two side indents each come in a Frame and a Box variant with
// separate slots, such as 12 and 13 for the left indent. The recorder accepts either one anywhere,
// so the log alone shows which variant a caller chose.
class RecordingParagraphProperties final : public RecordingObject, public IParagraphProperties {
 public:
  explicit RecordingParagraphProperties(std::shared_ptr<CallLog> log)
      : RecordingObject(std::move(log), "IParagraphProperties") {}
  void SetAlignment(int32_t v) override { Log(0, "SetAlignment", {JsonInt(v)}); }
  void SetFrameLineSpacing(int32_t v) override { Log(6, "SetFrameLineSpacing", {JsonInt(v)}); }
  void SetFrameSpaceBefore(int32_t v) override { Log(7, "SetFrameSpaceBefore", {JsonInt(v)}); }
  void SetBoxSpaceBefore(int32_t v) override { Log(8, "SetBoxSpaceBefore", {JsonInt(v)}); }
  void SetBoxLineSpacing(int32_t v) override { Log(10, "SetBoxLineSpacing", {JsonInt(v)}); }
  void SetFrameLeftIndent(int32_t v) override { Log(12, "SetFrameLeftIndent", {JsonInt(v)}); }
  void SetBoxLeftIndent(int32_t v) override { Log(13, "SetBoxLeftIndent", {JsonInt(v)}); }
  void SetFrameRightIndent(int32_t v) override { Log(14, "SetFrameRightIndent", {JsonInt(v)}); }
  void SetBoxRightIndent(int32_t v) override { Log(15, "SetBoxRightIndent", {JsonInt(v)}); }
  void SetRightToLeft(int32_t v) override { Log(16, "SetRightToLeft", {JsonInt(v)}); }
  void SetFirstLineIndent(int32_t v) override { Log(17, "SetFirstLineIndent", {JsonInt(v)}); }
  // The call is logged before it is answered, so a refused label is in the log as well. A null
  // label is logged as null and refused without asking Accepts.
  bool SetNumbering(std::shared_ptr<CNumberingLabel> label) override {
    Log(18, "SetNumbering", {label ? JsonNumbering(*label) : "null"});
    return label && Accepts("SetNumbering");
  }
  // Accepts is asked under this call's own name, so bullets and numbering are decided separately.
  bool SetBullet(std::shared_ptr<CBulletLabel> label) override {
    Log(19, "SetBullet", {label ? JsonBullet(*label) : "null"});
    return label && Accepts("SetBullet");
  }
  void AddTab(int32_t from, int32_t to, int32_t spaces) override {
    Log(22, "AddTab", {JsonInt(from), JsonInt(to), JsonInt(spaces)});
  }
};

// The same class serves text lines, table cells and boxes, so a paragraph's calls look alike in
// the log wherever it stands; the parent's call tells them apart.
class RecordingParagraph final : public RecordingItem<IWriterParagraph> {
 public:
  explicit RecordingParagraph(std::shared_ptr<CallLog> log) : RecordingItem(std::move(log), "IWriterParagraph") {}
  std::shared_ptr<IParagraphProperties> NewProperties() override {
    return Child<RecordingParagraphProperties>(4, "NewProperties", {});
  }
  std::shared_ptr<IWriterRun> NewRun(int32_t enclosure) override {
    return Child<RecordingRun>(5, "NewRun", {JsonInt(enclosure)});
  }
  std::shared_ptr<IWriterHyperlink> NewHyperlink() override {
    return Child<RecordingHyperlink>(6, "NewHyperlink", {});
  }
  // The answer is always empty, whatever text the paragraph's runs were given.
  std::wstring GetEndText() override {
    Log(7, "GetEndText");
    return {};
  }
  // The null result means a caller gets no object back from finishing a paragraph; the logged call
  // marks its end.
  std::shared_ptr<void> Finish() override {
    Log(8, "Finish");
    return nullptr;
  }
};

// Rotation and the vertical flag are kept because the interface can read them back. Colours,
// opacity and the rule's width have no getter here and are only logged.
class RecordingTextLine final : public RecordingItem<ITextLineTarget> {
 public:
  explicit RecordingTextLine(std::shared_ptr<CallLog> log) : RecordingItem(std::move(log), "ITextLineTarget") {}
  std::shared_ptr<IWriterParagraph> NewParagraph() override {
    return Child<RecordingParagraph>(4, "NewParagraph", {});
  }
  // Gives the last rotation set, or 0 when none was. The answer itself isn't logged, just the fact
  // that it was asked for.
  int32_t GetRotation() override {
    Log(5, "GetRotation");
    return rotation_;
  }
  void SetRotation(int32_t degrees) override {
    rotation_ = degrees;
    Log(6, "SetRotation", {JsonInt(degrees)});
  }
  uint8_t IsVertical() override {
    Log(7, "IsVertical");
    return vertical_;
  }
  void SetVertical(uint8_t vertical) override {
    vertical_ = vertical;
    Log(8, "SetVertical", {JsonUInt(vertical)});
  }
  void SetFillColor(uint8_t r, uint8_t g, uint8_t b) override { Log(9, "SetFillColor", {JsonRgb(r, g, b)}); }
  // The opacity is an unsigned integer here and on shapes, but a float on word runs, so the two
  // look different in the log.
  void SetFillOpacity(uint32_t opacity) override { Log(10, "SetFillOpacity", {JsonUInt(opacity)}); }
  void SetRuleColor(uint8_t r, uint8_t g, uint8_t b) override { Log(11, "SetRuleColor", {JsonRgb(r, g, b)}); }
  void SetRuleWidth(float points) override { Log(12, "SetRuleWidth", {JsonFloat(points)}); }

 private:
  int32_t rotation_ = 0;
  uint8_t vertical_ = 0;
};

class RecordingTableCell;

// The table keeps none of its counts, heights or widths and doesn't check them against each other.
// Four row heights after SetRowCount(3) are logged just as they come.
class RecordingTable final : public RecordingItem<ITableTarget> {
 public:
  explicit RecordingTable(std::shared_ptr<CallLog> log) : RecordingItem(std::move(log), "ITableTarget") {}
  void SetRelativeBounds(const LayoutRect& offsets) override { Log(4, "SetRelativeBounds", {JsonRect(offsets)}); }
  // Answers a default rectangle, also after SetRelativeBounds; code that reads the bounds back
  // can't rely on what it set.
  LayoutRect GetRelativeBounds() override {
    Log(5, "GetRelativeBounds");
    return {};
  }
  void SetRowCount(int64_t rows) override { Log(6, "SetRowCount", {JsonInt(rows)}); }
  void SetColumnCount(int64_t columns) override { Log(7, "SetColumnCount", {JsonInt(columns)}); }
  void SetRowHeights(const std::vector<int32_t>& heights) override { Log(8, "SetRowHeights", {Ints(heights)}); }
  void SetColumnWidths(const std::vector<int32_t>& widths) override { Log(9, "SetColumnWidths", {Ints(widths)}); }
  std::shared_ptr<ITableRowTarget> NewRow() override;
  void Finish() override { Log(11, "Finish"); }

 private:
  // Joins a list into one JSON array, so heights of 10 and 20 are logged as one argument and not
  // as two.
  static std::string Ints(const std::vector<int32_t>& values) {
    std::vector<std::string> texts;
    for (int32_t v : values) texts.push_back(JsonInt(v));
    return JsonArray(texts);
  }
};

// A cell learns its place from SetRow and SetColumn, not from the row that made it, and the
// recorder doesn't compare the two. Its getters answer 0 whatever was set, unlike those of
// RecordingTextLine.
class RecordingTableCell final : public RecordingObject, public ITableCellTarget {
 public:
  explicit RecordingTableCell(std::shared_ptr<CallLog> log) : RecordingObject(std::move(log), "ITableCellTarget") {}
  void SetRow(int64_t v) override { Log(0, "SetRow", {JsonInt(v)}); }
  void SetColumn(int64_t v) override { Log(1, "SetColumn", {JsonInt(v)}); }
  void SetRowSpan(int64_t v) override { Log(2, "SetRowSpan", {JsonInt(v)}); }
  void SetColumnSpan(int64_t v) override { Log(3, "SetColumnSpan", {JsonInt(v)}); }
  void SetHorizontalMerge(uint8_t v) override { Log(4, "SetHorizontalMerge", {JsonUInt(v)}); }
  void SetVerticalMerge(uint8_t v) override { Log(5, "SetVerticalMerge", {JsonUInt(v)}); }
  void SetBounds(const LayoutRect& bounds) override { Log(6, "SetBounds", {JsonRect(bounds)}); }
  // Each border call logs the rectangle first and the border second. The sides are numbered top,
  // left, right, bottom (7 to 10), while the margins below go left, right, top, bottom (11 to 14).
  void SetTopBorder(const LayoutRect& s, const TableCellBorder& b) override {
    Log(7, "SetTopBorder", {JsonRect(s), JsonBorder(b)});
  }
  void SetLeftBorder(const LayoutRect& s, const TableCellBorder& b) override {
    Log(8, "SetLeftBorder", {JsonRect(s), JsonBorder(b)});
  }
  void SetRightBorder(const LayoutRect& s, const TableCellBorder& b) override {
    Log(9, "SetRightBorder", {JsonRect(s), JsonBorder(b)});
  }
  void SetBottomBorder(const LayoutRect& s, const TableCellBorder& b) override {
    Log(10, "SetBottomBorder", {JsonRect(s), JsonBorder(b)});
  }
  void ClearLeftMargin() override { Log(11, "ClearLeftMargin"); }
  void ClearRightMargin() override { Log(12, "ClearRightMargin"); }
  void ClearTopMargin() override { Log(13, "ClearTopMargin"); }
  void ClearBottomMargin() override { Log(14, "ClearBottomMargin"); }
  void SetEmpty() override { Log(15, "SetEmpty"); }
  void SetFillColor(uint8_t r, uint8_t g, uint8_t b) override { Log(16, "SetFillColor", {JsonRgb(r, g, b)}); }
  std::shared_ptr<IWriterParagraph> NewParagraph() override {
    return Child<RecordingParagraph>(17, "NewParagraph", {});
  }
  // Stays 0 after SetTextRotation, so a caller that tests the rotation before changing it sees an
  // unrotated cell each time.
  int32_t GetTextRotation() override {
    Log(20, "GetTextRotation");
    return 0;
  }
  void SetTextRotation(int32_t degrees) override { Log(21, "SetTextRotation", {JsonInt(degrees)}); }
  uint8_t IsVertical() override {
    Log(22, "IsVertical");
    return 0;
  }
  void SetVertical(uint8_t v) override { Log(23, "SetVertical", {JsonUInt(v)}); }
};

// The row is given a height but no index; the order of the NewRow calls is what tells rows apart.
class RecordingTableRow final : public RecordingObject, public ITableRowTarget {
 public:
  explicit RecordingTableRow(std::shared_ptr<CallLog> log) : RecordingObject(std::move(log), "ITableRowTarget") {}
  void SetHeight(int32_t height) override { Log(0, "SetHeight", {JsonInt(height)}); }
  std::shared_ptr<ITableCellTarget> NewCell() override { return Child<RecordingTableCell>(1, "NewCell", {}); }
};

// Defined outside the class because RecordingTableRow must be a complete type before a child of it
// can be made.
std::shared_ptr<ITableRowTarget> RecordingTable::NewRow() { return Child<RecordingTableRow>(10, "NewRow", {}); }

// Holds paragraphs and whole tables, so tables can stand inside a text frame as well as directly
// on a page.
class RecordingBox final : public RecordingItem<IBoxTarget> {
 public:
  explicit RecordingBox(std::shared_ptr<CallLog> log) : RecordingItem(std::move(log), "IBoxTarget") {}
  std::shared_ptr<IWriterParagraph> NewParagraph() override {
    return Child<RecordingParagraph>(4, "NewParagraph", {});
  }
  std::shared_ptr<ITableTarget> NewTable() override { return Child<RecordingTable>(7, "NewTable", {}); }
  void SetTrailingSpace(int32_t space) override { Log(8, "SetTrailingSpace", {JsonInt(space)}); }
  void SetVertical(uint8_t vertical) override { Log(9, "SetVertical", {JsonUInt(vertical)}); }
  void SetLineExtent(int32_t extent) override { Log(10, "SetLineExtent", {JsonInt(extent)}); }
};

// The middle level of a text frame: the frame makes these, these make line boxes, and the boxes
// make the paragraphs that carry runs.
class RecordingFrameParagraph final : public RecordingItem<IFrameParagraphTarget> {
 public:
  explicit RecordingFrameParagraph(std::shared_ptr<CallLog> log)
      : RecordingItem(std::move(log), "IFrameParagraphTarget") {}
  std::shared_ptr<IBoxTarget> NewLineBox() override { return Child<RecordingBox>(4, "NewLineBox", {}); }
};

// NewParagraph returns a frame paragraph here, not the IWriterParagraph that the call of the same
// name gives on lines, cells and boxes.
class RecordingTextFrame final : public RecordingItem<ITextFrameTarget> {
 public:
  explicit RecordingTextFrame(std::shared_ptr<CallLog> log) : RecordingItem(std::move(log), "ITextFrameTarget") {}
  std::shared_ptr<IFrameParagraphTarget> NewParagraph() override {
    return Child<RecordingFrameParagraph>(4, "NewParagraph", {});
  }
};

class RecordingPicture final : public RecordingItem<IPictureTarget> {
 public:
  explicit RecordingPicture(std::shared_ptr<CallLog> log) : RecordingItem(std::move(log), "IPictureTarget") {}
  void SetName(const std::wstring& name) override { Log(6, "SetName", {JsonWide(name)}); }
  // A null stream is logged as -1, which sets it apart from an empty stream of size 0. The
  // stream's bytes aren't read here, and the picture keeps no reference to it after the call.
  void SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t width, uint32_t height) override {
    // The stream's size stands for the stream.
    const int64_t size = stream ? stream->GetSize() : -1;
    Log(7, "SetImage", {JsonInt(size), JsonUInt(width), JsonUInt(height)});
  }
};

// A path is recorded as the calls that build it, in the order they come; no outline is put
// together. ClearPath is one more entry and takes back none of the earlier ones.
class RecordingShape final : public RecordingItem<IShapeTarget> {
 public:
  explicit RecordingShape(std::shared_ptr<CallLog> log) : RecordingItem(std::move(log), "IShapeTarget") {}
  void SetLineWidth(float points) override { Log(6, "SetLineWidth", {JsonFloat(points)}); }
  void SetLineCap(int32_t cap) override { Log(7, "SetLineCap", {JsonInt(cap)}); }
  void SetLineJoin(int32_t join) override { Log(8, "SetLineJoin", {JsonInt(join)}); }
  void SetDashStyle(int32_t style) override { Log(9, "SetDashStyle", {JsonInt(style)}); }
  void SetFillColor(uint8_t r, uint8_t g, uint8_t b) override { Log(10, "SetFillColor", {JsonRgb(r, g, b)}); }
  void SetFillOpacity(uint32_t opacity) override { Log(11, "SetFillOpacity", {JsonUInt(opacity)}); }
  void SetLineColor(uint8_t r, uint8_t g, uint8_t b) override { Log(12, "SetLineColor", {JsonRgb(r, g, b)}); }
  void ClearPath() override { Log(13, "ClearPath"); }
  void MoveTo(int32_t x, int32_t y) override { Log(14, "MoveTo", {JsonInt(x), JsonInt(y)}); }
  // The three points are logged flat, as six integers in the order of the parameters.
  void CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) override {
    Log(15, "CurveTo", {JsonInt(x1), JsonInt(y1), JsonInt(x2), JsonInt(y2), JsonInt(x3), JsonInt(y3)});
  }
  void LineTo(int32_t x, int32_t y) override { Log(16, "LineTo", {JsonInt(x), JsonInt(y)}); }
  void ClosePath() override { Log(17, "ClosePath"); }
  void Commit() override { Log(18, "Commit"); }
};

// Here the font size is a float in points and bold and italic are bytes, whereas IRunProperties
// takes an int32_t for all three. Entries with the same call name therefore differ in form between
// the two.
class RecordingWordRun final : public RecordingItem<IWordRunTarget> {
 public:
  explicit RecordingWordRun(std::shared_ptr<CallLog> log) : RecordingItem(std::move(log), "IWordRunTarget") {}
  void SetColor(uint8_t r, uint8_t g, uint8_t b) override { Log(8, "SetColor", {JsonRgb(r, g, b)}); }
  void SetOpacity(float opacity) override { Log(9, "SetOpacity", {JsonFloat(opacity)}); }
  void Finish() override { Log(11, "Finish"); }
  void SetText(const std::wstring& text) override { Log(12, "SetText", {JsonWide(text)}); }
  void SetRotation(int32_t degrees) override { Log(13, "SetRotation", {JsonInt(degrees)}); }
  void SetFontSize(float points) override { Log(14, "SetFontSize", {JsonFloat(points)}); }
  void SetFontName(const std::wstring& name) override { Log(15, "SetFontName", {JsonWide(name)}); }
  void SetBold(uint8_t bold) override { Log(16, "SetBold", {JsonUInt(bold)}); }
  void SetItalic(uint8_t italic) override { Log(17, "SetItalic", {JsonUInt(italic)}); }
};

// A group takes text lines, shapes and pictures, but has no call for tables, text frames or
// further groups. Its children are of the same classes as the page's, under other slots:
// AddTextLine is 6 here and 16 on a page.
class RecordingGroup final : public RecordingItem<ILayoutGroup> {
 public:
  explicit RecordingGroup(std::shared_ptr<CallLog> log) : RecordingItem(std::move(log), "ILayoutGroup") {}
  // The two reserved calls are logged like the rest, so a caller that uses one shows up in the
  // log.
  void Reserved4() override { Log(4, "Reserved4"); }
  std::shared_ptr<void> Reserved5() override {
    Log(5, "Reserved5");
    return nullptr;
  }
  std::shared_ptr<ITextLineTarget> AddTextLine() override { return Child<RecordingTextLine>(6, "AddTextLine", {}); }
  std::shared_ptr<IShapeTarget> AddShape() override { return Child<RecordingShape>(7, "AddShape", {}); }
  std::shared_ptr<IPictureTarget> AddPicture() override { return Child<RecordingPicture>(8, "AddPicture", {}); }
  void Finish() override { Log(9, "Finish"); }
};

// Size, margins, distances and the vertical flag are kept, so layout code can read back what it
// set. Each setter's slot is its getter's plus 8: GetLeftMargin is 1 and SetLeftMargin 9,
// IsVertical is 7 and SetVertical 15. The Add calls follow from 16.
class RecordingPage final : public RecordingObject, public ILayoutPage {
 public:
  explicit RecordingPage(std::shared_ptr<CallLog> log) : RecordingObject(std::move(log), "ILayoutPage") {}

  LayoutPageSize GetPageSize() override {
    Log(0, "GetPageSize");
    return size_;
  }
  int32_t GetLeftMargin() override { return Get(1, "GetLeftMargin", left_); }
  int32_t GetTopMargin() override { return Get(2, "GetTopMargin", top_); }
  int32_t GetRightMargin() override { return Get(3, "GetRightMargin", right_); }
  int32_t GetBottomMargin() override { return Get(4, "GetBottomMargin", bottom_); }
  int32_t GetHeaderDistance() override { return Get(5, "GetHeaderDistance", header_); }
  int32_t GetFooterDistance() override { return Get(6, "GetFooterDistance", footer_); }
  uint8_t IsVertical() override {
    Log(7, "IsVertical");
    return vertical_;
  }
  // The size is stored as given, without a test against the target's GetMinPageSize and
  // GetMaxPageSize, and logged as width, then height.
  void SetPageSize(const LayoutPageSize& size) override {
    size_ = size;
    Log(8, "SetPageSize", {JsonInt(size.width), JsonInt(size.height)});
  }
  void SetLeftMargin(int32_t v) override { Set(9, "SetLeftMargin", &left_, v); }
  void SetTopMargin(int32_t v) override { Set(10, "SetTopMargin", &top_, v); }
  void SetRightMargin(int32_t v) override { Set(11, "SetRightMargin", &right_, v); }
  void SetBottomMargin(int32_t v) override { Set(12, "SetBottomMargin", &bottom_, v); }
  void SetHeaderDistance(int32_t v) override { Set(13, "SetHeaderDistance", &header_, v); }
  void SetFooterDistance(int32_t v) override { Set(14, "SetFooterDistance", &footer_, v); }
  void SetVertical(uint8_t vertical) override {
    vertical_ = vertical;
    Log(15, "SetVertical", {JsonUInt(vertical)});
  }
  std::shared_ptr<ITextLineTarget> AddTextLine() override { return Child<RecordingTextLine>(16, "AddTextLine", {}); }
  std::shared_ptr<IPictureTarget> AddPicture() override { return Child<RecordingPicture>(17, "AddPicture", {}); }
  std::shared_ptr<IShapeTarget> AddShape() override { return Child<RecordingShape>(18, "AddShape", {}); }
  std::shared_ptr<ILayoutGroup> AddGroup() override { return Child<RecordingGroup>(19, "AddGroup", {}); }
  std::shared_ptr<ITextFrameTarget> AddTextFrame() override {
    return Child<RecordingTextFrame>(20, "AddTextFrame", {});
  }
  std::shared_ptr<ITableTarget> AddTable() override { return Child<RecordingTable>(21, "AddTable", {}); }
  std::shared_ptr<IWordRunTarget> AddWordRun() override { return Child<RecordingWordRun>(22, "AddWordRun", {}); }

 private:
  // Shared by the six integer getters. The log receives the call without the value returned.
  int32_t Get(int slot, const char* call, int32_t value) const {
    Log(slot, call);
    return value;
  }
  // Shared by the six integer setters; the address picks the member. It must be the one that the
  // matching getter reads, since nothing else ties the two together.
  void Set(int slot, const char* call, int32_t* field, int32_t value) {
    *field = value;
    Log(slot, call, {JsonInt(value)});
  }

  LayoutPageSize size_;
  // Margins and distances read as 0 until they are set.
  int32_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0, header_ = 0, footer_ = 0;
  uint8_t vertical_ = 0;
};

// The constants of one writer kind.
struct TargetUnits {
  // Used for lengths: 12 points are 240 units at a factor of 20 and 152400 at 12700.
  float factor;          // slot 1
  float fontFactor;      // slot 2
  bool fontTruncated;    // slot 2 truncates instead of rounding
  double colorScale;     // slot 3: c / 255 x scale, truncated; 0 keeps c
  float textFactor;      // slot 4; 0 forwards to slot 1
  float textPerPoint;    // slot 5
  float unitsPerPoint;   // slot 6
  uint32_t family;       // slot 7
  int32_t maxPage;       // slot 9
  int32_t minPage;       // slot 10
};

// The braces fill the fields by position, so a field added or moved in TargetUnits has to be
// changed in every row. kLayoutTargetDocx has no case of its own: it takes the default row, and so
// does an unknown kind.
TargetUnits UnitsOf(uint32_t kind) {
  switch (kind) {
    case kLayoutTargetWord97:
      // Differs from the default row in one point only, the truncated font size.
      return {20, 2, true, 65535.0, 0, 20, 20, kLayoutFamilyWordProcessing, 31680, 144};
    case kLayoutTargetPptx:
      // The one row with a text factor: 12 points of text become 1200, while the same length on
      // the page becomes 152400.
      return {12700, 100, false, 100000.0, 100, 100, 12700, kLayoutFamilyPresentation, 32256, 576};
    case kLayoutTargetPowerPoint97:
      // With a font factor of 1 and truncation, a size of 10.5 points becomes 10.
      return {8, 1, true, 65535.0, 0, 8, 8, kLayoutFamilyPresentation, 32256, 576};
    case kLayoutTargetPages:
      // The colour scale of 0 passes channels on as 0 to 255.
      return {100, 100, false, 0.0, 0, 100, 100, kLayoutFamilyPages, 2829717, 100};
    case kLayoutTargetHwpx:
      // Differs from the default row in the font factor and the family: 10.5 points become 1050
      // here and 21 there.
      return {20, 100, false, 65535.0, 0, 20, 20, kLayoutFamilyHwpx, 31680, 144};
    default:
      return {20, 2, false, 65535.0, 0, 20, 20, kLayoutFamilyWordProcessing, 31680, 144};
  }
}

class RecordingLayoutTarget final : public RecordingObject, public ILayoutTarget {
 public:
  // The kind is fixed for the object's life, and its row is looked up once here.
  RecordingLayoutTarget(std::shared_ptr<CallLog> log, uint32_t kind)
      : RecordingObject(std::move(log), "ILayoutTarget"), kind_(kind), units_(UnitsOf(kind)) {}

  std::shared_ptr<ILayoutPage> StartPage() override { return Child<RecordingPage>(0, "StartPage", {}); }
  int32_t PointsToUnits(float points) override {
    const int32_t units = Units(points);
    // The result is handed over twice, as the value to return and as its JSON text.
    return Answer(1, "PointsToUnits", {JsonFloat(points)}, units, JsonInt(units));
  }
  int32_t FontSizeToUnits(float points) override {
    const float product = points * units_.fontFactor;
    // 10.3 points times 2 is 20.6, which becomes 20 for the kind that truncates and 21 for one
    // that rounds.
    const int32_t units = units_.fontTruncated ? TruncateToInt32(product) : RoundHalfAway(product);
    return Answer(2, "FontSizeToUnits", {JsonFloat(points)}, units, JsonInt(units));
  }
  uint32_t ColorComponent(int32_t component) override {
    // Out of range input is clamped first, -5 to 0 and 300 to 255, so the cast to unsigned below
    // never sees a negative value. At a scale of 100000, 128 gives 50196.
    const int32_t c = component < 0 ? 0 : component > 255 ? 255 : component;
    const uint32_t value =
        units_.colorScale == 0.0 ? static_cast<uint32_t>(c) : static_cast<uint32_t>(c / 255.0 * units_.colorScale);
    // The log shows the component as the caller passed it, before clamping.
    return Answer(3, "ColorComponent", {JsonInt(component)}, value, JsonUInt(value));
  }
  int32_t PointsToTextUnits(float points) override {
    // A factor of 0 stands for "same as lengths", not for a result of zero.
    const int32_t units = units_.textFactor == 0 ? Units(points) : RoundHalfAway(points * units_.textFactor);
    return Answer(4, "PointsToTextUnits", {JsonFloat(points)}, units, JsonInt(units));
  }
  float TextUnitsPerPoint() override {
    return Answer(5, "TextUnitsPerPoint", {}, units_.textPerPoint, JsonFloat(units_.textPerPoint));
  }
  float UnitsPerPoint() override {
    return Answer(6, "UnitsPerPoint", {}, units_.unitsPerPoint, JsonFloat(units_.unitsPerPoint));
  }
  // Kinds can share a family: the .doc row and the default row do, and so do the two presentation
  // rows. Code that needs the exact writer has to ask GetKind.
  uint32_t GetLayoutFamily() override { return Answer(7, "GetLayoutFamily", {}, units_.family, JsonUInt(units_.family)); }
  uint32_t GetKind() override { return Answer(8, "GetKind", {}, kind_, JsonUInt(kind_)); }
  int32_t GetMaxPageSize() override { return Answer(9, "GetMaxPageSize", {}, units_.maxPage, JsonInt(units_.maxPage)); }
  int32_t GetMinPageSize() override { return Answer(10, "GetMinPageSize", {}, units_.minPage, JsonInt(units_.minPage)); }

 private:
  // Does the arithmetic without logging, so PointsToTextUnits can use it and still leave no
  // PointsToUnits entry that the caller never asked for.
  int32_t Units(float points) const { return RoundHalfAway(points * units_.factor); }

  uint32_t kind_;
  TargetUnits units_;
};

}  // namespace

// The log is shared with the recorders, so a caller that wants to read it keeps its own pointer to
// it. The kind is not checked: one without a row of its own gets the default units.
std::shared_ptr<ILayoutTarget> MakeRecordingLayoutTarget(uint32_t kind, std::shared_ptr<CallLog> log) {
  return std::make_shared<RecordingLayoutTarget>(std::move(log), kind);
}

// The short names for the kinds. An unknown kind gives "unknown" and not null, so the result can
// go straight into a message or a file name; the strings are literals and need no freeing.
const char* LayoutTargetKindName(uint32_t kind) {
  switch (kind) {
    case kLayoutTargetDocx:
      return "docx";
    case kLayoutTargetWord97:
      return "doc";
    case kLayoutTargetPptx:
      return "pptx";
    case kLayoutTargetPowerPoint97:
      return "ppt";
    case kLayoutTargetPages:
      return "pages";
    case kLayoutTargetHwpx:
      return "hwpx";
    default:
      return "unknown";
  }
}

}  // namespace export_test
