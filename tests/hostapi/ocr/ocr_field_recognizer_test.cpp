// The form-field recogniser on the scripted engine (resolutions, result
// choice, sink reports, cancels) and on rl-form.pdf with Tesseract.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cctype>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "api/logger.h"
#include "api/pdf_factory.h"
#include "api/public/ocr_factory.h"
#include "api/public/ocr_field_recognizer.h"
#include "api/public/pdf_ref.h"
#include "lib/library_wiring.h"
#include "hostapi/ocr/ocr_field_recognizer.h"
#include "hostapi/ocr/ocr_temp_file_stream.h"
#include "ocr/engine/ocr_init.h"
#include "tests/support/ocr_double/ocr_double.h"
#include "tests/support/oracle.h"
#include "tests/support/pdf_bytes.h"
#include "tests/support/test_paths.h"

namespace {

using ocr_double::Lines;
using ocr_double::ScopedEngine;
using ocr_double::ScriptedOcrEngine;

// A host-side field description.
class Field final : public IFieldMetaInfo {
 public:
  // The rectangle is kept as x, y, width, height, not as two corners.
  Field(int64_t page, int32_t language, float x, float y, float w, float h)
      : page_(page), language_(language), rect_{x, y, w, h} {}
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return ++refs_; }
  int64_t Release() override {
    // The count is copied to a local because `refs_` is gone once the object has deleted itself.
    int64_t left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  int64_t GetKey() override { return 7; }
  int64_t GetPageIndex() override { return page_; }
  int32_t GetLanguage() override { return language_; }
  int32_t GetOption1() override { return 0; }
  int32_t GetOption2() override { return 0; }
  const float* GetRect() override { return rect_; }

 private:
  // A private destructor keeps fields off the stack; they can only end through Release.
  ~Field() override = default;
  int64_t page_;
  int32_t language_;
  float rect_[4];
  // A new field already holds one reference, which belongs to whoever asked for it.
  std::atomic<int64_t> refs_{1};
};

struct FieldSpec {
  // The page index is not checked here, so tests can name pages the document does not have, such
  // as -1 or 9.
  int64_t page;
  int32_t language;
  // Page points, with y measured downwards from the top edge of the page.
  float x, y, w, h;
};

// The host's list; `nullItems` makes its enumerator answer only nulls,
// `noEnumerator` makes it answer none.
class FieldList final : public IFieldMetaInfoList {
 public:
  explicit FieldList(std::vector<FieldSpec> fields, bool nullItems = false, bool noEnumerator = false)
      : fields_(std::move(fields)), nullItems_(nullItems), noEnumerator_(noEnumerator) {}
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  // The list lives on the test's stack, so counting is a dummy: Release never reaches 0 and never
  // deletes. The test must keep the list alive while the recogniser may use it.
  int64_t AddRef() override { return 2; }
  int64_t Release() override { return 1; }
  IFieldMetaInfoEnumerator* GetEnumerator() override {
    if (noEnumerator_) return nullptr;
    // The enumerator starts with one reference, so the caller has to release it.
    return new Enumerator(this);
  }

 private:
  class Enumerator final : public IFieldMetaInfoEnumerator {
   public:
    explicit Enumerator(FieldList* list) : list_(list) {}
    bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
    int64_t AddRef() override { return ++refs_; }
    int64_t Release() override {
      int64_t left = --refs_;
      if (left == 0) delete this;
      return left;
    }
    // The position starts at -1, so MoveNext must come before the first Current. Two fields give
    // true, true, false.
    bool MoveNext() override { return ++at_ < static_cast<int>(list_->fields_.size()); }
    IFieldMetaInfo* Current() override {
      // MoveNext still counts the fields, so the recogniser sees a list with a length but no
      // usable item.
      if (list_->nullItems_) return nullptr;
      const FieldSpec& f = list_->fields_[static_cast<size_t>(at_)];
      // Each call makes a new Field that the caller owns; asking twice for the same item gives two
      // objects.
      return new Field(f.page, f.language, f.x, f.y, f.w, f.h);
    }

