/*
 * Implements three form commands: listing signature fields with the state of their values, adding
 * a signature field with a placeholder value, and copying one widget of a field into another
 * document. Each parses its words with ParseSignatureLine, refuses what it does not take, then
 * opens its input and returns 0 or a failure status. The two that write check edit permission and
 * the page number before changing the document, and save through staging. A null from one library
 * call is carried along a chain of PdfRefs, so one test at its end catches a failure at any link.
 */
#include "tools/vantrel/signature_commands.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "api/public/pdf_buffer.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_field.h"
#include "api/public/pdf_field_control.h"
#include "api/public/pdf_form.h"
#include "api/public/pdf_list.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_widgets.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_signature.h"
#include "api/public/pdf_string.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/edit_permission.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/host_options.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/output_staging.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/signed_digest.h"

namespace {

// The AcroForm SigFlags bits.
constexpr uint32_t kSignaturesExist = 1;
constexpr uint32_t kAppendOnly = 2;

// Positional words and the three options these commands take.
struct SignatureLine {
  // An option that was not given stays an empty string, which is how the commands tell a default
  // from a value.
  std::vector<std::string> positional;
  std::string password;
  std::string size;
  std::string page;
};

// Accepts the same three options for every command; refusing one that does not apply is left to
// the caller. Words start at argv[2], after the program and the command. False means *error holds
// a usage message.
bool ParseSignatureLine(int argc, char** argv, SignatureLine* line, std::string* error) {
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--password" || argument == "--size" || argument == "--page") {
      if (i + 1 >= argc) {
        *error = argument + " needs a value";
        return false;
      }
      // The next word is taken as the value whatever it looks like, even one starting with two
      // dashes, and a repeated option keeps its last value. Words with a single leading dash fall
      // through to the positional ones.
      std::string* value = argument == "--password" ? &line->password : argument == "--size" ? &line->size : &line->page;
      *value = argv[++i];
    } else if (argument.size() > 1 && argument[0] == '-' && argument[1] == '-') {
      *error = "unknown option \"" + argument + "\"";
      return false;
    } else {
      line->positional.push_back(argument);
    }
  }
  PlaceOutput(&line->positional);
  return true;
}

// A whole positive number within `limit`; 0 when the text is not one.
uint64_t PositiveNumber(const std::string& text, uint64_t limit) {
  // Nineteen digits are at most 9999999999999999999, which still fits in 64 bits, so strtoull
  // cannot overflow. The digit test also turns away signs and spaces, which strtoull would accept.
  if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  const uint64_t value = std::strtoull(text.c_str(), nullptr, 10);
  return value <= limit ? value : 0;
}

// Takes over the reference passed in, so a getter's result can be handed over directly; null gives
// an empty string.
std::string Utf8(IPdfWideString* text) {
  PdfRef<IPdfWideString> owned(text);
  return owned ? HostUtf8FromWide(owned->GetString(), owned->GetLength()) : std::string();
}

int Open(const HostLibrary& library, const std::string& input, const std::string& password, OpenedInput* opened) {
  return OpenInput(library, "signatures", input, password, opened);
}

// 0 when `page` (counted from 1) is a page of the opened file, else the
// failure naming its page count.
int CheckPage(const OpenedInput& opened, uint32_t page, const std::string& path) {
  // Without a page list the count is 0 and any page from 1 fails. Only the upper bound is tested,
  // so callers must pass a number that starts at 1: their default of 1 or one ParsePageNumber
  // accepted.
  const int32_t count = opened.pages ? opened.pages->GetCount() : 0;
  if (page <= static_cast<uint32_t>(count)) return 0;
  return Fail("--page " + std::to_string(page) + " asks for page " + std::to_string(page) + " of " + path +
              ", but it has " + std::to_string(count) + (count == 1 ? " page" : " pages"));
}

