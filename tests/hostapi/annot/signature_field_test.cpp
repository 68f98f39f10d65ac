// Signature fields as a host uses them: a placeholder value made on a new
// field of a real file, signed with openssl into the spans the signature
// object names, accepted by pdfsig, and the verdict on what incremental
// updates after signing changed. Also the lock object, the placeholder
// edge cases and hand-built hostile signed files.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_document_info.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_field.h"
#include "api/public/pdf_field_option.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_annotations.h"
#include "api/public/pdf_page_widgets.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_signature.h"
#include "hostapi/annot/pdf_field_option.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/annot/engine/sig_change_flags.h"
#include "pdf/annot/engine/sig_dict_handle.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/document/pdf_page.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "tests/hostapi/annot/form_fixture.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/mutation.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using form_test::CorpusBytes;
using form_test::HostDocument;
using form_test::Wide;

// The size is passed explicitly, because PDF bytes may contain zeros.
bool WriteFile(const std::string& path, const std::string& bytes) {
  return vantrel::testing::WriteFileBytes(path, bytes.data(), bytes.size());
}

// `base` is what the output stream holds before the save. An empty string gives a file written
// from scratch, while the bytes of a signed file let the save append to them as an incremental
// update, which is how Updated uses it.
std::string SaveBytes(IPdfDocument* document, const std::string& base) {
  PdfRef<form_test::SharedStorageStream> out(new form_test::SharedStorageStream(base));
  EXPECT_TRUE(document->Save(out.Get(), nullptr));
  return std::string(out->Bytes().begin(), out->Bytes().end());
}

// Gives null unless exactly one field has the name, so a duplicate name is treated like a missing
// one. The dictionary is owned by the document and must not be used after it is gone.
CPdfiumDictionary* FieldDict(IPdfDocument* document, const std::wstring& name) {
  CFormModel* model = GetEngineDocumentWrapper(document)->GetFormModel();
  auto fields = model->FindFieldsByName(CPdfiumWideString(name));
  return fields.size() == 1 ? fields.front()->GetFieldDict() : nullptr;
}

// A new signature field named `name` on page 1, made through the page's
// widget list as a host makes it.
bool AddSignatureField(IPdfDocument* document, const std::wstring& name) {
  // A null at one step makes the following ones null as well, so only the last result needs
  // testing.
  PdfRef<IPdfPages> pages(document->GetPages());
  PdfRef<IPdfPage> page(pages ? pages->GetPage(0) : nullptr);
  PdfRef<IPdfPageWidgets> widgets(page ? page->GetWidgets() : nullptr);
  PdfRef<IPdfWidgetEnumerator> made(widgets ? widgets->CreateWidget(kPdfFieldSignature, Wide(name).Get()) : nullptr);
  return static_cast<bool>(made);
}

// The type is checked before the downcast. The AddRef is needed because the returned reference
// takes over a count while `field` still releases its own at the end of the function; without it
// the object would be released once too often.
PdfRef<IPdfSignatureField> SignatureField(HostDocument& host, const std::wstring& name) {
  PdfRef<IPdfField> field = host.Field(name);
  if (!field || field->GetFieldType() != kPdfFieldSignature) return PdfRef<IPdfSignatureField>();
  field->AddRef();
  return PdfRef<IPdfSignatureField>(static_cast<IPdfSignatureField*>(field.Get()));
}

// Asks the engine directly instead of going through the host's GetModificationState, so tests can
// see the single flags behind a verdict. A missing field or value is passed on as null, which the
// check answers with kSigChangeUnknown.
uint32_t FlagsOf(HostDocument& host, const std::wstring& name) {
  CPdfiumDictionary* dict = FieldDict(host.document.Get(), name);
  CPdfiumDictionary* value = dict ? dict->GetDictFor("V") : nullptr;
  return GetSigChangeFlags(value, GetEngineDocumentWrapper(host.document.Get()));
}

// Fills ByteRange around the Contents string of the placeholder and signs
// the ranges with openssl; empty on failure. `rangeStart` moves the first
// range's start (0: the file's beginning).
std::string SignPlaceholder(const std::string& unsignedFile, size_t rangeStart = 0) {
  // The bytes are loaded again so that the spans are offsets into exactly the string that is then
  // signed. A span taken before the save would not fit the file.
  HostDocument host(unsignedFile);
  PdfRef<IPdfSignatureField> field = SignatureField(host, L"Approval");
  if (!field) return std::string();
  PdfRef<IPdfSignature> signature(field->GetSignature());
  uint64_t rangeAt = 0, rangeLength = 0, contentsAt = 0, contentsLength = 0;
  if (!signature || !signature->GetByteRangeSpan(&rangeAt, &rangeLength) ||
      !signature->GetContentsSpan(&contentsAt, &contentsLength))
    return std::string();
  return vantrel::testing::SignPdfPlaceholder(unsignedFile, rangeAt, contentsAt, rangeStart, false);
}

