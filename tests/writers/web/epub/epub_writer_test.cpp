// The EPUB writer: the book folder and its removal, pages, background
// images and the cover in the package documents, the archive with its
// stored mimetype first, and epubcheck's verdict.

#include "writers/web/epub/epub_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "layout/model/image_output_stream.h"
#include "layout/model/page_link.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/writers/web/web_test_fixture.h"
#include "writers/web/epub/epub_package_parts.h"

namespace {

using namespace web_test;
using vantrel::testing::RunToolUncached;
using vantrel::testing::ScratchDir;

// Because lstat does not follow links, a dangling symlink still counts as existing. Every failure
// of the call, a missing parent folder included, reads as "not there".
bool Exists(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0;
}

// The bytes are taken over one for one with no decoding, so searches and whole-file comparisons on
// the result see exactly what is on disk.
std::string ReadText(const std::string& path) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// A small image file made by python3-pil.
std::vector<uint8_t> ImageFile(const char* format) {
  const std::string path = ScratchDir() + "/image." + format;
  // `format` serves as both file extension and Pillow's format name: "jpeg" gives image.jpeg saved
  // as JPEG. A second call with the same format writes to the same path again.
  RunToolUncached({"sh", "-c",
                   std::string("/usr/bin/python3 -c \"from PIL import Image; Image.new('RGB', (4, 4), (200, 30, 30))"
                               ".save('") + path + "', '" + format + "')\""});
  return vantrel::testing::ReadFileBytes(path);
}

// A page element that hands out the same JPEG bytes whatever image type is asked for. The file is
// made once, in the constructor, so writing the page does not run Python again.
class Picture final : public CPageElement {
 public:
  Picture() : CPageElement(LayoutItemKind::kGraphic), jpeg_(ImageFile("jpeg")) {
    rect = CPdfiumRect::FromLRBT(10, 50, 10, 50);
  }
  uint64_t GetWidth() const override { return 4; }
  uint64_t GetHeight() const override { return 4; }
  bool WriteImage(IImageOutputStream* stream, PageImageType) const override {
    // A short write counts as failure, as does an empty picture, so the writer learns of it when
    // the image could not be delivered whole.
    return !jpeg_.empty() && stream->Write(jpeg_.data(), jpeg_.size()) == jpeg_.size();
  }

 private:
  std::vector<uint8_t> jpeg_;
};

// An opened writer together with its book folder. The folder goes away with the writer, so files
// under Root() must be read while the Book is alive; a copied root string may outlive it, which
// the first test uses to check the removal.
struct Book {
  explicit Book(const std::string& folder = ScratchDir()) {
    // Widens char by char without decoding, so `folder` has to be an ASCII path.
    WideText path(std::wstring(folder.begin(), folder.end()));
    EXPECT_TRUE(writer->Open(&path));
    EXPECT_EQ(writer->GetType(), 4u);
  }
  std::string Root() const { return writer->Book() ? writer->Book()->Root() : std::string(); }
  // Saves into a file and answers its path.
  std::string Save() {
    // The counter is raised before use: the first save gives book1.epub, the next book2.epub. It
    // counts per Book, so two Books saved in one test would share the name book1.epub.
    const std::string file = ScratchDir() + "/book" + std::to_string(++saves) + ".epub";
    PdfRef<FileHolder> holder(new FileHolder(file));
    // The stream has to be set before Save, which answers false without one, as the last test
    // checks.
    EXPECT_TRUE(writer->SetOutputStream(holder.Get()));
    EXPECT_TRUE(writer->Save(nullptr));
    return file;
  }
  // A holder over a real file, for the archive tools.
  class FileHolder final : public CPdfRefCounted<IOutputStreamHolder> {
   public:
    explicit FileHolder(std::string path) : path_(std::move(path)) {}
    IPdfStream* GetStream() override;

   private:
    std::string path_;
  };
  PdfRef<CEpubWriter> writer{static_cast<CEpubWriter*>(NewEpubWriter())};
  int saves = 0;
};

}  // namespace

#include "api/convert_file_stream.h"

