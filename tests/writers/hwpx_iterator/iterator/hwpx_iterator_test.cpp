// The iterator document over the HWPX plug-in: open modes, routing,
// options, text notes and the package it writes.

#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "api/document_properties.h"
#include "api/file_utils.h"
#include "writers/hwpx_iterator/iterator/document_iterator.h"
#include "writers/hwpx_iterator/iterator/hwpx_iterator_plugin.h"
#include "writers/hwpx_iterator/iterator/iterator_document.h"
#include "writers/hwpx_iterator/iterator/page/iterator_group.h"
#include "writers/hwpx_iterator/iterator/page/iterator_text.h"
#include "writers/hwpx_iterator/iterator/text_notes.h"
#include "writers/hwpx_iterator/package/hwpx_package_parts.h"

using namespace hwpx_iterator;

namespace {

// Reference-counted wide string to pass as an Open path. It keeps its own copy of the text, so the
// pointer from GetString holds until the last Release. The reference that new gives belongs to the
// creator, who must drop it.
class CPath final : public CPdfRefCounted<IPdfWideString> {
 public:
  explicit CPath(std::wstring text) : text_(std::move(text)) {}
  const wchar_t* GetString() override { return text_.c_str(); }
  uint32_t GetLength() override { return static_cast<uint32_t>(text_.size()); }

 private:
  std::wstring text_;
};

// Widens byte by byte, which is right for ASCII alone; a UTF-8 sequence would come out as several
// separate characters.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Scratch folder that goes, with its contents, at the end of the scope. Declare it ahead of the
// Doc that uses it: destructors run in reverse order, so the document is then gone before the
// folder is removed.
struct TempFolder {
  TempFolder() { CreateTempDirectory(&path); }
  ~TempFolder() { RemoveDirectoryTree(path.c_str(), path.size()); }
  // A failed walk answers false as well, so EXPECT_TRUE(Empty()) also proves that the folder
  // itself is still there and can be read.
  bool Empty() const {
    CDirectoryNode node;
    return WalkDirectory(path.c_str(), path.size(), &node, {}, -1) && node.files.empty() && node.folders.empty();
  }
  std::string path;
};

// Stores the two arguments of the calls in arrival order, so a test can count errors and look at
// the latest with back(). OnEvent answers true and OnError false.
class CRecordingCallback final : public CPdfRefCounted<IIteratorPageCallback> {
 public:
  bool OnEvent(int64_t a, int64_t b) override {
    events.push_back({a, b});
    return true;
  }
  bool OnError(int64_t code, int64_t detail) override {
    errors.push_back({code, detail});
    return false;
  }
  std::vector<std::pair<int64_t, int64_t>> events, errors;
};

// The local reference is dropped as soon as Open returns, so a document that needs the path later
// has to keep its own reference or copy.
int32_t OpenDoc(IDocumentIterator* doc, const std::wstring& path, uint32_t mode) {
  auto* p = new CPath(path);
  int32_t r = doc->Open(p, mode);
  p->Release();
  return r;
}

// Entry names of a zip in order, with method and size of "mimetype".
struct ZipListing {
  std::vector<std::string> names;
  int firstMethod = -1;
  uint64_t firstSize = 0;
  // A missing entry and an empty one both read as "", so a test that cares about presence must
  // look in names instead.
  std::string Read(const std::string& name) const { return contents.count(name) ? contents.at(name) : ""; }
  std::map<std::string, std::string> contents;
};

// Reads the whole archive into memory. A file that can't be opened gives a listing with no names
// and firstMethod still -1, so callers check names before they index it.
ZipListing ListZip(const std::string& path) {
  ZipListing listing;
  unzFile zip = unzOpen64(path.c_str());
  if (!zip) return listing;
  for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
    unz_file_info64 info{};
    char name[512] = {};
    unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
    // True for the first entry alone, because names is filled just below; the check has to stay
    // above the push_back.
    if (listing.names.empty()) {
      listing.firstMethod = static_cast<int>(info.compression_method);
      listing.firstSize = info.uncompressed_size;
    }
    listing.names.push_back(name);
    // The buffer has its full size and zero bytes from the start, so an entry that can't be read
    // shows up as zeros of the right length and fails a comparison of contents.
    std::string data(info.uncompressed_size, '\0');
    if (unzOpenCurrentFile(zip) == UNZ_OK) {
      if (!data.empty()) unzReadCurrentFile(zip, data.data(), static_cast<unsigned>(data.size()));
      unzCloseCurrentFile(zip);
    }
    listing.contents[name] = data;
  }
  unzClose(zip);
  return listing;
}

