/*
 * Turns scanned PDF pages into searchable ones, or prints the text read in given rectangles.
 * RecognizeToPdf is the entry and takes one of three routes: regions, fields or whole pages. The
 * usual order is option checks, opening the input, checking page numbers against its page count,
 * then making an OCR factory and from it a session or a field recogniser. The two routes that
 * write change the opened document in memory and save it last, so a failed or interrupted
 * recognition returns before the output is saved. Small callback objects carry Ctrl-C into the
 * running engine and collect its results.
 */
#include "tools/vantrel/ocr_command.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "api/public/ocr_factory.h"
#include "api/public/ocr_field_recognizer.h"
#include "api/public/ocr_session.h"
#include "api/public/pdf_form_object.h"
#include "api/public/pdf_form_xobject.h"
#include "api/public/pdf_text_object.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_page_object_main.h"
#include "api/public/pdf_page_object_ref.h"
#include "api/public/pdf_ref.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/edit_permission.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_library.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/host_save_objects.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/output_staging.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/quiet_console.h"
#include "tools/vantrel/signal_watch.h"

namespace {

// The session's progress (percentages) as one updating line on standard
// error when it is a terminal; Ctrl-C cancels the session.
class OcrProgressLine final : public HostObject<IPdfProgress> {
 public:
  OcrProgressLine(IOcrSession* session, bool show) : session_(session), show_(show) {}
  // Ctrl-C reaches the engine in two ways: it may ask here whether to stop, and SetPosition
  // cancels the session itself when progress is reported.
  bool IsStopRequested() override { return SignalWatch::Interrupted(); }
  void SetRange(float, float) override {}
  void SetPosition(float percent) override {
    // The interrupt test stands before the show_ test, so an object that draws nothing (--quiet,
    // no terminal, or --region, which passes false) still cancels the session.
    if (SignalWatch::Interrupted()) session_->Cancel();
    if (!show_) return;
    // The carriage return redraws the same line, and %3d keeps its width constant from 0 to 100: a
    // position of 7.9 is cut to 7 and padded with two spaces.
    std::fprintf(HostMessages(), "\rrecognising %3d%%", static_cast<int>(percent));
    std::fflush(HostMessages());
    shown_ = true;
  }
  void Finish() {
    // Sixteen spaces cover the longest line, "recognising 100%" (12 + 3 + 1 characters), and the
    // second carriage return leaves the cursor at the start for the next message. Nothing is
    // written when no progress was drawn, and a second call does nothing.
    if (shown_) std::fputs("\r                \r", HostMessages());
    shown_ = false;
  }

