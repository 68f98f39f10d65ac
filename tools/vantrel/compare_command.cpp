/*
 * Compares two PDF documents, prints their differences as indented lines of text and, with --out,
 * saves a side-by-side document. CompareDocuments drives the work: the arguments become a
 * CompareLine, both inputs are opened, the library compares their page lists and PrintRecords
 * walks the result as a tree. The side-by-side document travels through one scratch stream, which
 * the library fills and SaveSideBySide loads again as a document. The order is fixed: the records
 * are walked first, then released, and the scratch stream is read last, because it is complete
 * only after the release.
 */
#include "tools/vantrel/compare_command.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "api/public/pdf_document_compare.h"
#include "api/public/pdf_security.h"
#include "api/public/pdf_text_enumerator.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/edit_permission.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_library.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/host_work_file.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/output_staging.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/host_text.h"

namespace {

// How deep --details unfolds: pages, then text elements, runs and finer.
constexpr int kMaxDetailDepth = 8;

// The parsed command line. An empty `output` means that no side-by-side document is wanted, and
// CompareDocuments tests it before each step that concerns that document. `level` keeps 6 (lines)
// when --level is absent.
struct CompareLine {
  std::string oldInput;
  std::string newInput;
  std::string password;
  std::string output;
  int32_t level = 6;
  bool details = false;
};

// The options a host passes: the library's defaults with the text level.
class HostCompareOptions final : public HostObject<IPdfCompareOptions> {
 public:
  // The level is fixed when the object is made and comes back from GetTextGranularity, so `--level
  // 2` makes the library see 2 there. The other getters answer with constants that no option
  // changes.
  explicit HostCompareOptions(int32_t level) : level_(level) {}
  bool GetCompareText() override { return true; }
  bool GetIgnoreTextStyle() override { return false; }
  bool GetIgnoreTextPosition() override { return true; }
  int32_t GetTextGranularity() override { return level_; }
  bool GetComparePaths() override { return true; }
  bool GetSkipPathDetails() override { return true; }
  bool GetCompareImages() override { return true; }
  bool GetSkipImageDetails() override { return true; }

 private:
  int32_t level_;
};

// Reads from argv[2] on, since argv[0] is the program and argv[1] the command name. On false
// `error` holds the reason and `line` may be partly filled, so the caller must not use it.
bool ParseCompareLine(int argc, char** argv, CompareLine* line, std::string* error) {
  std::vector<std::string> positional;
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--level" || argument == "--password" || argument == "--out") {
      if (i + 1 >= argc) {
        *error = argument + " needs a value";
        return false;
      }
      // The next argument is taken as the value whatever it looks like: `--password --details`
      // sets the password to "--details" and does not turn the details on.
      const std::string value = argv[++i];
      if (argument == "--password") {
        line->password = value;
        continue;
      }
      if (argument == "--out") {
        line->output = value;
        continue;
      }
      char* end = nullptr;
      const long level = std::strtol(value.c_str(), &end, 10);
      // strtol stops at the first character it cannot use, so "6x" leaves `end` at the x and is
      // refused. A number too large for a long comes back as LONG_MAX (or LONG_MIN) and fails the
      // range test.
      if (value.empty() || *end != '\0' || level < 2 || level > 6) {
        *error = "bad text level \"" + value + "\" for --level (2 characters, 3 directions, 4 blocks, " +
                 "5 paragraphs, 6 lines)";
        return false;
      }
      line->level = static_cast<int32_t>(level);
    } else if (argument == "--details") {
      line->details = true;
    } else if (!HostTakeArgument("compare", argument, &positional, error)) {
      return false;
    }
  }
  if (positional.size() != 2) {
    *error = "compare needs OLD and NEW";
    return false;
  }
  line->oldInput = positional[0];
  line->newInput = positional[1];
  return true;
}

// The word that opens a printed record. A kind outside the three known ones still gets a word, so
// the line keeps its shape.
const char* KindName(int32_t kind) {
  switch (kind) {
    case kPdfCompareDelete: return "delete";
    case kPdfCompareInsert: return "insert";
    case kPdfCompareModify: return "modify";
    default: return "difference";
  }
}

const char* ContentName(int32_t kind) {
  switch (kind) {
    case kPdfComparePage: return "page";
    case kPdfCompareDirectionGroup: return "direction";
    case kPdfCompareBlock: return "block";
    case kPdfCompareParagraph: return "paragraph";
    case kPdfCompareLine: return "line";
    case kPdfCompareTextRun: return "run";
    case kPdfCompareCharacter: return "character";
    case kPdfComparePath: return "path";
    case kPdfComparePathSegment: return "segment";
    case kPdfCompareImage: return "image";
    case kPdfCompareImagePart: return "image-part";
    default: return "item";
  }
}