// The page's widget list (page numbers count from 1).
PdfRef<IPdfPageWidgets> PageWidgets(OpenedInput& opened, uint64_t page) {
  // The library counts pages from 0, so page 1 is asked for as index 0. The result is null when
  // the page list, the page or its widgets are missing, and callers must test it.
  PdfRef<IPdfPage> at(opened.pages ? opened.pages->GetPage(static_cast<int64_t>(page) - 1) : nullptr);
  return PdfRef<IPdfPageWidgets>(at ? at->GetWidgets() : nullptr);
}

// Where the placeholder of field `name` lies in the saved file at `path`:
// 0 with the spans of its ByteRange and Contents values, else the failure.
int FindPlaceholder(const HostLibrary& library, const std::string& path, const std::string& password,
                    HostWideString& name, uint64_t* rangeAt, uint64_t* rangeLength, uint64_t* contentsAt,
                    uint64_t* contentsLength) {
  // The file is opened afresh because the spans are positions in the written bytes, which the
  // document in memory cannot tell. It is opened with the password given for the input.
  OpenedInput saved;
  if (int status = Open(library, path, password, &saved)) return status;
  PdfRef<IPdfForm> savedForm(saved.document->GetForm());
  PdfRef<IPdfFieldList> named(savedForm ? savedForm->GetFieldsByName(&name) : nullptr);
  PdfRef<IPdfFieldEnumerator> at(named ? named->CreateEnumerator() : nullptr);
  // The first field of that name is taken. The cast that follows is valid only because the field
  // type is tested before it.
  PdfRef<IPdfField> reread(at && at->MoveNext() ? at->GetCurrent() : nullptr);
  PdfRef<IPdfSignature> placeholder(
      reread && reread->GetFieldType() == kPdfFieldSignature ? static_cast<IPdfSignatureField*>(reread.Get())->GetSignature()
                                                             : nullptr);
  if (!placeholder || !placeholder->GetByteRangeSpan(rangeAt, rangeLength) ||
      !placeholder->GetContentsSpan(contentsAt, contentsLength))
    return Fail(WithPdfError("the placeholder cannot be found in the saved file", library.getLastError()));
  return 0;
}

// Gives the closing words of a state line; a state other than the three named ones is reported as
// unknown rather than as unchanged.
const char* Verdict(uint32_t state) {
  switch (state) {
    case kPdfSignatureUnchanged: return "nothing changed since";
    case kPdfSignatureAllowedChanges: return "changed since only as signatures permit (form filling, comments)";
    case kPdfSignatureModified: return "modified since or not covered by its signature";
    default: return "the changes cannot be told";
  }
}

// The list stays the caller's and must not be null, while a missing iterator gives an empty
// result. Order is kept, since a ByteRange is read as pairs of offset and length.
std::vector<int64_t> Integers(IPdfList* list) {
  std::vector<int64_t> values;
  PdfRef<IPdfListIterator> at(list->GetEnumerator());
  while (at && at->MoveNext()) values.push_back(static_cast<int64_t>(at->GetCurrent()));
  return values;
}

std::vector<uint8_t> Bytes(IPdfByteString* text) {
  PdfRef<IPdfByteString> owned(text);
  if (!owned || !owned->GetString()) return {};
  const auto* begin = reinterpret_cast<const uint8_t*>(owned->GetString());
  const uint32_t length = owned->GetLength();
  // Signature contents are binary and may hold zero bytes, so the reported length is used. Only
  // the special length kPdfLengthToNul means that the text runs to its first NUL and has to be
  // measured.
  return std::vector<uint8_t>(begin, begin + (length == kPdfLengthToNul ? std::strlen(owned->GetString()) : length));
}