 private:
  // Borrowed, not counted. Callers declare the session's PdfRef before this object's, so at the
  // end of their scope the session is let go last.
  IOcrSession* session_;
  bool show_;
  bool shown_ = false;
};

// Gives the reason part of the failure message, with one sentence for the codes that concern the
// same stage. RecognizeToPdf deals with kOcrRunDone and kOcrRunCancelled itself before calling
// this, and a code not listed gets the general sentence.
std::string RunFailure(int32_t result) {
  switch (result) {
    case kOcrRunFailed:
      return "a page could not be read or rendered, or the OCR engine failed";
    case kOcrRunNoTempPdfName:
    case kOcrRunTempPdfNotDeleted:
      return "the temporary folder cannot be used: is TMPDIR writable?";
    case kOcrRunImageRefused:
      return "the OCR engine did not take a page image";
    case kOcrRunTempPdfNotLoaded:
    case kOcrRunNoTempPages:
    case kOcrRunTempPageMissing:
    case kOcrRunTempPdfNotClosed:
      return "the OCR engine's searchable PDF could not be read back";
    case kOcrRunInsertFailed:
    case kOcrRunRemoveFailed:
      return "the recognised pages could not be put in place of the originals";
    default:
      return "the recognition failed";
  }
}

// One --field: its name, page (from 0) and top-left rectangle in points.
struct HostField {
  std::string name;
  int64_t page = 0;
  // x, y, width and height, with y counted downwards from the top edge, unlike the left, bottom,
  // right and top edges of a PdfRect.
  float rect[4] = {0, 0, 0, 0};
};

// PAGE:X,Y,W,H with PAGE from 1 and W, H above 0; false when it is not
// that shape.
bool ParsePlace(const std::string& place, int64_t* pageIndex, float rect[4]) {
  // "1:72,90,300,120" gives page index 0 and the rectangle 72, 90, 300, 120. The outputs are
  // filled as parsing goes on, so after a false return they may be partly written and must not be
  // used.
  const size_t colon = place.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  char* end = nullptr;
  const std::string pageText = place.substr(0, colon);
  const long long page = std::strtoll(pageText.c_str(), &end, 10);
  // The whole text before the colon has to be digits strtoll can use up, so "2x" fails. A number
  // too large for long long comes back as its maximum and fails the INT32_MAX bound, which also
  // lets callers compare the index with a 32-bit page count.
  if (*end != 0 || page < 1 || page > INT32_MAX) return false;
  *pageIndex = page - 1;
  const char* at = place.c_str() + colon + 1;
  for (int i = 0; i < 4; ++i) {
    const float value = std::strtof(at, &end);
    // The first three numbers must end at a comma and the fourth at the end of the string, so both
    // a missing and a fifth number are refused. The isfinite test is needed because strtof accepts
    // "inf" and "nan". Only width and height must be positive; x and y may be zero or negative
    // here.
    if (end == at || !std::isfinite(value) || (i < 3 ? *end != ',' : *end != 0)) return false;
    if (i >= 2 && value <= 0) return false;
    rect[i] = value;
    at = end + 1;
  }
  return true;
}

// NAME=PAGE:X,Y,W,H with PAGE from 1; false when it is not that shape.
bool ParseField(const std::string& text, HostField* field) {
  // The split is at the last equals sign, since the place holds none but a name may:
  // "a=b=1:140,132,250,20" names the field "a=b". An empty name is refused.
  const size_t equals = text.rfind('=');
  if (equals == std::string::npos || equals == 0) return false;
  field->name = text.substr(0, equals);
  return ParsePlace(text.substr(equals + 1), &field->page, field->rect);
}

// The page-space rectangle under a top-left rectangle (x, y, w, h in
// points) of the page as displayed, its turn and crop box included.
PdfRect PageSpaceRect(IPdfPage* page, const float topLeft[4]) {
  // Scales the rectangle to the device size, then maps its corners back through the inverse of the
  // display matrix. For a 612 by 792 page whose matrix is 100, 0, 0, -100, 0, 79200, the rectangle
  // 72, 90, 300, 120 becomes left 72, top 702, right 372 and bottom 582.
  float width = 0;
  float height = 0;
  page->GetSize(&width, &height);
  // Device units of a hundredth of a point keep the rounding of the
  // matrix's integer size small.
  const auto units = [](float points) {
    // The lower bound keeps the device size at 100 units or more, and the upper bound of 1e9 keeps
    // the rounded value within int32_t.
    return static_cast<int32_t>(std::lround(std::min(std::max(points, 1.0f) * 100.0f, 1.0e9f)));
  };
  const int32_t w = units(width);
  const int32_t h = units(height);
  const PdfMatrix m = page->GetDisplayMatrix(0, 0, w, h, 0);
  const double det = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
  PdfRect rect{0, 0, 0, 0};
  // A matrix without an inverse, or a page without a size, gives an empty rectangle instead of a
  // division by zero.
  if (det == 0 || width <= 0 || height <= 0) return rect;
  bool first = true;
  // Bit 0 of the corner number adds the width and bit 1 the height, which visits all four corners.
  // Taking the smallest and largest results keeps the edges in order even when the page is turned
  // and its axes swap or flip.
  for (int corner = 0; corner < 4; ++corner) {
    const double x = (topLeft[0] + (corner & 1 ? topLeft[2] : 0.0f)) * w / width - m.e;
    const double y = (topLeft[1] + (corner & 2 ? topLeft[3] : 0.0f)) * h / height - m.f;
    const auto u = static_cast<float>((m.d * x - m.c * y) / det);
    const auto v = static_cast<float>((-m.b * x + m.a * y) / det);
    if (first || u < rect.left) rect.left = u;
    if (first || u > rect.right) rect.right = u;
    if (first || v < rect.bottom) rect.bottom = v;
    if (first || v > rect.top) rect.top = v;
    first = false;
  }
  return rect;
}

// Describes one field to the recogniser. It holds its own copy of the field, so the pointer
// GetRect returns stays valid for as long as this object lives, whatever happens to the list or
// its enumerator.
class HostFieldInfo final : public HostObject<IFieldMetaInfo> {
 public:
  HostFieldInfo(const HostField& field, int32_t language) : field_(field), language_(language) {}
  int64_t GetKey() override { return 0; }
  int64_t GetPageIndex() override { return field_.page; }
  int32_t GetLanguage() override { return language_; }
  int32_t GetOption1() override { return 0; }
  int32_t GetOption2() override { return 0; }
  const float* GetRect() override { return field_.rect; }