namespace {

// Defined down here because CConvertFileStream is declared by the include just above. Each call
// opens a new stream, and "wb+" empties the file. The caller receives the reference the stream was
// created with; if opening fails, that reference is released here and the caller gets null.
IPdfStream* Book::FileHolder::GetStream() {
  auto* stream = new CConvertFileStream();
  if (!stream->Open(path_.c_str(), "wb+")) {
    stream->Release();
    return nullptr;
  }
  return stream;
}

TEST(EpubWriter, TheBookFolderIsTheWritersOwnAndGoesWithIt) {
  const std::string given = ScratchDir() + "/given";
  ASSERT_EQ(std::system(("mkdir -p '" + given + "' && touch '" + given + "/keep'").c_str()), 0);
  std::string root;
  {
    // The inner block ends the life of both books, so the checks after it see the state once the
    // writers are gone.
    Book book(given);
    root = book.Root();
    // rfind with position 0 tests for a prefix: it matches at the very start of `root` or not at
    // all.
    EXPECT_EQ(root.rfind(given + "/", 0), 0u) << "a fresh folder inside the given one";
    EXPECT_TRUE(Exists(root + "/OPS/css"));
    // Opened while the first book is still alive, so two writers given the same folder must not
    // share a root.
    Book again(given);
    EXPECT_NE(again.Root(), root);
  }
  EXPECT_FALSE(Exists(root));
  EXPECT_TRUE(Exists(given + "/keep")) << "nothing of the caller's is removed";
  Book missing(given + "/missing");
  EXPECT_FALSE(missing.Root().empty()) << "a missing folder: a temporary one";
  // A writer whose Open failed has no book, so Save and WritePage must answer false instead of
  // working on nothing.
  PdfRef<CEpubWriter> writer(static_cast<CEpubWriter*>(NewEpubWriter()));
  EXPECT_FALSE(writer->Open(nullptr));
  EXPECT_FALSE(writer->Save(nullptr));
  TestPage page;
  EXPECT_FALSE(writer->WritePage(page.object(), nullptr));
}

// A document without a title still gives the book one, as readers list
// books by title: the package and the table of contents say "Untitled".
TEST(EpubWriter, ABookWithoutATitleIsUntitled) {
  Book book;
  TestPage page;
  AddTextParagraph(AddFrame(page.page()), {L"text"}, 72, 700);
  ASSERT_TRUE(book.writer->WritePage(page.object(), nullptr));
  const std::string root = book.Root();
  const std::string file = book.Save();
  EXPECT_NE(ReadText(root + "/OPS/fb.opf").find("<dc:title>Untitled</dc:title>"), std::string::npos);
  EXPECT_NE(ReadText(root + "/OPS/fb.ncx").find("<text>Untitled</text>"), std::string::npos);
  // The success line is searched for, not the absence of errors, so a checker that did not run
  // fails the test too.
  const auto check = RunToolUncached({"sh", "-c", "java -jar /usr/share/java/epubcheck.jar '" + file + "' 2>&1"});
  EXPECT_NE(check.output.find("No errors or warnings detected."), std::string::npos) << check.output;
}

TEST(EpubWriter, PagesImagesAndTheCoverAreListedInThePackage) {
  Book book;
  TestPage first;
  AddTextParagraph(AddFrame(first.page()), {L"one"}, 72, 700);
  first.page().pictureElements.push_back(std::make_shared<Picture>());
  // The target is a page index counted from zero: "2" is the third page, file page-00003.html. The
  // word holds a plain pointer to this link, so it must outlive the WritePage call.
  PageLink toSeventh;
  toSeventh.kind = PageLinkKind::kDestination;
  toSeventh.target = L"2";
  TestPage second;
  AddTextParagraph(AddFrame(second.page()), {L"jump"}, 72, 700).lines.front()->words.front()->link = &toSeventh;
  TestPage third;
  // Pages are numbered in the order they are written. The second one links to the third before
  // that is written, and the third has no content yet still gets its entry.
  for (TestPage* page : {&first, &second, &third}) ASSERT_TRUE(book.writer->WritePage(page->object(), nullptr));
  TestMemoryStream cover(ImageFile("png"));
  EXPECT_TRUE(book.writer->SetCoverImage(&cover, 1));
  EXPECT_TRUE(book.writer->SetCoverImage(&cover, 1)) << "a second cover replaces the first";
  // A null cover is refused and the earlier one stays, as the package checked below still lists
  // cover.png.
  EXPECT_FALSE(book.writer->SetCoverImage(nullptr, 1));
  WideText title(L"A <Title> & more");
  book.writer->SetTitle(&title);
  class ByteText final : public CPdfRefCounted<IPdfByteString> {
   public:
    // A PDF date of 23 characters, the closing null not counted: 09:30 at one hour ahead of UTC,
    // which the package must give as 08:30 with a "Z".
    const char* GetString() override { return "D:20261226093000+01'00'"; }
    uint32_t GetLength() override { return 23; }
  };
  PdfRef<ByteText> date(new ByteText);
  book.writer->SetModDate(date.Get());
  const std::string root = book.Root();
  const std::string file = book.Save();
  const std::string opf = ReadText(root + "/OPS/fb.opf");
  for (const char* item : {"<item id=\"page-00001\" href=\"page-00001.html\" media-type=\"application/xhtml+xml\"/>",
                           "<item id=\"bg00001\" href=\"bgimg/bg00001.jpg\" media-type=\"image/jpeg\"/>",
                           "<item id=\"titlepage\" href=\"titlepage.html\"",
                           "<item id=\"img-00002.png\" href=\"images/cover.png\" media-type=\"image/png\"/>",
                           "<itemref idref=\"page-00003\" linear=\"yes\"/>", "<dc:title>A &lt;Title&gt; &amp; more</dc:title>",
                           "<dc:date>2026-12-26T08:30:00Z</dc:date>", "<dc:language>en-gb</dc:language>",
                           "<spine toc=\"ncx\">"})
    EXPECT_NE(opf.find(item), std::string::npos) << item << "\n" << opf;
  EXPECT_EQ(opf.find("123456"), std::string::npos);
  const std::string uuid = book.writer->Book()->Uuid();
  EXPECT_EQ(uuid.size(), 36u);
  // The package's identifier and the "dtb:uid" of the table of contents must carry the same UUID,
  // so both are compared with the book's own.
  EXPECT_NE(opf.find("<dc:identifier id=\"EPB-UUID\">urn:uuid:" + uuid + "</dc:identifier>"), std::string::npos);
  const std::string ncx = ReadText(root + "/OPS/fb.ncx");
  EXPECT_NE(ncx.find("<meta name=\"dtb:uid\" content=\"urn:uuid:" + uuid + "\"/>"), std::string::npos) << ncx;
  EXPECT_NE(ncx.find("<navPoint id=\"navpoint-3\" playOrder=\"3\">"), std::string::npos);
  EXPECT_LT(ncx.find("<docTitle>"), ncx.find("<navMap>")) << "the title follows the head";
  EXPECT_NE(ReadText(root + "/OPS/page-00002.html").find("<a href=\"page-00003.html\">"), std::string::npos);
  EXPECT_NE(ReadText(root + "/OPS/page-00001.html").find("alt=\"\""), std::string::npos);
  const std::string style = ReadText(root + "/OPS/css/style.css");
  EXPECT_NE(style.find("font-family:serif;"), std::string::npos) << style;
  EXPECT_EQ(style.find("url("), std::string::npos) << "no file outside the book";
  // Compares the whole file, so even a trailing line break would fail: the EPUB container format
  // wants exactly this text.
  EXPECT_EQ(ReadText(root + "/mimetype"), "application/epub+zip");
  EXPECT_EQ(vantrel::testing::ReadFileBytes(root + "/OPS/images/cover.png"), cover.bytes);
  // First and last "img" fall on the same place when the word occurs once, so setting the cover
  // twice has not put two pictures on the title page.
  EXPECT_EQ(ReadText(root + "/OPS/titlepage.html").find("img"), ReadText(root + "/OPS/titlepage.html").rfind("img"));

  // The archive: "mimetype" first, stored, without extra fields.
  const auto listing = RunToolUncached({"zipinfo", "-v", file});
  ASSERT_EQ(listing.exitCode, 0);
  const size_t head = listing.output.find("Central directory entry #1:");
  ASSERT_NE(head, std::string::npos);
  // Cuts the listing down to the first entry, so a stored file further on cannot satisfy the
  // checks. With no second entry the length would be huge, and substr would stop at the end of the
  // text.
  const std::string entry = listing.output.substr(head, listing.output.find("Central directory entry #2:") - head);
  EXPECT_NE(entry.find("mimetype"), std::string::npos);
  EXPECT_NE(entry.find("compression method:                             none (stored)"), std::string::npos) << entry;
  EXPECT_NE(entry.find("length of extra field:                          0 bytes"), std::string::npos) << entry;

  const auto check = RunToolUncached({"sh", "-c", "java -jar /usr/share/java/epubcheck.jar '" + file + "' 2>&1"});
  // Asserted first, since output from a checker that never started would hold no "ERROR(" either
  // and pass the checks below.
  ASSERT_NE(check.output.find("Validating using EPUB version 2.0.1 rules."), std::string::npos) << check.output;
  // The book validates: no error, no fatal error.
  EXPECT_EQ(check.output.find("ERROR("), std::string::npos) << check.output;
  EXPECT_EQ(check.output.find("FATAL("), std::string::npos) << check.output;
  EXPECT_EQ(check.output.find("WARNING("), std::string::npos) << check.output;
}

// A page whose picture file the disk refuses (a file size limit of 16 KiB,
// below the 64 KiB picture and above the page's own file, stands in for a
// full disk) fails, leaving neither the picture nor the page in the book.
TEST(EpubWriterHostile, APictureFileTheDiskRefusesFailsThePage) {

  Book book;
  TestPage page;
  AddTextParagraph(AddFrame(page.page()), {L"text"}, 72, 700);
  page.page().pictureElements.push_back(std::make_shared<LargePicture>());
  bool written = true;
  {
    // The limit lasts for this block alone, so the checks and the second WritePage run without it.
    vantrel::testing::FileSizeLimit full(16 * 1024);
    written = book.writer->WritePage(page.object(), nullptr);
  }
  EXPECT_FALSE(written);
  EXPECT_FALSE(Exists(book.Root() + "/OPS/bgimg/bg00001.jpg"));
  EXPECT_FALSE(Exists(book.Root() + "/OPS/page-00001.html"));
  // With room again the next page keeps its picture.
  EXPECT_TRUE(book.writer->WritePage(page.object(), nullptr));
  // The refused picture has used up number 1, so the retry of the same page stores its picture as
  // bg00002.jpg.
  EXPECT_EQ(vantrel::testing::ReadFileBytes(book.Root() + "/OPS/bgimg/bg00002.jpg").size(), 64u * 1024);

  // A picture folder that cannot be made loses the picture too.
  Book blocked;
  // A plain file under the folder's name keeps the folder from being created. That this write
  // succeeds also shows that opening a book does not create bgimg yet.
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(blocked.Root() + "/OPS/bgimg", "x", 1));
  EXPECT_FALSE(blocked.writer->WritePage(page.object(), nullptr));
  EXPECT_FALSE(Exists(blocked.Root() + "/OPS/page-00001.html"));
}

