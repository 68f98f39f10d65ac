/*
 * Carries out the commands that render, split and edit pages, and holds the open and save steps
 * that other commands share. A command checks its arguments, fills an OpenedInput through
 * OpenInput, works on the page list and sends its result through OutputStaging. Functions
 * returning int give 0 or the exit status to pass on, while the save functions return false with
 * *error set. Page numbers count from 1 in arguments and messages but from 0 in GetPage, hence the
 * - 1 and + 1 throughout. Rendering commits one whole folder and editing one file, whereas
 * splitting commits each page's file separately.
 */
#include "tools/vantrel/page_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "api/public/pdf_document.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_renderer.h"
#include "api/public/pdf_security.h"
#include "tools/vantrel/edit_permission.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_file_stream.h"
#include "tools/vantrel/host_library.h"
#include "tools/vantrel/host_save_objects.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/output_staging.h"
#include "tools/vantrel/signal_watch.h"

namespace {

constexpr int kDefaultDpi = 150;

// The factory and the loaded input of a page command.
}  // namespace

// Fills opened in the order factory, document, pages; after a failure the earlier members may
// already be set, so use them only when 0 is returned.
int OpenInput(const HostLibrary& library, const CommandLine& line, OpenedInput* opened) {
  struct stat status {};
  if (stat(line.input.c_str(), &status) != 0) {
    return Fail("cannot open " + line.input + ": " +
                (errno == ENOENT ? std::string("there is no such file") : std::strerror(errno)));
  }
  if (S_ISDIR(status.st_mode)) return Fail(line.input + " is a folder, not a PDF file");
  opened->factory = PdfRef<IPdfFactory>(library.createFactory());
  if (!opened->factory) return Fail(WithPdfError("the library did not start", library.getLastError()));
  opened->document = PdfRef<IPdfDocument>(opened->factory->CreateDocument());
  PdfRef<HostFileStream> stream(new HostFileStream(line.input));
  if (!opened->document) return Fail(WithPdfError("the library gave no document", library.getLastError()));
  if (!stream->IsOpen()) return Fail("cannot open " + line.input + ": " + std::strerror(errno));
  const uint32_t result =
      opened->document->Load(stream.Get(), line.password.c_str(), static_cast<uint32_t>(line.password.size()));
  if (result != kPdfLoadSuccess) {
    // The size from stat is looked at only after the load has failed, to give an empty file its
    // own message instead of the general one.
    if (status.st_size == 0) return Fail(DescribeEmptyInput(line.input));
    return Fail(DescribeLoadResult(result, line.input, !line.password.empty()));
  }
  opened->pages = PdfRef<IPdfPages>(opened->document->GetPages());
  if (!opened->pages) return Fail(WithPdfError("the library gave no page list for " + line.input, library.getLastError()));
  return 0;
}

// For callers without a parsed command line: the other options keep the defaults of CommandLine.
int OpenInput(const HostLibrary& library, const std::string& command, const std::string& input,
              const std::string& password, OpenedInput* opened) {
  CommandLine open;
  open.command = command;
  open.input = input;
  open.password = password;
  return OpenInput(library, open, opened);
}

// The output is checked before the input is loaded, so a refused name is reported without reading
// the document.
int OpenInputToRewrite(const HostLibrary& library, const CommandLine& line, OpenedInput* opened) {
  std::string error;
  if (int status = OutputStaging::CheckTargetStatus(line.output, line.input, false, false, "pdf", &error))
    return status;
  return OpenInput(library, line, opened);
}