 private:
  HostField field_;
  int32_t language_;
};

class HostFieldList final : public HostObject<IFieldMetaInfoList> {
 public:
  HostFieldList(const std::vector<HostField>& fields, int32_t language) : fields_(fields), language_(language) {}
  // Each call makes a new enumerator with its own position. The enumerator holds a counted
  // reference to the list, so the list cannot go away while it is being walked.
  IFieldMetaInfoEnumerator* GetEnumerator() override { return new Enumerator(this); }

 private:
  class Enumerator final : public HostObject<IFieldMetaInfoEnumerator> {
   public:
    explicit Enumerator(HostFieldList* list) : list_(PdfRef<HostFieldList>::Share(list)) {}
    bool MoveNext() override { return ++at_ < list_->fields_.size(); }
    IFieldMetaInfo* Current() override {
      // Makes a new object on each call, for the caller to release. Before the first MoveNext and
      // after the last field the index is out of range, and the result is null.
      return at_ < list_->fields_.size() ? new HostFieldInfo(list_->fields_[at_], list_->language_) : nullptr;
    }

   private:
    PdfRef<HostFieldList> list_;
    // Starts at the largest size_t, so the first ++ in MoveNext wraps to 0, the first field.
    size_t at_ = static_cast<size_t>(-1);
  };
  std::vector<HostField> fields_;
  int32_t language_;
};

// Keeps each field's text and the problems reported; Ctrl-C cancels.
class HostFieldSink final : public HostObject<IFieldTextSink> {
 public:
  explicit HostFieldSink(IOcrFieldRecognizer* recognizer) : recognizer_(recognizer) {}
  void SetRange(float, float) override {}
  void SetPosition(float) override {
    if (SignalWatch::Interrupted()) recognizer_->Cancel();
  }
  void OnError(int32_t code, int32_t) override { errors.push_back(code); }
  void OnFieldText(int32_t index, IPdfWideString* text) override {
    // The text is copied out as UTF-8 before the release, because this callback owns the string it
    // is handed. The key is the field's index in the list, by which ReadFields finds the text
    // again.
    texts[index] = HostUtf8FromWide(text->GetString(), text->GetLength());
    text->Release();
  }
  std::map<int32_t, std::string> texts;
  std::vector<int32_t> errors;