// Owns the reference from CreateHwpxDocumentIterator and drops it in the destructor, so a test
// that leaves early through an ASSERT still releases the document. A copy would release the same
// reference twice, so pass it by reference.
struct Doc {
  Doc() : doc(CreateHwpxDocumentIterator()) {}
  ~Doc() {
    if (doc) doc->Release();
  }
  IDocumentIterator* doc;
};

}  // namespace

TEST(HwpxIteratorDocument, DescribesThePlugin) {
  Doc d;
  ASSERT_NE(d.doc, nullptr);
  // The document and its info face answer GetCapabilities separately: 0 here and 3 from the info
  // object below.
  EXPECT_EQ(d.doc->GetCapabilities(), 0u);
  EXPECT_EQ(d.doc->GetPluginVersion(), 0x110801u);
  IIteratorInfo* info = d.doc->GetInfo();
  EXPECT_EQ(info->GetCapabilities(), 3u);
  EXPECT_EQ(info->GetType(), 2u);
  EXPECT_EQ(info->GetVersionMajor(), 2);
  EXPECT_EQ(info->GetVersionMinor(), 0);
  IPdfWideString* name = info->GetName();
  EXPECT_EQ(std::wstring(name->GetString()), L"hwpx documents iterator");
  // GetName and GetExtension hand out a reference that the caller has to release.
  name->Release();
  IPdfWideString* ext = d.doc->GetExtension();
  EXPECT_EQ(std::wstring(ext->GetString()), L".hwpx");
  ext->Release();
  // The info face shares the document's count.
  EXPECT_EQ(info->AddRef(), 3);
  // The count of 3 was the creation reference, the one from GetInfo and the AddRef above. These
  // two calls undo the last two and leave the one that Doc drops.
  info->Release();
  info->Release();
}

// Mode 1 is accepted even for a path that does not exist, while mode 2 needs a path. Mode 3
// answers -1 and mode 4 answers 832.
TEST(HwpxIteratorDocument, OpenModes) {
  TempFolder tmp;
  struct Case {
    uint32_t mode;
    std::wstring path;
    int32_t expected;
  } cases[] = {
      {1, L"/nonexistent/in.pdf", 0},
      {2, L"", -1},
      {3, L"x", -1},
      {4, L"x", 832},
  };
  for (const Case& c : cases) {
    // A new document per row, because an open one would refuse the next Open with 784.
    Doc d;
    EXPECT_EQ(OpenDoc(d.doc, c.path, c.mode), c.expected) << c.mode;
    auto* doc = static_cast<CIteratorDocument*>(d.doc);
    // The sign decides, not success: 832 is not negative, so after mode 4 OpenMode is expected to
    // be 4, while the rows that answer -1 leave it at 0.
    EXPECT_EQ(doc->OpenMode(), c.expected >= 0 ? c.mode : 0u);
  }
  Doc d;
  EXPECT_EQ(OpenDoc(d.doc, L"in.pdf", 1), 0);
  // A second Open is refused and leaves the first mode in place, as the next line checks.
  EXPECT_EQ(OpenDoc(d.doc, L"in.pdf", 1), 784);
  EXPECT_EQ(static_cast<CIteratorDocument*>(d.doc)->OpenMode(), 1u);
}