// Returns what the tool prints, and callers search it for the verdict. Calls with the same name
// overwrite the earlier file.
std::string PdfsigOutput(const std::string& bytes, const std::string& name) {
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  EXPECT_TRUE(WriteFile(path, bytes));
  return vantrel::testing::RunToolUncached({"pdfsig", path}).output;
}

// The signing is done once for the whole suite, as it needs outside tools. Tests share only the
// two strings and load their own document from them, so an edit in one test cannot reach another.
class SignedFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* tool : {"openssl", "pdfsig"}) {
      // Returning early leaves both strings null, which SetUp turns into a skip rather than a
      // failure.
      if (!vantrel::testing::ToolAvailable(tool)) return;
    }
    HostDocument host(CorpusBytes("rl-form.pdf"));
    ASSERT_TRUE(host.loaded);
    ASSERT_TRUE(AddSignatureField(host.document.Get(), L"Approval"));
    PdfRef<IPdfSignatureField> field = SignatureField(host, L"Approval");
    ASSERT_TRUE(field);
    // Reserves room for the signature in Contents. The real signature has to fit in it, because
    // the file cannot grow once the byte ranges are fixed.
    PdfRef<IPdfSignature> value(field->CreateSignatureValue(8192));
    ASSERT_TRUE(value);
    // The placeholder must be in the field before this save, and the save must come before the
    // signing, which works on finished bytes.
    unsigned_ = new std::string(SaveBytes(host.document.Get(), std::string()));
    signed_ = new std::string(SignPlaceholder(*unsigned_));
  }
  // Deleting null is harmless, so this also covers a setup that stopped early.
  static void TearDownTestSuite() {
    delete unsigned_;
    delete signed_;
    unsigned_ = signed_ = nullptr;
  }
  void SetUp() override {
    // An empty string is how SignPlaceholder reports failure, so it is tested besides the null of
    // a missing tool.
    if (!signed_ || signed_->empty()) GTEST_SKIP() << "openssl or pdfsig missing, or signing failed";
  }

  // The signed file with one incremental update made by `change`.
  static std::string Updated(const std::function<void(HostDocument&)>& change) {
    HostDocument host(*signed_);
    EXPECT_TRUE(host.loaded);
    // `change` returns void because the ASSERT macros need that. A failing ASSERT therefore leaves
    // only the lambda, and the save below still runs.
    change(host);
    return SaveBytes(host.document.Get(), *signed_);
  }

  // The unsigned bytes are kept as well, because one test signs them again with a shifted range.
  static std::string* unsigned_;
  static std::string* signed_;
};

std::string* SignedFile::unsigned_ = nullptr;
std::string* SignedFile::signed_ = nullptr;

// The starting point for the tests below: an outside tool and the engine must both accept the
// untouched file. Otherwise a flag found after an update would prove nothing.
TEST_F(SignedFile, PdfsigAcceptsTheSignatureAndNothingChanged) {
  const std::string verdict = PdfsigOutput(*signed_, "sigf-signed.pdf");
  EXPECT_NE(verdict.find("Signature is Valid"), std::string::npos) << verdict;
  EXPECT_NE(verdict.find("Signed Ranges"), std::string::npos) << verdict;
  HostDocument host(*signed_);
  PdfRef<IPdfSignatureField> field = SignatureField(host, L"Approval");
  ASSERT_TRUE(field);
  PdfRef<IPdfSignature> signature(field->GetSignature());
  ASSERT_TRUE(signature);
  EXPECT_EQ(signature->GetModificationState(), kPdfSignatureUnchanged);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  EXPECT_EQ(FlagsOf(host, L"Approval"), 0u);
}

