// The public signature over hand-built signed files: the spans a host signs
// (found as whole keys, not inside strings or nested dictionaries), a
// signature made over them with openssl that pdfsig accepts, the entries
// and lists, and the documents and arguments that are refused.

#include "hostapi/base/pdf_signature.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_ref.h"
#include "hostapi/base/dict_value_span.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/base/pdf_list.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_string.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/mutation.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::MemoryHostStream;

// Follows a signature dictionary from its raw bytes to a signature that another tool verifies.
// FindDictValueSpan is tried on bare object text first; the later tests reach spans through the
// signature object, which Open by default builds on object 5 of the SignedFixture file. Signing
// depends on its order: the byte range is filled in, then the signed data is cut out, and the
// signature goes into the hole last, without any step changing the file's length. The remaining
// tests look at the entries, the error code a refused call leaves, and files that are damaged or
// do not exist.
TEST(DictValueSpan, OnlyWholeKeysOfTheObjectsOwnDictionaryCount) {
  struct Case {
    const char* object;
    // The key without its slash. It has to match a complete name, so ByteRange does not match
    // /ByteRangeX.
    const char* key;
    const char* value;  // the span's text; null: not found
  } cases[] = {
      {"5 0 obj << /ByteRange [1 2 3 4] /Contents <00> >> endobj", "ByteRange", " [1 2 3 4] "},
      {"5 0 obj << /ByteRange [1 2 3 4] /Contents <00> >> endobj", "Contents", " <00> "},
      // Text in a string, a longer key, a nested dictionary and a comment
      // mislead nothing.
      {"5 0 obj << /Reason (a /ByteRange [9] here \\) /ByteRange) /ByteRangeX 1 /P << /ByteRange 7 >> % /ByteRange\n"
       "/ByteRange [0 1] >> endobj",
       "ByteRange", " [0 1] "},
      // A name value is not a key; a reference value runs to the next key.
      {"5 0 obj << /Filter /ByteRange /ByteRange 6 0 R /M (x) >> endobj", "ByteRange", " 6 0 R "},
      {"5 0 obj << /Contents <0A0B>>> endobj", "Contents", " <0A0B>"},
      {"5 0 obj << /A [ /ByteRange ] /B (x) >> endobj", "ByteRange", nullptr},
      {"5 0 obj << /ByteRange [1 2", "ByteRange", nullptr},
      {"5 0 obj (no dictionary) endobj", "ByteRange", nullptr},
      {"", "ByteRange", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    size_t begin = 0;
    size_t end = 0;
    // The offsets count from the start of this text. The span begins right after the key and ends
    // at the next key or the closing brackets, so the spaces around a value belong to it.
    const std::string_view object(c.object);
    const bool found = FindDictValueSpan(object, c.key, &begin, &end);
    // Stops at a wrong answer, because the offsets have a meaning just when the key was found.
    ASSERT_EQ(found, c.value != nullptr);
    if (found) {
      // In "<0A0B>>>" the first bracket closes the hex string and the other two the dictionary, so
      // the expected text ends after one bracket.
      EXPECT_EQ(object.substr(begin, end - begin), c.value);
    }
  }
}

// A one-page document whose field 4 is signed by dictionary 5 with room for
// the byte range and `contentsHex` hex digits of contents; the Reason holds
// a decoy "/ByteRange".
std::string SignedFixture(size_t contentsHex) {
  // Objects are numbered from 1 in list order, which the references in the text rely on: the
  // widget is 4, the signature 5. The byte range starts as a string of 36 spaces, 38 bytes with
  // its parentheses, and the contents as zeros, two digits to a byte.
  return model_test::BuildPdf({
                                  "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] /SigFlags 3 >> >>",
                                  "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] >>",
                                  "<< /Type /Annot /Subtype /Widget /FT /Sig /T (Signature1) /Rect [0 0 0 0] /F 132 "
                                  "/P 3 0 R /V 5 0 R >>",
                                  "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached "
                                  "/Reason (a /ByteRange [0 1 2 3] decoy) /M (D:20260101120000Z) "
                                  "/Prop_Build << /ByteRange 1 >> /ByteRange (" +
                                      std::string(36, ' ') + ") /Contents <" + std::string(contentsHex, '0') + "> >>",
                              })
      .bytes;
}

// Keeps the document next to the signature, which is built on that document's engine and
// dictionary. Members are destroyed in reverse order, so the signature is released before the
// document.
struct Opened {
  PdfRef<IPdfDocument> document;
  PdfRef<IPdfSignature> signature;
};

// Loads the bytes and wraps the object with the given number as a signature. The default is the
// signature dictionary of SignedFixture.
Opened Open(const std::string& bytes, uint32_t number = 5) {
  Opened opened;
  opened.document = PdfRef<IPdfDocument>(NewPdfDocument());
  PdfRef<MemoryHostStream> stream(new MemoryHostStream(bytes));
  EXPECT_EQ(opened.document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
  CEngineDocument* engine = GetEngineDocumentWrapper(opened.document.Get());
  CPdfiumObject* object = engine->GetPdfDocument()->GetOrParseIndirectObject(number);
  // An object that cannot be found is passed on as a null dictionary, which NewSignature has to
  // take.
  opened.signature = PdfRef<IPdfSignature>(NewSignature(object ? object->AsDictionary() : nullptr, engine));
  return opened;
}

// Copies a list into a vector so that it can be compared in one step. It takes over the caller's
// reference, so a getter's result can be passed in directly.
std::vector<int64_t> Integers(IPdfList* list) {
  PdfRef<IPdfList> owned(list);
  std::vector<int64_t> values;
  // A null list reads as an empty vector, so a missing entry fails the comparison in the test
  // instead of crashing it.
  if (!owned) return values;
  // The items are 64-bit slots of which the low 32 bits are read as signed: a slot of all ones
  // comes back as -1.
  PdfRef<IPdfListIterator> walk(owned->GetEnumerator());
  while (walk->MoveNext()) values.push_back(static_cast<int32_t>(walk->GetCurrent()));
  return values;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  return vantrel::testing::WriteFileBytes(path, bytes.data(), bytes.size());
}

// Built from the byte range and not from a C string, because a DER signature may contain zero
// bytes.
std::string ReadFile(const std::string& path) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(Signature, SpansSignedWithOpensslPassPdfsig) {
  // The test needs both tools, one to sign and one to verify, and is skipped as a whole if either
  // is missing.
  for (const char* tool : {"openssl", "pdfsig"}) {
    if (!vantrel::testing::ToolAvailable(tool)) GTEST_SKIP() << tool << " not installed";
  }
  // 8192 digits leave room for a signature of 4096 bytes. The room must be fixed in advance, since
  // the signed byte range depends on where it ends.
  constexpr size_t kContentsHex = 8192;
  std::string file = SignedFixture(kContentsHex);
  Opened opened = Open(file);
  ASSERT_TRUE(opened.signature);
  // The placeholder is a string: no byte range yet.
  EXPECT_EQ(opened.signature->GetByteRange(), nullptr);
  // An unfilled byte range is an ordinary state of a file about to be signed, so null comes
  // without an error.
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  uint64_t rangeAt = 0, rangeLength = 0, contentsAt = 0, contentsLength = 0;
  ASSERT_TRUE(opened.signature->GetByteRangeSpan(&rangeAt, &rangeLength));
  ASSERT_TRUE(opened.signature->GetContentsSpan(&contentsAt, &contentsLength));
  // The span is 40 bytes long: a space, the 38 bytes of the string, and a space.
  ASSERT_EQ(file.substr(rangeAt, rangeLength), " (" + std::string(36, ' ') + ") ");
  const std::string contentsValue = file.substr(contentsAt, contentsLength);
  ASSERT_EQ(contentsValue, " <" + std::string(kContentsHex, '0') + "> ");

  // The host fills the byte range around the contents string and signs.
  const uint64_t hole = contentsAt + 1;  // the "<"
  // Skips the digits and both brackets, which are left out of the signed data as well. With the
  // hole at 1000, the second part starts at 1000 + 8192 + 2 = 9194.
  const uint64_t afterHole = hole + kContentsHex + 2;
  // Two pairs of offset and length: from the start of the file to the hole, and from behind the
  // hole to the end of the file.
  const std::string range = "[0 " + std::to_string(hole) + " " + std::to_string(afterHole) + " " +
                            std::to_string(file.size() - afterHole) + "]";
  // The array takes the place of the placeholder string, padded with spaces.
  ASSERT_LE(range.size(), 38u);
  // Replaces 38 bytes with 38 bytes, starting behind the leading space. Any other length would
  // shift the contents, and the offsets just computed and the file's cross-reference table would
  // no longer fit.
  file.replace(rangeAt + 1, 38, range + std::string(38 - range.size(), ' '));
  const std::string dir = vantrel::testing::ScratchDir();
  // Cut out after the byte range is filled in, because that array lies in the first part and is
  // itself signed.
  const std::string signedData = file.substr(0, hole) + file.substr(afterHole);
  ASSERT_TRUE(WriteFile(dir + "/sig-data.bin", signedData));
  // A throwaway self-signed certificate. The key is written without a passphrase, so the signing
  // run does not stop to ask for one.
  auto made = vantrel::testing::RunToolUncached({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                                                 dir + "/sig-key.pem", "-out", dir + "/sig-cert.pem", "-subj",
                                                 "/CN=Vantrel Test", "-days", "1"});
  ASSERT_EQ(made.exitCode, 0);
  // Without -nodetach the result leaves out the data, as the subfilter adbe.pkcs7.detached wants
  // it. The -binary option keeps openssl from converting line ends, which would change the digest.
  auto signedRun = vantrel::testing::RunToolUncached(
      {"openssl", "cms", "-sign", "-binary", "-outform", "DER", "-md", "sha256", "-in", dir + "/sig-data.bin",
       "-signer", dir + "/sig-cert.pem", "-inkey", dir + "/sig-key.pem", "-out", dir + "/sig.der"});
  ASSERT_EQ(signedRun.exitCode, 0);
  const std::string der = ReadFile(dir + "/sig.der");
  // Two digits are needed for a byte. A longer signature would overwrite the closing bracket and
  // the signed bytes behind it.
  ASSERT_LE(der.size() * 2, kContentsHex);
  std::string hex;
  // Unsigned, because a byte from 0x80 up would otherwise be widened as a negative number and
  // print as FFFFFF80 instead of 80.
  for (unsigned char c : der) {
    char pair[3];
    std::snprintf(pair, sizeof(pair), "%02X", c);
    hex += pair;
  }
  // Starts behind the opening bracket. The digits not needed stay zero as padding, and the signed
  // data is untouched because the hole is not part of it.
  file.replace(hole + 1, hex.size(), hex);
  const std::string path = dir + "/signed.pdf";
  ASSERT_TRUE(WriteFile(path, file));
  const auto verdict = vantrel::testing::RunToolUncached({"pdfsig", path});
  // This line of pdfsig is about the digest and the signature. Trust in the certificate is
  // reported separately, so a self-signed one is enough.
  EXPECT_NE(verdict.output.find("Signature is Valid"), std::string::npos) << verdict.output;

  // Read back: the byte range as written, the contents' bytes.
  Opened again = Open(file);
  EXPECT_EQ(Integers(again.signature->GetByteRange()),
            (std::vector<int64_t>{0, static_cast<int64_t>(hole), static_cast<int64_t>(afterHole),
                                  static_cast<int64_t>(file.size() - afterHole)}));
  PdfRef<IPdfByteString> contents(again.signature->GetContents());
  // The whole room is returned, zero padding included: 8192 digits make 4096 bytes. The comparison
  // below therefore covers just the length of the signature.
  ASSERT_EQ(contents->GetLength(), kContentsHex / 2);
  EXPECT_EQ(std::string(contents->GetString(), der.size()), der);
}

TEST(Signature, EntriesListsAndTheirErrors) {
  Opened opened = Open(SignedFixture(16));
  IPdfSignature* sig = opened.signature.Get();
  PdfRef<IPdfWideString> reason(sig->GetReason());
  // The text that looks like a key comes back whole as part of the string.
  EXPECT_EQ(std::wstring(reason->GetString()), L"a /ByteRange [0 1 2 3] decoy");
  PdfRef<IPdfWideString> time(sig->GetSigningTime());
  EXPECT_EQ(std::wstring(time->GetString()), L"D:20260101120000Z");
  PdfRef<IPdfWideString> place(NewWideStringFromCString(L"Zürich"));
  EXPECT_TRUE(sig->SetLocation(place.Get()));
  PdfRef<IPdfWideString> location(sig->GetLocation());
  EXPECT_EQ(std::wstring(location->GetString()), L"Zürich");
  EXPECT_FALSE(sig->SetName(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
  PdfRef<IPdfWideString> empty(NewWideStringFromCString(L""));
  EXPECT_TRUE(sig->SetReason(empty.Get()));
  PdfRef<IPdfWideString> gone(sig->GetReason());
  // Setting an empty reason is allowed, unlike a null one, and reads back as an empty string
  // object.
  EXPECT_EQ(gone->GetLength(), 0u);

  // An empty filter keeps the Filter; an empty subfilter removes it.
  PdfRef<IPdfByteString> none(NewByteStringFromCString(""));
  EXPECT_TRUE(sig->SetFilter(none.Get()));
  PdfRef<IPdfByteString> filter(sig->GetFilter());
  EXPECT_EQ(std::string(filter->GetString()), "Adobe.PPKLite");
  EXPECT_TRUE(sig->SetSubFilter(none.Get()));
  PdfRef<IPdfByteString> sub(sig->GetSubFilter());
  EXPECT_EQ(sub->GetLength(), 0u);

  // Changes takes exactly three integers.
  EXPECT_EQ(sig->GetChanges(), nullptr);
  // One item too few and one too many.
  for (size_t count : {2u, 4u}) {
    PdfRef<IPdfList> wrong(new CPdfList<PdfListFlavour::kValues>(std::vector<uint64_t>(count, 1)));
    EXPECT_FALSE(sig->SetChanges(wrong.Get()));
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  }
  // The refused lists left nothing behind: the entry is still missing, not half written.
  EXPECT_EQ(sig->GetChanges(), nullptr);
  PdfRef<IPdfList> three(new CPdfList<PdfListFlavour::kValues>({2, 0, static_cast<uint64_t>(-1)}));
  EXPECT_TRUE(sig->SetChanges(three.Get()));
  EXPECT_EQ(Integers(sig->GetChanges()), (std::vector<int64_t>{2, 0, -1}));
  EXPECT_FALSE(sig->SetChanges(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);

  // Cert: one certificate is stored as a one-element array; a single
  // string reads as one item; a null item stores nothing.
  EXPECT_EQ(sig->GetCert(), nullptr);
  PdfRef<IPdfByteString> cert(NewByteStringFromCString("DER"));
  // The list releases its items as an owner, and the cert variable releases its own reference too.
  // Without this extra count the string would be released once too often.
  cert->AddRef();
  PdfRef<IPdfList> certs(new CPdfList<PdfListFlavour::kOwnedInterfaces>({PdfListItem(cert.Get())}));
  EXPECT_TRUE(sig->SetCert(certs.Get()));
  CEngineDocument* engine = GetEngineDocumentWrapper(opened.document.Get());
  // This is the dictionary the signature works on, so what the setter wrote can be inspected here,
  // and a change made here is seen by the getter.
  CPdfiumDictionary* dict = engine->GetPdfDocument()->GetOrParseIndirectObject(5)->AsDictionary();
  ASSERT_TRUE(dict->GetArrayFor("Cert"));
  EXPECT_EQ(dict->GetArrayFor("Cert")->GetCount(), 1u);
  // Replaces the array with a single string, the other form in which a file may hold a
  // certificate.
  dict->SetNewFor<CPdfiumString>("Cert", CPdfiumByteString(std::string("one")));
  PdfRef<IPdfList> read(sig->GetCert());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetCount(), 1u);
  // A plain value list with a 0 in it stands in for a list of objects whose item is null.
  PdfRef<IPdfList> holes(new CPdfList<PdfListFlavour::kValues>({0}));
  EXPECT_FALSE(sig->SetCert(holes.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // The earlier string is still there, so the items are checked before the old entry is replaced.
  EXPECT_TRUE(dict->GetDirectObjectFor("Cert")->IsString());

  // A placeholder ByteRange covers nothing: the signed range cannot hold.
  EXPECT_EQ(sig->GetModificationState(), kPdfSignatureModified);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  PdfRef<CPdfSignature> own(GetSignatureImpl(sig));
  EXPECT_EQ(own.Get(), sig);
  // An object that is no signature gives null, so the implementation is recognised and not just
  // cast.
  EXPECT_EQ(GetSignatureImpl(place.Get()), nullptr);
}

TEST(SignatureDamage, SpansOfDocumentsWithoutAFileOrObject) {
  // A document made in memory has no file to point into.
  PdfRef<IPdfDocument> document(NewPdfDocument());
  ASSERT_TRUE(document->CreateNew());
  CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
  // The dictionary has an object number like a loaded one. What is missing is the file, which sets
  // this case apart from the ones below.
  CPdfiumDictionary* dict = engine->GetPdfDocument()->NewIndirect<CPdfiumDictionary>();
  PdfRef<IPdfSignature> fresh(NewSignature(dict, engine));
  uint64_t at = 0, length = 0;
  EXPECT_FALSE(fresh->GetContentsSpan(&at, &length));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  // A direct signature dictionary, and an indirect object without the key.
  Opened direct = Open(SignedFixture(16), 4);
  CEngineDocument* loaded = GetEngineDocumentWrapper(direct.document.Get());
  // It has no object number, so there is no place in the file to search. It is declared before the
  // signature using it and so outlives it.
  CPdfiumDictionary detached;
  PdfRef<IPdfSignature> inner(NewSignature(&detached, loaded));
  EXPECT_FALSE(inner->GetByteRangeSpan(&at, &length));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  // The widget is a real object of the file but has no ByteRange of its own. The one in the
  // dictionary its V entry refers to must not be found instead.
  CPdfiumDictionary* widget = loaded->GetPdfDocument()->GetOrParseIndirectObject(4)->AsDictionary();
  PdfRef<IPdfSignature> widgetSig(NewSignature(widget, loaded));
  EXPECT_FALSE(widgetSig->GetByteRangeSpan(&at, &length));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  // With neither dictionary nor document, the calls below have to answer with a refusal and not
  // touch either.
  PdfRef<IPdfSignature> nothing(NewSignature(nullptr, nullptr));
  EXPECT_FALSE(nothing->GetByteRangeSpan(&at, &length));
  EXPECT_EQ(nothing->GetModificationState(), kPdfSignatureUnknown);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  PdfRef<IPdfWideString> text(NewWideStringFromCString(L"x"));
  EXPECT_FALSE(nothing->SetLocation(text.Get()));
}

// Damaged copies of a signed file: the spans are found or refused, and a
// span that is found lies inside the file.
TEST(SignatureMutation, DamagedSignedFilesGiveSpansInsideTheFileOrNone) {
  // A small contents area, so that more of the damage falls on the structure than on the zeros.
  const std::string file = SignedFixture(64);
  int flips = 0;
  int truncations = 0;
  vantrel::testing::MutantCounts(60, 20, &flips, &truncations);
  for (const auto& mutant :
       vantrel::testing::MakeMutants(std::vector<uint8_t>(file.begin(), file.end()), 50, flips, truncations)) {
    SCOPED_TRACE(mutant.description);
    PdfRef<IPdfDocument> document(NewPdfDocument());
    PdfRef<MemoryHostStream> stream(new MemoryHostStream(std::string(mutant.bytes.begin(), mutant.bytes.end())));
    // A file damaged too badly to load is an accepted outcome, and there is no signature to ask.
    if (document->Load(stream.Get(), "", 0) != kPdfLoadSuccess) continue;
    CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
    CPdfiumObject* object = engine->GetPdfDocument()->GetOrParseIndirectObject(5);
    // Damage may remove object 5 or turn it into another type, so the signature may be made
    // without a dictionary.
    PdfRef<IPdfSignature> signature(NewSignature(object ? object->AsDictionary() : nullptr, engine));
    for (bool contents : {false, true}) {
      uint64_t at = 0, length = 0;
      const bool found = contents ? signature->GetContentsSpan(&at, &length) : signature->GetByteRangeSpan(&at, &length);
      if (found) {
        // Measured against the damaged copy, which may be shorter than the original after a
        // truncation. A span that ends exactly at the end of the file is allowed.
        EXPECT_LE(at + length, mutant.bytes.size());
      }
    }
    // No result is expected from these two calls: damaged entries may give null or odd values.
    // They have to return, and the references release what they hand out.
    PdfRef<IPdfList> range(signature->GetByteRange());
    PdfRef<IPdfByteString> bytes(signature->GetContents());
  }
}

}  // namespace
