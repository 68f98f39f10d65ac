// The watermark sources a host makes with the creator: their checks, the
// stored values, copies and the comparison rules the elements rely on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_font.h"
#include "api/public/pdf_object_factory.h"
#include "api/public/pdf_font_object.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/pageobjects/pdf_page_object_color.h"
#include "lib/library_wiring.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/hostapi/watermark/options/option_test_support.h"
#include "tests/support/test_paths.h"

namespace {

using namespace options_test;

// Drives text, form, image and path sources through their setters, getters, Clone and IsEqual,
// with host-side objects as arguments. The tests share no fixture: they make a Creator, fill
// sources from it and compare them, and helpers here build colours, read them back and name a text
// source. What a source keeps differs by value: colours and form streams are held as copies,
// whereas fonts and bitmaps stay shared with the host and with clones. Equality also has its own
// rules per kind, so two empty sources may be equal or not.
PdfRef<IPdfColor> Rgb(float r, float g, float b) {
  const float rgb[3] = {r, g, b};
  return PdfRef<IPdfColor>(CreateRgbColor(rgb));
}

// Takes over the reference a getter returns, so pass a getter's result and not a pointer that
// something else still owns. A null colour gives an empty vector, which turns a missing colour
// into a failed comparison instead of a crash.
std::vector<float> Components(IPdfColor* color) {
  PdfRef<IPdfColor> held(color);
  if (!held) return {};
  // GetComponents fills a buffer of the caller's, so the size must come from GetComponentCount
  // first.
  std::vector<float> values(static_cast<size_t>(held->GetComponentCount()));
  held->GetComponents(values.data());
  return values;
}

// Gives a text source a font name and no font. The comparison tests need that name, because a
// source with neither is unequal even to itself.
PdfRef<IPdfWatermarkTextSource> Named(Creator& creator, const wchar_t* name) {
  PdfRef<IPdfWatermarkTextSource> source(creator->CreateTextSource());
  PdfRef<HostWide> fontName(new HostWide(name));
  source->SetFontName(fontName.Get());
  return source;
}

TEST(WatermarkSources, TextSourcesRefuseOutOfRangeCodesAndNulls) {
  Creator creator;
  PdfRef<IPdfWatermarkTextSource> source(creator->CreateTextSource());
  EXPECT_EQ(source->GetAlign(), 1u);
  EXPECT_EQ(source->GetFontStyle(), 0u);
  EXPECT_FALSE(PdfRef<IPdfColor>(source->GetColor()));
  EXPECT_FALSE(PdfRef<IPdfList>(source->GetUnderlineDashes()));
  // A refused code must leave the stored value as it was, here the default of 1.
  EXPECT_FALSE(source->SetAlign(3));
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);
  EXPECT_EQ(source->GetAlign(), 1u);
  // Refusing 4 and accepting 3 below fixes the upper limit for the style.
  EXPECT_FALSE(source->SetFontStyle(4));
  EXPECT_EQ(source->GetFontStyle(), 0u);
  EXPECT_TRUE(source->SetFontStyle(3));
  // The braced list runs all seven setters before the loop looks at the first result.
  for (bool ok : {source->SetText(nullptr), source->SetFont(nullptr), source->SetColor(nullptr),
                  source->SetBorderColor(nullptr), source->SetFillColor(nullptr),
                  source->SetUnderlineDashes(nullptr), source->SetBorderDashes(nullptr)}) {
    EXPECT_FALSE(ok);
  }
  // A list that hands out no cursor leaves an empty list, not none.
  PdfRef<HostList> mute(new HostList({3}, false, false));
  ASSERT_TRUE(source->SetUnderlineDashes(mute.Get()));
  PdfRef<IPdfList> dashes(source->GetUnderlineDashes());
  // An empty list and an absent one are not interchangeable, since IsEqual takes an absent list as
  // equal only to another absent one.
  ASSERT_TRUE(dashes);
  EXPECT_EQ(dashes->GetCount(), 0u);
}