   private:
    ~Enumerator() override = default;
    // A bare pointer without a reference: the list has to outlive its enumerators.
    FieldList* list_;
    int at_ = -1;
    int64_t refs_ = 1;
  };
  std::vector<FieldSpec> fields_;
  bool nullItems_;
  bool noEnumerator_;
};

// Records what the recogniser reports; can cancel at a chosen position.
class Sink final : public IFieldTextSink {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  // Sinks are stack objects or fixture members, so these counts are fixed and nothing is deleted.
  int64_t AddRef() override { return 2; }
  int64_t Release() override { return 1; }
  void SetRange(float minimum, float maximum) override { ranges.push_back({minimum, maximum}); }
  void SetPosition(float position) override {
    positions.push_back(position);
    // The cancel comes from inside the recogniser's own progress call, so Cancel must work in the
    // middle of a run. The exact comparison holds because the positions are whole steps. Zero
    // means no cancel, so position 0 cannot be chosen.
    if (cancelAt > 0 && position == cancelAt && recognizer) recognizer->Cancel();
  }
  void OnError(int32_t code, int32_t reserved) override { errors.push_back({code, reserved}); }
  void OnFieldText(int32_t index, IPdfWideString* text) override {
    // The text is copied before the release, as the string may go with its last reference. The
    // release is the sink's duty: it receives a reference of its own.
    texts[index] = text->GetString();
    text->Release();
  }
  std::vector<std::pair<float, float>> ranges;
  std::vector<float> positions;
  std::vector<std::pair<int32_t, int32_t>> errors;
  // Keyed by the field's place in the list. A field without text has no entry, which tests check
  // through the size or count.
  std::map<int32_t, std::wstring> texts;
  float cancelAt = 0;
  // Only needed together with `cancelAt`; a sink that leaves it null just records.
  IOcrFieldRecognizer* recognizer = nullptr;
};

// One text line whose characters have `confidences` (one word per entry
// of `words`); characters below 60 are flagged.
std::shared_ptr<ocr::OcrPageModel> Line(const std::vector<std::wstring>& words, int32_t confidence) {
  // One block with one paragraph; the loops below then give each visible character the same
  // confidence, so the mean equals `confidence`.
  auto page = ocr_double::TextPage({{words}}, 300);
  for (auto& block : page->blocks)
    for (auto& paragraph : block.paragraphs)
      for (auto& c : paragraph.chars)
        if (c.code != L' ' && c.code != L'\n') c.confidence = confidence;
  return page;
}

// A PDF of empty pages of the given square sizes (points).
std::string SquarePagesPdf(const std::vector<int>& sides) {
  std::vector<std::string> objects;
  std::string kids;
  // The catalog is object 1 and the page tree object 2, so pages start at 3: three sides give "3 0
  // R 4 0 R 5 0 R". The objects must be pushed in that same order.
  for (size_t i = 0; i < sides.size(); ++i) kids += std::to_string(3 + i) + " 0 R ";
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(sides.size()) + " >>");
  for (int side : sides)
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(side) + " " +
                      std::to_string(side) + "] >>");
  return vantrel::testing::PdfFromObjects(objects);
}

// `pdf` loaded as a library document.
PdfRef<IPdfDocument> LoadPdf(IPdfFactory* factory, const std::string& pdf) {
  const std::string path = vantrel::testing::ScratchDir() + "/field-pages.pdf";
  // The library reads from a stream, so the bytes go through a scratch file. Every call uses the
  // same file name.
  EXPECT_TRUE(vantrel::testing::WriteFileBytes(path, pdf.data(), pdf.size()));
  PdfRef<IPdfDocument> document(factory->CreateDocument());
  PdfRef<COcrTempFileStream> stream(NewOcrTempFileStream());
  EXPECT_TRUE(stream->Open(path.c_str(), "rb"));
  EXPECT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
  return document;
}

class OcrFieldRecognizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The wiring comes before the factory, as everything after it is made through the library.
    WireLibrary();
    factory_ = PdfRef<IPdfFactory>(CreateFactoryInternal());
    // Two 100 pt pages and a 14,400 pt one.
    document_ = LoadPdf(factory_.Get(), SquarePagesPdf({100, 100, 14400}));
    recognizer_ = PdfRef<COcrFieldRecognizer>(new COcrFieldRecognizer());
    // Lets `cancelAt` reach the recogniser under test.
    sink_.recognizer = recognizer_.Get();
  }
  // The resolutions the engine was handed, in order.
  std::vector<int> Resolutions() const {
    std::vector<int> dpis;
    for (const std::string& line : Lines(engine_, "OpenBitmapBits")) {
      // The resolution is the last argument in the journal line, so the search runs from the end.
      // Adding 2 skips the comma and the space, and stoi stops at the first character that is no
      // digit.
      const size_t at = line.rfind(", ");
      dpis.push_back(std::stoi(line.substr(at + 2)));
    }
    return dpis;
  }
  ScriptedOcrEngine engine_;
  // Members are destroyed in reverse order, so the recogniser goes before the scripted engine is
  // taken away and the engine object itself goes last. Keep these two ahead of everything that
  // uses them.
  ScopedEngine scoped_{&engine_};
  PdfRef<IPdfFactory> factory_;
  PdfRef<IPdfDocument> document_;
  PdfRef<COcrFieldRecognizer> recognizer_;
  Sink sink_;
};

TEST_F(OcrFieldRecognizerTest, FieldListsAndTheirLanguages) {
  struct Case {
    const char* name;
    FieldList* list;
    int32_t result;
    std::vector<uint32_t> languages;
  };
  // The flags are nullItems, then noEnumerator; this list answers no enumerator at all.
  FieldList none({}, false, true);
  FieldList nulls({{0, 5, 0, 0, 10, 10}}, true);
  FieldList empty({});
  // Given as 7 then 5, yet expected as 5, 7: the recogniser keeps the languages in ascending order
  // and not in list order.
  FieldList two({{0, 7, 0, 0, 10, 10}, {1, 5, 0, 0, 10, 10}});
  FieldList english({{0, 5, 0, 0, 10, 10}});
  const Case cases[] = {
      {"no list", nullptr, kOCRInvalidParams, {}},
      {"no enumerator", &none, kFieldMetaInfoMissing, {}},
      {"only null items", &nulls, kFieldMetaInfoMissing, {}},
      {"no fields", &empty, kFieldMetaInfoMissing, {}},
      {"languages 7 and 5", &two, 0, {5, 7}},
      {"English alone", &english, 0, {5}},
  };
  for (const Case& c : cases) {
    // One recogniser serves all cases, so a refused list must not spoil the next one, and an
    // accepted list must replace the languages of the one before.
    EXPECT_EQ(recognizer_->SetFieldMetaInfoList(c.list), c.result) << c.name;
    if (c.result == 0) {
      EXPECT_EQ(recognizer_->Languages(), c.languages) << c.name;
    }
  }
}

TEST_F(OcrFieldRecognizerTest, RegionsAreClippedToTheDisplayedPage) {
  struct Case {
    float x, y, w, h;
    float cx, cy, cw, ch;
  };
  // Clipping moves the edges, not just the origin. A field at x -10 with width 30 ends at 20, so
  // it becomes x 0, width 20. The last case ends at 180 and 145, both cut to 100, which leaves 100
  // × 5.
  const Case cases[] = {
      {-10, 5, 30, 10, 0, 5, 20, 10},    // left of the page
      {90, 5, 30, 10, 90, 5, 10, 10},    // past the right edge
      {5, -4, 10, 20, 5, 0, 10, 16},     // above the page
      {-20, 95, 200, 50, 0, 95, 100, 5},  // over three edges
  };
  std::vector<FieldSpec> specs;
  for (const Case& c : cases) specs.push_back({0, 5, c.x, c.y, c.w, c.h});
  FieldList list(specs);
  ASSERT_EQ(recognizer_->SetFieldMetaInfoList(&list), 0);
  PdfRef<IPdfPages> pages(document_->GetPages());
  PdfRef<IPdfPage> page(pages->GetPage(0));
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The index is the field's place in the list given above, so the list must be set first.
    OcrFieldRegion r = recognizer_->GetFieldRegion(page.Get(), static_cast<int32_t>(i));
    EXPECT_FLOAT_EQ(r.x, cases[i].cx) << i;
    EXPECT_FLOAT_EQ(r.y, cases[i].cy) << i;
    EXPECT_FLOAT_EQ(r.width, cases[i].cw) << i;
    EXPECT_FLOAT_EQ(r.height, cases[i].ch) << i;
  }
  // The list has four fields; an index past it gives an empty region instead of reading beyond the
  // list.
  OcrFieldRegion none = recognizer_->GetFieldRegion(page.Get(), 9);
  EXPECT_EQ(none.width, 0);
}