 private:
  IOcrFieldRecognizer* recognizer_;
};

// Forms inside forms are searched for text this deep at most.
constexpr int kMaxFormDepth = 32;

// True when the list, or a form it draws, holds a text object with a
// character: such a page has real text, which recognition would replace by
// a picture of it.
bool ListHasText(IPdfPageObjectList* list, int depth) {
  // Walks the list and goes into forms depth first, stopping at the first text object with a
  // character. An empty text object does not count. The depth limit also ends the recursion should
  // forms contain one another.
  PdfRef<IPdfPageObjectRef> position(list->GetStart());
  while (position && position->MoveNext()) {
    PdfRef<IPdfPageObjectMain> object(position->GetObject());
    if (!object) continue;
    const int32_t type = object->GetType();
    // The casts to the text and form interfaces hold only because GetType has been tested first.
    if (type == kPdfPageObjectText && static_cast<IPdfTextObject*>(object.Get())->GetCharCount() > 0) return true;
    if (type != kPdfPageObjectForm || depth >= kMaxFormDepth) continue;
    PdfRef<IPdfFormXObject> form(static_cast<IPdfFormObject*>(object.Get())->GetFormXObject());
    PdfRef<IPdfPageObjectList> inner(form ? form->GetPageObjects() : nullptr);
    if (inner && ListHasText(inner.Get(), depth + 1)) return true;
  }
  return false;
}

// A page that cannot be read, or has no object list, counts as having no text, so RecognizeToPdf
// leaves it among the pages to recognise.
bool PageHasText(IPdfPages* pages, int64_t index) {
  PdfRef<IPdfPage> page(pages->GetPage(index));
  PdfRef<IPdfPageObjectList> list(page ? page->GetPageObjects() : nullptr);
  return list && ListHasText(list.Get(), 0);
}

std::string PagesWord(size_t count) { return count == 1 ? "page" : "pages"; }

}  // namespace

int ReadFields(const HostLibrary& library, const CommandLine& line) {
  if (!line.pages.empty() || line.dpi > 0 || line.force)
    return Usage("--field reads fields and writes nothing: it takes no --pages, --dpi or --force");
  if (line.ocrLanguages.size() > 1) return Usage("--field reads in one --ocr-lang language");
  std::vector<HostField> fields;
  // Every field is parsed before the input is opened, so a mistyped one is refused without loading
  // the document.
  for (const std::string& text : line.fields) {
    HostField field;
    if (!ParseField(text, &field))
      return Usage("bad --field \"" + text + "\" (NAME=PAGE:X,Y,W,H, for example email=1:140,132,250,20)");
    fields.push_back(field);
  }
  OpenedInput opened;
  if (int status = OpenInput(library, line, &opened)) return status;
  const int32_t count = opened.pages->GetCount();
  for (const HostField& field : fields) {
    if (field.page >= count)
      return Usage("--field " + field.name + " is on page " + std::to_string(field.page + 1) + ", but " +
                   line.input + " has " + std::to_string(count) + (count == 1 ? " page" : " pages"));
  }
  PdfRef<IOcrFactory> ocrFactory(opened.factory->CreateOcrFactory());
  if (!ocrFactory) return Fail(WithPdfError("the OCR engine is not available in this build", library.getLastError()));
  uint32_t made = 0;
  PdfRef<IOcrFieldRecognizer> recognizer(ocrFactory->CreateFieldRecognizer(&made));
  if (!recognizer) return Fail("OCR field recognition is not available in this build");
  const int32_t language = line.ocrLanguages.empty() ? 5 : static_cast<int32_t>(line.ocrLanguages[0]);
  PdfRef<HostFieldList> list(new HostFieldList(fields, language));
  // The language is checked here too, so the engine's setup errors are told apart before any page
  // is processed.
  const int32_t set = recognizer->SetFieldMetaInfoList(list.Get());
  if (set == kOCREngineInitFailed)
    return Fail("the OCR engine could not be loaded: is Tesseract 5 (libtesseract.so.5) installed?");
  if (set == kOCREngineParamError)
    return Fail("the OCR engine cannot recognise the language of --ocr-lang " + line.ocrLanguageText +
                ": is its Tesseract language data installed?");
  if (set != 0) return Fail("the fields could not be set (OCR result " + std::to_string(set) + ")");
  PdfRef<HostFieldSink> sink(new HostFieldSink(recognizer.Get()));
  const int32_t result = recognizer->ProcessDocument(opened.document.Get(), sink.Get());
  // Only a cancel that Ctrl-C caused exits with kExitCancelled. Fail is called for its message
  // alone and its own status is dropped.
  if (result == kOCROperaCancelled && SignalWatch::Interrupted()) {
    Fail("cancelled");
    return kExitCancelled;
  }
  if (result != 0) return Fail("cannot read the fields of " + line.input + " (OCR result " + std::to_string(result) + ")");
  // These problems concern single fields: they are told to the user, but the run goes on to print
  // and returns 0.
  for (int32_t code : sink->errors) {
    if (code == kSystemOutofMemory) Say("a field is too large to render at one of the resolutions tried");
    else if (code == kInvalidFieldRegion) Say("a field lies outside its page or has no area there");
  }
  for (size_t i = 0; i < fields.size(); ++i) {
    // Lines come out in the order of the --field options. A field for which the sink got no text
    // still gets its line, with nothing after the tab, so the line count matches the number of
    // fields.
    auto found = sink->texts.find(static_cast<int32_t>(i));
    std::printf("%s\t%s\n", fields[i].name.c_str(), found == sink->texts.end() ? "" : found->second.c_str());
  }
  return 0;
}