TEST(WatermarkSources, ColoursAreKeptAsCopies) {
  Creator creator;
  PdfRef<IPdfWatermarkTextSource> source(creator->CreateTextSource());
  {
    // The only host reference to red ends with this block, so the getters below must answer from
    // what the source keeps.
    PdfRef<IPdfColor> red = Rgb(1, 0, 0);
    ASSERT_TRUE(source->SetFillColor(red.Get()));
    ASSERT_TRUE(source->SetColor(red.Get()));
  }  // the host's colour is gone
  EXPECT_EQ(Components(source->GetFillColor()), (std::vector<float>{1, 0, 0}));
  EXPECT_EQ(Components(source->GetColor()), (std::vector<float>{1, 0, 0}));
  PdfRef<IPdfWatermarkSource> clone(source->Clone());
  // Setting a new fill on the original after cloning must not reach the clone, which still answers
  // red.
  PdfRef<IPdfColor> blue = Rgb(0, 0, 1);
  source->SetFillColor(blue.Get());
  EXPECT_EQ(Components(static_cast<IPdfWatermarkTextSource*>(clone.Get())->GetFillColor()),
            (std::vector<float>{1, 0, 0}));
}

TEST(WatermarkSources, TextSourceComparison) {
  Creator creator;
  struct Case {
    const char* name;
    std::vector<int64_t> a, b;
    bool equal;
  };
  // Dash lists compare by the values they contain: {3, 2} and {2, 3, 3} hold the same two values,
  // so neither order nor length matters. A -1 stands in for whatever the other list has, which
  // makes {-1} equal to {5, 7}.
  const Case dashCases[] = {
      {"same values, order and repeats aside", {3, 2}, {2, 3, 3}, true},
      {"-1 matches anything", {-1}, {5, 7}, true},
      {"different values", {3}, {4}, false},
  };
  for (const Case& c : dashCases) {
    SCOPED_TRACE(c.name);
    PdfRef<IPdfWatermarkTextSource> a = Named(creator, L"Helvetica");
    PdfRef<IPdfWatermarkTextSource> b = Named(creator, L"Helvetica");
    // The temporary list ends with this statement, before the comparison runs.
    a->SetUnderlineDashes(Integers(c.a).Get());
    b->SetUnderlineDashes(Integers(c.b).Get());
    EXPECT_EQ(a->IsEqual(b.Get()), c.equal);
  }
  PdfRef<IPdfWatermarkTextSource> a = Named(creator, L"Helvetica");
  PdfRef<IPdfWatermarkTextSource> b = Named(creator, L"Helvetica");
  EXPECT_TRUE(a->IsEqual(b.Get()));
  a->SetUnderlineDashes(Integers({1}).Get());
  EXPECT_FALSE(a->IsEqual(b.Get())) << "an absent list equals only an absent list";

  // The text colour takes no part; fill colours compare at 0-255.
  PdfRef<IPdfWatermarkTextSource> c = Named(creator, L"Helvetica");
  PdfRef<IPdfWatermarkTextSource> d = Named(creator, L"Helvetica");
  c->SetColor(Rgb(1, 0, 0).Get());
  d->SetColor(Rgb(0, 1, 0).Get());
  EXPECT_TRUE(c->IsEqual(d.Get()));
  // Scaled by 255, 0.5 gives 127.5 and 0.501 gives 127.755, which is 128 for both when rounded and
  // 127 for both when cut. The 0.52 set further down gives 132.6 and falls on another step.
  c->SetFillColor(Rgb(0.5f, 0, 0).Get());
  d->SetFillColor(Rgb(0.501f, 0, 0).Get());
  EXPECT_TRUE(c->IsEqual(d.Get()));
  d->SetFillColor(Rgb(0.52f, 0, 0).Get());
  EXPECT_FALSE(c->IsEqual(d.Get()));

  // Size within 0.01; underlined or not by the width's sign.
  PdfRef<IPdfWatermarkTextSource> e = Named(creator, L"Helvetica");
  PdfRef<IPdfWatermarkTextSource> f = Named(creator, L"Helvetica");
  e->SetFontSize(12.0f);
  f->SetFontSize(12.005f);
  // Widths 1 and 3 both mean underlined, so the amount does not count. The sizes 12 and 12.005
  // differ by 0.005, inside the tolerance, and stay so below, where the sign of the width alone
  // decides.
  e->SetUnderlineWidth(1);
  f->SetUnderlineWidth(3);
  EXPECT_TRUE(e->IsEqual(f.Get()));
  f->SetUnderlineWidth(0x80000000u);  // negative as a signed width: not underlined
  EXPECT_FALSE(e->IsEqual(f.Get()));

  // Without font and font name a source is not even equal to itself.
  PdfRef<IPdfWatermarkTextSource> bare(creator->CreateTextSource());
  // Equality needs a font or a font name to go by, so even the same pointer on both sides gives
  // false.
  EXPECT_FALSE(bare->IsEqual(bare.Get()));
  EXPECT_FALSE(a->IsEqual(Named(creator, L"Times").Get()));
  PdfRef<IPdfWatermarkFormSource> form(creator->CreateFormSource(0));
  EXPECT_FALSE(a->IsEqual(form.Get()));

  // IsEqual leaves the last error as it was.
  SetPdfLastError(0x1234);
  a->IsEqual(b.Get());
  EXPECT_EQ(GetPdfLastError(), 0x1234u);
}