// The state of a signed value: the digest of the bytes it signs, read
// again from the file at `path`, and what was written after signing.
std::string SignedState(IPdfSignature* signature, IPdfList* ranges, const std::string& path) {
  // `path` must name the file the signature was read from, because the digest is computed over
  // that file's bytes at these ranges.
  const std::vector<int64_t> range = Integers(ranges);
  const std::vector<uint8_t> subFilter = Bytes(signature->GetSubFilter());
  const SignedDigestCheck digest = CheckSignedDigest(path, range, Bytes(signature->GetContents()),
                                                     std::string(subFilter.begin(), subFilter.end()));
  // A wrong digest or signature value settles the answer, so these two return before the later
  // changes are looked at. An unchecked digest does not: its line says so and still goes on to the
  // modification state.
  if (digest.result == SignedDigestCheck::Result::kMismatch)
    return "signed, digest mismatch (" + digest.detail + "): bytes it signs were changed";
  if (digest.result == SignedDigestCheck::Result::kBadSignature)
    return "signed, digest matches (" + digest.detail + ") but the signature value does not verify";
  std::string text = digest.result == SignedDigestCheck::Result::kMatches
                         ? "signed, digest matches (" + digest.detail + "), "
                         : "signed, digest not checked (" + digest.detail + "), ";
  const uint32_t state = signature->GetModificationState();
  // Bytes after the signed ones that no update's objects account for
  // still make the file another than the one signed.
  if (state == kPdfSignatureUnchanged && !CoversWholeFile(path, range))
    return text + "the file goes on after the bytes it signs";
  return text + Verdict(state);
}

}  // namespace

// Prints one line for each signature field and returns 0 whatever the states are, so a digest
// mismatch shows in the text and not in the exit status.
int ListSignatures(const HostLibrary& library, int argc, char** argv) {
  SignatureLine line;
  std::string error;
  if (!ParseSignatureLine(argc, argv, &line, &error)) return Usage(error);
  if (line.positional.size() != 1 || !line.size.empty() || !line.page.empty())
    return Usage("signatures takes one INPUT and --password only");
  OpenedInput opened;
  if (int status = Open(library, line.positional[0], line.password, &opened)) return status;
  PdfRef<IPdfForm> form(opened.document->GetForm());
  PdfRef<IPdfFieldList> fields(form ? form->GetFields() : nullptr);
  if (!fields) return Fail(WithPdfError("the fields of " + line.positional[0] + " cannot be listed", library.getLastError()));
  PdfRef<IPdfFieldEnumerator> at(fields->CreateEnumerator());
  int count = 0;
  while (at && at->MoveNext()) {
    PdfRef<IPdfField> field(at->GetCurrent());
    if (!field || field->GetFieldType() != kPdfFieldSignature) continue;
    auto* signatureField = static_cast<IPdfSignatureField*>(field.Get());
    PdfRef<IPdfSignature> signature(signatureField->GetSignature());
    const std::string name = Utf8(field->GetFullName());
    // A placeholder value has no ByteRange array yet.
    PdfRef<IPdfList> ranges(signature ? signature->GetByteRange() : nullptr);
    // The order of the tests matters: SignedState dereferences both the signature and its ranges,
    // and is reached only when neither is null.
    const std::string state = !signature ? "not signed" : !ranges ? "placeholder, not signed yet"
                                                                   : SignedState(signature.Get(), ranges.Get(), line.positional[0]);
    std::printf("%s: %s\n", name.c_str(), state.c_str());
    ++count;
  }
  if (count == 0) std::printf("no signature fields\n");
  return 0;
}