// Each case makes one kind of edit and expects exactly one flag, compared for equality, so an
// extra flag set by accident fails too. Filling a field or adding a note stays within the allowed
// changes, and the other four count as modification.
TEST_F(SignedFile, IncrementalUpdatesGiveTheirChangeFlags) {
  struct Case {
    const char* name;
    std::function<void(HostDocument&)> change;
    uint32_t flags;
    uint32_t verdict;
  } cases[] = {
      {"field filled",
       [](HostDocument& host) {
         PdfRef<IPdfField> field = host.Field(L"name");
         ASSERT_TRUE(field);
         // The field exists in the signed revision and only its value changes. The "field added"
         // case below differs in bringing a new widget, which is no longer allowed.
         ASSERT_TRUE(field->SetValue(Wide(L"Ada Lovelace").Get()));
       },
       kSigChangeWidgets, kPdfSignatureAllowedChanges},
      {"text note added",
       [](HostDocument& host) {
         PdfRef<IPdfPages> pages(host.document->GetPages());
         PdfRef<IPdfPage> page(pages->GetPage(0));
         PdfRef<IPdfPageAnnotations> list(page->GetAnnotationList());
         ASSERT_TRUE(list);
         // A note changes the page's annotation list but not its content, so it must not raise
         // kSigChangeContent.
         PdfRef<IPdfAnnotationEntry> note(list->CreateAnnotation(kPdfAnnotKindText));
         ASSERT_TRUE(note);
       },
       kSigChangeAnnots, kPdfSignatureAllowedChanges},
      {"page added",
       [](HostDocument& host) {
         PdfRef<IPdfPages> pages(host.document->GetPages());
         PdfRef<IPdfPage> page(pages->AppendNewPage());
         ASSERT_TRUE(page);
       },
       kSigChangePages, kPdfSignatureModified},
      {"content rewritten",
       [](HostDocument& host) {
         CEngineDocument* engine = GetEngineDocumentWrapper(host.document.Get());
         CPdfiumDictionary* page = engine->GetPage(0)->GetPageDict();
         // This edit goes below the host interface: a new indirect stream is made in the engine's
         // document and the page's Contents is pointed at it. The signed stream stays in the file
         // unchanged, so only a comparison of the page can notice the swap.
         auto* content = engine->GetPdfDocument()->NewIndirect<CPdfiumStream>();
         const std::string ops = "BT /F1 24 Tf 72 72 Td (forged) Tj ET";
         content->SetData(reinterpret_cast<const uint8_t*>(ops.data()), ops.size(), false);
         page->SetFor("Contents", content, engine->GetPdfDocument());
       },
       kSigChangeContent, kPdfSignatureModified},
      {"field added",
       [](HostDocument& host) {
         PdfRef<IPdfPages> pages(host.document->GetPages());
         PdfRef<IPdfPage> page(pages->GetPage(0));
         PdfRef<IPdfPageWidgets> widgets(page->GetWidgets());
         // A widget is an annotation too, yet the expected flag is kSigChangeNewWidgets alone,
         // without kSigChangeAnnots.
         PdfRef<IPdfWidgetEnumerator> made(widgets->CreateWidget(kPdfFieldText, Wide(L"added").Get()));
         ASSERT_TRUE(made);
       },
       kSigChangeNewWidgets, kPdfSignatureModified},
      {"title changed",
       [](HostDocument& host) {
         PdfRef<IPdfDocumentInfo> info(host.document->GetInfo());
         ASSERT_TRUE(info);
         // The title belongs to neither a page nor the form, so it falls under the flag for
         // everything else.
         ASSERT_TRUE(info->SetTitle(Wide(L"Changed after signing").Get()));
       },
       kSigChangeOther, kPdfSignatureModified},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string updated = Updated(c.change);
    ASSERT_GT(updated.size(), signed_->size());
    // The signed bytes must still be there, unchanged, at the start of the file. Otherwise the
    // verdict would reflect a rewritten file and not an appended update.
    ASSERT_EQ(updated.substr(0, signed_->size()), *signed_);
    HostDocument host(updated);
    ASSERT_TRUE(host.loaded);
    EXPECT_EQ(FlagsOf(host, L"Approval"), c.flags);
    PdfRef<IPdfSignatureField> field = SignatureField(host, L"Approval");
    ASSERT_TRUE(field);
    PdfRef<IPdfSignature> signature(field->GetSignature());
    // Two separate questions are answered here: the modification state concerns what follows the
    // signed bytes, while pdfsig below judges the signed bytes themselves. A valid signature and
    // kPdfSignatureModified can therefore go together.
    EXPECT_EQ(signature->GetModificationState(), c.verdict);
    // The signed range itself still verifies.
    const std::string verdict = PdfsigOutput(updated, "sigf-updated.pdf");
    EXPECT_NE(verdict.find("Signature is Valid"), std::string::npos) << verdict;
  }
}