namespace {

// Two decimals whatever the value, so 612 becomes "612.00".
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

// Writes the rendered 0x020 pixels as a binary PPM file.
bool WritePpm(const std::string& path, IPdfBitmapObject* bitmap) {
  const int32_t width = bitmap->GetWidth();
  const int32_t height = bitmap->GetHeight();
  const uint32_t pitch = bitmap->GetPitch();
  const uint8_t* pixels = bitmap->GetBuffer();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fprintf(file, "P6\n%d %d\n255\n", width, height) > 0;
  // A PPM row is packed at 3 bytes a pixel, while source rows lie pitch bytes apart and hold 4 a
  // pixel. A width of 100 gives 300 bytes here.
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  for (int32_t y = 0; ok && y < height; ++y) {
    const uint8_t* source = pixels + static_cast<size_t>(y) * pitch;
    for (int32_t x = 0; x < width; ++x) {
      // The bitmap keeps blue first and red third, PPM wants red first; the fourth byte is
      // dropped.
      row[static_cast<size_t>(x) * 3] = source[x * 4 + 2];
      row[static_cast<size_t>(x) * 3 + 1] = source[x * 4 + 1];
      row[static_cast<size_t>(x) * 3 + 2] = source[x * 4];
    }
    ok = std::fwrite(row.data(), 1, row.size(), file) == row.size();
  }
  // fclose stands first so that the file is closed even after a failed write. Its own result
  // counts too, as buffered bytes may fail only when they are flushed.
  return std::fclose(file) == 0 && ok;
}

}  // namespace

// Saves `document` into the file `path` through the library's writer.
bool SaveDocument(IPdfDocument* document, const std::string& path, std::string* error, const HostLibrary& library,
                  IPdfSecurity* security, HostSaveOptions* settings) {
  PdfRef<HostOutputFileStream> output(new HostOutputFileStream(path));
  if (!output->IsOpen()) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  // Owns an options object only when the caller passed none; it lives to the end of the function
  // and so outlasts the save.
  PdfRef<HostSaveOptions> defaults(settings ? nullptr : new HostSaveOptions);
  HostSaveOptions* options = settings ? settings : defaults.Get();
  const bool saved = document->SaveWithWriter(output.Get(), options, security, nullptr);
  // Both error values are fetched before the stream is let go: the stream is needed for its own,
  // and later library calls could replace the other.
  const uint32_t code = library.getLastError();
  const int writeError = output->Error();
  output.Reset();
  // A stream error is reported ahead of the library's, since it gives the system's reason, such as
  // a full disk, rather than just a failed save.
  if (writeError != 0) {
    *error = "cannot write " + path + ": " + std::strerror(writeError);
    return false;
  }
  if (!saved) {
    *error = WithPdfError("the library could not save " + path, code);
    return false;
  }
  return true;
}

// One call for a whole single-file save: stage, write, commit. If Commit fails, the staging object
// removes the temporary file when it goes out of scope.
bool SaveStaged(IPdfDocument* document, const std::string& output, std::string* error, const HostLibrary& library,
                HostSaveOptions* options, IPdfSecurity* security) {
  OutputStaging staging;
  if (!staging.Prepare(output, false, error)) return false;
  if (!SaveDocument(document, staging.Path(), error, library, security, options)) {
    // The message names the output the user gave, not its staging file.
    for (size_t at = error->find(staging.Path()); at != std::string::npos; at = error->find(staging.Path(), at)) {
      error->replace(at, staging.Path().size(), output);
      // Moves past the name just put in, so the search never looks at replaced text again.
      at += output.size();
    }
    staging.Discard();
    return false;
  }
  return staging.Commit(error);
}

namespace {

// "A:B" as two numbers from 1.
bool ParsePair(const std::string& text, long* first, long* second) {
  // Splits at the first colon. "3:4:5" gives "3" and "4:5", and the second is refused because
  // strtol stops at its colon. Whether the pages exist is left to the caller.
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  char* end = nullptr;
  const std::string a = text.substr(0, colon), b = text.substr(colon + 1);
  if (a.empty() || b.empty()) return false;
  *first = std::strtol(a.c_str(), &end, 10);
  if (*end != '\0') return false;
  *second = std::strtol(b.c_str(), &end, 10);
  return *end == '\0';
}

// The whole text has to be a number: "90" and "-90" pass, "90x" and "" do not.
bool ParseNumber(const std::string& text, long* value) {
  char* end = nullptr;
  if (text.empty()) return false;
  *value = std::strtol(text.c_str(), &end, 10);
  return *end == '\0';
}

}  // namespace

