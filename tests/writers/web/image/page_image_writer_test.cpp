// The page-image and no-output writers: types, one stream per picture in
// list order, the image type, failures that end the page without an
// exception, and the property setters.

#include "writers/web/image/page_image_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "layout/model/layout_page_object.h"
#include "layout/model/image_output_stream.h"
#include "layout/model/layout_page.h"
#include "layout/model/page_element.h"
#include "tests/writers/ooxml/test_memory_stream.h"

namespace {

using vantrel::testing::TestMemoryStream;

// A picture that writes its name and the type it was asked for.
class NamedPicture final : public CPageElement {
 public:
  // With both flags left at false the picture writes normally. `throws` is tested before `fails`,
  // so a picture with both set raises the exception.
  explicit NamedPicture(char name, bool fails = false, bool throws = false)
      : CPageElement(LayoutItemKind::kGraphic), name_(name), fails_(fails), throws_(throws) {}
  bool WriteImage(IImageOutputStream* stream, PageImageType type) const override {
    if (throws_) throw std::runtime_error("broken picture");
    // Types above 4 are refused here, by the picture, so a test can set type 5 on the writer and
    // see the failure only once a picture is asked to write.
    if (fails_ || static_cast<int32_t>(type) > 4) return false;
    // One digit is enough because larger types were turned away above: picture 'a' asked for type
    // 2 writes "a2".
    char bytes[2] = {name_, static_cast<char>('0' + static_cast<int32_t>(type))};
    return stream->Write(bytes, 2) == 2 && stream->Flush();
  }