TEST(HwpxIteratorDocument, ReadsEmptyPagesAndRoutesCodes) {
  Doc d;
  auto* callback = new CRecordingCallback();
  // Not open: ReadPage and WritePage report 784 to OnError.
  CIteratorPageHolder* page = d.doc->ReadPage(1, callback);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->page, nullptr);
  // Even with nothing open, ReadPage hands back a usable holder with an empty page; the failure is
  // visible in the callback alone.
  EXPECT_EQ(page->page->formatVersion, kPageFormatVersion);
  EXPECT_EQ(d.doc->WritePage(1, page, callback), 784);
  // One error came from ReadPage and one from WritePage.
  ASSERT_EQ(callback->errors.size(), 2u);
  EXPECT_EQ(callback->errors[0].first, 784);
  ASSERT_EQ(OpenDoc(d.doc, L"in.pdf", 1), 0);
  // The same call now fails for another reason: the document is open, but in mode 1, which does
  // not take pages. The code moves from 784 to 832.
  EXPECT_EQ(d.doc->WritePage(1, page, callback), 832);
  EXPECT_EQ(callback->errors.back().first, 832);
  // Null holders are refused.
  EXPECT_EQ(d.doc->WritePage(1, nullptr, callback), -1);
  // The holder from ReadPage belongs to the caller, like the callback made above.
  page->Release();
  callback->Release();
}

TEST(HwpxTextNotes, SizesWidthsAndLinks) {
  // Turns points into whole note units. The divisor is 2.54 * 28.45 / 72, about 1.00365, so 21 /
  // 0.8 = 26.25 points become 26.15 and round to 26.
  auto units = [](float points) { return static_cast<int64_t>(std::lround(points / (2.54f * 28.45f / 72.0f))); };
  // Height picks the font size, and not in proportion: 10 units give 12, 21 give 18 and 26 give
  // 25. With height 0 a plain note gets 16 and a web address 10. The bare word "http" is no link,
  // while an address after other words makes the whole note one.
  struct Case {
    const wchar_t* text;
    int64_t x, width, height;
    float size;
    uint32_t color;
    bool link;
  } cases[] = {
      {L"plain", 10, 0, 10, 12.0f, 0x606060, false},
      {L"plain", 10, 0, 0, 16.0f, 0x606060, false},
      {L"plain", 10, 0, units(21.0f / 0.8f), 25.0f, 0x606060, false},
      {L"see http://x", 10, 0, units(17.0f / 0.8f), 18.0f, 0xff8080, true},
      {L"https://secure", 10, 0, 0, 10.0f, 0xff8080, true},
      {L"http", 10, 0, 0, 16.0f, 0x606060, false},
  };
  for (const Case& c : cases) {
    CIteratorPage page;
    HwpxTextNote note{c.x, 10, c.width, c.height, nullptr, c.text};
    ASSERT_EQ(AddTextNote(page, &note), 1);
    // The casts are unchecked and rely on AddTextNote appending a text-line group whose first
    // child is the text.
    auto group = std::static_pointer_cast<CIteratorGroup>(page.children.back());
    EXPECT_EQ(group->groupKind, kGroupTextLine);
    auto text = std::static_pointer_cast<CIteratorText>(group->children[0]);
    // Sizes pass through rounded units and float arithmetic, hence the small tolerance.
    EXPECT_NEAR(text->style->size, c.size, 0.05f) << std::string(c.text, c.text + wcslen(c.text));
    EXPECT_EQ(text->style->textColor, c.color);
    EXPECT_EQ(text->attachment != nullptr, c.link);
    // The attachment is null for plain notes, so it may be followed for links alone. Its address
    // is the full note text, leading words included.
    if (c.link) {
      EXPECT_EQ(text->attachment->address, c.text);
    }
  }
  // Far right: no negative width.
  CIteratorPage page;
  HwpxTextNote far{300, 10, 0, 0, L"Arial", L"0123456789"};
  ASSERT_EQ(AddTextNote(page, &far), 1);
  auto text = std::static_pointer_cast<CIteratorGroup>(page.children[0])->children[0];
  EXPECT_EQ(text->rect.width, 0.0f);
  // The same ten characters at x = 10 have room and get a width of 120, so the 0 above comes from
  // the position and not from the text.
  HwpxTextNote near{10, 10, 0, 0, nullptr, L"0123456789"};
  ASSERT_EQ(AddTextNote(page, &near), 1);
  EXPECT_FLOAT_EQ(std::static_pointer_cast<CIteratorGroup>(page.children[1])->children[0]->rect.width, 120.0f);
}