TEST_F(OcrFieldRecognizerTest, AllSixResolutionsFirstThenOnlyTheOneThatReadBest) {
  // 96, 72 read two accepted characters, 144 reads four, the rest one.
  engine_.bitmapLayouts = {Line({L"ab"}, 90), Line({L"ab"}, 90), Line({L"abcd"}, 80), Line({L"a"}, 90),
                           Line({L"a"}, 90),  Line({L"a"}, 90),  Line({L"zzzzz"}, 30)};
  FieldList list({{0, 5, 10, 10, 40, 12}});
  ASSERT_EQ(recognizer_->SetFieldMetaInfoList(&list), 0);
  ASSERT_EQ(recognizer_->ProcessDocument(document_.Get(), &sink_), 0);
  // The scale index is the place in this order: 0 is 96 dpi, 2 is 144, 5 is 300.
  EXPECT_EQ(Resolutions(), (std::vector<int>{96, 72, 144, 196, 240, 300}));
  // Four accepted characters beat two, although their confidence of 80 is lower than the others'
  // 90.
  EXPECT_EQ(sink_.texts[0], L"abcd");
  ASSERT_EQ(sink_.ranges.size(), 1u);
  // Two steps for each of the six resolutions of one field.
  EXPECT_EQ(sink_.ranges[0], (std::pair<float, float>{0, 12}));
  EXPECT_EQ(sink_.positions.front(), 0);
  EXPECT_EQ(sink_.positions.back(), 12);
  EXPECT_TRUE(sink_.errors.empty());
  // The bitmap at 144 dpi is the 40 × 12 pt region at scale 2.
  EXPECT_NE(Lines(engine_, "OpenBitmapBits")[2].find("80x24"), std::string::npos);

  // A second run: 144 dpi only; its one low-confidence text still counts
  // as the field's text, as it is the best of that run.
  engine_.journal.clear();
  Sink second;
  // The recogniser remembers the best scale between runs on the same list. The seventh scripted
  // layout, confidence 30, is the one this run reads.
  ASSERT_EQ(recognizer_->ProcessDocument(document_.Get(), &second), 0);
  EXPECT_EQ(Resolutions(), (std::vector<int>{144}));
  EXPECT_EQ(second.texts[0], L"zzzzz");
  // One resolution with two steps.
  EXPECT_EQ(second.positions.back(), 2);
}

TEST_F(OcrFieldRecognizerTest, TiesGoToTheHigherMeanThenTheEarlierScale) {
  // Five scales read two characters each, so the mean decides: 95 beats 70 and 60. "i" has the
  // best mean, 99, but only one character, so it is out. Of the three at 95 the earliest wins,
  // which is index 1 with "cd".
  engine_.bitmapLayouts = {Line({L"ab"}, 70), Line({L"cd"}, 95), Line({L"ef"}, 95),
                           Line({L"gh"}, 60), Line({L"i"}, 99),  Line({L"jk"}, 95)};
  FieldList list({{0, 5, 10, 10, 40, 12}});
  ASSERT_EQ(recognizer_->SetFieldMetaInfoList(&list), 0);
  ASSERT_EQ(recognizer_->ProcessDocument(document_.Get(), &sink_), 0);
  EXPECT_EQ(sink_.texts[0], L"cd");
  EXPECT_EQ(recognizer_->Records()[0].firstScale, 1);
  // The end is exclusive: 1 to 2 is the single scale a later run will use.
  EXPECT_EQ(recognizer_->Records()[0].endScale, 2);
}