// Works in a fixed order: make the widget, find its field, give it a value, set the form's flags,
// save to a staged file, read the placeholder's position back from it, and only then commit.
int AddSignatureField(const HostLibrary& library, int argc, char** argv) {
  SignatureLine line;
  std::string error;
  if (!ParseSignatureLine(argc, argv, &line, &error)) return Usage(error);
  if (line.positional.size() != 3) return Usage("sign-field needs INPUT, OUTPUT and NAME");
  // PositiveNumber answers 0 for text that is no number, for 0 itself and for anything above
  // 1048576 (1 << 20), so one test covers all three; 1048577 is refused, 1048576 accepted.
  const uint64_t size = line.size.empty() ? 8192 : PositiveNumber(line.size, 1 << 20);
  if (!size) return Usage("--size takes a number of contents characters from 1 to 1048576");
  uint32_t page = 1;
  if (!line.page.empty() && !ParsePageNumber(line.page, &page)) return Usage("--page takes a page number from 1");
  const std::string& input = line.positional[0];
  const std::string& output = line.positional[1];
  CommandLine rewrite;
  rewrite.command = "sign-field";
  rewrite.input = input;
  rewrite.output = output;
  rewrite.password = line.password;
  OpenedInput opened;
  if (int status = OpenInputToRewrite(library, rewrite, &opened)) return status;
  if (int status = RequireEditPermission(opened.document.Get(), EditPermission::kModify, "adding a signature field")) return status;
  if (int status = CheckPage(opened, page, input)) return status;
  PdfRef<IPdfPageWidgets> widgets = PageWidgets(opened, page);
  if (!widgets) return Fail(WithPdfError("page " + line.page + " of " + input + " has no widget list", library.getLastError()));
  HostWideString name(line.positional[2]);
  PdfRef<IPdfWidgetEnumerator> made(widgets->CreateWidget(kPdfFieldSignature, &name));
  PdfRef<IPdfWidgetEntry> entry(made ? made->GetCurrent() : nullptr);
  PdfRef<IPdfFieldControl> control(entry ? entry->GetControl() : nullptr);
  if (!control) return Fail(WithPdfError("no signature field \"" + line.positional[2] + "\" could be made", library.getLastError()));
  // CreateWidget leads to a control, so the field is looked up by name through the form. Should
  // the first field of that name be of another type, the check after this block stops the command
  // before the cast.
  PdfRef<IPdfField> field(nullptr);
  {
    PdfRef<IPdfForm> form(opened.document->GetForm());
    PdfRef<IPdfFieldList> named(form ? form->GetFieldsByName(&name) : nullptr);
    PdfRef<IPdfFieldEnumerator> at(named ? named->CreateEnumerator() : nullptr);
    if (at && at->MoveNext()) field = PdfRef<IPdfField>(at->GetCurrent());
  }
  if (!field || field->GetFieldType() != kPdfFieldSignature) return Fail("the new field is no signature field");
  PdfRef<IPdfSignature> value(static_cast<IPdfSignatureField*>(field.Get())->CreateSignatureValue(size));
  if (!value) return Fail(WithPdfError("no signature value could be made", library.getLastError()));
  {
    // The form says that it holds signatures and takes only incremental
    // updates from now on, as it will once the host has signed it.
    PdfRef<IPdfForm> form(opened.document->GetForm());
    // The bits are added to those already there: flags of 0 or 1 become 3, and other bits stay
    // set.
    if (!form || !form->SetSigFlags(form->GetSigFlags() | kSignaturesExist | kAppendOnly))
      return Fail(WithPdfError("the form's SigFlags cannot be set", library.getLastError()));
  }
  // The saved file is checked under its temporary name: a run that fails
  // leaves nothing at OUTPUT and a file already there as it was.
  OutputStaging staging;
  if (!staging.Prepare(output, false, &error)) return Fail(error);
  if (!SaveDocument(opened.document.Get(), staging.Path(), &error, library)) {
    staging.Discard();
    return Fail(error);
  }
  uint64_t rangeAt = 0, rangeLength = 0, contentsAt = 0, contentsLength = 0;
  // The spans must be found before the commit; on failure the staged file is discarded and the
  // status passed on.
  if (int status = FindPlaceholder(library, staging.Path(), line.password, name, &rangeAt, &rangeLength, &contentsAt,
                                   &contentsLength)) {
    staging.Discard();
    return status;
  }
  if (!staging.Commit(&error)) return Fail(error);
  std::printf("wrote %s\nByteRange value at %llu, %llu bytes\nContents value at %llu, %llu bytes\n", output.c_str(),
              static_cast<unsigned long long>(rangeAt), static_cast<unsigned long long>(rangeLength),
              static_cast<unsigned long long>(contentsAt), static_cast<unsigned long long>(contentsLength));
  return 0;
}