TEST(HwpxTextNotes, HostileNotes) {
  CIteratorPage page;
  // A null note answers 0, a note that is refused -1 and one that is added 1; callers have to
  // compare with 1 and not test for nonzero.
  EXPECT_EQ(AddTextNote(page, nullptr), 0);
  HwpxTextNote empty{10, 10, 0, 0, nullptr, L""};
  EXPECT_EQ(AddTextNote(page, &empty), -1);
  HwpxTextNote noText{10, 10, 0, 0, nullptr, nullptr};
  EXPECT_EQ(AddTextNote(page, &noText), -1);
  // An x of zero is refused although a hugely negative one is accepted below, so the rule is about
  // zero and not about sign.
  HwpxTextNote zeroX{0, 10, 0, 0, nullptr, L"a"};
  EXPECT_EQ(AddTextNote(page, &zeroX), -1);
  // 2^62 is a valid int64_t but twice that is not, so adding two such fields as integers would
  // overflow.
  const int64_t huge = int64_t{1} << 62;
  for (int64_t v : {huge, -huge}) {
    HwpxTextNote far{v, v, v, v, nullptr, L"edge"};
    EXPECT_EQ(AddTextNote(page, &far), 1);
  }
  // One character more than 2^20, that is 1,048,577, to land just past the length limit.
  std::wstring long_text((size_t{1} << 20) + 1, L'a');
  HwpxTextNote tooLong{10, 10, 0, 0, nullptr, long_text.c_str()};
  EXPECT_EQ(AddTextNote(page, &tooLong), -1);
  // The two far notes are there and the refused ones left nothing behind.
  EXPECT_EQ(page.children.size(), 2u);
  HwpxTextNote many{10, 10, 0, 0, nullptr, L"n"};
  int added = 0;
  // The page already holds 2 notes and stops at 100,000 children, so 99,998 of these calls succeed
  // and the last 3 are refused.
  for (int i = 0; i < 100001; ++i) added += AddTextNote(page, &many) == 1;
  EXPECT_EQ(page.children.size(), 100000u);
  EXPECT_EQ(added, 100000 - 2);
}