TEST_F(SignedFile, AnObjectOutsideTheRangesIsAnUnknownChange) {
  // The first range starts after the first object: it is signed over, but
  // the ranges no longer hold every object of the revision.
  const size_t firstObject = unsigned_->find(" obj");
  ASSERT_NE(firstObject, std::string::npos);
  // `firstObject` is the position of the space in " obj". Adding 8 skips those four characters and
  // four more, so the range begins inside the first object's body and misses its header.
  const std::string shifted = SignPlaceholder(*unsigned_, firstObject + 8);
  ASSERT_FALSE(shifted.empty());
  HostDocument host(shifted);
  EXPECT_EQ(FlagsOf(host, L"Approval"), kSigChangeUnknown);
  PdfRef<IPdfSignatureField> field = SignatureField(host, L"Approval");
  PdfRef<IPdfSignature> signature(field->GetSignature());
  // When the check cannot tell, the host is given the strict answer and not the allowed one.
  EXPECT_EQ(signature->GetModificationState(), kPdfSignatureModified);
}

TEST_F(SignedFile, HostileMutantsOfAnUpdatedFileGiveAnAnswer) {
  // The base is an updated file and not just the signed one, so that mutants also reach the code
  // comparing two revisions.
  const std::string updated = Updated([](HostDocument& host) {
    PdfRef<IPdfField> field = host.Field(L"name");
    ASSERT_TRUE(field);
    ASSERT_TRUE(field->SetValue(Wide(L"Ada").Get()));
  });
  int flips = 0, truncations = 0;
  vantrel::testing::MutantCounts(40, 15, &flips, &truncations);
  const std::vector<uint8_t> bytes(updated.begin(), updated.end());
  for (const auto& mutant : vantrel::testing::MakeMutants(bytes, 205, flips, truncations)) {
    SCOPED_TRACE(mutant.description);
    HostDocument host(std::string(mutant.bytes.begin(), mutant.bytes.end()));
    // A mutant that no longer loads or has lost its form offers no field to ask about. Refusing it
    // is an acceptable outcome.
    if (!host.loaded || !host.form) continue;
    const uint32_t flags = FlagsOf(host, L"Approval");
    // The result must be a combination of the seven low bits (0x7F) or exactly kSigChangeUnknown.
    // A field lost to the mutation reads as unknown too, so the main point is that the check
    // returns at all.
    EXPECT_TRUE(flags <= 0x7F || flags == kSigChangeUnknown) << flags;
  }
}

TEST(SignatureField, PlaceholderValuesAndTheirLimits) {
  HostDocument host(CorpusBytes("rl-form.pdf"));
  ASSERT_TRUE(host.loaded);
  ASSERT_TRUE(AddSignatureField(host.document.Get(), L"Approval"));
  PdfRef<IPdfSignatureField> field = SignatureField(host, L"Approval");
  ASSERT_TRUE(field);
  CPdfiumDictionary* dict = FieldDict(host.document.Get(), L"Approval");
  ASSERT_TRUE(dict);

  EXPECT_FALSE(field->GetSignature());
  // A field without a value has an error code of its own, so a host can tell "not signed yet" from
  // a failure.
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNoSignatureValue);
  // The refused sizes are zero, 1 << 21 = 2097152, and the largest 64-bit value, which would
  // overflow if anything were added to it. The field must not be left with a half-made V after a
  // refusal.
  for (uint64_t refused : {uint64_t{0}, uint64_t{1} << 21, UINT64_MAX}) {
    EXPECT_FALSE(field->CreateSignatureValue(refused));
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
    EXPECT_FALSE(dict->KeyExist("V"));
  }
  PdfRef<IPdfSignature> first(field->CreateSignatureValue(8));
  ASSERT_TRUE(first);
  const CPdfiumDictionary* value = dict->GetDictFor("V");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->GetNameFor("Type"), "Sig");
  EXPECT_EQ(value->GetNameFor("Filter"), "Adobe.PPKLite");
  EXPECT_EQ(value->GetNameFor("SubFilter"), "adbe.pkcs7.detached");
  // Contents is filled with the character "0", one for each byte asked for, not with zero bytes.
  EXPECT_EQ(std::string(value->GetStringFor("Contents").AsView()), "00000000");
  // ByteRange starts as a string of 36 spaces instead of an array. The blanks keep room in the
  // saved file, so the real numbers can be written over them without moving any offset.
  EXPECT_EQ(std::string(value->GetStringFor("ByteRange").AsView()), std::string(36, ' '));
  // The number is copied out now because the next call replaces V, after which `value` must not be
  // used.
  const uint32_t firstNumber = value->GetObjNum();
  EXPECT_NE(firstNumber, 0u);
  PdfRef<IPdfSignature> second(field->CreateSignatureValue(16));
  ASSERT_TRUE(second);
  // A second call does not reuse the first value's object but puts a new one, with its own number,
  // in its place.
  EXPECT_NE(dict->GetDictFor("V")->GetObjNum(), firstNumber);
  PdfRef<IPdfSignature> read(field->GetSignature());
  ASSERT_TRUE(read);
  PdfRef<IPdfByteString> contents(read->GetContents());
  // 16 is the size of the second request, so the read goes to the replacement and not to the first
  // value.
  EXPECT_EQ(contents->GetLength(), 16u);
  EXPECT_FALSE(field->ReservedOperation());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotImplemented);
}