 private:
  char name_;
  bool fails_;
  bool throws_;
};

// A holder handing out streams of its own; null once `available` runs out.
class Holder final : public CPdfRefCounted<IOutputStreamHolder> {
 public:
  IPdfStream* GetStream() override {
    // The count drops even on a refused call, so it can go below zero; a test that wants streams
    // again must assign `available` anew.
    if (available-- <= 0) return nullptr;
    // The holder owns each stream through its own pointer, so addresses already handed out survive
    // growth of the vector, and the bytes can be read after the writer is done.
    streams.push_back(std::make_unique<TestMemoryStream>());
    return streams.back().get();
  }
  int available = 100;
  std::vector<std::unique_ptr<TestMemoryStream>> streams;
};

struct Page {
  // Must stay declared before `object`, whose initializer reads it. Pictures added later still
  // reach the writer through `object`.
  std::shared_ptr<CLayoutPage> layout = std::make_shared<CLayoutPage>();
  PdfRef<CLayoutPageObject> object{new CLayoutPageObject(layout)};
  void Add(std::shared_ptr<CPageElement> element) { layout->pictureElements.push_back(std::move(element)); }
};

std::string Bytes(const TestMemoryStream& stream) { return std::string(stream.bytes.begin(), stream.bytes.end()); }

TEST(PageImageWriter, OneStreamPerPictureInListOrder) {
  PdfRef<IPageImageWriter> writer(static_cast<IPageImageWriter*>(NewPageImageWriter()));
  ASSERT_TRUE(writer);
  EXPECT_EQ(writer->GetType(), 7u);
  EXPECT_FALSE(writer->QueryInterface(kLayoutPageObjectId, nullptr));
  EXPECT_TRUE(writer->Open(nullptr));
  PdfRef<Holder> holder(new Holder);
  ASSERT_TRUE(writer->SetOutputStream(holder.Get()));
  EXPECT_EQ(writer->GetImageType(), 0u) << "BMP until set";
  Page page;
  for (char name : {'a', 'b', 'c'}) page.Add(std::make_shared<NamedPicture>(name));
  EXPECT_TRUE(writer->WritePage(page.object.Get(), nullptr));
  ASSERT_EQ(holder->streams.size(), 3u);
  EXPECT_EQ(Bytes(*holder->streams[0]), "a0");
  EXPECT_EQ(Bytes(*holder->streams[2]), "c0");
  // Whatever references the writer takes on a stream must be given back by the time WritePage
  // returns.
  for (const auto& stream : holder->streams) EXPECT_EQ(stream->refs, 0) << "each stream is released";

  EXPECT_TRUE(writer->SetImageType(2));
  EXPECT_TRUE(writer->WritePage(page.object.Get(), nullptr));
  // The first page used streams 0 to 2, so the second starts at 3. The holder set once serves both
  // pages.
  EXPECT_EQ(Bytes(*holder->streams[3]), "a2");
  // Type 5 is accepted, and the next page with a picture fails.
  EXPECT_TRUE(writer->SetImageType(5));
  EXPECT_EQ(writer->GetImageType(), 5u);
  EXPECT_FALSE(writer->WritePage(page.object.Get(), nullptr));
  // A page without pictures opens nothing.
  Page empty;
  // Counted afresh, so the check doesn't depend on whether the failed page above took a stream.
  size_t before = holder->streams.size();
  // The type is still 5: without a picture to refuse it, the page succeeds.
  EXPECT_TRUE(writer->WritePage(empty.object.Get(), nullptr));
  EXPECT_EQ(holder->streams.size(), before);
}

TEST(PageImageWriter, FailuresEndThePageWithoutAnException) {
  PdfRef<IPageImageWriter> writer(static_cast<IPageImageWriter*>(NewPageImageWriter()));
  Page page;
  page.Add(std::make_shared<NamedPicture>('a'));
  EXPECT_FALSE(writer->WritePage(page.object.Get(), nullptr)) << "no holder";
  PdfRef<Holder> holder(new Holder);
  ASSERT_TRUE(writer->SetOutputStream(holder.Get()));
  // AddRef returns the new count, so subtracting one gives the count before the call: one for the
  // test, one for the writer.
  EXPECT_EQ(holder->AddRef() - 1, 2) << "the writer keeps a reference";
  // Undoes the probing AddRef; left out, the later counts would be one too high.
  holder->Release();
  holder->available = 0;
  EXPECT_FALSE(writer->WritePage(page.object.Get(), nullptr)) << "no stream";
  holder->available = 100;
  Page broken;
  broken.Add(std::make_shared<NamedPicture>('a'));
  broken.Add(std::make_shared<NamedPicture>('b', true));
  broken.Add(std::make_shared<NamedPicture>('c'));
  // 'a' fills the first stream, 'b' takes the second and fails, and 'c' is never given one, hence
  // two streams rather than three.
  EXPECT_FALSE(writer->WritePage(broken.object.Get(), nullptr));
  ASSERT_EQ(holder->streams.size(), 2u) << "pictures before the broken one stay written";
  EXPECT_EQ(Bytes(*holder->streams[0]), "a0");
  Page throwing;
  throwing.Add(std::make_shared<NamedPicture>('x', false, true));
  EXPECT_FALSE(writer->WritePage(throwing.object.Get(), nullptr));
  EXPECT_FALSE(writer->WritePage(holder.Get(), nullptr)) << "not a page object";
  EXPECT_FALSE(writer->WritePage(nullptr, nullptr));

  EXPECT_TRUE(writer->Save(nullptr));
  EXPECT_FALSE(writer->WritePage(page.object.Get(), nullptr)) << "Save lets the holder go";
  EXPECT_EQ(holder->AddRef() - 1, 1);
  holder->Release();
  ASSERT_TRUE(writer->SetOutputStream(holder.Get()));
  // Null answers false but still drops the holder set just before, as the count of 1 shows.
  EXPECT_FALSE(writer->SetOutputStream(nullptr));
  EXPECT_EQ(holder->AddRef() - 1, 1);
  holder->Release();
}

TEST(NoOutputWriter, AcceptsEverythingAndWritesNothing) {
  PdfRef<INoOutputWriter> writer(static_cast<INoOutputWriter*>(NewNoOutputWriter()));
  ASSERT_TRUE(writer);
  EXPECT_EQ(writer->GetType(), 6u);
  EXPECT_FALSE(writer->Open(nullptr));
  PdfRef<Holder> holder(new Holder);
  // Unlike the page-image writer, this one turns down the holder as well as Open and WritePage;
  // only Save answers true.
  EXPECT_FALSE(writer->SetOutputStream(holder.Get()));
  Page page;
  page.Add(std::make_shared<NamedPicture>('a'));
  EXPECT_FALSE(writer->WritePage(page.object.Get(), nullptr));
  EXPECT_TRUE(holder->streams.empty());
  EXPECT_TRUE(writer->Save(nullptr));
}

TEST(WebWriterProperties, NullEmptiesThePropertyAndAnswersFalse) {
  // Held as the concrete class because the test reads Properties(). The cast is unchecked, so it
  // relies on the factory making exactly this type.
  PdfRef<CPageImageWriter> writer(static_cast<CPageImageWriter*>(NewPageImageWriter()));
  class Text final : public CPdfRefCounted<IPdfWideString> {
   public:
    // Keeps the pointer without copying, so the text must outlive the object; the literals used
    // here do.
    explicit Text(const wchar_t* text, uint32_t length) : text_(text), length_(length) {}
    const wchar_t* GetString() override { return text_; }
    uint32_t GetLength() override { return length_; }

   private:
    const wchar_t* text_;
    uint32_t length_;
  };
  PdfRef<Text> title(new Text(L"Report", 6));
  // Gives no real length, so the setter has to stop at the terminating nul to arrive at "Me".
  PdfRef<Text> measured(new Text(L"Me", kPdfLengthToNul));
  EXPECT_TRUE(writer->SetTitle(title.Get()));
  EXPECT_TRUE(writer->SetAuthor(measured.Get()));
  EXPECT_EQ(writer->Properties().title, L"Report");
  EXPECT_EQ(writer->Properties().author, L"Me");
  EXPECT_FALSE(writer->SetTitle(nullptr));
  EXPECT_TRUE(writer->Properties().title.empty());
  // This property was never set, so null answers false even when there is nothing to clear.
  EXPECT_FALSE(writer->SetModDate(nullptr));
}

}  // namespace