TEST_F(OcrFieldRecognizerTest, LineAndParagraphBreaksReachTheSinkAsSpaces) {
  // Two entries in one paragraph, a second paragraph and a second block, so each kind of break
  // occurs once.
  auto page = ocr_double::TextPage({{{L"one", L"two"}, {L"three"}}, {{L"four"}}}, 300);
  engine_.layouts = {page};
  FieldList list({{0, 5, 0, 0, 50, 50}});
  ASSERT_EQ(recognizer_->SetFieldMetaInfoList(&list), 0);
  ASSERT_EQ(recognizer_->ProcessDocument(document_.Get(), &sink_), 0);
  // Each break becomes exactly one space, and none is left at the end.
  EXPECT_EQ(sink_.texts[0], L"one two three four");
}

TEST_F(OcrFieldRecognizerTest, PageAndFieldProblemsGoToTheSinkAndTheRestIsRead) {
  engine_.layouts = {Line({L"ok"}, 90)};
  // Fields 0 and 3 name pages that do not exist. Field 1 is 0.05 pt wide, about 0.2 pixel even at
  // 300 dpi. Only field 2 can be read.
  FieldList list({{5, 5, 0, 0, 10, 10}, {0, 5, 10, 10, 0.05f, 10}, {1, 5, 10, 10, 20, 10}, {-1, 5, 0, 0, 10, 10}});
  ASSERT_EQ(recognizer_->SetFieldMetaInfoList(&list), 0);
  // Problems of single pages or fields leave the overall result at 0; the sink is the place to
  // learn of them.
  ASSERT_EQ(recognizer_->ProcessDocument(document_.Get(), &sink_), 0);
  // Pages in ascending order: -1 (21), 0 (the thin field: 22), 1, 5 (21).
  // (The document has three pages.)
  EXPECT_EQ(sink_.errors, (std::vector<std::pair<int32_t, int32_t>>{{21, 0}, {22, 0}, {21, 0}}));
  EXPECT_EQ(sink_.texts.size(), 1u);
  // The index is the field's place in the list, although the pages were visited in another order.
  EXPECT_EQ(sink_.texts[2], L"ok");
}

TEST_F(OcrFieldRecognizerTest, FailingScalesAreSkippedWithoutACode) {
  engine_.layouts = {Line({L"late"}, 90)};
  // Failures are scripted in three different engine calls, so a scale can fail at opening, adding
  // or processing its bitmap, and the next scale has to be tried each time.
  engine_.failures["Process"] = {ocr::kOcrFail, L"scripted failure", 1};
  engine_.failures["OpenBitmapBits"] = {ocr::kOcrFail, L"scripted failure", 2};
  engine_.failures["AddImageDocument"] = {ocr::kOcrFail, L"scripted failure", 2};
  FieldList list({{0, 5, 10, 10, 40, 12}});
  ASSERT_EQ(recognizer_->SetFieldMetaInfoList(&list), 0);
  ASSERT_EQ(recognizer_->ProcessDocument(document_.Get(), &sink_), 0);
  // A scale that fails is no field error as long as another one gives the text.
  EXPECT_TRUE(sink_.errors.empty());
  EXPECT_EQ(sink_.texts[0], L"late");
  // Every engine document opened was closed.
  EXPECT_EQ(Lines(engine_, "CreateDocument").size(), Lines(engine_, "Close").size());
}

