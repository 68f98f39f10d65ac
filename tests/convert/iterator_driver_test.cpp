// The iterator driver over recording iterators: the options in order, the
// reports, page failures and closing.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/file_utils.h"
#include "api/pdf_ref_counted.h"
#include "convert/iterator_driver.h"

using namespace hwpx_iterator;

namespace {

// One Script serves both iterators of a driver, the reading and the writing one, so calls holds
// their steps in one common order.
struct Script {
  // The refusal cases below show the bits at work: caps 2 fails the reading side, caps 1 fails the
  // writing side, and 3 passes both.
  uint32_t caps = 3;
  int32_t writeOpen = 1;
  int32_t writeResult = 1;
  // Compared with the page index in ReadPage, so 0 means no failure as long as pages count from 1.
  int throwOnPage = 0;
  bool closeThrows = false;
  std::vector<std::string> calls;
};

class CRecordingIterator final : public CPdfRefCounted<IDocumentIterator, IIteratorInfo> {
 public:
  explicit CRecordingIterator(Script* script) : script_(script) {}
  uint32_t GetPluginVersion() override { return 77; }
  void SetCallback(IIteratorLogSink* sink) override {}
  // The caller gets a reference of its own, hence the AddRef: releasing the info must not destroy
  // an iterator still in use.
  IIteratorInfo* GetInfo() override {
    AddRef();
    return this;
  }
  // mode_ is set before the note, so the Open entry already carries its own side's prefix. Mode 1
  // answers 5, the reading side's page count that the package test relies on; another mode answers
  // the scripted writeOpen.
  int32_t Open(IPdfWideString* path, uint32_t mode) override {
    mode_ = mode;
    Note("Open(" + std::to_string(mode) + ")");
    return mode == 1 ? 5 : script_->writeOpen;
  }
  // Reading leaves no entry in calls, so after a converted page the last entry is its WritePage.
  CIteratorPageHolder* ReadPage(uint32_t index, IIteratorPageCallback*) override {
    if (script_->throwOnPage == static_cast<int>(index)) throw std::runtime_error("x");
    auto* holder = new CIteratorPageHolder();
    holder->page = std::make_shared<CIteratorPage>();
    return holder;
  }
  int32_t WritePage(uint32_t index, CIteratorPageHolder*, IIteratorPageCallback*) override {
    Note("WritePage(" + std::to_string(index) + ")");
    return script_->writeResult;
  }
  // The note comes before the throw, so a close that fails still shows in calls. Only an iterator
  // opened with mode 2 can throw here.
  void Close() override {
    Note("Close");
    if (mode_ == 2 && script_->closeThrows) throw std::runtime_error("y");
  }
  // The values of 109 and 7001 are noted as "p", so the expected lists hold whatever is passed;
  // other values are written out, as in "108=1".
  int32_t SetOption(uint32_t id, uintptr_t value) override {
    std::string shown = (id == 109 || id == 7001) ? "p" : std::to_string(value);
    Note(std::to_string(id) + "=" + shown);
    return 0;
  }
  IPdfWideString* GetName() override { return nullptr; }
  IPdfWideString* GetExtension() override { return nullptr; }
  IPdfWideString* GetFormatName() override { return nullptr; }
  uint32_t GetCapabilities() override { return script_->caps; }
  uint32_t GetType() override { return 2; }
  int32_t GetVersionMajor() override { return 2; }
  int32_t GetVersionMinor() override { return 0; }

 private:
  // The prefix comes from mode_, which is 0 until Open. A writing iterator is therefore marked
  // "r:" as well for the options it gets before it is opened.
  void Note(const std::string& call) { script_->calls.push_back(std::string(mode_ == 2 ? "w:" : "r:") + call); }
  // Not owned: the Script must outlive the iterators, which is why the tests declare it before the
  // driver.
  Script* script_;
  uint32_t mode_ = 0;
};

// Each call of the maker gives a new iterator, but all of them write to the same Script.
IteratorMaker Recording(Script* script) {
  return [script]() -> IDocumentIterator* { return new CRecordingIterator(script); };
}

// Lives on the test's stack, so AddRef and Release return fixed numbers and never delete it.
class CTextSink final : public IConvertErrorSink {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return 2; }
  int64_t Release() override { return 1; }
  bool OnError(IPdfWideString* text, uint32_t code) override {
    texts.push_back(std::wstring(text->GetString(), text->GetLength()));
    codes.push_back(code);
    return true;
  }
  std::vector<std::wstring> texts;
  std::vector<uint32_t> codes;
};

// Keeps the entries with an equals sign, which only SetOption writes; Open, WritePage and Close
// drop out.
std::vector<std::string> Options(const Script& script) {
  std::vector<std::string> options;
  for (const std::string& call : script.calls)
    if (call.find('=') != std::string::npos) options.push_back(call);
  return options;
}

}  // namespace