// --region: each rectangle's words recognised and the recognised objects
// (a picture of the rectangle with its words as invisible text) copied
// onto the end of its page.
int RecognizeRegions(const HostLibrary& library, const CommandLine& line) {
  if (!line.fields.empty() || !line.pages.empty() || line.dpi > 0)
    return Usage("--region takes no --field, --pages or --dpi");
  struct HostRegion {
    std::string text;
    int64_t page = 0;
    float rect[4] = {0, 0, 0, 0};
  };
  std::vector<HostRegion> regions;
  for (const std::string& text : line.regions) {
    HostRegion region;
    region.text = text;
    if (!ParsePlace(text, &region.page, region.rect))
      return Usage("bad --region \"" + text + "\" (PAGE:X,Y,W,H, for example 1:72,90,300,120)");
    regions.push_back(region);
  }
  std::string error;
  // The target is checked before the input is opened and before the slow recognition, so an output
  // that cannot be used is refused at once.
  if (int status = OutputStaging::CheckTargetStatus(line.output, line.input, false, line.force, "pdf", &error))
    return status;
  OpenedInput opened;
  if (int status = OpenInput(library, line, &opened)) return status;
  if (int status = RequireEditPermission(opened.document.Get(), EditPermission::kModify, "adding recognised text")) return status;
  const int32_t count = opened.pages->GetCount();
  for (const HostRegion& region : regions) {
    if (region.page >= count)
      return Usage("--region " + region.text + " is on page " + std::to_string(region.page + 1) + ", but " +
                   line.input + " has " + std::to_string(count) + (count == 1 ? " page" : " pages"));
  }
  PdfRef<IOcrFactory> ocrFactory(opened.factory->CreateOcrFactory());
  if (!ocrFactory) return Fail(WithPdfError("the OCR engine is not available in this build", library.getLastError()));
  uint32_t made = 0;
  PdfRef<IOcrSession> session(ocrFactory->CreateSession(&made));
  if (!session) return Fail("OCR sessions are not available in this build");
  if (!line.ocrLanguages.empty() &&
      session->SetLanguages(line.ocrLanguages.data(), static_cast<uint32_t>(line.ocrLanguages.size())) != 0) {
    return Fail("the OCR engine cannot recognise the languages of --ocr-lang " + line.ocrLanguageText +
                ": is their Tesseract language data installed?");
  }
  session->ResetCancel();
  // Drawing is off, so this object serves only to pass Ctrl-C on to the session.
  PdfRef<OcrProgressLine> progress(new OcrProgressLine(session.Get(), false));
  for (const HostRegion& region : regions) {
    PdfRef<IPdfPage> page(opened.pages->GetPage(region.page));
    if (!page) return Fail("cannot read page " + std::to_string(region.page + 1) + " of " + line.input);
    PdfRef<IPdfUnknown> result(session->RecognizeRegion(page.Get(), PageSpaceRect(page.Get(), region.rect),
                                                        progress.Get()));
    // Tested before the null result, since an interrupted recognition would otherwise be reported
    // as a bad region.
    if (SignalWatch::Interrupted()) {
      Fail("cancelled; nothing was written");
      return kExitCancelled;
    }
    if (!result)
      return Fail("cannot recognise --region " + region.text +
                  ": it lies outside its page, is too large to render, or the OCR engine failed");
    // A borrowed view of the object that result owns; it must not be released or used after this
    // round of the loop.
    auto* recognised = static_cast<IPdfPageObjectList*>(result.Get());
    PdfRef<IPdfPageObjectList> target(page->GetPageObjects());
    PdfRef<IPdfPageObjectRef> position(recognised->GetStart());
    if (!target || !position) return Fail("cannot add the recognised words to page " + std::to_string(region.page + 1));
    while (position->MoveNext()) {
      PdfRef<IPdfPageObjectMain> object(position->GetObject());
      // The page takes the copy's content over; the copy itself stays ours.
      PdfRef<IPdfPageObjectMain> copy(object ? object->Clone() : nullptr);
      // Insert gets the address of this separate pointer, so nothing it writes there can disturb
      // the reference that copy releases.
      IPdfPageObjectMain* handed = copy.Get();
      PdfRef<IPdfPageObjectRef> end(target->GetEnd());
      if (!handed || !PdfRef<IPdfPageObjectRef>(target->Insert(end.Get(), &handed)))
        return Fail("cannot add the recognised words to page " + std::to_string(region.page + 1));
    }
    // Writes the page's changed object list back into its content; this comes after all of the
    // region's objects are in and before the save.
    if (!page->GenerateContent())
      return Fail(WithPdfError("cannot write the content of page " + std::to_string(region.page + 1),
                               library.getLastError()));
  }
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  if (!line.quiet)
    std::printf("wrote %s (%zu %s recognised)\n", line.output.c_str(), regions.size(),
                regions.size() == 1 ? "region" : "regions");
  return 0;
}