// Accepts "p%d.pdf" and "100%%-%d.pdf". Refuses "%03d.pdf" (a width), "a%" (a lone percent sign),
// "%d-%d" (two numbers) and "a.pdf" (none, so every page would get the same name).
bool IsPagePattern(const std::string& pattern) {
  int conversions = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') continue;
    if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
      // Steps over the second percent sign too, so that "%%d" reads as a literal percent sign and
      // a "d", not as a conversion.
      ++i;
      continue;
    }
    if (i + 1 >= pattern.size() || pattern[i + 1] != 'd') return false;
    ++conversions;
    ++i;
  }
  return conversions == 1;
}

// Expects a pattern that IsPagePattern accepted, where a percent sign is followed by "d" or
// another one. "p%d%%.pdf" with page 7 gives "p7%.pdf". The pattern is expanded by hand and never
// serves as a printf format.
std::string PagePath(const std::string& pattern, int page) {
  std::string path;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      path += pattern[i + 1] == 'd' ? std::to_string(page) : std::string("%");
      ++i;
    } else {
      path += pattern[i];
    }
  }
  return path;
}

// Prints nothing without a document or page list. A page that cannot be read gets a line of its
// own and the rest still follow.
void PrintPageGeometry(IPdfDocument* document, std::FILE* out) {
  PdfRef<IPdfPages> pages(document ? document->GetPages() : nullptr);
  if (!pages) return;
  const int32_t count = pages->GetCount();
  for (int32_t i = 0; i < count; ++i) {
    PdfRef<IPdfPage> page(pages->GetPage(i));
    if (!page) {
      std::fprintf(out, "page %d: cannot be read\n", i + 1);
      continue;
    }
    const struct {
      const char* name;
      PdfRect box;
    } boxes[] = {{"MediaBox", page->GetMediaBox()}, {"CropBox", page->GetCropBox()},
                 {"BleedBox", page->GetBleedBox()}, {"TrimBox", page->GetTrimBox()},
                 {"ArtBox", page->GetArtBox()}};
    for (const auto& entry : boxes) {
      std::fprintf(out, "page %d %s: %s %s %s %s\n", i + 1, entry.name, Number(entry.box.left).c_str(),
                   Number(entry.box.bottom).c_str(), Number(entry.box.right).c_str(), Number(entry.box.top).c_str());
    }
    // % keeps the sign of its left side, so -90 stays -90 and becomes 270 below; 450 becomes 90.
    int32_t rotate = page->GetRotate() % 360;
    if (rotate < 0) rotate += 360;
    std::fprintf(out, "page %d rotation: %d\n", i + 1, rotate);
  }
}