TEST(IteratorDriver, SetsTheOptionsInOrder) {
  for (uint8_t flavour : {uint8_t{0}, uint8_t{1}}) {
    Script script;
    CErrorReporter reporter;
    CIteratorDriver driver(&reporter, flavour, Recording(&script));
    EXPECT_FALSE(driver.TempFolder().empty());
    ASSERT_TRUE(driver.OpenPdfIterator(L"in.pdf", L"pw"));
    ASSERT_TRUE(driver.OpenOutputIterator(driver.TempFolder() + L"/out.hwpx"));
    // Of the whole option list only 8001 depends on the flavour: 0 gives "w:8001=0", 1 gives
    // "w:8001=1".
    const std::string flag = flavour ? "1" : "0";
    // Reading-side options are noted before its Open as "r:".
    EXPECT_EQ(Options(script), (std::vector<std::string>{
                                   "r:108=1", "r:109=p", "r:7001=p", "r:108=1", "r:7001=p", "w:8001=" + flag,
                                   "r:2008=77", "r:3001=1", "r:5020=0", "r:2009=0", "w:5020=0", "w:2009=0",
                                   "w:3003=0", "w:3002=0", "w:1003=0", "w:108=1", "w:1007=0", "w:1002=1",
                                   "w:5002=0"}));
    EXPECT_TRUE(driver.ConvertPage(1));
    EXPECT_EQ(script.calls.back(), "w:WritePage(1)");
  }
}

TEST(IteratorDriver, ReportsRefusedOpens) {
  // Each row stops at a later step: the reading side's capabilities, then the writing side's, then
  // a writing Open that returns -1.
  struct Case {
    uint32_t caps;
    int32_t writeOpen;
    bool readOk;
    const wchar_t* text;
  } cases[] = {
      {2, 1, false, L"PDF Iterator init failed."},
      {1, 1, true, L"Output Iterator init failed."},
      {3, -1, true, L"output file creation failed."},
  };
  for (const Case& c : cases) {
    Script script;
    script.caps = c.caps;
    script.writeOpen = c.writeOpen;
    CTextSink sink;
    CErrorReporter reporter;
    reporter.SetSink(&sink);
    CIteratorDriver driver(&reporter, 0, Recording(&script));
    EXPECT_EQ(driver.OpenPdfIterator(L"in.pdf", L""), c.readOk);
    if (c.readOk) {
      EXPECT_FALSE(driver.OpenOutputIterator(driver.TempFolder() + L"/o.hwpx"));
    }
    // Exactly one report for each failure: the driver must not report the same refused open twice.
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], c.text);
    EXPECT_EQ(sink.codes[0], 16u);
    // Detached while the driver still lives, so nothing reported during its destruction reaches
    // the sink.
    reporter.SetSink(nullptr);
  }
}

// A package (code 15) whose reading side gives fewer pages than the
// document has is refused with a text naming both counts; the reading
// side's 5 pages cover a document of up to 5, and code 6 writes no
// package, so it is never refused.
TEST(IteratorDriver, RefusesAPackageMissingTheDocumentsPages) {
  // With flavour 0, 6 pages exceed the 5 read and are refused, while 5 and 0 do not. Flavour 1
  // opens with the same 6.
  struct Case {
    uint8_t flavour;
    int32_t documentPages;
    bool opened;
  } cases[] = {{0, 6, false}, {0, 5, true}, {0, 0, true}, {1, 6, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.flavour} << " " << c.documentPages);
    Script script;
    CTextSink sink;
    CErrorReporter reporter;
    reporter.SetSink(&sink);
    CIteratorDriver driver(&reporter, c.flavour, Recording(&script));
    EXPECT_EQ(driver.OpenPdfIterator(L"in.pdf", L"", c.documentPages), c.opened);
    if (c.opened) {
      EXPECT_TRUE(sink.texts.empty());
    } else {
      ASSERT_EQ(sink.texts.size(), 1u);
      EXPECT_NE(sink.texts[0].find(L"reads 5 of the document's 6 pages"), std::wstring::npos);
      EXPECT_EQ(sink.codes[0], 16u);
    }
    reporter.SetSink(nullptr);
  }
}

TEST(IteratorDriver, PageFailuresAndClosing) {
  Script script;
  script.throwOnPage = 3;
  CErrorReporter reporter;
  CIteratorDriver driver(&reporter, 0, Recording(&script));
  ASSERT_TRUE(driver.OpenPdfIterator(L"in.pdf", L""));
  ASSERT_TRUE(driver.OpenOutputIterator(driver.TempFolder() + L"/o.hwpx"));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(driver.ConvertPage(3));
  // The "x" is what ReadPage threw: ConvertPage catches it, prints it with the page number and
  // returns false.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "exception on page 3. x\n");
  // The iterators read the Script at call time, so it can change after opening. Page 4 is read
  // without a throw and fails on the negative write result alone.
  script.writeResult = -1;
  EXPECT_FALSE(driver.ConvertPage(4));
  script.closeThrows = true;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(driver.Close());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "exception on close output iterator.y\n");
  // Nothing is noted after the writing side's close, so no reading-side call follows the
  // exception.
  EXPECT_EQ(script.calls.back(), "w:Close");
}

