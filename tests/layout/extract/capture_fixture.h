#pragma once

// Captured pages for the extraction tests: a document (built in memory or
// from the corpus) with a layout context and a laid-out page bound to one
// of its pages, captured as the pipeline captures it; the words and raw
// lines of the result; and the words and lines Debian's tools find on the
// same page (pdftotext -bbox-layout, mutool draw -F stext), in device
// space (points, y down).

#include <memory>
#include <string>
#include <vector>

#include "layout/extract/capture_context.h"
#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/base/pdfium_rect.h"

class CTextFrame;
class IOcrRegionRecognizer;

namespace capturetest {

struct Options {
  int32_t frameMode = 0;
  bool analyseGrids = false;
  bool keepType3Text = false;
  bool clipAware = true;
  IOcrRegionRecognizer* recognizer = nullptr;
};

// A document with its layout context; pages are captured one by one.
class CapturedDocument {
 public:
  // Loads `bytes` (a corpus file's bytes when `corpusName` is given);
  // IsOpen is false when it does not load.
  static std::unique_ptr<CapturedDocument> FromBytes(const std::string& bytes, const char* password = nullptr);
  static std::unique_ptr<CapturedDocument> FromCorpus(const std::string& corpusName, const char* password = nullptr);
  ~CapturedDocument();

  bool IsOpen() const { return document_ != nullptr; }
  int PageCount() const;
  CEngineDocument* GetDocument() const { return document_.get(); }
  CLayoutContext& GetContext() { return *context_; }

  // Binds a new laid-out page to page `index` and captures it; the layout
  // page and the capture context stay until the next Capture.
  CLayoutPage* Capture(int index, const Options& options = {});
  CLayoutPage* GetLayout() const { return layout_.get(); }
  CCaptureContext* GetCapture() const { return capture_.get(); }

 private:
  CapturedDocument() = default;
  std::unique_ptr<CEngineDocument> document_;
  std::shared_ptr<CLayoutContext> context_;
  std::unique_ptr<CLayoutPage> layout_;
  std::unique_ptr<CCaptureContext> capture_;
};

// Resources naming Helvetica F1.
inline const char* const kHelveticaResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";

// A one-page document (612 x 792) of `content` captured with `options`.
std::unique_ptr<CapturedDocument> CaptureContent(const std::string& content, const Options& options = {},
                                                 const std::string& resources = kHelveticaResources,
                                                 const std::vector<std::string>& extra = {},
                                                 const std::string& pageEntries = "");

// A word or a line: its text (UTF-8) and box in device space.
struct TextBox {
  std::string text;
  CPdfiumRect box;  // left, right, bottom (smaller y), top (larger y), device space
  float baseline = 0;
};

// The page's words in frame, raw line and word order, boxes in device
// space.
std::vector<TextBox> CapturedWords(const CLayoutPage& layout);
// The page's raw lines: their words' texts joined by single blanks.
std::vector<TextBox> CapturedLines(const CLayoutPage& layout);

// pdftotext -bbox-layout's words of page `index` (from 0) of a file.
std::vector<TextBox> PdftotextWords(const std::string& path, int index);
// mutool draw -F stext's lines of page `index`, each with its text (chars
// in order) and the baseline of its first character; `dirs` receives each
// line's dir attribute when given.
std::vector<TextBox> StextLines(const std::string& path, int index, std::vector<std::pair<float, float>>* dirs = nullptr);

// The share of `ours` that has a word of `theirs` with the same text and
// every edge within `tolerance`, each word of theirs matched once; the
// unmatched ones go to *missing when given.
double MatchedShare(const std::vector<TextBox>& ours, const std::vector<TextBox>& theirs, float tolerance,
                    std::vector<TextBox>* missing = nullptr);

// The share of `ours` that lies inside a word of `theirs` (each edge at
// most `tolerance` outside it) and whose text occurs in that word's text.
double PieceShare(const std::vector<TextBox>& ours, const std::vector<TextBox>& theirs, float tolerance);

// Words with ligature characters spelled out, the Symbol bullet U+F0B7
// and a TeX Type 3 bullet's U+0088 read as U+2022 and white space removed, as
// the tools compare them; empty words dropped.
std::vector<TextBox> NormalizedWords(std::vector<TextBox> words);

// Whether a raw line (one of `lines`) is an stext line or a run of stext
// lines on its baseline, or a part of one: the run's text holds the
// line's, once the raised and lowered text that stext keeps in its lines
// (and that are raw lines of their own) is taken out. Texts are compared
// without white space and with ligatures spelled out.
bool LineIsStextRun(const TextBox& line, const std::vector<TextBox>& stext, const std::vector<TextBox>& lines,
                    const CLayoutPage& layout);

// The reading direction of a frame as a unit vector in device space.
std::pair<float, float> FrameDirectionOnDevice(const CTextFrame& frame, const CLayoutPage& layout);

std::string Utf8(const std::wstring& text);

}  // namespace capturetest