TEST(WatermarkSources, FontsOfTheSameNameAreEqualAndClonesShareThem) {
  WireLibrary();
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<model_test::MemoryHostStream> stream(new model_test::MemoryHostStream(
      vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath("lo-report.pdf"))));
  ASSERT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
  PdfRef<IPdfObjectFactory> factory(document->GetObjectFactory());
  PdfRef<IPdfFont> fonts(static_cast<IPdfFont*>(factory->CreateFont()));
  ASSERT_TRUE(fonts);
  // Fonts 0 and 1 are both used below.
  ASSERT_GE(fonts->GetCount(), 2u);
  PdfRef<IPdfFontObject> first(fonts->GetFont(0));
  PdfRef<IPdfFontObject> second(fonts->GetFont(0));
  PdfRef<IPdfFontObject> another(fonts->GetFont(1));
  ASSERT_TRUE(first);
  ASSERT_TRUE(another);
  // Asking twice for font 0 must give two objects, or the equality below could come from comparing
  // pointers instead of names.
  ASSERT_NE(first.Get(), second.Get());
  Creator creator;
  PdfRef<IPdfWatermarkTextSource> a(creator->CreateTextSource());
  PdfRef<IPdfWatermarkTextSource> b(creator->CreateTextSource());
  a->SetFont(first.Get());
  b->SetFont(second.Get());
  EXPECT_TRUE(a->IsEqual(b.Get()));
  b->SetFont(another.Get());
  EXPECT_FALSE(a->IsEqual(b.Get())) << "other names, and no font names to fall back on";

  PdfRef<IPdfLiteralTextPiece> text(creator->CreateLiteralTextPiece());
  a->SetText(text.Get());
  PdfRef<IPdfWatermarkTextSource> clone(static_cast<IPdfWatermarkTextSource*>(a->Clone()));
  // The clone holds the very same font object, while its text piece is a new object with equal
  // contents.
  EXPECT_EQ(PdfRef<IPdfFontObject>(clone->GetFont()).Get(), first.Get());
  PdfRef<IPdfTextPiece> clonedText(clone->GetText());
  EXPECT_NE(clonedText.Get(), static_cast<IPdfTextPiece*>(text.Get()));
  EXPECT_TRUE(text->IsEqual(clonedText.Get()));
  EXPECT_TRUE(a->IsEqual(clone.Get()));
}

TEST(WatermarkSources, FormSourcesCopyTheHostStream) {
  Creator creator;
  PdfRef<IPdfWatermarkFormSource> source(creator->CreateFormSource(7));
  // Page 0 is the value of a source with no page set, and the setter does not accept it.
  EXPECT_EQ(source->GetPageNumber(), 0);
  EXPECT_FALSE(source->SetPageNumber(0));
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);
  EXPECT_TRUE(source->SetPageNumber(2));
  EXPECT_FALSE(source->SetStream(nullptr));
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);

  std::string bytes = "%PDF-1.4 test";
  PdfRef<model_test::MemoryHostStream> empty(new model_test::MemoryHostStream(std::string()));
  EXPECT_FALSE(source->SetStream(empty.Get()));
  // An empty stream is refused like a null one, but leaves the last error at 0 where null sets a
  // code. A caller cannot tell this failure from the error alone and must look at the result.
  EXPECT_EQ(GetPdfLastError(), 0u);
  EXPECT_FALSE(PdfRef<IPdfStream>(source->GetStream()));

  PdfRef<model_test::MemoryHostStream> host(new model_test::MemoryHostStream(bytes));
  // Moves the host's position to 5 before handing the stream over. The copy must still hold all 13
  // bytes from the start, so it cannot depend on where the host left off.
  host->Seek(5, kPdfSeekStart);
  ASSERT_TRUE(source->SetStream(host.Get()));
  PdfRef<IPdfStream> copy(source->GetStream());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.Get(), static_cast<IPdfStream*>(host.Get()));
  EXPECT_FALSE(copy->IsWritable());
  std::string read(static_cast<size_t>(copy->GetSize()), '\0');
  // Reads without seeking first, which also shows that the copy is handed out positioned at its
  // start.
  EXPECT_EQ(copy->Read(read.data(), read.size()), bytes.size());
  EXPECT_EQ(read, bytes);

  // Measured to the first NUL, the stored password has 6 bytes and the tail is dropped.
  const char password[] = "secret\0tail";
  PdfRef<HostBytes> measured(new HostBytes(password, kPdfLengthToNul));
  ASSERT_TRUE(source->SetPassword(measured.Get()));
  PdfRef<IPdfByteString> stored(source->GetPassword());
  EXPECT_EQ(std::string(stored->GetString(), stored->GetLength()), "secret");
  EXPECT_FALSE(source->SetPassword(nullptr));

  // Kind and page number are carried over, and the stream copy is shared between source and clone
  // instead of being copied again.
  PdfRef<IPdfWatermarkFormSource> clone(static_cast<IPdfWatermarkFormSource*>(source->Clone()));
  EXPECT_EQ(clone->GetKind(), 7u);
  EXPECT_EQ(clone->GetPageNumber(), 2);
  EXPECT_EQ(PdfRef<IPdfStream>(clone->GetStream()).Get(), copy.Get());  // shared
  // This one has another kind and no page, stream or password, and still compares equal.
  PdfRef<IPdfWatermarkFormSource> other(creator->CreateFormSource(3));
  EXPECT_TRUE(source->IsEqual(other.Get())) << "any two form sources are equal";
}