TEST(SignatureField, LockActionsAndFields) {
  HostDocument host(CorpusBytes("rl-form.pdf"));
  ASSERT_TRUE(AddSignatureField(host.document.Get(), L"Approval"));
  PdfRef<IPdfSignatureField> field = SignatureField(host, L"Approval");
  ASSERT_TRUE(field);
  CPdfiumDictionary* dict = FieldDict(host.document.Get(), L"Approval");
  // Asking for the lock gives an object even when the field has none, and must not write a Lock
  // entry just by being asked.
  PdfRef<IPdfSignatureFieldLock> lock(field->GetLock());
  ASSERT_TRUE(lock);
  EXPECT_FALSE(dict->KeyExist("Lock"));
  EXPECT_EQ(lock->GetAction(), kPdfSigLockNone);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  // Without a Lock entry the action reads as none with success, whereas the field list is an
  // invalid operation.
  EXPECT_FALSE(lock->GetFields());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_TRUE(lock->SetAction(kPdfSigLockNone));

  // Each step: the code set, then the code read back.
  const int32_t steps[][2] = {{4, 4}, {1, 1}, {2, 2}, {4, 4}, {3, 3}, {1, 1}};
  // Codes 4 and 1 come round again after others, so each call has to replace the earlier action
  // rather than add to it.
  for (const auto& step : steps) {
    SCOPED_TRACE(step[0]);
    EXPECT_TRUE(lock->SetAction(step[0]));
    EXPECT_EQ(lock->GetAction(), step[1]);
  }
  const CPdfiumDictionary* made = dict->GetDictFor("Lock");
  ASSERT_TRUE(made);
  // The entry made by the first real action is an indirect object of its own, and setting an
  // action writes no P into it.
  EXPECT_NE(made->GetObjNum(), 0u);
  EXPECT_EQ(made->GetNameFor("Type"), "SigFieldLock");
  EXPECT_FALSE(made->KeyExist("P"));

  PdfRef<IPdfWideString> name(NewWideStringFromCString(L"name"));
  PdfRef<IPdfWideString> email(NewWideStringFromCString(L"émail"));
  // The list takes over one reference for each item while `name` and `email` still release theirs,
  // hence the extra count on both.
  name->AddRef();
  email->AddRef();
  PdfRef<IPdfWideStringList> names(NewWideStringList({name.Get(), email.Get()}));
  EXPECT_TRUE(lock->SetFields(names.Get()));
  PdfRef<IPdfWideStringList> read(lock->GetFields());
  ASSERT_TRUE(read);
  ASSERT_EQ(read->GetCount(), 2u);
  PdfRef<IPdfWideStringEnumerator> at(read->CreateEnumerator());
  ASSERT_TRUE(at->MoveNext());
  // The second step reaches the accented name, which shows that text outside ASCII survives being
  // stored and read back.
  at->MoveNext();
  PdfRef<IPdfWideString> second(at->GetCurrent());
  EXPECT_EQ(std::wstring(second->GetString(), second->GetLength()), L"émail");
  PdfRef<IPdfWideStringList> none(NewWideStringList({}));
  EXPECT_TRUE(lock->SetFields(none.Get()));
  ASSERT_TRUE(made->GetArrayFor("Fields"));
  // An empty list is a valid choice and leaves an empty Fields array, unlike a null list, which is
  // refused below.
  EXPECT_EQ(made->GetArrayFor("Fields")->GetCount(), 0u);
  EXPECT_FALSE(lock->SetFields(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
  // Saved and reopened, the lock is there.
  const std::string saved = SaveBytes(host.document.Get(), std::string());
  HostDocument again(saved);
  PdfRef<IPdfSignatureField> reopened = SignatureField(again, L"Approval");
  ASSERT_TRUE(reopened);
  PdfRef<IPdfSignatureFieldLock> kept(reopened->GetLock());
  // The loop above ended on code 1, and it comes back from the saved file as kPdfSigLockAll, so
  // setting the fields afterwards did not disturb it.
  EXPECT_EQ(kept->GetAction(), kPdfSigLockAll);
  // An existing lock can be taken back to none, not just one that was never there.
  EXPECT_TRUE(kept->SetAction(kPdfSigLockNone));
  EXPECT_EQ(kept->GetAction(), kPdfSigLockNone);
}

// --- Hand-built signed files ---------------------------------------------

// A one-page file whose field 4 is signed by dictionary 5 with the given
// ByteRange text (the Contents hole is not signed: only coverage counts).
std::string HandSigned(const std::string& byteRange) {
  // Objects are numbered in list order from 1, which the references rely on: 4 is the field and 5
  // the signature. Later helpers use these numbers directly. The length of `byteRange` moves all
  // that follows it, so callers keep it constant when sizes matter.
  return model_test::BuildPdf({
                                  "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] >> >>",
                                  "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] >>",
                                  "<< /Type /Annot /Subtype /Widget /FT /Sig /T (S) /Rect [0 0 0 0] /P 3 0 R "
                                  "/V 5 0 R >>",
                                  "<< /Type /Sig /ByteRange " + byteRange + " /Contents <00> >>",
                              })
      .bytes;
}

// Appends an update that rewrites object `number` with `body`; the new
// section's Prev is `prev` (-1: the file's current startxref).
std::string AppendRevision(const std::string& file, int number, const std::string& body, long prev = -1) {
  // The last startxref is the newest section's. Adding 9 skips the keyword itself, and stol passes
  // over the line break before the number.
  const size_t keyword = file.rfind("startxref");
  const long last = std::stol(file.substr(keyword + 9));
  std::string out = file;
  const size_t at = out.size();
  out += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
  const size_t xref = out.size();
  char entry[32];
  // A classic cross-reference entry is exactly 20 bytes: ten digits, a space, five digits, a
  // space, the letter, a space and a newline. With the terminator it fits the buffer of 32.
  std::snprintf(entry, sizeof(entry), "%010zu 00000 n \n", at);
  // The section lists a single object. Size 6 is one more than the highest number, 5, so this
  // helper suits only objects 1 to 5.
  out += "xref\n" + std::to_string(number) + " 1\n" + entry + "trailer\n<< /Size 6 /Root 1 0 R /Prev " +
         std::to_string(prev < 0 ? last : prev) + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

uint32_t HandFlags(const std::string& bytes) {
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<model_test::MemoryHostStream> stream(new model_test::MemoryHostStream(bytes));
  // 0xBAD lies outside the 0x7F bits and is not 0, so a file that fails to load cannot pass for
  // one without changes.
  if (document->Load(stream.Get(), "", 0) != kPdfLoadSuccess) return 0xBAD;
  CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
  // Object 5 is fetched by number and not through the field's V, so the check still gets the
  // signature when a revision alters the field. A missing object or one of another type is passed
  // on as null.
  CPdfiumObject* object = engine->GetPdfDocument()->GetOrParseIndirectObject(5);
  return GetSigChangeFlags(object ? object->AsDictionary() : nullptr, engine);
}

// The whole file as one range: (0, size), written with a fixed width.
std::string WholeRange(const std::string& probe) {
  // The padding brings the text to 16 characters, the same as the blanks in the probe, so the size
  // measured on the probe is also that of the final file. For a size of 800 it gives "[0 800]", 7
  // characters, and 9 spaces. The size may have at most 12 digits, or the subtraction would wrap.
  const std::string text = "[0 " + std::to_string(probe.size()) + "]";
  return text + std::string(16 - text.size(), ' ');
}

TEST(SignatureHostile, ByteRangesThatCannotHoldGiveUnknown) {
  const std::string probe = HandSigned(std::string(16, ' '));
  const std::string whole = HandSigned(WholeRange(probe));
  ASSERT_EQ(whole.size(), probe.size());
  // The correct range gives no flags, so each unknown below comes from the range text and not from
  // the hand-built file.
  EXPECT_EQ(HandFlags(whole), 0u);
  // The last entry ends correctly but leaves bytes 40 to 60 uncovered, away from Contents. The
  // others are negative, odd in count, empty or not an array at all.
  for (const std::string& range : std::vector<std::string>{
           "[0 " + std::to_string(probe.size() + 1) + "]",  // past the end
           "[0 100 50 " + std::to_string(probe.size() - 50) + "]",  // overlapping
           "[0 -5 10 20]", "[0 10 20]", "[]", "(x)", "[0 40 60 " + std::to_string(probe.size() - 60) + "]",
       }) {
    SCOPED_TRACE(range);
    // Shorter texts fill the same 16-character slot, so the limits worked out from the probe's
    // size stay right for the file under test.
    std::string padded = range + std::string(range.size() < 16 ? 16 - range.size() : 0, ' ');
    EXPECT_EQ(HandFlags(HandSigned(padded)), kSigChangeUnknown);
  }
  EXPECT_EQ(GetSigChangeFlags(nullptr, nullptr), kSigChangeUnknown);
  CEngineDocument empty;
  CPdfiumDictionary signature;
  // A signature without entries and a document with nothing loaded must give an answer as well,
  // without being dereferenced blindly.
  EXPECT_EQ(GetSigChangeFlags(&signature, &empty), kSigChangeUnknown);
}

TEST(SignatureHostile, RevisionChainsWithLoopsAndManyUpdates) {
  const std::string probe = HandSigned(std::string(16, ' '));
  const std::string signedFile = HandSigned(WholeRange(probe));
  // A hundred later updates, each rewriting the catalog: nothing that the
  // page comparison looks at, but still a change after signing.
  std::string many = signedFile;
  for (int i = 0; i < 100; ++i) {
    // Each round takes the previous result, so every Prev points one section back and the walk has
    // to pass a hundred sections to reach the signed one.
    many = AppendRevision(many, 1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] >> >>");
  }
  EXPECT_EQ(HandFlags(many), kSigChangeOther);
  // One more that turns the signed widget into a text field's: a field
  // widget the signed revision did not have.
  const std::string widget = AppendRevision(
      many, 4, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (S) /Rect [0 0 9 9] /P 3 0 R /V 5 0 R >>");
  EXPECT_EQ(HandFlags(widget), kSigChangeNewWidgets);
  // One that rewrites the page with content in an object written later.
  const std::string content = AppendRevision(
      many, 3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] /Contents 1 0 R >>");
  // Object 1 is the catalog and no content stream, but it was rewritten after signing. That alone
  // makes it content the signature does not cover.
  EXPECT_EQ(HandFlags(content), kSigChangeContent);
  // A signature written in the newest of several revisions: its ranges
  // alone decide, over the whole file or short of it.
  const auto resigned = [&signedFile](long start) {
    // The placeholder has the final width, two digits and six, so filling it in leaves the file
    // size alone. The size can therefore be read before the numbers are written.
    const std::string body = "<< /Type /Sig /ByteRange [00 000000] /Contents <00> >>";
    std::string file = AppendRevision(signedFile, 5, body);
    const std::string from = std::to_string(start);
    const std::string length = std::to_string(static_cast<long>(file.size()) - start);
    const size_t at = file.rfind("[00 000000]");
    // For a start of 20 in a file of 1500 bytes the text becomes "20 001480", the nine characters
    // it replaces. The range then ends exactly at the end of the file. A start above two digits or
    // a length above six would not fit.
    file.replace(at + 1, 9, std::string(2 - from.size(), '0') + from + " " + std::string(6 - length.size(), '0') + length);
    return file;
  };
  EXPECT_EQ(HandFlags(resigned(0)), 0u);
  // Starting past the header, the ranges miss the start of object 1.
  EXPECT_EQ(HandFlags(resigned(20)), kSigChangeUnknown);
  // Sections whose Prev points at themselves or at each other end the
  // walk before the signed revision is reached: the check cannot tell.
  const std::string once = AppendRevision(signedFile, 1, "<< /Type /Catalog /Pages 2 0 R >>");
  // The chain now runs from `twice` to `once` to the signed file, and the loop is made by changing
  // the middle link.
  const std::string twice = AppendRevision(once, 1, "<< /Type /Catalog /Pages 2 0 R >>");
  const std::string signedXref = std::to_string(std::stol(signedFile.substr(signedFile.rfind("startxref") + 9)));
  const std::string onceXref = std::to_string(std::stol(once.substr(once.rfind("startxref") + 9)));
  const std::string twiceXref = std::to_string(std::stol(twice.substr(twice.rfind("startxref") + 9)));
  // The offsets must have the same number of digits, since one replaces another in place and must
  // not shift the sections behind it.
  ASSERT_EQ(signedXref.size(), onceXref.size());
  ASSERT_EQ(signedXref.size(), twiceXref.size());
  // The first Prev naming the signed section belongs to the trailer written by `once`.
  const size_t firstPrev = twice.find("/Prev " + signedXref);
  ASSERT_NE(firstPrev, std::string::npos);
  // With `onceXref` the middle section points at itself; with `twiceXref` it points at the newest
  // one, which leads back to it.
  for (const std::string& target : {onceXref, twiceXref}) {
    SCOPED_TRACE(target);
    std::string looped = twice;
    // Adding 6 skips "/Prev " and lands on the number.
    looped.replace(firstPrev + 6, target.size(), target);
    EXPECT_EQ(HandFlags(looped), kSigChangeUnknown);
  }
}

TEST(SignatureDictHandle, EntriesAndRanges) {
  CPdfiumDictionary dict;
  CSigDictHandle handle;
  // A handle not yet tied to a dictionary reads as empty, so the getters need no check beforehand.
  EXPECT_TRUE(GetSigByteRanges(handle).empty());
  EXPECT_TRUE(GetSigReason(handle).IsEmpty());
  // From here on the setters write into `dict` itself, which is why the test can look at its keys
  // directly.
  InitSigDictHandle(handle, &dict);
  auto ranges = std::make_unique<CPdfiumArray>();
  for (int v : {0, 840, 960, 240}) ranges->AppendNew<CPdfiumNumber>(v);
  SetSigByteRangeArray(handle, std::move(ranges));
  const auto pairs = GetSigByteRanges(handle);
  ASSERT_EQ(pairs.size(), 2u);
  // Numbers are paired as start and length: 0, 840, 960, 240 gives (0, 840) and (960, 240).
  EXPECT_EQ(pairs[1], (std::pair<int64_t, int64_t>(960, 240)));
  GetSigByteRangeArray(handle)->RemoveAt(3);
  // With the fourth number gone three are left, and an odd count gives no ranges at all instead of
  // the one complete pair.
  EXPECT_TRUE(GetSigByteRanges(handle).empty());
  SetSigByteRangeArray(handle, nullptr);
  // Setting a null array removes the key.
  EXPECT_FALSE(dict.KeyExist("ByteRange"));

  SetSigFilter(handle, CPdfiumByteString("Adobe.PPKLite"));
  SetSigFilter(handle, CPdfiumByteString());
  // An empty filter is ignored and the old name stays. The subfilter below behaves differently: an
  // empty one removes the key.
  EXPECT_EQ(GetSigFilter(handle), "Adobe.PPKLite");
  SetSigSubFilter(handle, CPdfiumByteString("adbe.pkcs7.detached"));
  SetSigSubFilter(handle, CPdfiumByteString());
  EXPECT_FALSE(dict.KeyExist("SubFilter"));
  SetSigReason(handle, CPdfiumWideString(L"Approved"));
  // Text that fits the single-byte encoding is stored without the FE FF mark. The Japanese text
  // below needs UTF-16BE, which begins with it.
  EXPECT_FALSE(dict.GetStringFor("Reason").AsView().starts_with("\xFE\xFF"));
  SetSigReason(handle, CPdfiumWideString(L"承認"));
  EXPECT_TRUE(dict.GetStringFor("Reason").AsView().starts_with("\xFE\xFF"));
  EXPECT_EQ(GetSigReason(handle).ToStdWString(), L"承認");
  SetSigReason(handle, CPdfiumWideString());
  EXPECT_FALSE(dict.KeyExist("Reason"));
  auto changes = std::make_unique<CPdfiumArray>();
  changes->AppendNew<CPdfiumNumber>(2);
  changes->AppendNew<CPdfiumNumber>(1);
  SetSigChangesArray(handle, std::move(changes));
  const SigChangesRecord record = GetSigChanges(handle);
  EXPECT_TRUE(record.present);
  // The array holds 2 and 1 for the first two counts. The third is missing and reads as 0, while
  // `present` tells a short array from none.
  EXPECT_EQ(record.changed, 2);
  EXPECT_EQ(record.annotated, 1);
  EXPECT_EQ(record.filled, 0);
}

}  // namespace
