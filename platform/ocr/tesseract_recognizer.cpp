/*
 * Loads the Tesseract library at run time, runs it over a grey page image and turns the result
 * into a page model. Calls go through a function table that Library fills once per process; Create
 * checks that this succeeded before it makes an instance. Recognize sets up the image and a
 * monitor, whose two hooks share a MonitorContext, then ReadPage walks the result and hands each
 * word to ReadWord. Table regions are split after the walk, when their words are in place. An
 * instance keeps its models between pages, while image and results are cleared.
 */
#include "platform/ocr/tesseract_recognizer.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <tesseract/capi.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <iterator>
#include <mutex>

#include "platform/ocr/limits.h"
#include "platform/ocr/ocr_provider.h"
#include "platform/ocr/ocr_table_cells.h"
#include "platform/ocr/ocr_text.h"

namespace ocr {

namespace {

// The C interface's enumerations live in Tesseract's namespace in C++.
using namespace tesseract;

// The Tesseract 5 C functions the recogniser calls, resolved by name.
struct TesseractFunctions {
// The list file is expanded twice: here into null pointers of the types declared in capi.h, and in
// Library into lookups by the same names. A function added to the list therefore gets both.
#define OCR_TESS_FUNCTION(name) decltype(&::name) name = nullptr;
#include "platform/ocr/tesseract_functions.inc"
#undef OCR_TESS_FUNCTION
};

constexpr const char* kTesseractLibrary = "libtesseract.so.5";

struct LoadedLibrary {
  TesseractFunctions functions;
  bool loaded = false;
  std::wstring error;
};

// Loads the library on the first call, in whichever thread makes it; others wait in call_once. A
// failure is remembered as well, so later calls do not try again. The handle is not closed, which
// keeps the function pointers valid for the life of the process.
const LoadedLibrary& Library() {
  static LoadedLibrary library;
  static std::once_flag once;
  std::call_once(once, [] {
    // Tesseract's OpenMP runtime reads its thread limit from the
    // environment when it is loaded: one thread per recognition, so that
    // conversions side by side do not each start threads on every core,
    // unless the host set a limit of its own (or loaded the runtime first).
    const bool limitThreads = getenv("OMP_THREAD_LIMIT") == nullptr;
    if (limitThreads) setenv("OMP_THREAD_LIMIT", "1", 0);
    void* handle = dlopen(kTesseractLibrary, RTLD_NOW | RTLD_LOCAL);
    // Removed at once, so that the setting does not reach other code or child processes.
    if (limitThreads) unsetenv("OMP_THREAD_LIMIT");
    if (!handle) {
      library.error = L"OCR engine library not found";
      return;
    }
    bool complete = true;
#define OCR_TESS_FUNCTION(name)                                                       \
  library.functions.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  complete = complete && library.functions.name != nullptr;
#include "platform/ocr/tesseract_functions.inc"
#undef OCR_TESS_FUNCTION
    // One absent function makes the whole library unusable, so that a recogniser is never made
    // with a gap in the table.
    if (!complete) {
      library.error = L"OCR engine library not found";
      return;
    }
    library.loaded = true;
  });
  return library;
}

const TesseractFunctions& Tess() { return Library().functions; }

// The monitor's context: the caller's callback and whether it stopped.
struct MonitorContext {
  const OcrMonitor* monitor = nullptr;
  bool cancelled = false;
  int32_t lastReported = -1;
};

// Only reads the flag that ProgressHook sets; Tesseract asks it while recognising and stops once
// it answers true.
bool CancelHook(void* context, int) { return static_cast<MonitorContext*>(context)->cancelled; }

bool ProgressHook(ETEXT_DESC* description, int, int, int, int) {
  auto* context = static_cast<MonitorContext*>(Tess().TessMonitorGetCancelThis(description));
  if (!context || !context->monitor || !*context->monitor) return true;
  int32_t percentage = std::clamp(Tess().TessMonitorGetProgress(description), 0, 100);
  if (percentage == context->lastReported) return true;
  context->lastReported = percentage;
  // The flag is never set back, and the hook's return value stays true: cancelling goes through
  // CancelHook.
  if ((*context->monitor)(percentage)) context->cancelled = true;
  return true;
}

OcrBox BoxAt(const TessPageIterator* iterator, TessPageIteratorLevel level) {
  OcrBox box;
  int left = 0, top = 0, right = 0, bottom = 0;
  if (Tess().TessPageIteratorBoundingBox(iterator, level, &left, &top, &right, &bottom)) {
    box = OcrBox{left, top, right, bottom};
  }
  return box;
}

bool IsTextBlock(TessPolyBlockType type) {
  switch (type) {
    case PT_FLOWING_IMAGE:
    case PT_HEADING_IMAGE:
    case PT_PULLOUT_IMAGE:
    case PT_HORZ_LINE:
    case PT_VERT_LINE:
    case PT_NOISE:
      return false;
    default:
      return true;
  }
}

bool IsImageBlock(TessPolyBlockType type) {
  return type == PT_FLOWING_IMAGE || type == PT_HEADING_IMAGE || type == PT_PULLOUT_IMAGE;
}

// The font of the word at `iterator` in the paragraph's font list: the
// attributes Tesseract reports when it knows them, else black text sized
// from the line (baseline to top of the line, taken as 0.72 of the size).
int32_t WordFont(const TessResultIterator* iterator, const OcrLineModel& line, int32_t yDpi,
                 OcrParagraphModel* paragraph) {
  OcrFont font;
  BOOL bold = FALSE, italic = FALSE, underlined = FALSE, monospace = FALSE, serif = FALSE, smallcaps = FALSE;
  int pointSize = 0, fontId = 0;
  const char* name = Tess().TessResultIteratorWordFontAttributes(iterator, &bold, &italic, &underlined, &monospace,
                                                                 &serif, &smallcaps, &pointSize, &fontId);
  if (name) {
    font.name = OcrWideFromUtf8(name);
    font.bold = bold != FALSE;
    font.italic = italic != FALSE;
  }
  // Sizes from 1 to 999 points are taken as they are, 20 twips to the point: 12 gives 240.
  // Otherwise the height above the baseline decides: 31 pixels at 300 dpi are 7.44 points, divided
  // by 0.72 about 10.33, rounded to the half point 10.5, or 210 twips.
  if (pointSize > 0 && pointSize < 1000) {
    font.sizeTwips = pointSize * 20;
  } else if (yDpi > 0) {
    double ascent = std::max(0, line.baseline - line.box.top);
    double points = ascent * 72.0 / yDpi / 0.72;
    font.sizeTwips = static_cast<int32_t>(std::lround(points * 2.0) * 10);
  }
  // Words of the same look share one entry. Fonts are only appended, so the indexes already stored
  // in characters stay right.
  for (size_t i = 0; i < paragraph->fonts.size(); ++i) {
    const OcrFont& known = paragraph->fonts[i];
    if (known.name == font.name && known.sizeTwips == font.sizeTwips && known.bold == font.bold &&
        known.italic == font.italic)
      return static_cast<int32_t>(i);
  }
  paragraph->fonts.push_back(font);
  return static_cast<int32_t>(paragraph->fonts.size() - 1);
}

// Appends the word at `iterator` (its symbols read through a copy) to the
// paragraph's characters and words.
void ReadWord(TessResultIterator* iterator, const OcrLineModel& line, int32_t yDpi, OcrParagraphModel* paragraph) {
  const TessPageIterator* page = Tess().TessResultIteratorGetPageIteratorConst(iterator);
  OcrWordModel word;
  word.box = BoxAt(page, RIL_WORD);
  word.confidence = static_cast<int32_t>(std::lround(Tess().TessResultIteratorConfidence(iterator, RIL_WORD)));
  // One character is appended for each unit of word.text, so the word covers text.size() entries
  // from here on.
  word.firstChar = static_cast<int32_t>(paragraph->chars.size());
  int32_t font = WordFont(iterator, line, yDpi, paragraph);

  // The symbols are stepped through on a copy, because moving the caller's iterator would upset
  // the walk in ReadPage.
  TessResultIterator* symbols = Tess().TessResultIteratorCopy(iterator);
  if (symbols) {
    const TessPageIterator* symbolPage = Tess().TessResultIteratorGetPageIteratorConst(symbols);
    do {
      char* text = Tess().TessResultIteratorGetUTF8Text(symbols, RIL_SYMBOL);
      std::wstring wide = OcrWideFromUtf8(text);
      if (text) Tess().TessDeleteText(text);
      OcrChar c;
      c.box = BoxAt(symbolPage, RIL_SYMBOL);
      c.confidence = static_cast<int32_t>(std::lround(Tess().TessResultIteratorConfidence(symbols, RIL_SYMBOL)));
      c.font = font;
      // One symbol can hold several characters, such as a letter with a combining mark; each gets
      // an entry with the symbol's box and confidence.
      for (wchar_t unit : wide) {
        c.code = unit;
        paragraph->chars.push_back(c);
        word.text += unit;
      }
      // Next would go on into the following word, so the loop ends at this word's last symbol.
      if (Tess().TessPageIteratorIsAtFinalElement(symbolPage, RIL_WORD, RIL_SYMBOL)) break;
    } while (Tess().TessResultIteratorNext(symbols, RIL_SYMBOL));
    Tess().TessResultIteratorDelete(symbols);
  }
  // Without text from the symbols the word's own text is used, and each character gets the whole
  // word's box.
  if (word.text.empty()) {
    char* text = Tess().TessResultIteratorGetUTF8Text(iterator, RIL_WORD);
    word.text = OcrWideFromUtf8(text);
    if (text) Tess().TessDeleteText(text);
    OcrChar c;
    c.box = word.box;
    c.confidence = word.confidence;
    c.font = font;
    for (wchar_t unit : word.text) {
      c.code = unit;
      paragraph->chars.push_back(c);
    }
  }
  paragraph->words.push_back(std::move(word));
}

// The page model of the recognised page, walked word by word.
void ReadPage(TessResultIterator* iterator, const OcrGrayImage& image, OcrPageModel* page) {
  page->width = image.width;
  page->height = image.height;
  page->xDpi = image.xDpi;
  page->yDpi = image.yDpi;
  if (!iterator) return;
  // This is a view of the same iterator, not a copy: advancing the result iterator at the end of
  // the loop moves it too.
  TessPageIterator* walk = Tess().TessResultIteratorGetPageIterator(iterator);
  Tess().TessPageIteratorBegin(walk);
  // These point at the last element of their lists. Appending may move a list's elements, so each
  // pointer is set anew right after an append, and those below it are cleared.
  OcrBlockModel* block = nullptr;
  OcrParagraphModel* paragraph = nullptr;
  OcrLineModel* line = nullptr;
  // The blocks read from table regions, split into cells at the end.
  std::vector<size_t> tableRegions;
  size_t items = 0;
  do {
    if (++items > static_cast<size_t>(kMaxOcrLayoutItems)) break;
    if (Tess().TessPageIteratorIsAtBeginningOf(walk, RIL_BLOCK)) {
      block = nullptr;
      paragraph = nullptr;
      line = nullptr;
      TessPolyBlockType type = Tess().TessPageIteratorBlockType(walk);
      OcrBox box = BoxAt(walk, RIL_BLOCK);
      // A ruling is reduced to the middle line of its box: top 50 and bottom 54 give a horizontal
      // line at 52.
      if (type == PT_HORZ_LINE || type == PT_VERT_LINE) {
        OcrBlockModel separator;
        separator.type = kOcrBlockSeparator;
        separator.region.push_back(box);
        bool horizontal = type == PT_HORZ_LINE;
        int32_t midX = (box.left + box.right) / 2;
        int32_t midY = (box.top + box.bottom) / 2;
        separator.separator = horizontal ? OcrSeparatorModel{kOcrSeparatorSolid, box.left, midY, box.right, midY}
                                         : OcrSeparatorModel{kOcrSeparatorSolid, midX, box.top, midX, box.bottom};
        page->separatorBlocks.push_back(std::move(separator));
        // In a do loop, continue goes to the condition, so the iterator still advances.
        continue;
      }
      if (IsImageBlock(type)) {
        OcrBlockModel picture;
        picture.type = kOcrBlockPicture;
        picture.region.push_back(box);
        page->blocks.push_back(std::move(picture));
        continue;
      }
      if (!IsTextBlock(type)) continue;
      OcrBlockModel text;
      text.type = kOcrBlockText;
      text.region.push_back(box);
      TessOrientation orientation = ORIENTATION_PAGE_UP;
      TessWritingDirection direction = WRITING_DIRECTION_LEFT_TO_RIGHT;
      TessTextlineOrder order = TEXTLINE_ORDER_TOP_TO_BOTTOM;
      float deskew = 0.0f;
      Tess().TessPageIteratorOrientation(walk, &orientation, &direction, &order, &deskew);
      text.rotation = static_cast<int32_t>(orientation);
      text.layout = direction == WRITING_DIRECTION_TOP_TO_BOTTOM ? 2 : 1;
      // The index is noted just before the append, so it is the one the block gets, and the list
      // grows in rising order.
      if (type == PT_TABLE) tableRegions.push_back(page->blocks.size());
      page->blocks.push_back(std::move(text));
      block = &page->blocks.back();
    }
    if (!block) continue;
    if (!paragraph || Tess().TessPageIteratorIsAtBeginningOf(walk, RIL_PARA)) {
      block->paragraphs.emplace_back();
      paragraph = &block->paragraphs.back();
      paragraph->box = BoxAt(walk, RIL_PARA);
      line = nullptr;
    }
    if (!line || Tess().TessPageIteratorIsAtBeginningOf(walk, RIL_TEXTLINE)) {
      // The break belongs to the line it ends, so it is added before the next line's firstChar is
      // taken: after a first line "ab cd" with its break, the second line starts at 6.
      if (line) paragraph->chars.push_back(OcrChar{L'\n', OcrBox{}, 100, -1});
      if (line) line->charCount = static_cast<int32_t>(paragraph->chars.size()) - line->firstChar;
      paragraph->lines.emplace_back();
      line = &paragraph->lines.back();
      line->firstChar = static_cast<int32_t>(paragraph->chars.size());
      line->box = BoxAt(walk, RIL_TEXTLINE);
      int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      // The baseline is the mean height of its two ends, or the bottom of the box when Tesseract
      // gives none.
      line->baseline = Tess().TessPageIteratorBaseline(walk, RIL_TEXTLINE, &x1, &y1, &x2, &y2)
                           ? (y1 + y2) / 2
                           : line->box.bottom;
    } else if (!paragraph->words.empty()) {
      // A space between two words of a line, over the gap between them.
      const OcrBox& before = paragraph->words.back().box;
      OcrBox gap{before.right, line->box.top, before.right, line->box.bottom};
      paragraph->chars.push_back(OcrChar{L' ', gap, 100, -1});
    }
    // Comes after the space, so that the word's firstChar is its own first character.
    ReadWord(iterator, *line, image.yDpi, paragraph);
    line->charCount = static_cast<int32_t>(paragraph->chars.size()) - line->firstChar;
  } while (Tess().TessResultIteratorNext(iterator, RIL_WORD));
  // Each paragraph's last line ends with a line break too.
  for (OcrBlockModel& text : page->blocks) {
    for (OcrParagraphModel& p : text.paragraphs) {
      if (p.lines.empty()) continue;
      p.chars.push_back(OcrChar{L'\n', OcrBox{}, 100, -1});
      p.lines.back().charCount = static_cast<int32_t>(p.chars.size()) - p.lines.back().firstChar;
    }
  }
  // A table region becomes its tables, in its place; one without words
  // stays a text block.
  const std::vector<OcrSeparatorModel> rules = PageRules(*page);
  JoinTableHeaders(page, &tableRegions, rules);
  // Goes backwards, because replacing one block by several shifts those behind it: with regions at
  // 1 and 4, splitting 4 first leaves index 1 valid.
  for (auto at = tableRegions.rbegin(); at != tableRegions.rend(); ++at) {
    std::vector<OcrBlockModel> tables = SplitTableRegion(page->blocks[*at], rules);
    if (tables.empty()) continue;
    auto position = page->blocks.begin() + static_cast<std::ptrdiff_t>(*at);
    position = page->blocks.erase(position);
    page->blocks.insert(position, std::make_move_iterator(tables.begin()), std::make_move_iterator(tables.end()));
  }
  FindRuledTables(page);
}

}  // namespace

CTesseractRecognizer::~CTesseractRecognizer() {
  if (api_) {
    auto* api = static_cast<TessBaseAPI*>(api_);
    Tess().TessBaseAPIEnd(api);
    Tess().TessBaseAPIDelete(api);
  }
}

bool CTesseractRecognizer::LibraryAvailable(std::wstring* error) {
  const LoadedLibrary& library = Library();
  if (!library.loaded && error) *error = library.error;
  return library.loaded;
}

std::unique_ptr<CTesseractRecognizer> CTesseractRecognizer::Create(const std::string& folder,
                                                                   const std::string& models, std::wstring* error) {
  if (!LibraryAvailable(error)) return nullptr;
  TessBaseAPI* api = Tess().TessBaseAPICreate();
  if (!api) {
    if (error) *error = L"the OCR engine could not be made";
    return nullptr;
  }
  std::unique_ptr<CTesseractRecognizer> recognizer(new CTesseractRecognizer());
  // Handed over before the models are loaded, so that the destructor frees the instance if loading
  // fails.
  recognizer->api_ = api;
  recognizer->models_ = models;
  // Tesseract's own messages go nowhere; failures come back as results.
  Tess().TessBaseAPISetVariable(api, "debug_file", "/dev/null");
  if (Tess().TessBaseAPIInit2(api, folder.c_str(), models.c_str(), OEM_DEFAULT) != 0) {
    if (error) *error = L"the OCR language models could not be loaded: " + OcrWideFromUtf8(models.c_str());
    return nullptr;
  }
  // Set before loading for what that prints, and again afterwards for the recognition.
  Tess().TessBaseAPISetVariable(api, "debug_file", "/dev/null");
  return recognizer;
}

bool CTesseractRecognizer::ModelInstalled(const std::string& model) {
  std::wstring wide = OcrEngineFolder();
  std::string folder(wide.begin(), wide.end());
  struct stat status {};
  // A name with a slash is refused, so a model counts only as a regular file directly in the
  // engine folder: "eng" needs eng.traineddata there.
  return !model.empty() && model.find('/') == std::string::npos &&
         stat((folder + "/" + model + ".traineddata").c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

OcrResult CTesseractRecognizer::Recognize(const OcrGrayImage& image, bool detectOrientation,
                                          const OcrMonitor& monitor, OcrPageModel* page, std::wstring* error) {
  *page = OcrPageModel();
  if (image.Empty()) {
    if (error) *error = L"the page image is empty";
    return kOcrInvalidArgument;
  }
  auto* api = static_cast<TessBaseAPI*>(api_);
  // Orientation is found only when its model is installed.
  bool orientation = detectOrientation && ModelInstalled("osd");
  // Set for each page, as the instance may have served one with the other mode before.
  Tess().TessBaseAPISetPageSegMode(api, orientation ? PSM_AUTO_OSD : PSM_AUTO);
  Tess().TessBaseAPISetImage(api, image.Pixels(), image.width, image.height, 1, image.stride);
  Tess().TessBaseAPISetSourceResolution(api, image.xDpi > 0 ? image.xDpi : kDefaultOcrResolution);

  // Lives on the stack, so the monitor that points to it is deleted before this method returns.
  MonitorContext context;
  context.monitor = &monitor;
  ETEXT_DESC* description = Tess().TessMonitorCreate();
  if (!description) {
    Tess().TessBaseAPIClear(api);
    if (error) *error = L"out of memory";
    return kOcrOutOfMemory;
  }
  Tess().TessMonitorSetCancelThis(description, &context);
  Tess().TessMonitorSetCancelFunc(description, &CancelHook);
  Tess().TessMonitorSetProgressFunc(description, &ProgressHook);
  int result = Tess().TessBaseAPIRecognize(api, description);
  Tess().TessMonitorDelete(description);
  // Looked at before the result, so a stopped page is reported as cancelled whether or not
  // Tesseract also returned an error.
  if (context.cancelled) {
    Tess().TessBaseAPIClear(api);
    if (error) *error = L"cancelled";
    return kOcrAborted;
  }
  if (result != 0) {
    Tess().TessBaseAPIClear(api);
    if (error) *error = L"the page could not be recognised";
    return kOcrFail;
  }
  TessResultIterator* iterator = Tess().TessBaseAPIGetIterator(api);
  ReadPage(iterator, image, page);
  // The iterator reads the results held by the instance, so it goes before they are cleared. The
  // models stay loaded for the next page.
  if (iterator) Tess().TessResultIteratorDelete(iterator);
  Tess().TessBaseAPIClear(api);
  return kOcrOk;
}

}  // namespace ocr