TEST(HwpxPackage, WritesAZipWithMimetypeFirstAndStored) {
  TempFolder tmp;
  TempFolder parent;
  const std::string output = tmp.path + "/out.hwpx";
  {
    Doc d;
    // Option 7001 names the folder in which the document makes its work folder, so it has to be
    // set before Open. The wide string dies at the end of this statement, so the text must be
    // taken during the call.
    d.doc->SetOption(7001, reinterpret_cast<uintptr_t>(Wide(parent.path).c_str()));
    ASSERT_EQ(OpenDoc(d.doc, Wide(output), 2), 1);
    CDocumentProperties properties;
    properties.title = L"Quarterly report <draft>";
    properties.author = L"Ann Lee";
    properties.creationDate = "D:20260102030405Z";
    // The pointer travels as an integer. properties lives until after Close, so it does not matter
    // whether it is read now or when the package is written.
    EXPECT_EQ(d.doc->SetOption(kIteratorOptionDocumentProperties, reinterpret_cast<uintptr_t>(&properties)), 0);
    // The pages written below are empty, so this note alone supplies the preview text: "AB" and a
    // line feed make six bytes of UTF-16LE. The expected string at the end is given that length
    // because a plain literal would stop at its first zero byte.
    HwpxTextNote note{10, 10, 0, 0, nullptr, L"AB"};
    // Option 104 passes on the result of adding the note, so 1 means it was added.
    EXPECT_EQ(d.doc->SetOption(104, reinterpret_cast<uintptr_t>(&note)), 1);
    for (int i = 1; i <= 3; ++i) {
      auto* holder = new CIteratorPageHolder();
      holder->page = std::make_shared<CIteratorPage>();
      EXPECT_EQ(d.doc->WritePage(i, holder, nullptr), 1);
      holder->Release();
    }
    // Work files exist as long as the document is open; Close has to remove them after packing,
    // which the check behind this block confirms.
    EXPECT_FALSE(parent.Empty());
    d.doc->Close();
  }
  EXPECT_TRUE(parent.Empty());
  ZipListing zip = ListZip(output);
  // Stops the test here if the zip could not be opened, since names[0] on an empty vector is
  // undefined.
  ASSERT_FALSE(zip.names.empty());
  EXPECT_EQ(zip.names[0], "mimetype");
  // Method 0 means stored. Being first and uncompressed puts the media type in plain bytes near
  // the start of the file, where a reader can recognise it without unpacking. 19 is the length of
  // "application/hwp+zip".
  EXPECT_EQ(zip.firstMethod, 0);
  EXPECT_EQ(zip.firstSize, 19u);
  EXPECT_EQ(zip.Read("mimetype"), "application/hwp+zip");
  for (const char* part : {"META-INF/container.xml", "Contents/content.hpf", "Contents/header.xml",
                           "Contents/section0.xml", "settings.xml", "version.xml", "Preview/PrvText.txt"}) {
    EXPECT_NE(std::find(zip.names.begin(), zip.names.end(), part), zip.names.end()) << part;
  }
  // rfind with position 0 is a starts-with test, so nothing, not even an XML declaration, may
  // precede the root element.
  EXPECT_EQ(zip.Read("META-INF/container.xml").rfind("<container", 0), 0u);
  const std::string version = zip.Read("version.xml");
  EXPECT_NE(version.find("tagetApplication=\"WORDPROCESSOR\" major=\"5\""), std::string::npos);
  // The document's own properties, and nothing invented where it has none.
  const std::string content = zip.Read("Contents/content.hpf");
  // The angle brackets of the title have to arrive escaped, or the manifest would not be
  // well-formed.
  EXPECT_NE(content.find("<opf:title>Quarterly report &lt;draft&gt;</opf:title>"), std::string::npos) << content;
  EXPECT_NE(content.find("<opf:meta name=\"creator\" content=\"text\">Ann Lee</opf:meta>"), std::string::npos) << content;
  // The PDF date D:20260102030405Z is rewritten in ISO form.
  EXPECT_NE(content.find(">2026-01-02T03:04:05Z</opf:meta>"), std::string::npos) << content;
  for (const char* invented : {"Hello", "Administrator", "2015"}) EXPECT_EQ(content.find(invented), std::string::npos) << invented;
  const std::string section = zip.Read("Contents/section0.xml");
  size_t closes = 0;
  // Counts the closing tags: several pages share one section, which must be closed once and not
  // per page.
  for (size_t at = 0; (at = section.find("</hs:sec>", at)) != std::string::npos; ++at) ++closes;
  EXPECT_EQ(closes, 1u);
  // The preview is the last page's text, one line feed per text line, in
  // UTF-16LE without a byte-order mark.
  EXPECT_EQ(zip.Read("Preview/PrvText.txt"), std::string("A\0B\0\n\0", 6));
}

// With no pages and no notes the section part is still written and closed. The search for "<hp:p"
// is a prefix match, so it also rules out longer names such as hp:pic.
TEST(HwpxPackage, ZeroPagesGiveAnEmptySection) {
  TempFolder tmp;
  const std::string output = tmp.path + "/empty.hwpx";
  Doc d;
  ASSERT_EQ(OpenDoc(d.doc, Wide(output), 2), 1);
  // Close finishes the zip; d is still alive when the listing is read, so its destructor can't be
  // what writes it.
  d.doc->Close();
  ZipListing zip = ListZip(output);
  const std::string section = zip.Read("Contents/section0.xml");
  EXPECT_NE(section.find("</hs:sec>"), std::string::npos);
  EXPECT_EQ(section.find("<hp:p"), std::string::npos);
}

TEST(HwpxPackage, NoZipWithOption8001) {
  TempFolder tmp;
  TempFolder parent;
  const std::string output = tmp.path + "/none.hwpx";
  Doc d;
  d.doc->SetOption(7001, reinterpret_cast<uintptr_t>(Wide(parent.path).c_str()));
  ASSERT_EQ(OpenDoc(d.doc, Wide(output), 2), 1);
  // Set after Open and still in time, because the zip is made at Close. The work folder has to be
  // cleaned up all the same.
  EXPECT_EQ(d.doc->SetOption(8001, 1), 0);
  d.doc->Close();
  // The struct keyword is needed: the function stat hides the type of the same name.
  struct stat info {};
  EXPECT_NE(stat(output.c_str(), &info), 0);
  EXPECT_TRUE(parent.Empty());
}