TEST(EpubWriterHostile, PagesThatDoNotParseFailWithoutAnEntry) {
  Book book;
  // The writer itself is passed as the page: an object of another kind has to be turned down, not
  // cast blindly.
  EXPECT_FALSE(book.writer->WritePage(book.writer.Get(), nullptr)) << "not a page";
  CEpubPagePart part(L"page-00001");
  // A body may be empty or hold several sibling elements, with a byte order mark in front, but
  // unclosed tags and bare text beside an element are refused.
  EXPECT_FALSE(part.SetBody(L"<p>unclosed"));
  EXPECT_FALSE(part.SetBody(L"text outside <p>x</p>"));
  EXPECT_TRUE(part.SetBody(L"\uFEFF<p>a</p><p>b</p>"));
  EXPECT_TRUE(part.SetBody(L""));
  // A page of hostile text still parses: the builder writes XML.
  TestPage page;
  // Mixes markup, a reference to character 0, a control character and half a surrogate pair. XML
  // 1.0 allows none of the last three, so the page parses only if the builder escapes or drops
  // them.
  std::wstring text = L"</p><script>x</script>&#0;";
  text += static_cast<wchar_t>(0x01);
  text += static_cast<wchar_t>(0xD800);
  AddTextParagraph(AddFrame(page.page()), {text}, 72, 700);
  EXPECT_TRUE(book.writer->WritePage(page.object(), nullptr));
  const std::string saved = ReadText(book.Root() + "/OPS/page-00001.html");
  EXPECT_EQ(saved.find("<script>"), std::string::npos);
  // Without an output stream nothing is zipped.
  EXPECT_FALSE(book.writer->Save(nullptr));
}

}  // namespace