// A host stream whose size claims more than it gives.
class ShortStream final : public CPdfRefCounted<IPdfStream> {
 public:
  explicit ShortStream(int64_t size) : size_(size) {}
  bool IsReadable() override { return true; }
  bool IsWritable() override { return false; }
  bool Flush() override { return true; }
  int64_t GetSize() override { return size_; }
  bool SetSize(int64_t) override { return false; }
  // Reports 3 bytes whatever was asked for and writes nothing to the buffer.
  uint64_t Read(void*, uint64_t) override { return 3; }
  int64_t Seek(int64_t, int32_t) override { return 0; }
  int64_t GetPosition() override { return 0; }
  uint64_t Write(const void*, uint64_t) override { return 0; }

 private:
  int64_t size_;
};

TEST(WatermarkSources, HostileFormSourceStreams) {
  Creator creator;
  PdfRef<IPdfWatermarkFormSource> source(creator->CreateFormSource(0));
  // With 10 the read falls short of the claimed size. The next two claim 2^40 bytes and the
  // largest 64-bit value, and -5 is no size at all. All four must end in a refusal with no stream
  // stored. The int64_t braces give the list one element type.
  for (int64_t size : {int64_t{10}, int64_t{1} << 40, INT64_MAX, int64_t{-5}}) {
    SCOPED_TRACE(size);
    PdfRef<ShortStream> stream(new ShortStream(size));
    EXPECT_FALSE(source->SetStream(stream.Get()));
    EXPECT_FALSE(PdfRef<IPdfStream>(source->GetStream()));
  }
}

TEST(WatermarkSources, ImageSourcesCompareImagesThenBitmaps) {
  Creator creator;
  PdfRef<IPdfWatermarkImageSource> a(creator->CreateImageSource());
  PdfRef<IPdfWatermarkImageSource> b(creator->CreateImageSource());
  // Nothing to compare means unequal here, the opposite of path sources, where two empty ones are
  // equal.
  EXPECT_FALSE(a->IsEqual(b.Get())) << "no images, no bitmaps";
  EXPECT_FALSE(a->SetImage(nullptr));
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);

  PdfRef<HostBitmap> shared(new HostBitmap(2, 2, 8, 0x40));
  a->SetBitmap(shared.Get());
  b->SetBitmap(shared.Get());
  EXPECT_TRUE(a->IsEqual(b.Get()));
  // Same pixels under another pitch: rows compared over the shorter one.
  PdfRef<HostBitmap> wider(new HostBitmap(2, 2, 12, 0x40));
  b->SetBitmap(wider.Get());
  EXPECT_TRUE(a->IsEqual(b.Get()));
  // Row 1 of the wider bitmap starts at byte 12, so this changes byte 4 of that row, inside the 8
  // bytes being compared. The change is made after SetBitmap and still shows, because the source
  // holds the host's bitmap and not a copy.
  wider->Pixels()[12 + 4] = 0x41;
  EXPECT_FALSE(a->IsEqual(b.Get()));
  PdfRef<IPdfWatermarkSource> clone(a->Clone());
  // Clones share the bitmap too, so the pointer is the same.
  EXPECT_EQ(PdfRef<IPdfBitmapObject>(static_cast<IPdfWatermarkImageSource*>(clone.Get())->GetBitmap()).Get(),
            static_cast<IPdfBitmapObject*>(shared.Get()));
}