TEST(HwpxPackage, HostileUnwritableOutputLeavesNothing) {
  TempFolder parent;
  Doc d;
  d.doc->SetOption(7001, reinterpret_cast<uintptr_t>(Wide(parent.path).c_str()));
  // Open does not need the output folder to exist and answers 1. Close then can't write the zip
  // but must still remove the work folder.
  ASSERT_EQ(OpenDoc(d.doc, L"/nonexistent-folder/out.hwpx", 2), 1);
  d.doc->Close();
  EXPECT_TRUE(parent.Empty());
  // A work folder that cannot be made fails the open.
  Doc e;
  e.doc->SetOption(7001, reinterpret_cast<uintptr_t>(L"/nonexistent-folder"));
  // The output path plays no part in this -1; the folder given through option 7001 is what can't
  // be used.
  EXPECT_EQ(OpenDoc(e.doc, L"/tmp/x.hwpx", 2), -1);
}

// Through the plug-in: NaN and huge geometry saturate, a 10,000-deep group
// chain stops at the depth limit, and the package is still written whole.
TEST(HwpxPackage, HostileGeometryAndDeepGroupsThroughThePlugin) {
  TempFolder tmp;
  const std::string output = tmp.path + "/hostile.hwpx";
  auto page = std::make_shared<CIteratorPage>();
  // Converting NaN or 1e30 straight to an integer is undefined in C++, so the writer has to clamp
  // before it converts.
  page->geometry.pageBox = {0, 0, std::nanf(""), 1e30f};
  page->geometry.contentBox = {-1e30f, std::nanf(""), 1e30f, -1e30f};
  auto root = std::make_shared<CIteratorGroup>();
  auto node = root;
  // Builds a chain of 10,000 groups under root, one child each, by walking down and not by
  // recursion.
  for (int i = 0; i < 10000; ++i) {
    auto next = std::make_shared<CIteratorGroup>();
    next->rect = {1e30f, -1e30f, std::nanf(""), 1e30f};
    node->children.push_back(next);
    node = next;
  }
  page->children.push_back(root);
  {
    Doc d;
    ASSERT_EQ(OpenDoc(d.doc, Wide(output), 2), 1);
    auto* holder = new CIteratorPageHolder();
    // The holder shares the page with this test, which needs the group chain again at the end to
    // take it apart.
    holder->page = page;
    EXPECT_EQ(d.doc->WritePage(1, holder, nullptr), 1);
    holder->Release();
    d.doc->Close();
  }
  ZipListing zip = ListZip(output);
  const std::string section = zip.Read("Contents/section0.xml");
  ASSERT_NE(section.find("</hs:sec>"), std::string::npos);
  // 1e30 saturates to 2147483645, two below the largest int32_t, and the NaN width becomes 0.
  EXPECT_NE(section.find("height=\"2147483645\""), std::string::npos) << section.substr(0, 2000);
  EXPECT_NE(section.find("width=\"0\""), std::string::npos);
  // The quotes and equals sign make the last pattern match a whole attribute value; the first two
  // may not occur anywhere in the section.
  for (const char* bad : {"nan", "inf", "=\"-2147483648\""}) EXPECT_EQ(section.find(bad), std::string::npos) << bad;
  // Break the chain without recursing.
  while (root && !root->children.empty()) {
    // The next group is held before the list is cleared, so each step frees a single link. Letting
    // the chain go at once would nest thousands of shared_ptr destructors.
    auto next = std::dynamic_pointer_cast<CIteratorGroup>(root->children[0]);
    root->children.clear();
    root = next;
  }
}

TEST(HwpxPackage, PartPathsAreNormalised) {
  // Backslashes become slashes and each pair of slashes shrinks to one in a single pass, so three
  // slashes still leave two.
  EXPECT_EQ(NormalizeHwpxPartPath(L"a\\b//c///d"), "a/b/c//d");
}