std::string QuadText(const PdfQuad& quad) {
  char text[160];
  std::snprintf(text, sizeof(text), "%.2f,%.2f %.2f,%.2f %.2f,%.2f %.2f,%.2f", quad.points[0].x, quad.points[0].y,
                quad.points[1].x, quad.points[1].y, quad.points[2].x, quad.points[2].y, quad.points[3].x,
                quad.points[3].y);
  return text;
}

// Prints the records of one level, unfolding modify records with
// --details. With `mark` (an output document is written) the modify
// records are opened also when they are not printed: the library marks a
// modified pair only once it has looked inside it. False when the library
// gave no record.
bool PrintRecords(IPdfCompareResults* results, int depth, bool details, bool mark) {
  PdfRef<IPdfTextEnumerator> walk(results->GetForwardEnumerator());
  if (!walk) return false;
  while (walk->MoveNext()) {
    IPdfCompareResult* made = nullptr;
    if (!walk->GetCurrent(&made) || !made) return false;
    PdfRef<IPdfCompareResult> record(made);
    // Records of the top level are printed with or without --details. Deeper ones can also be
    // reached for `mark` alone, and then they are walked without being printed.
    const bool shown = depth == 0 || details;
    std::string text(static_cast<size_t>(depth) * 2, ' ');
    text += KindName(record->GetKind());
    text += ' ';
    text += ContentName(record->GetContentKind());
    // Page indexes count from 0 and are printed from 1. A negative index means that this side has
    // no such page, so an inserted item can show just its "new" half.
    if (record->GetOldPageIndex() >= 0)
      text += " old p" + std::to_string(record->GetOldPageIndex() + 1) + " " + QuadText(record->GetOldQuad());
    if (record->GetNewPageIndex() >= 0)
      text += " new p" + std::to_string(record->GetNewPageIndex() + 1) + " " + QuadText(record->GetNewQuad());
    if (shown) std::printf("%s\n", text.c_str());
    // Recursion stops at depth 8, whose records are indented by 16 spaces and not opened further.
    // Inserted and deleted records are not opened either, as they are not modify records.
    if ((details || mark) && depth < kMaxDetailDepth && record->GetKind() == kPdfCompareModify) {
      PdfRef<IPdfCompareResults> inner(record->CompareDetails(nullptr));
      // A modify record without inner results is accepted and the walk goes on; a failure inside
      // the inner results ends the whole walk.
      if (inner && !PrintRecords(inner.Get(), depth + 1, details, mark)) return false;
    }
  }
  return true;
}

int OpenSide(const HostLibrary& library, const std::string& input, const std::string& password,
             OpenedInput* opened) {
  return OpenInput(library, "compare", input, password, opened);
}

// Lists the zero-based indexes the comparison takes: a document of three pages gives 0, 1, 2. A
// count of zero gives an empty list, which CompareDocuments refuses before it calls the library.
std::vector<uint32_t> AllPages(IPdfPages* pages) {
  std::vector<uint32_t> list;
  const int32_t count = pages->GetCount();
  for (int32_t i = 0; i < count; ++i) list.push_back(static_cast<uint32_t>(i));
  return list;
}

// The side-by-side document the comparison wrote into `stream`, saved as
// `output` with the two-page layout, odd pages on the left: each old page
// (page 2k - 1) shows on the left with its new page beside it on the
// right, encrypted with `security` when it is given; false with the reason
// in `error`.
bool SaveSideBySide(IPdfFactory* factory, IPdfStream* stream, const std::string& output, std::string* error,
                    const HostLibrary& library, IPdfSecurity* security) {
  PdfRef<IPdfDocument> side(factory->CreateDocument());
  // The stream has just been written, so it is rewound before loading. The tests run from left to
  // right, which keeps Load from being called on a document that could not be made.
  if (!side || stream->Seek(0, kPdfSeekStart) != 0 || side->Load(stream, "", 0) != kPdfLoadSuccess) {
    *error = WithPdfError(output + " cannot be written: the library's side-by-side document cannot be read",
                          library.getLastError());
    return false;
  }
  if (!side->SetPageLayout(kPdfLayoutTwoPageLeft)) {
    *error = WithPdfError(output + " cannot be written: the two-page layout cannot be set", library.getLastError());
    return false;
  }
  return SaveStaged(side.Get(), output, error, library, nullptr, security);
}

}  // namespace