// One password serves both files, and --page names the page of the target; the source is searched
// on all its pages until a widget is found.
int CopyWidget(const HostLibrary& library, int argc, char** argv) {
  SignatureLine line;
  std::string error;
  if (!ParseSignatureLine(argc, argv, &line, &error)) return Usage(error);
  if (line.positional.size() != 4 || !line.size.empty()) return Usage("copy-widget needs SOURCE, FIELD, TARGET and OUTPUT");
  uint32_t page = 1;
  if (!line.page.empty() && !ParsePageNumber(line.page, &page)) return Usage("--page takes a page number from 1");
  const std::string& sourcePath = line.positional[0];
  const std::string& fieldName = line.positional[1];
  const std::string& targetPath = line.positional[2];
  const std::string& output = line.positional[3];
  // Tested before either file is opened, so that the output cannot replace the source or the
  // target.
  if (OutputStaging::CheckNotAnInput(output, {sourcePath, targetPath}, &error) != OutputStaging::Check::kFine) {
    return Usage(error);
  }
  OpenedInput source;
  if (int status = Open(library, sourcePath, line.password, &source)) return status;
  PdfRef<IPdfBuffer> buffer;
  // The break below leaves only the current page's widgets; the !buffer condition then ends the
  // walk over the pages. The first match in page order is therefore the one copied.
  for (int32_t index = 1; !buffer && index <= source.pages->GetCount(); ++index) {
    PdfRef<IPdfPageWidgets> widgets = PageWidgets(source, static_cast<uint64_t>(index));
    PdfRef<IPdfWidgetEnumerator> at(widgets ? widgets->CreateEnumerator() : nullptr);
    while (at && at->MoveNext()) {
      PdfRef<IPdfWidgetEntry> entry(at->GetCurrent());
      // The names are compared byte for byte as UTF-8, so case counts and part of a name does not
      // match.
      if (entry && Utf8(entry->GetFieldName()) == fieldName) {
        buffer = PdfRef<IPdfBuffer>(entry->SaveToBuffer());
        break;
      }
    }
  }
  if (!buffer) return Fail("no widget of field \"" + fieldName + "\" in " + sourcePath);
  CommandLine rewrite;
  rewrite.command = "copy-widget";
  rewrite.input = targetPath;
  rewrite.output = output;
  rewrite.password = line.password;
  OpenedInput target;
  if (int status = OpenInputToRewrite(library, rewrite, &target)) return status;
  if (int status = RequireEditPermission(target.document.Get(), EditPermission::kModify, "adding a form field")) return status;
  if (int status = CheckPage(target, page, targetPath)) return status;
  PdfRef<IPdfPageWidgets> widgets = PageWidgets(target, page);
  // The end position tells PasteWidget where to insert. A non-null `end` also proves that
  // `widgets` is not null, which the paste relies on.
  PdfRef<IPdfWidgetEnumerator> end(widgets ? widgets->CreateEnumeratorAtEnd() : nullptr);
  if (!end) return Fail(WithPdfError(targetPath + " has no page " + std::to_string(page), library.getLastError()));
  PdfRef<IPdfWidgetEnumerator> pasted(widgets->PasteWidget(end.Get(), buffer.Get()));
  if (!pasted)
    return Fail(WithPdfError("the widget could not be pasted (two fields of " + targetPath + " may carry its name)",
                             library.getLastError()));
  // Nothing has to be read back from the saved file here, so one call saves it, where
  // AddSignatureField handles the staging itself to look into the file before committing.
  if (!SaveStaged(target.document.Get(), output, &error, library)) return Fail(error);
  std::printf("copied a widget of %s into %s; wrote %s\n", fieldName.c_str(), targetPath.c_str(), output.c_str());
  return 0;
}