// Host bitmaps whose sizes describe no bitmap are never read.
TEST(WatermarkSources, HostileImageSourceBitmaps) {
  Creator creator;
  PdfRef<HostBitmap> good(new HostBitmap(2, 2, 8, 0x40));
  struct Case {
    const char* name;
    int32_t width, height;
    uint32_t pitch;
  };
  // A row of 1000 pixels takes 125 bytes even at one bit each, far beyond a pitch of 8. In the
  // last case width times height is close to 2^62, which overflows 32-bit arithmetic.
  const Case cases[] = {
      {"rows wider than the pitch", 1000, 2, 8},
      {"negative height", 2, -2, 8},
      {"huge sizes", 0x7FFFFFFF, 0x7FFFFFFF, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfRef<IPdfWatermarkImageSource> a(creator->CreateImageSource());
    PdfRef<IPdfWatermarkImageSource> b(creator->CreateImageSource());
    a->SetBitmap(good.Get());
    // The real bitmap gets a height it can have: 2 stays 2, while -2 and 0x7FFFFFFF become 1. Liar
    // then reports the height from the case and passes on the other sizes.
    PdfRef<HostBitmap> lying(new HostBitmap(c.width, c.height > 0 && c.height < 8 ? c.height : 1, c.pitch, 0x40));
    // The host reports sizes its buffer does not hold.
    struct Liar final : CPdfRefCounted<IPdfBitmapObject> {
      Liar(HostBitmap* real, int32_t height) : real_(real), height_(height) {}
      bool Clear(uint32_t) override { return false; }
      bool ConvertFormat(uint32_t) override { return false; }
      uint32_t GetFormat() override { return real_->GetFormat(); }
      int32_t GetWidth() override { return real_->GetWidth(); }
      int32_t GetHeight() override { return height_; }
      uint32_t GetPitch() override { return real_->GetPitch(); }
      uint8_t* GetBuffer() override { return real_->GetBuffer(); }
      IPdfBitmapObject* GetAlphaMask() override { return nullptr; }
      // Not owned; lying is still held while the comparisons ask for sizes.
      HostBitmap* real_;
      int32_t height_;
    };
    PdfRef<Liar> liar(new Liar(lying.Get(), c.height));
    b->SetBitmap(liar.Get());
    // Both directions are tried, since the bad sizes may be on the left or on the right of the
    // comparison.
    EXPECT_FALSE(a->IsEqual(b.Get()));
    EXPECT_FALSE(b->IsEqual(a.Get()));
  }
}

TEST(WatermarkSources, PathSourcesComparePointsWithinATolerance) {
  Creator creator;
  struct Case {
    const char* name;
    std::vector<PdfPoint> other;
    bool equal;
  };
  const std::vector<PdfPoint> square = {{0, 0}, {10, 0}, {10, 10}};
  const Case cases[] = {
      {"same", square, true},
      {"below 0.01", {{0.005f, 0}, {10, 0}, {10, 9.995f}}, true},
      {"half a point off", {{0, 0}, {10.5f, 0}, {10, 10}}, false},
      {"another count", {{0, 0}, {10, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfRef<IPdfWatermarkPathSource> a(creator->CreatePathSource());
    PdfRef<IPdfWatermarkPathSource> b(creator->CreatePathSource());
    // The host's own reference to the path ends with this statement; the source has to keep what
    // the comparison needs.
    a->SetPath(PdfRef<HostPath>(new HostPath(square)).Get());
    b->SetPath(PdfRef<HostPath>(new HostPath(c.other)).Get());
    EXPECT_EQ(a->IsEqual(b.Get()), c.equal);
  }
  PdfRef<IPdfWatermarkPathSource> a(creator->CreatePathSource());
  PdfRef<IPdfWatermarkPathSource> b(creator->CreatePathSource());
  EXPECT_TRUE(a->IsEqual(b.Get())) << "no paths, no colours";
  // Colour counts for path sources, unlike the text colour of a text source, so a colour on one
  // side alone makes them unequal.
  a->SetColor(Rgb(0, 0, 1).Get());
  EXPECT_FALSE(a->IsEqual(b.Get()));
  PdfRef<IPdfWatermarkSource> clone(a->Clone());
  // The clone equals its original only if the colour went along, as the step before shows.
  EXPECT_TRUE(a->IsEqual(clone.Get()));
  EXPECT_EQ(Components(static_cast<IPdfWatermarkPathSource*>(clone.Get())->GetColor()),
            (std::vector<float>{0, 0, 1}));
}

}  // namespace