int RenderPages(const HostLibrary& library, const CommandLine& line) {
  std::vector<PageSpan> spans;
  // The syntax is checked before any file is touched; whether the pages exist can be told only
  // once the input is open. Without --pages the spans stay empty, which selects every page further
  // down.
  if (!line.pages.empty() && !ParsePageRange(line.pages, &spans))
    return Usage("bad page range \"" + line.pages + "\" (for example 1-3,5,8-,last)");
  std::string error;
  if (int status = OutputStaging::CheckTargetStatus(line.output, line.input, true, false, "render", &error))
    return status;
  OpenedInput opened;
  if (int status = OpenInput(library, line, &opened)) return status;
  const int32_t count = opened.pages->GetCount();
  std::vector<uint32_t> numbers;
  if (!spans.empty()) {
    const std::string past = PageRangePastTheEnd("--pages " + line.pages, spans, line.input, count);
    if (!past.empty()) return Usage(past);
    numbers = ExpandPageRange(spans, count);
  } else {
    for (int32_t page = 1; page <= count; ++page) numbers.push_back(static_cast<uint32_t>(page));
  }
  PdfRef<IPdfRenderer> renderer(opened.factory->CreateRenderer());
  if (!renderer) return Fail(WithPdfError("the library gave no renderer", library.getLastError()));
  OutputStaging staging;
  if (!staging.Prepare(line.output, true, &error)) return Fail(error);
  // The padding follows the page count of the document, not of the selection: with 120 pages, page
  // 7 becomes page-007.ppm, so the names sort in page order.
  const int digits = static_cast<int>(std::to_string(count).size());
  const double dpi = line.dpi > 0 ? line.dpi : kDefaultDpi;
  const uint32_t flags = kPdfRenderContent | (line.annotations ? kPdfRenderAnnotations | kPdfRenderWidgets : 0);
  for (uint32_t number : numbers) {
    // Asked once before each page, so a page already being drawn is finished first. The staged
    // folder is removed before the message says that nothing was written.
    if (SignalWatch::Interrupted()) {
      staging.Discard();
      Fail("cancelled; nothing was written");
      return kExitCancelled;
    }
    PdfRef<IPdfPage> page(opened.pages->GetPage(number - 1));
    if (!page) {
      staging.Discard();
      return Fail(WithPdfError("page " + std::to_string(number) + " of " + line.input + " cannot be read",
                               library.getLastError()));
    }
    float width = 0, height = 0;
    page->GetSize(&width, &height);
    // Points are 1/72 inch: 612 pt at 150 dpi is 1275 pixels. Rounding up keeps a partly covered
    // last pixel, and taking off 0.001 first stops float noise from adding one: 1275.0002 still
    // gives 1275, while 1275.4 gives 1276.
    const double w = std::ceil(width * dpi / 72.0 - 1e-3), h = std::ceil(height * dpi / 72.0 - 1e-3);
    PdfRef<IPdfBitmapObject> bitmap;
    // Compared as doubles, because casting a value that an int32_t cannot hold is undefined. A
    // size out of range leaves the bitmap null and ends in the same message as a bitmap the
    // library would not make.
    if (w >= 1 && h >= 1 && w <= INT32_MAX && h <= INT32_MAX)
      bitmap = PdfRef<IPdfBitmapObject>(
          renderer->CreateBitmap(kPdfBitmapRgb32, static_cast<int32_t>(w), static_cast<int32_t>(h), 0));
    if (!bitmap) {
      staging.Discard();
      return Fail(WithPdfError("page " + std::to_string(number) + " (" + Number(width) + " x " + Number(height) +
                                   " pt) is too large to render at " + std::to_string(static_cast<int>(dpi)) +
                                   " dpi: try a lower --dpi",
                               library.getLastError()));
    }
    // Sets every byte to 0xFF, so parts the page does not paint come out white.
    bitmap->Clear(0xFFFFFFFF);
    PdfRef<IPdfBitmap> target(renderer->AttachBitmap(bitmap.Get()));
    const PdfMatrix matrix =
        page->GetDisplayMatrix(0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h), 0);
    // A true result from RenderPage is not enough; the status must also say that the page is done,
    // or a partial picture would be written.
    if (!target || !renderer->RenderPage(page.Get(), flags, 0, target.Get(), matrix, nullptr) ||
        renderer->GetRenderStatus() != kPdfRenderDone) {
      staging.Discard();
      return Fail(WithPdfError("page " + std::to_string(number) + " of " + line.input + " could not be rendered",
                               library.getLastError()));
    }
    char name[64];
    // The name starts with a slash so that it can be joined both to the staging path and, in the
    // message, to the folder the user named.
    std::snprintf(name, sizeof name, "/page-%0*u.ppm", digits, number);
    if (!WritePpm(staging.Path() + name, bitmap.Get())) {
      staging.Discard();
      return Fail("cannot write " + line.output + name + ": " + std::strerror(errno));
    }
  }
  // The folder gets its final name only here, with every selected page in it.
  if (!staging.Commit(&error)) return Fail(error);
  if (!line.quiet) std::printf("wrote %zu pages into %s\n", numbers.size(), line.output.c_str());
  return 0;
}