int RecognizeToPdf(const HostLibrary& library, const CommandLine& line) {
  // Regions are tested first because RecognizeRegions is the one that refuses --region together
  // with --field.
  if (!line.regions.empty()) return RecognizeRegions(library, line);
  if (!line.fields.empty()) return ReadFields(library, line);
  std::vector<PageSpan> spans;
  if (!line.pages.empty() && !ParsePageRange(line.pages, &spans))
    return Usage("bad page range \"" + line.pages + "\" (for example 1-3,5,8-,last)");
  std::string error;
  if (int status = OutputStaging::CheckTargetStatus(line.output, line.input, false, line.force, "pdf", &error))
    return status;
  OpenedInput opened;
  if (int status = OpenInput(library, line, &opened)) return status;
  if (int status = RequireEditPermission(opened.document.Get(), EditPermission::kModify, "adding recognised text")) return status;
  const int32_t count = opened.pages->GetCount();
  std::vector<int64_t> indices;
  if (!spans.empty()) {
    const std::string past = PageRangePastTheEnd("--pages " + line.pages, spans, line.input, count);
    if (!past.empty()) return Usage(past);
    for (uint32_t number : ExpandPageRange(spans, count)) {
      // Page numbers from 1 become indices from 0, and a number is taken only when it is above the
      // last one taken: 2, 2, 3 gives 1, 2. The list is therefore strictly rising and free of
      // duplicates.
      if (indices.empty() || static_cast<int64_t>(number) - 1 > indices.back()) indices.push_back(number - 1);
    }
  }
  // The ocr command leaves pages that already have text as they are, unless
  // --force-ocr; convert --engine ocr recognises every page.
  size_t kept = 0;
  if (line.command == "ocr" && !line.forceOcr) {
    // An empty list means the whole document, so it is written out in full before pages with text
    // can be dropped from it.
    if (indices.empty()) {
      for (int64_t index = 0; index < count; ++index) indices.push_back(index);
    }
    std::vector<int64_t> scanned;
    for (int64_t index : indices) {
      if (!PageHasText(opened.pages.Get(), index)) scanned.push_back(index);
    }
    kept = indices.size() - scanned.size();
    indices.swap(scanned);
    if (kept > 0 && !line.quiet) {
      std::printf("%zu %s already %s text and %s kept as %s (--force-ocr recognises %s again)\n", kept,
                  PagesWord(kept).c_str(), kept == 1 ? "has" : "have", kept == 1 ? "is" : "are",
                  kept == 1 ? "it is" : "they are", kept == 1 ? "it" : "them");
    }
    // This return is essential: further down an empty list means every page, so going on would
    // recognise exactly the pages that were to be kept.
    if (indices.empty()) {
      // Nothing changed: the objects keep their numbers.
      PdfRef<HostSaveOptions> same(new HostSaveOptions());
      same->renumber = false;
      if (!SaveStaged(opened.document.Get(), line.output, &error, library, same.Get())) return Fail(error);
      if (!line.quiet) std::printf("wrote %s (no page recognised)\n", line.output.c_str());
      return 0;
    }
  }

  PdfRef<IOcrFactory> ocrFactory(opened.factory->CreateOcrFactory());
  if (!ocrFactory) return Fail(WithPdfError("the OCR engine is not available in this build", library.getLastError()));
  uint32_t made = 0;
  PdfRef<IOcrSession> session(ocrFactory->CreateSession(&made));
  if (!session) return Fail("OCR sessions are not available in this build");
  if (!line.ocrLanguages.empty() &&
      session->SetLanguages(line.ocrLanguages.data(), static_cast<uint32_t>(line.ocrLanguages.size())) != 0) {
    return Fail("the OCR engine cannot recognise the languages of --ocr-lang " + line.ocrLanguageText +
                ": is their Tesseract language data installed?");
  }
  if (line.dpi > 0) session->SetResolution(line.dpi);
  session->ResetCancel();
  // The line is drawn only on a terminal and without --quiet.
  PdfRef<OcrProgressLine> progress(new OcrProgressLine(session.Get(), !line.quiet && HostMessagesOnTerminal()));
  const int32_t result = indices.empty()
                             ? session->RecognizeDocument(opened.document.Get(), progress.Get())
                             : session->RecognizePages(opened.document.Get(), indices.data(),
                                                       static_cast<int64_t>(indices.size()), progress.Get());
  // Clears the progress line before any message below is printed over it.
  progress->Finish();
  if (result == kOcrRunCancelled && SignalWatch::Interrupted()) {
    Fail("cancelled; nothing was written");
    return kExitCancelled;
  }
  // A cancelled result without Ctrl-C did not come from the user, so it is reported as a failure
  // of the engine.
  if (result != kOcrRunDone) {
    return Fail("cannot make " + line.input + " searchable: " +
                (result == kOcrRunCancelled ? std::string("the OCR engine's recognition failed") : RunFailure(result)) +
                " (OCR result " + std::to_string(result) + ")");
  }
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  if (!line.quiet) {
    const size_t pagesDone = indices.empty() ? static_cast<size_t>(count) : indices.size();
    std::printf("wrote %s (%zu %s recognised)\n", line.output.c_str(), pagesDone, PagesWord(pagesDone).c_str());
  }
  return 0;
}