int CompareDocuments(const HostLibrary& library, int argc, char** argv) {
  CompareLine line;
  std::string error;
  if (!ParseCompareLine(argc, argv, &line, &error)) return Usage(error);
  if (!line.output.empty()) {
    // The target is checked against OLD and against NEW before either is opened, so an unsuitable
    // output name ends the command before the costly comparison.
    for (const std::string* input : {&line.oldInput, &line.newInput}) {
      if (int status = OutputStaging::CheckTargetStatus(line.output, *input, false, false, "pdf", &error))
        return status;
    }
  }
  // The side-by-side document is written into a scratch file while the
  // comparison runs and completed when the comparison is released.
  PdfRef<HostWorkFile> work;
  // Without --out `work` stays null, and that null is what Compare receives further down as its
  // output stream.
  if (!line.output.empty()) {
    work = PdfRef<HostWorkFile>(new HostWorkFile());
    if (!work->IsOpen()) return Fail("no scratch file for " + line.output);
  }
  OpenedInput before;
  // The one --password value is used for both files.
  if (int status = OpenSide(library, line.oldInput, line.password, &before)) return status;
  OpenedInput after;
  if (int status = OpenSide(library, line.newInput, line.password, &after)) return status;
  // The side-by-side file keeps the old document's security, or the new
  // one's when only that is encrypted.
  PdfRef<IPdfSecurity> secured;
  if (!line.output.empty()) {
    PdfRef<IPdfSecurity> oldSecurity(before.document->GetSecurity());
    PdfRef<IPdfSecurity> newSecurity(after.document->GetSecurity());
    if (!oldSecurity || !newSecurity) return Fail(WithPdfError("the library gave no security object", library.getLastError()));
    const bool oldEncrypted = oldSecurity->GetEncryptionMethod() != kPdfEncryptNone;
    // With an encrypted old document the new pages will be saved under the old security, so the
    // new document has to pass the join check first. When just the new one is encrypted its own
    // security is kept and no check is needed. When neither is, `secured` stays null and no
    // security is handed to the save.
    if (oldEncrypted) {
      if (int status = RequireFurtherInputMayJoin(after.document.Get(), line.newInput, line.oldInput, "--password"))
        return status;
      secured = oldSecurity;
    } else if (newSecurity->GetEncryptionMethod() != kPdfEncryptNone) {
      secured = newSecurity;
    }
  }
  const std::vector<uint32_t> oldPages = AllPages(before.pages.Get());
  const std::vector<uint32_t> newPages = AllPages(after.pages.Get());
  if (oldPages.empty()) return Fail(line.oldInput + " has no pages");
  if (newPages.empty()) return Fail(line.newInput + " has no pages");
  PdfRef<IPdfDocumentCompare> compare(before.factory->CreateDocumentCompare());
  if (!compare) return Fail(WithPdfError("the library gave no comparison", library.getLastError()));
  PdfRef<HostCompareOptions> options(new HostCompareOptions(line.level));
  PdfRef<IPdfCompareResults> results(compare->Compare(before.document.Get(), oldPages.data(), oldPages.size(),
                                                      after.document.Get(), newPages.data(), newPages.size(),
                                                      work.Get(), options.Get(), nullptr));
  // A null result does not by itself mean failure: the library's last error decides. The two codes
  // tested here end in an error message; otherwise the run reports no differences, leaves the
  // --out file unwritten and returns 0.
  if (!results) {
    const uint32_t code = library.getLastError();
    if (code == 0x80070057u || code == 0x8007000eu)
      return Fail(WithPdfError("the documents cannot be compared", code));
    std::printf("no differences\n");
    if (!line.output.empty()) std::printf("%s not written: the documents show no difference\n", line.output.c_str());
    return 0;
  }
  // This walk is needed for the saved document as well as for the printout, because `mark` opens
  // the modify records. It therefore has to finish before the results are released.
  if (!PrintRecords(results.Get(), 0, line.details, !line.output.empty()))
    return Fail(WithPdfError("the differences cannot be read", library.getLastError()));
  if (line.output.empty()) return 0;
  // Releasing the records and the comparison saves the markup into the
  // scratch file.
  results.Reset();
  compare.Reset();
  // The size means something only after both releases above; asked earlier, it could not tell
  // whether the document was completed.
  if (work->GetSize() <= 0) return Fail(line.output + " cannot be written: the library wrote no document");
  // The side-by-side document keeps the security the compared documents
  // came with.
  if (!SaveSideBySide(before.factory.Get(), work.Get(), line.output, &error, library, secured.Get()))
    return Fail(error);
  return 0;
}