TEST_F(OcrFieldRecognizerTest, ACancelEndsThePageAndTheNextPageStartGivesTen) {
  engine_.layouts = {Line({L"x"}, 90)};
  // Two fields on page 0 and one on page 1, so the cancel leaves both a field of the same page and
  // a later page undone.
  FieldList list({{0, 5, 0, 0, 10, 10}, {0, 5, 20, 20, 10, 10}, {1, 5, 0, 0, 10, 10}});
  ASSERT_EQ(recognizer_->SetFieldMetaInfoList(&list), 0);
  // With two steps per scale, the first scale ends at 2, so its text is already there when the
  // cancel comes.
  sink_.cancelAt = 3;  // before the second scale of the first field
  EXPECT_EQ(recognizer_->ProcessDocument(document_.Get(), &sink_), kOCROperaCancelled);
  // The first field's first scale was read; nothing after the cancel.
  EXPECT_EQ(Lines(engine_, "OpenBitmapBits").size(), 1u);
  // The text read before the cancel is still delivered.
  EXPECT_EQ(sink_.texts.size(), 1u);
  // A new run starts afresh.
  Sink again;
  // This sink does not cancel, so a complete result shows that the earlier cancel was not kept.
  EXPECT_EQ(recognizer_->ProcessDocument(document_.Get(), &again), 0);
  EXPECT_EQ(again.texts.size(), 3u);
}

TEST_F(OcrFieldRecognizerTest, MissingArgumentsAndARefusedBitmapSize) {
  // A missing document or sink is refused before any work, with the same code for both.
  EXPECT_EQ(recognizer_->ProcessDocument(nullptr, &sink_), kOCRInvalidParams);
  EXPECT_EQ(recognizer_->ProcessDocument(document_.Get(), nullptr), kOCRInvalidParams);
  EXPECT_EQ(recognizer_->RecognizeFieldText(nullptr), kOCRInvalidParams);
  EXPECT_FALSE(recognizer_->ReportFieldText(nullptr));
  // No field listed: nothing to do.
  EXPECT_EQ(recognizer_->ProcessDocument(document_.Get(), &sink_), 0);

  // A 14,400 pt page at 300 dpi would need a 60,000-pixel-square bitmap.
  PdfRef<IPdfPages> pages(document_->GetPages());
  PdfRef<IPdfPage> big(pages->GetPage(2));
  // The pixmap call is made directly here, so the sink and the scale that a document run would
  // provide have to be set by hand.
  recognizer_->SetSink(&sink_);
  // Index 5 is 300 dpi: 14,400 × 300 / 72 = 60,000 pixels a side.
  recognizer_->SetCurrentScale(5);
  PdfRef<IPdfBitmapObject> refused(
      recognizer_->GetFieldRegionPixmap(big.Get(), OcrFieldRegion{0, 0, 14400, 14400}, kPdfBitmapRgb));
  EXPECT_FALSE(refused);
  // The refusal reaches the sink as well as the caller, who gets null.
  EXPECT_EQ(sink_.errors, (std::vector<std::pair<int32_t, int32_t>>{{kSystemOutofMemory, 0}}));
  // A region a million points wide fails as cleanly.
  PdfRef<IPdfBitmapObject> wide(
      recognizer_->GetFieldRegionPixmap(big.Get(), OcrFieldRegion{0, 0, 1e6f, 10}, kPdfBitmapRgb));
  // At 300 dpi the width would be more than four million pixels, though the region is only 10 pt
  // high.
  EXPECT_FALSE(wide);
}

// The error traces written while `run` runs.
template <class Run>
std::vector<std::string> ErrorTraces(Run run) {
  std::vector<std::string> texts;
  nsUtility::LogHandler handler;
  // The lambda captures nothing, so it can serve as a plain callback; the vector reaches it
  // through `context`.
  handler.callback = [](uint32_t, const char* text, void* context) {
    static_cast<std::vector<std::string>*>(context)->push_back(text);
  };
  handler.context = &texts;
  nsUtility::SetLogHandler(nsUtility::kLogError, handler);
  run();
  // The handler points at the local `texts`, so it must be taken out before this function returns.
  // An empty handler is set, not whichever one was there before.
  nsUtility::SetLogHandler(nsUtility::kLogError, nsUtility::LogHandler{});
  return texts;
}

