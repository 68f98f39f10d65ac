// The full save's cases on small fixtures: the free chain, object-stream
// packing, the header, progress and stopping, failing and far-advanced
// sinks, and the encryption path through a stand-in encryptor.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "pdf/writer/document_access.h"
#include "pdf/writer/save/document_encryptor.h"
#include "pdf/writer/save/security_handler_calls.h"
#include "tests/pdf/writer/recording_sink.h"
#include "tests/pdf/writer/save/save_fixtures.h"
#include "tests/support/oracle.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::RunToolUncached;

// A classic file of objects 1 to `count`: 1 catalog, 2 pages, 3 page; the
// catalog's Extra array names every other number except those in `unused`.
std::string FixtureFile(uint32_t count, const std::vector<uint32_t>& unused) {
  // Leaving a number out of Extra makes its object unreachable, though the object is still written
  // and listed in the table. With count 8 and unused {5, 7}, Extra is "4 0 R 6 0 R 8 0 R". The
  // count has to be at least 3, as the catalog, pages and page are written in any case.
  std::string extra;
  for (uint32_t n = 4; n <= count; ++n) {
    if (std::find(unused.begin(), unused.end(), n) == unused.end()) extra += std::to_string(n) + " 0 R ";
  }
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R /Extra [ " + extra + "] >>",
      "<< /Type /Pages /Kids [ 3 0 R ] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0 200 200 ] >>"};
  for (uint32_t n = 4; n <= count; ++n) bodies.push_back("<< /Index " + std::to_string(n) + " >>");
  std::string text = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < bodies.size(); ++i) {
    // The offset is taken before the object's text is added, so it points at the first digit of "n
    // 0 obj". Body i belongs to object i + 1.
    offsets.push_back(text.size());
    text += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
  }
  const size_t xref = text.size();
  // A table entry is 20 bytes long, line end included: ten digits, a space, five digits, a space,
  // the letter, CR and LF. The size is count + 1 because entry 0 is counted too.
  text += "xref\n0 " + std::to_string(count + 1) + "\n0000000000 65535 f\r\n";
  char line[32];
  for (size_t offset : offsets) {
    std::snprintf(line, sizeof line, "%010zu 00000 n\r\n", offset);
    text += line;
  }
  text += "trailer\n<< /Size " + std::to_string(count + 1) + " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) +
          "\n%%EOF\n";
  return text;
}

// Asks for a classic table, which tests can read as text, and keeps the numbers, so that an object
// is found in the output under the number it has in the fixture.
CPdfSaveOptions TableOptions() {
  CPdfSaveOptions options = save_test::DefaultOptions();
  options.crossReferenceStream = 0;
  options.renumber = 0;
  options.minorVersion = 4;
  return options;
}

TEST(FullSave, FreeNumbersFormTheChainFromEntryZero) {
  // Objects 5 and 7 are reached by nothing.
  save_test::LoadedFile fixture(save_test::WriteScratch("free2.pdf", FixtureFile(8, {5, 7})));
  ASSERT_TRUE(fixture.Document());
  int32_t result = 0;
  const std::string text = save_test::SaveToText(fixture.Document(), TableOptions(), &result);
  ASSERT_EQ(result, 0);
  // The "0 9" after the line break tells the table from the startxref line, which also ends in
  // "xref". Nine entries cover the numbers 0 to 8.
  const size_t xref = text.rfind("xref\n0 9\n");
  ASSERT_NE(xref, std::string::npos);
  // The matched heading is 9 characters long, and nine entries of 20 bytes follow it, so entry n
  // starts at n * 20.
  const std::string table = text.substr(xref + 9, 9 * 20);
  // In a free entry the first field names the next free number. The chain runs from 0 to 5, from 5
  // to 7, and from 7 back to 0, which ends it.
  EXPECT_EQ(table.substr(0, 20), "0000000005 65535 f\r\n");
  EXPECT_EQ(table.substr(5 * 20, 20), "0000000007 00000 f\r\n");
  EXPECT_EQ(table.substr(7 * 20, 20), "0000000000 00000 f\r\n");
  // Free numbers still count towards Size: the highest number is 8, so it stays 9.
  EXPECT_NE(text.find("/Size 9"), std::string::npos);
  EXPECT_EQ(RunToolUncached({"qpdf", "--check", save_test::WriteScratch("out.pdf", text)}).exitCode, 0);
}