TEST(HwpxIteratorPlugin, PasswordIsKeptPerPluginAndSwapped) {
  CHwpxIteratorPlugin plugin;
  // The order is reversed on the way in: entry 1 of the record comes back as OptionText(0) and
  // entry 0 as OptionText(1).
  const wchar_t* record[2] = {L"", L"secret"};
  EXPECT_EQ(plugin.SetOption(109, reinterpret_cast<uintptr_t>(record)), 0);
  EXPECT_EQ(plugin.OptionText(0), L"secret");
  EXPECT_EQ(plugin.OptionText(1), L"");
  // A null record is refused with -1.
  EXPECT_EQ(plugin.SetOption(109, 0), -1);
  // Option 3001 answers 784 on a plug-in with nothing open, whereas 105 is accepted at that point.
  EXPECT_EQ(plugin.SetOption(3001, 1), 784);
  EXPECT_EQ(plugin.SetOption(105, 1), 0);
  EXPECT_TRUE(plugin.Option105());
}

namespace {

// Moves on by one character after a match, so overlapping matches count too.
size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(HwpxPackage, NotesAndBackgroundPictureReachTheSection) {
  TempFolder tmp;
  const std::string output = tmp.path + "/notes.hwpx";
  const std::string picture = tmp.path + "/back.jpg";
  {
    std::ofstream out(picture, std::ios::binary);
    // Binary mode keeps the bytes as they are. They are no decodable picture, so the test passes
    // only if the file is copied without being interpreted.
    out << "\xFF\xD8 picture bytes";
  }
  const std::wstring picturePath = Wide(picture);
  {
    Doc d;
    ASSERT_EQ(OpenDoc(d.doc, Wide(output), 2), 1);
    d.doc->SetOption(108, 0);
    // Option 3004 takes the path of the background picture, which must exist when the pages are
    // written.
    d.doc->SetOption(3004, reinterpret_cast<uintptr_t>(picturePath.c_str()));
    HwpxTextNote plain{10, 10, 0, 0, nullptr, L"first note"};
    HwpxTextNote link{10, 40, 0, 0, nullptr, L"https://example.org/x"};
    EXPECT_EQ(d.doc->SetOption(104, reinterpret_cast<uintptr_t>(&plain)), 1);
    EXPECT_EQ(d.doc->SetOption(104, reinterpret_cast<uintptr_t>(&link)), 1);
    for (int i = 1; i <= 2; ++i) {
      auto* holder = new CIteratorPageHolder();
      holder->page = std::make_shared<CIteratorPage>();
      holder->page->geometry.pageBox = {0, 0, 612, 792};
      EXPECT_EQ(d.doc->WritePage(i, holder, nullptr), 1);
      holder->Release();
    }
    d.doc->Close();
  }
  ZipListing zip = ListZip(output);
  const std::string section = zip.Read("Contents/section0.xml");
  // Two pages and the closing page, each with the background behind it.
  EXPECT_EQ(Occurrences(section, "<hp:pic "), 3u) << section;
  EXPECT_EQ(Occurrences(section, "textWrap=\"THROUGH\""), 3u);
  const std::string manifest = zip.Read("Contents/content.hpf");
  // The picture is stored once per page, under numbered names, rather than shared: three entries
  // with the same bytes, each listed in the manifest.
  for (const char* name : {"image1.jpg", "image2.jpg", "image3.jpg"}) {
    EXPECT_EQ(zip.Read(std::string("BinData/") + name), "\xFF\xD8 picture bytes") << name;
    EXPECT_NE(manifest.find(std::string("href=\"BinData/") + name + "\""), std::string::npos) << name;
  }
  EXPECT_NE(manifest.find("media-type=\"image/jpg\""), std::string::npos);
  // The notes are paragraphs of the closing page; the web address is one
  // hyperlink field.
  EXPECT_NE(section.find("<hp:t>first&#160;note</hp:t>"), std::string::npos);
  // Two notes but one field: the plain note gets none, and the begin and end marks have to pair
  // up.
  EXPECT_EQ(Occurrences(section, "<hp:fieldBegin "), 1u);
  EXPECT_EQ(Occurrences(section, "<hp:fieldEnd "), 1u);
  // Inside the field the colon of the address is escaped with a backslash; the doubled one here is
  // C++ spelling for a single character.
  EXPECT_NE(section.find("https\\://example.org/x"), std::string::npos);
  EXPECT_NE(section.find("<hp:bookmark name=\"-1\""), std::string::npos);
}