int SplitPages(const HostLibrary& library, const CommandLine& line) {
  const std::string& pattern = line.output;
  if (!IsPagePattern(pattern))
    return Usage("PATTERN must hold exactly one %d (the page number) and no other % conversion; write %% for a "
                 "percent sign");
  OpenedInput opened;
  if (int status = OpenInput(library, line, &opened)) return status;
  // Each page file is written with the input's security.
  PdfRef<IPdfSecurity> security(opened.document->GetSecurity());
  if (!security) return Fail(WithPdfError("the library gave no security object for " + line.input, library.getLastError()));
  const int32_t count = opened.pages->GetCount();
  // Each pass checks, builds and commits one file. When a later page fails, the files of the pages
  // before it stay.
  for (int32_t i = 0; i < count; ++i) {
    const std::string path = PagePath(pattern, i + 1);
    std::string error;
    // The target is checked on each pass because every page has its own path, and one of them may
    // be the input or a read-only file.
    if (int status = OutputStaging::CheckTargetStatus(path, line.input, false, false, "pdf", &error)) return status;
    PdfRef<IPdfPage> page(opened.pages->GetPage(i));
    PdfRef<IPdfDocument> single(opened.factory->CreateDocument());
    if (!page || !single || !single->CreateNew())
      return Fail(WithPdfError("page " + std::to_string(i + 1) + " of " + line.input + " cannot be read",
                               library.getLastError()));
    PdfRef<IPdfPages> target(single->GetPages());
    // A missing page list gives a null copy, so the one test below covers both.
    PdfRef<IPdfPage> copy(target ? target->AppendPage(page.Get()) : nullptr);
    if (!copy)
      return Fail(WithPdfError("page " + std::to_string(i + 1) + " could not be copied", library.getLastError()));
    // Local to the pass, so each page starts with nothing staged.
    OutputStaging staging;
    if (!staging.Prepare(path, false, &error)) return Fail(error);
    if (!SaveDocument(single.Get(), staging.Path(), &error, library, security.Get())) {
      staging.Discard();
      return Fail(error);
    }
    if (!staging.Commit(&error)) return Fail(error);
  }
  if (!line.quiet) std::printf("wrote %d files from %s\n", count, line.input.c_str());
  return 0;
}