TEST(IteratorDriver, NoPackageFailsTheConversion) {
  Script script;
  CErrorReporter reporter;
  CIteratorDriver driver(&reporter, 0, Recording(&script));
  // Both opens must succeed, so that the missing package is what is left to make Close fail.
  ASSERT_TRUE(driver.OpenPdfIterator(L"in.pdf", L""));
  ASSERT_TRUE(driver.OpenOutputIterator(driver.TempFolder() + L"/o.hwpx"));
  // The recording side writes nothing: no package.
  EXPECT_FALSE(driver.Close());
}

TEST(IteratorDriver, MakeParentFoldersSplitsAtBothSeparators) {
  // Needed only for its temporary folder; no iterator is opened, so the reporter and the maker can
  // be null.
  CIteratorDriver driver(nullptr, 0, nullptr);
  const std::wstring base = driver.TempFolder();
  // The check below finds c itself, so the last part of the path is made too, not just its
  // parents.
  MakeParentFolders(base + L"/a\\b/c");
  // A path without a separator only has to return; nothing is checked after it.
  MakeParentFolders(L"plain");
  struct stat info {};
  std::string narrow(base.begin(), base.end());
  EXPECT_EQ(lstat((narrow + "/a\\b/c").c_str(), &info), 0);
}

namespace {

// TMPDIR set for one scope, restored after.
struct TmpdirScope {
  explicit TmpdirScope(const char* value) {
    // The old value is copied because setenv can invalidate the string getenv returned.
    if (const char* old = getenv("TMPDIR")) saved = old, had = true;
    setenv("TMPDIR", value, 1);
  }
  ~TmpdirScope() {
    if (had)
      setenv("TMPDIR", saved.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  std::string saved;
  // Tells an unset TMPDIR from an empty one: the first has to be restored with unsetenv.
  bool had = false;
};

// A folder that cannot be walked counts as not empty, so a failed walk cannot pass for a clean
// result.
bool FolderIsEmpty(const std::wstring& folder) {
  CDirectoryNode node;
  const std::string narrow(folder.begin(), folder.end());
  return WalkDirectory(narrow.c_str(), narrow.size(), &node, {}, -1) && node.files.empty() && node.folders.empty();
}

}  // namespace

// With the HWPX plug-in itself: a temporary folder that cannot be made (a
// TMPDIR where nothing can be created, even by root) and an output whose
// folder cannot exist both fail with code 16 and leave nothing behind.
TEST(IteratorDriver, HostileUnwritableTemporaryOrOutputFolder) {
  {
    // Must be set before the driver is built, since its constructor makes the temporary folder.
    // The sink is attached beforehand for the same reason.
    TmpdirScope tmpdir("/proc");
    CTextSink sink;
    CErrorReporter reporter;
    reporter.SetSink(&sink);
    CIteratorDriver driver(&reporter, 0);
    EXPECT_TRUE(driver.TempFolder().empty());
    ASSERT_FALSE(sink.texts.empty());
    EXPECT_EQ(sink.texts[0], L"create temp dir failed.");
    EXPECT_EQ(sink.codes[0], 16u);
    reporter.SetSink(nullptr);
  }
  CTextSink sink;
  CErrorReporter reporter;
  reporter.SetSink(&sink);
  std::wstring temp;
  {
    CIteratorDriver driver(&reporter, 0);
    temp = driver.TempFolder();
    ASSERT_FALSE(temp.empty());
    // A regular file where the output's folder would be.
    const std::string blocker = std::string(temp.begin(), temp.end()) + "/file";
    // With "file" a regular file, "file/sub" cannot be created, whatever rights the test runs
    // with.
    FILE* file = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    ASSERT_TRUE(driver.OpenPdfIterator(L"in.pdf", L""));
    EXPECT_FALSE(driver.OpenOutputIterator(temp + L"/file/sub/out.hwpx"));
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], L"output file creation failed.");
    EXPECT_EQ(sink.codes[0], 16u);
    EXPECT_FALSE(driver.Close());
    // The blocker is the test's own, so it goes first; whatever FolderIsEmpty still finds was left
    // by the driver.
    std::remove(blocker.c_str());
    EXPECT_TRUE(FolderIsEmpty(temp));
  }
  struct stat info {};
  const std::string narrow(temp.begin(), temp.end());
  // The driver's scope has ended, and its temporary folder must be gone with it.
  EXPECT_NE(lstat(narrow.c_str(), &info), 0);
  reporter.SetSink(nullptr);
}