bool Traced(const std::vector<std::string>& traces, const std::string& text) {
  for (const std::string& line : traces)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST_F(OcrFieldRecognizerTest, NamedFailuresAreTracedWithTheirCodes) {
  FieldList empty({});
  auto traces = ErrorTraces([&] {
    // Plain numbers instead of the named constants, so the test also fixes the values 1 and 20
    // that the traces print.
    EXPECT_EQ(recognizer_->SetFieldMetaInfoList(nullptr), 1);
    EXPECT_EQ(recognizer_->SetFieldMetaInfoList(&empty), 20);
    EXPECT_EQ(recognizer_->ProcessDocument(nullptr, &sink_), 1);
  });
  EXPECT_TRUE(Traced(traces, "SetFieldMetaInfoList: ErrorCode = kOCRInvalidParams(1)"));
  EXPECT_TRUE(Traced(traces, "SetFieldMetaInfoList: ErrorCode = kFieldMetaInfoMissing(20)"));
  EXPECT_TRUE(Traced(traces, "ProcessDocument: ErrorCode = kOCRInvalidParams(1)"));

  // A missing page is reported without a trace; a thin field with its
  // index; a failing recognition with the engine's text; an empty text.
  engine_.failures["Process"] = {ocr::kOcrFail, L"engine says no", 1};
  // One field for each way to fail: a missing page, a region too thin, and a proper region whose
  // recognition fails or comes back empty.
  FieldList list({{9, 5, 0, 0, 10, 10}, {0, 5, 0, 0, 0.05f, 10}, {0, 5, 0, 0, 10, 10}});
  ASSERT_EQ(recognizer_->SetFieldMetaInfoList(&list), 0);
  traces = ErrorTraces([&] { EXPECT_EQ(recognizer_->ProcessDocument(document_.Get(), &sink_), 0); });
  // The index in the trace is the place in the list, not the place on the page.
  EXPECT_TRUE(Traced(traces, "GetFieldRegionPixmap: ErrorCode = kInvalidFieldRegion(22), field index = 1"));
  EXPECT_TRUE(Traced(traces, "Failed to IFRDocument::Process! Detail Info: engine says no"));
  EXPECT_TRUE(Traced(traces, "ReportFieldText: Empty wstring, ErrorCode = kIncorrectRegionScale(24)"));
  // The missing page's code goes to the sink only.
  EXPECT_FALSE(Traced(traces, "(21)"));
}

TEST(OcrFieldRecognizerNoEngine, EveryOperationAnswersTwo) {
  ScriptedOcrEngine engine;
  // An empty entry is enough to make the start fail; it needs no code or text.
  engine.failures["InitializeEngine"] = {};
  // Set before the recogniser is made, which looks for its engine from then on.
  ScopedEngine scoped(&engine);
  PdfRef<COcrFieldRecognizer> recognizer(new COcrFieldRecognizer());
  FieldList list({{0, 5, 0, 0, 10, 10}});
  Sink sink;
  EXPECT_EQ(recognizer->SetFieldMetaInfoList(&list), kOCREngineInitFailed);
  // The document is null as well, but the engine is checked first, so the answer is the engine's
  // code and not kOCRInvalidParams.
  EXPECT_EQ(recognizer->ProcessDocument(nullptr, &sink), kOCREngineInitFailed);
}

// rl-form.pdf's widget rectangle of field `name` as top-left x, y, w, h
// on its page of height `pageHeight`, from qpdf.
std::vector<float> WidgetRect(const std::string& name, float pageHeight) {
  using vantrel::testing::RunTool;
  const std::string file = vantrel::testing::CorpusPath("rl-form.pdf");
  const std::string json = RunTool({"qpdf", "--json=2", "--json-key=acroform", file}).output;
  std::smatch found;
  // Staying clear of closing braces keeps the match inside one JSON object, so the number cannot
  // come from a neighbouring field.
  const std::regex field("\"fullname\": \"" + name + "\"[^}]*?\"object\": \"(\\d+) 0 R\"");
  // The annotation block follows the field's name within its entry.
  const std::regex annotation("\"annotation\": \\{[^}]*\"object\": \"(\\d+) 0 R\"[^}]*\\}[^{}]*\"fullname\": \"" +
                              name + "\"");
  std::string object;
  // The annotation's object is preferred, since the widget holds the rectangle; the field's own
  // object is the fallback.
  if (std::regex_search(json, found, annotation)) object = found[1];
  else if (std::regex_search(json, found, field)) object = found[1];
  // An empty vector means "not found"; the caller checks for four values before it uses them.
  if (object.empty()) return {};
  const std::string shown = RunTool({"qpdf", "--show-object=" + object, file}).output;
  const std::regex rect("/Rect \\[ ([-\\d.]+) ([-\\d.]+) ([-\\d.]+) ([-\\d.]+) \\]");
  if (!std::regex_search(shown, found, rect)) return {};
  // PDF rectangles count y upwards from the bottom and fields downwards from the top, so the upper
  // edge y1 gives the field's y. [100 700 300 720] on a page 842 high becomes x 101, y 123, width
  // 198, height 18.
  const float x0 = std::stof(found[1]), y0 = std::stof(found[2]), x1 = std::stof(found[3]), y1 = std::stof(found[4]);
  // The text area inside the widget's 1-point border.
  return {x0 + 1, pageHeight - y1 + 1, x1 - x0 - 2, y1 - y0 - 2};
}

std::wstring Lower(std::wstring text) {
  // Applied to each character by itself; it lets the test accept either letter case from the
  // recogniser.
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

TEST(OcrFieldRecognizerTesseract, ReadsRlFormsEmailAndCountryAndNothingInTheEmptyName) {
  WireLibrary();
  {
    // The probe lives in its own block, so its hold on the engine ends before the real recogniser
    // is made.
    COCRInit probe;
    if (!probe.Engine()) GTEST_SKIP() << "Tesseract is not installed";
  }
  PdfRef<IPdfFactory> factory(CreateFactoryInternal());
  PdfRef<IPdfDocument> document(factory->CreateDocument());
  PdfRef<COcrTempFileStream> stream(NewOcrTempFileStream());
  ASSERT_TRUE(stream->Open(vantrel::testing::CorpusPath("rl-form.pdf").c_str(), "rb"));
  ASSERT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
  PdfRef<IPdfPages> pages(document->GetPages());
  PdfRef<IPdfPage> page(pages->GetPage(0));
  float width = 0, height = 0;
  page->GetSize(&width, &height);
  std::vector<FieldSpec> specs;
  // The order fixes the sink's indices: 0 is the email, 1 the country, 2 the empty name.
  for (const char* name : {"email", "country", "name"}) {
    std::vector<float> r = WidgetRect(name, height);
    ASSERT_EQ(r.size(), 4u) << name;
    // Page 0 and language 5, English.
    specs.push_back({0, 5, r[0], r[1], r[2], r[3]});
  }
  PdfRef<IOcrFactory> ocrFactory(factory->CreateOcrFactory());
  ASSERT_TRUE(ocrFactory);
  uint32_t made = 1;
  PdfRef<IOcrFieldRecognizer> recognizer(ocrFactory->CreateFieldRecognizer(&made));
  ASSERT_TRUE(recognizer);
  EXPECT_EQ(made, 0u);
  FieldList list(specs);
  ASSERT_EQ(recognizer->SetFieldMetaInfoList(&list), 0);
  Sink sink;
  // All three fields are read in one run; the empty one must not make it fail.
  ASSERT_EQ(recognizer->ProcessDocument(document.Get(), &sink), 0);
  EXPECT_EQ(Lower(sink.texts[0]), L"someone@example.org");
  EXPECT_EQ(Lower(sink.texts[1]), L"france");
  // Uses count, because indexing the map would itself insert an entry for field 2.
  EXPECT_EQ(sink.texts.count(2), 0u) << "name field read as text";
  // An empty field is no error either: it gives neither a text nor a code.
  EXPECT_TRUE(sink.errors.empty());
}

}  // namespace