TEST(FullSave, HeaderIsVersionLineAndBinaryComment) {
  save_test::LoadedFile file(save_test::WriteScratch("header.pdf", FixtureFile(4, {})));
  ASSERT_TRUE(file.Document());
  CPdfSaveOptions options = save_test::DefaultOptions();
  int32_t result = 0;
  const std::string text = save_test::SaveToText(file.Document(), options, &result);
  ASSERT_EQ(result, 0);
  // The 17 bytes are 9 for the version line, 1 for the percent sign, 5 for the bytes above 127
  // that mark the file as binary, and 2 line breaks. The version is 1.7 although the fixture says
  // 1.4, so it is not copied from the source.
  EXPECT_EQ(text.substr(0, 17), std::string("%PDF-1.7\n%\xCE\xBC\xE1\xBF\xA6\n\n"));
}

TEST(FullSave, TwentyCandidatesAtEightMakeStreamsOfEightEightAndFour) {
  // Pages, page and 18 further dictionaries: 20 candidates.
  save_test::LoadedFile file(save_test::WriteScratch("pack.pdf", FixtureFile(21, {})));
  ASSERT_TRUE(file.Document());
  CPdfSaveOptions options = save_test::DefaultOptions();
  // Without this the expected member lists could not be written in the fixture's numbers.
  options.renumber = 0;
  ByteBufferHandle buffer = CByteBuffer::Create(4096);
  // The saver is driven directly because the test reads its stream map and entries after the save,
  // and the saved bytes alone don't offer those.
  CPdfSaver saver(file.Document(), MakeBufferSink(buffer), MakeObjectSerializer());
  saver.Save(nullptr, &options);
  std::vector<std::vector<uint32_t>> streams;
  // The streams' own numbers are dropped; only the grouping of the members is compared.
  for (const auto& [number, members] : saver.GetObjectStreamMap()) streams.push_back(members);
  ASSERT_EQ(streams.size(), 3u);
  // Candidates are taken in number order and cut after every eighth: 2 to 9, 10 to 17, and the
  // remaining four.
  EXPECT_EQ(streams[0], (std::vector<uint32_t>{2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(streams[1], (std::vector<uint32_t>{10, 11, 12, 13, 14, 15, 16, 17}));
  EXPECT_EQ(streams[2], (std::vector<uint32_t>{18, 19, 20, 21}));
  // The catalog stays a plain object; the members are listed in their stream.
  EXPECT_EQ(saver.GetEntries()[1].kind, 'n');
  // Kind 'o' marks an object that lives inside an object stream, 'n' one written on its own.
  EXPECT_EQ(saver.GetEntries()[10].kind, 'o');
  EXPECT_EQ(saver.GetEntries()[10].generation, 0);
  const std::string path = save_test::WriteScratch("packed.pdf",
      std::string(reinterpret_cast<const char*>(CByteBuffer::GetData(buffer)), CByteBuffer::GetSize(buffer)));
  EXPECT_EQ(RunToolUncached({"qpdf", "--check", path}).exitCode, 0);
}

// A signature dictionary stays a plain object like the catalog: a signer
// overwrites its ByteRange and Contents in the saved file's bytes.
TEST(FullSave, SignatureDictionariesStayOutsideObjectStreams) {
  std::string text = FixtureFile(8, {});
  const size_t at = text.find("<< /Index 5 >>");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 14, "<</Type/Sig >>");  // the same length: the offsets hold
  save_test::LoadedFile file(save_test::WriteScratch("sig.pdf", text));
  ASSERT_TRUE(file.Document());
  CPdfSaveOptions options = save_test::DefaultOptions();
  options.renumber = 0;
  ByteBufferHandle buffer = CByteBuffer::Create(4096);
  CPdfSaver saver(file.Document(), MakeBufferSink(buffer), MakeObjectSerializer());
  saver.Save(nullptr, &options);
  ASSERT_EQ(saver.GetObjectStreamMap().size(), 1u);
  // Leaving out 5 doesn't start a new stream: the six remaining candidates are fewer than eight
  // and share one.
  EXPECT_EQ(saver.GetObjectStreamMap().begin()->second, (std::vector<uint32_t>{2, 3, 4, 6, 7, 8}));
  EXPECT_EQ(saver.GetEntries()[5].kind, 'n');
  const std::string saved(reinterpret_cast<const char*>(CByteBuffer::GetData(buffer)), CByteBuffer::GetSize(buffer));
  // The spaces between the names come from the serializer, as the fixture wrote the dictionary
  // without them. Finding it right after "5 0 obj" shows that it was written as an object of its
  // own.
  EXPECT_NE(saved.find("5 0 obj\n<< /Type /Sig"), std::string::npos);
  EXPECT_EQ(RunToolUncached({"qpdf", "--check", save_test::WriteScratch("sig-saved.pdf", saved)}).exitCode, 0);
}

TEST(FullSave, ProgressOpensWithThreeStagesAndEndsComplete) {
  save_test::LoadedFile file(save_test::WriteScratch("progress.pdf", FixtureFile(6, {})));
  ASSERT_TRUE(file.Document());
  std::vector<std::vector<uint32_t>> reports;
  CPdfSaveOptions options = save_test::DefaultOptions();
  // The arguments are references, so their values are copied at each call; kept as references,
  // they could show later values. Answering true lets the save go on.
  options.progress = [&reports](uint32_t& stage, uint32_t& total, uint32_t& done) {
    reports.push_back({stage, total, done});
    return true;
  };
  int32_t result = 0;
  save_test::SaveToText(file.Document(), options, &result);
  ASSERT_EQ(result, 0);
  ASSERT_GT(reports.size(), 3u);
  // The opening report has stage 0, total 3 and done 0: here the total is the number of stages. In
  // the last report it is compared with the work done in stage 3.
  EXPECT_EQ(reports.front(), (std::vector<uint32_t>{0, 3, 0}));
  EXPECT_EQ(reports.back()[0], 3u);
  EXPECT_EQ(reports.back()[1], reports.back()[2]);
}

TEST(FullSaveHostile, StopAtEveryReportEndsInMinusOne) {
  save_test::LoadedFile file(CorpusPath("qpdf-objstm.pdf"));
  ASSERT_TRUE(file.Document());
  int reports = 0;
  CPdfSaveOptions counting = save_test::DefaultOptions();
  // The first save only counts the reports. The loop below then stops at each one in turn, which
  // relies on every save of this document reporting equally often.
  counting.progress = [&reports](uint32_t&, uint32_t&, uint32_t&) { return ++reports, true; };
  int32_t result = 0;
  save_test::SaveToText(file.Document(), counting, &result);
  ASSERT_EQ(result, 0);
  for (int stopAt = 1; stopAt <= reports; ++stopAt) {
    int seen = 0;
    CPdfSaveOptions options = save_test::DefaultOptions();
    // With stopAt 3 the answers are true, true, false. A save that ignored the false would end
    // with 0.
    options.progress = [&seen, stopAt](uint32_t&, uint32_t&, uint32_t&) { return ++seen < stopAt; };
    const std::string text = save_test::SaveToText(file.Document(), options, &result);
    EXPECT_EQ(result, -1) << stopAt;
    // The first report comes before any output, so stopping there leaves nothing behind. For later
    // stops the text may be partial and is not checked.
    if (stopAt == 1) {
      EXPECT_TRUE(text.empty());
    }
  }
}

TEST(FullSaveHostile, SinkThatFailsMidObjectGivesMinusOne) {
  save_test::LoadedFile file(CorpusPath("rl-text-lists.pdf"));
  ASSERT_TRUE(file.Document());
  const CPdfSaveOptions options = save_test::DefaultOptions();
  int32_t result = 0;
  // A complete save gives the size from which the budgets below are worked out.
  const size_t size = save_test::SaveToText(file.Document(), options, &result).size();
  ASSERT_EQ(result, 0);
  // Budget 0 refuses the first byte, 5 ends inside the version line and 12 inside the binary
  // comment. The thirds and halves cut further on, and size - 1 loses just the last byte, so even
  // the final write has to be checked for a short count.
  for (size_t budget : {size_t{0}, size_t{5}, size_t{12}, size / 3, size / 2, size - 1}) {
    // A sink uses up its budget, so each attempt needs a new one.
    auto sink = std::make_shared<CRecordingSink>(0, budget);
    EXPECT_EQ(SaveDocument(file.Document(), sink, MakeObjectSerializer(), nullptr, &options), -1) << budget;
  }
}

TEST(FullSaveHostile, SinkStartingNearFourGibibytes) {
  save_test::LoadedFile file(CorpusPath("rl-text-lists.pdf"));
  ASSERT_TRUE(file.Document());
  // This is 4,294,967,232, so everything more than 64 bytes into the output lies past 4 GiB
  // without such a file being written.
  const int64_t start = (int64_t{1} << 32) - 64;
  // A table records offsets past 4 GiB in its ten digits.
  auto tableSink = std::make_shared<CRecordingSink>(start);
  const CPdfSaveOptions table = TableOptions();
  ASSERT_EQ(SaveDocument(file.Document(), tableSink, MakeObjectSerializer(), nullptr, &table), 0);
  const std::string& text = tableSink->Text();
  // Matches in-use entries only, since free ones end in "f". The capture is the ten-digit offset.
  const std::regex line("(\\d{10}) 00000 n\r\n");
  int64_t highest = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
    highest = std::max<int64_t>(highest, std::stoll((*it)[1]));
  }
  EXPECT_GT(highest, int64_t{1} << 32);
  // The startxref value counts from the sink's starting position, while the search gives a place
  // in the kept text, so start has to be added. The 10 skips "startxref" and its line break.
  EXPECT_EQ(std::stoll(text.substr(text.rfind("startxref\n") + 10)), start + static_cast<int64_t>(text.rfind("xref\n0 ")));
  // A stream's four offset bytes cannot: the save fails.
  auto streamSink = std::make_shared<CRecordingSink>(start);
  const CPdfSaveOptions stream = save_test::DefaultOptions();
  // Four bytes reach 4,294,967,295, which is only 63 past the start, so the offsets of later
  // objects no longer fit.
  EXPECT_EQ(SaveDocument(file.Document(), streamSink, MakeObjectSerializer(), nullptr, &stream), -1);
}

// An encryptor that leaves bytes as they are and records what it was
// asked to encrypt, with an AES-256 R6 Encrypt dictionary.
class CRecordingEncryptor final : public CDocumentEncryptor {
 public:
  // The list belongs to the caller and must outlive the encryptor. Going through a pointer also
  // lets the const EncryptObject add to it. The base gets no handler, and the ID is a single
  // string and not an array, which the saved trailer shows again.
  CRecordingEncryptor(bool encryptMetadata, std::vector<uint32_t>* objects)
      : CDocumentEncryptor(nullptr, MakeDictionary(), CWriterObject::NewString("0123456789abcdef", 16)),
        encryptMetadata_(encryptMetadata),
        objects_(objects) {}
  CWriterObject EncryptObject(const CWriterObject& object, uint32_t number, uint32_t) const override {
    objects_->push_back(number);
    return object.CloneDirect();
  }
  // Streams are not recorded, so the list names only the objects that went through EncryptObject.
  DataSourceHandle EncryptStream(const DataSourceHandle& source, uint32_t, uint32_t) const override { return source; }
  bool GetEncryptMetadata() const override { return encryptMetadata_; }

 private:
  // Static because it runs while the base class is being constructed, before this class's own
  // members exist.
  static CWriterObject MakeDictionary() {
    CWriterObject dictionary = CWriterObject::NewDictionary();
    dictionary.SetDictElement("Filter", CWriterObject::NewName("Standard"));
    dictionary.SetDictElement("V", CWriterObject::NewInteger(5));
    dictionary.SetDictElement("R", CWriterObject::NewInteger(6));
    return dictionary;
  }
  bool encryptMetadata_;
  std::vector<uint32_t>* objects_;
};

TEST(FullSave, EncryptionPathNamesTheNewDictionaryAndKeepsXmpInClear) {
  save_test::LoadedFile file(CorpusPath("gs-pdfa2.pdf"));
  ASSERT_TRUE(file.Document());
  for (bool encryptMetadata : {false, true}) {
    SCOPED_TRACE(encryptMetadata);
    // Declared before the encryptor that points to it, so it is destroyed after it; a new list for
    // each pass keeps the two settings apart.
    std::vector<uint32_t> encrypted;
    auto encryptor = std::make_shared<CRecordingEncryptor>(encryptMetadata, &encrypted);
    CPdfSaveOptions options = TableOptions();
    int32_t result = 0;
    const std::string text = save_test::SaveToText(file.Document(), options, &result, encryptor);
    ASSERT_EQ(result, 0);
    std::smatch encrypt;
    ASSERT_TRUE(std::regex_search(text, encrypt, std::regex("/Encrypt (\\d+) 0 R")));
    const uint32_t encryptNumber = static_cast<uint32_t>(std::stoul(encrypt[1]));
    EXPECT_NE(text.find(std::to_string(encryptNumber) + " 0 obj\n<< /Filter /Standard /V 5 /R 6 >>"),
              std::string::npos);
    // A reader needs this dictionary to work out the key, so it must never be handed to the
    // encryptor.
    EXPECT_EQ(std::count(encrypted.begin(), encrypted.end(), encryptNumber), 0);
    EXPECT_NE(text.find("/ID (0123456789abcdef)"), std::string::npos);
    EXPECT_NE(text.find("/Extensions << /ADBE << /BaseVersion /1.7 /ExtensionLevel 8 >> >>"), std::string::npos);
    const size_t xmp = text.find("<?xpacket begin");
    ASSERT_NE(xmp, std::string::npos);
    // Searching backwards from the packet finds the start of the object that holds it, so the text
    // in between is that stream's own dictionary.
    const size_t head = text.rfind(" obj\n", xmp);
    const std::string dictionary = text.substr(head, xmp - head);
    // The two must be opposite: with encryptMetadata false the stream names the Crypt filter, with
    // true it doesn't.
    EXPECT_EQ(dictionary.find("/Filter /Crypt") != std::string::npos, !encryptMetadata) << dictionary;
  }
}

TEST(DocumentEncryptor, MakersAnswerNoEncryptorWithoutTheHandlersCalls) {
  // These calls are shared by the whole process and not tied to a document, so a test that needs a
  // handler has to set them first. With an empty set, the makers and the opener answer with an
  // empty handle.
  SetSecurityHandlerCalls(SecurityHandlerCalls{});
  const CWriterObject id = CWriterObject::NewString("0123456789abcdef", 16);
  EXPECT_FALSE(CreateDocumentEncryptorRC4_40(id, 0xFFFFFFFC, "user", 4, "owner", 5));
  EXPECT_FALSE(CreateDocumentEncryptorAES256R6(id, 0xFFFFFFFC, "user", 4, "owner", 5, true));
  EXPECT_FALSE(OpenDocumentEncryptor(CWriterObject::NewDictionary(), id, "user", 4, "owner", 5));
}

// A stand-in handler: its password is "owner" only.
struct StandInHandler {
  std::string firstId = "0123456789abcdef";
};

CStandardSecurityHandler* AsHandler(StandInHandler* handler) {
  return reinterpret_cast<CStandardSecurityHandler*>(handler);
}
StandInHandler* FromHandler(CStandardSecurityHandler* handler) { return reinterpret_cast<StandInHandler*>(handler); }

SecurityHandlerCalls StandInCalls() {
  SecurityHandlerCalls calls;
  calls.load = [](const CWriterObject& dictionary, const CWriterObject&) -> std::shared_ptr<CStandardSecurityHandler> {
    if (!dictionary.HasObject()) return nullptr;
    auto handler = std::make_shared<StandInHandler>();
    // This shared_ptr points at the cast address but shares ownership with the original, so the
    // object is destroyed as the StandInHandler it really is.
    return std::shared_ptr<CStandardSecurityHandler>(handler, AsHandler(handler.get()));
  };
  // No user password is ever right, so opening can succeed only by way of the owner password.
  calls.checkUserPassword = [](CStandardSecurityHandler*, const char*, int32_t) { return false; };
  calls.checkOwnerPassword = [](CStandardSecurityHandler*, const char* password, int32_t length) {
    return std::string(password, static_cast<size_t>(length)) == "owner";
  };
  calls.getFirstFileId = [](CStandardSecurityHandler* handler) {
    const std::string& id = FromHandler(handler)->firstId;
    return CWriterObject::NewString(id.data(), static_cast<uint32_t>(id.size()));
  };
  calls.buildEncryptDictionary = [](CStandardSecurityHandler*) { return CWriterObject::NewDictionary(); };
  return calls;
}

TEST(DocumentEncryptor, OpenFallsBackToTheOwnerPassword) {
  SetSecurityHandlerCalls(StandInCalls());
  const CWriterObject id = CWriterObject::NewString("0123456789abcdef", 16);
  // Both calls fail on the user password; the owner password alone decides between them.
  EXPECT_TRUE(OpenDocumentEncryptor(CWriterObject::NewDictionary(), id, "wrong", 5, "owner", 5));
  EXPECT_FALSE(OpenDocumentEncryptor(CWriterObject::NewDictionary(), id, "wrong", 5, "wrong", 5));
  SetSecurityHandlerCalls(SecurityHandlerCalls{});
}

TEST(DocumentEncryptor, MakeNeedsTheHandlersFirstIdentifier) {
  SetSecurityHandlerCalls(StandInCalls());
  auto handler = std::make_shared<StandInHandler>();
  // The handler's first identifier is "0123456789abcdef", and each ID below is compared with it.
  const std::shared_ptr<CStandardSecurityHandler> handle(handler, AsHandler(handler.get()));
  const auto array = [](std::initializer_list<const char*> strings) {
    CWriterObject value = CWriterObject::NewArray();
    for (const char* text : strings) value.AppendToArray(CWriterObject::NewString(text, 0x80000000u));
    return value;
  };
  EXPECT_TRUE(MakeDocumentEncryptor(handle, CWriterObject::NewString("0123456789abcdef", 16)));
  // Only the first element has to match; the second may be anything.
  EXPECT_TRUE(MakeDocumentEncryptor(handle, array({"0123456789abcdef", "other"})));
  // Three elements are refused even though the first one matches, unlike in ReadEncryptAndId,
  // which lets a third element pass.
  EXPECT_FALSE(MakeDocumentEncryptor(handle, array({"0123456789abcdef", "other", "third"})));
  // A match in second place doesn't count.
  EXPECT_FALSE(MakeDocumentEncryptor(handle, array({"other", "0123456789abcdef"})));
  EXPECT_FALSE(MakeDocumentEncryptor(handle, CWriterObject()));
  SetSecurityHandlerCalls(SecurityHandlerCalls{});
}

}  // namespace