namespace {

// pages --rotate RANGE:DEGREES and --delete RANGE: the pages of the range
// as they stand, turned clockwise or removed (the last page of the
// document is never removed); 0, else the exit status.
int EditPageRange(const HostLibrary& library, const std::string& input, IPdfPages* pages, const std::string& kind,
                  const std::string& value) {
  const bool rotate = kind == "rotate";
  const size_t colon = value.rfind(':');
  // "1-3,5:90" splits into the range "1-3,5" and the angle 90. Without a colon the range is empty,
  // and the test below refuses the value before it looks at the range.
  const std::string range = rotate ? value.substr(0, colon == std::string::npos ? 0 : colon) : value;
  long degrees = 0;
  std::vector<PageSpan> spans;
  if ((rotate && (colon == std::string::npos || !ParseNumber(value.substr(colon + 1), &degrees))) ||
      !ParsePageRange(range, &spans))
    return Usage("bad --" + kind + " \"" + value + "\" (" + (rotate ? "RANGE:DEGREES" : "RANGE") +
                 ", RANGE such as 2, 1-3,5 or last)");
  if (rotate && degrees % 90 != 0) return Usage("--rotate " + value + ": the angle must be a multiple of 90");
  // Counted anew for each edit, since an earlier --delete changes the numbers: after --delete 1 a
  // document of 5 pages has pages 1 to 4.
  const int32_t count = pages->GetCount();
  const std::string past = PageRangePastTheEnd("--" + kind + " " + value, spans, input, count);
  if (!past.empty()) return Usage(past);
  std::vector<uint32_t> numbers = ExpandPageRange(spans, count);
  // Overlapping ranges may name a page twice. In "1-3,2" page 2 would be turned twice, or a second
  // removal would hit the page that moved into its place. unique drops only neighbours, so the
  // sort has to come first.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  // Relies on the numbers being distinct: "1,1" on a document of 2 pages counts as one page and is
  // allowed.
  if (!rotate && numbers.size() >= static_cast<size_t>(count))
    return Usage("--delete " + value + " would leave no page");
  // Removed from the end, so that the numbers still to go stay in place.
  for (auto at = numbers.rbegin(); at != numbers.rend(); ++at) {
    PdfRef<IPdfPage> page(pages->GetPage(static_cast<int32_t>(*at) - 1));
    // degrees % 360 may be negative, and the added 360 makes up for that: a page at 0 turned by
    // -90 gets 270, and one at 270 turned by 180 gets 90.
    const bool done = page && (rotate ? page->SetRotate(static_cast<int32_t>((page->GetRotate() + degrees % 360 + 360) % 360))
                                      : pages->RemovePage(page.Get()));
    if (!done)
      return Fail(WithPdfError("--" + kind + " " + value + " failed on page " + std::to_string(*at),
                               library.getLastError()));
  }
  return 0;
}

}  // namespace

int EditPages(const HostLibrary& library, const CommandLine& line) {
  std::string error;
  OpenedInput opened;
  if (int status = OpenInputToRewrite(library, line, &opened)) return status;
  if (int status = RequireEditPermission(opened.document.Get(), EditPermission::kAssemble, "changing its pages")) return status;
  IPdfPages* pages = opened.pages.Get();
  // The edits run in the order given, each on the pages as the one before left them. The document
  // is saved only after the last, so a bad value anywhere in the list means that nothing is
  // written.
  for (const auto& [kind, value] : line.pageEdits) {
    const long count = pages->GetCount();
    if (kind == "rotate" || kind == "delete") {
      if (int status = EditPageRange(library, line.input, pages, kind, value)) return status;
      continue;
    }
    // --move A:B and --swap A:B.
    long a = 0, b = 0;
    if (!ParsePair(value, &a, &b)) return Usage("bad --" + kind + " \"" + value + "\" (PAGE:PAGE)");
    // Valid positions are 1 to count, with count taken at the start of this edit.
    auto outside = [&](long n) { return n < 1 || n > count; };
    if (outside(a) || outside(b))
      return Usage("--" + kind + " " + value + " names a page past the end: " + line.input + " has " +
                   std::to_string(count) + (count == 1 ? " page" : " pages") + " at that point");
    PdfRef<IPdfPage> first(pages->GetPage(a - 1));
    PdfRef<IPdfPage> second(pages->GetPage(b - 1));
    bool done = false;
    // Both kinds need the first page; the second matters only for a swap.
    if (first) {
      if (kind == "move") {
        done = a == b || pages->MovePage(static_cast<uint32_t>(b - 1), first.Get());
      } else {
        // Any kind other than rotate, delete and move is treated as a swap. Equal positions count
        // as done without a call to the library.
        done = a == b || (second && pages->SwapPages(first.Get(), second.Get()));
      }
    }
    if (!done) return Fail(WithPdfError("--" + kind + " " + value + " failed", library.getLastError()));
  }
  // Security and options are left to the defaults of SaveStaged, unlike SplitPages, which passes
  // the input's security along to its new documents.
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  if (!line.quiet) std::printf("wrote %s\n", line.output.c_str());
  return 0;
}
