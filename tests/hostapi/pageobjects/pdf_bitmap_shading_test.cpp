// Bitmap and shading objects: alpha-mask views that keep their bitmap,
// host bitmaps read through their slots (and refused when they make no
// bitmap), the shadings of rl-graphics against qpdf's dictionaries, a
// shading's background, box and anti-alias flag, and shadings exchanged
// between shading objects.

#include <gtest/gtest.h>

#include "hostapi/base/pdf_buffer.h"

#include <memory>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/pdf_ref_counted.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_renderer.h"
#include "api/public/pdf_shading_object.h"
#include "hostapi/base/pdf_bitmap_object.h"
#include "hostapi/pageobjects/pdf_shading.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using namespace pageobj_test;

// Stands for a bitmap implemented by the host, so the library can reach its values only through
// the virtual calls. The format is fixed at 32 bits, while size, pitch and buffer are whatever the
// test passes, including combinations that describe no bitmap.
class HostBitmap final : public CPdfRefCounted<IPdfBitmapObject> {
 public:
  HostBitmap(int32_t width, int32_t height, uint32_t pitch, uint8_t* pixels)
      : width_(width), height_(height), pitch_(pitch), pixels_(pixels) {}
  bool Clear(uint32_t) override { return false; }
  bool ConvertFormat(uint32_t) override { return false; }
  uint32_t GetFormat() override { return kPdfBitmapRgb32; }
  int32_t GetWidth() override { return width_; }
  int32_t GetHeight() override { return height_; }
  uint32_t GetPitch() override { return pitch_; }
  uint8_t* GetBuffer() override { return pixels_; }
  IPdfBitmapObject* GetAlphaMask() override { return nullptr; }

 private:
  int32_t width_, height_;
  uint32_t pitch_;
  // Borrowed: the vector behind it has to outlive this object and whatever wraps its pixels.
  uint8_t* pixels_;
};

TEST(PdfBitmapObject, AlphaMaskViewsKeepTheirBitmap) {
  PdfRef<IPdfBitmapObject> plain(NewPdfBitmapObject(CPdfiumBitmap::Create(4, 4, kPdfBitmapRgb32).release(), true));
  // Having no mask is an ordinary answer: null comes back and the last error stays 0.
  EXPECT_EQ(plain->GetAlphaMask(), nullptr);
  EXPECT_EQ(GetPdfLastError(), 0u);
  // A 24-bit bitmap takes a mask as a plane of its own.
  std::unique_ptr<CPdfiumBitmap> bitmap = CPdfiumBitmap::Create(4, 4, kPdfBitmapRgb);
  std::unique_ptr<CPdfiumBitmap> mask = CPdfiumBitmap::Create(4, 4, kPdfBitmapMask8);
  mask->Clear(0xFF808080);
  // The mask is passed by plain pointer and still belongs to the local unique_ptr, so the bitmap
  // must not take it over.
  ASSERT_TRUE(bitmap->SetAlphaMask(mask.get()));
  // Ownership passes to the wrapper here; `bitmap` is null from now on.
  PdfRef<IPdfBitmapObject> owner(NewPdfBitmapObject(bitmap.release(), true));
  PdfRef<IPdfBitmapObject> view(owner->GetAlphaMask());
  ASSERT_TRUE(view);
  owner = PdfRef<IPdfBitmapObject>();  // the view keeps the bitmap
  // These reads come after the owner's reference is gone, so they hold only if the view itself
  // keeps the pixels alive.
  EXPECT_EQ(view->GetFormat(), static_cast<uint32_t>(kPdfBitmapMask8));
  EXPECT_EQ(view->GetWidth(), 4);
  EXPECT_NE(view->GetBuffer(), nullptr);
  EXPECT_EQ(NewPdfBitmapObject(nullptr, true), nullptr);
}

// Covers both ways into GetEngineBitmap: a host object is wrapped from the values it reports, and
// one of the library's own gives up the bitmap it already has.
TEST(PdfBitmapObject, HostBitmapsAreWrappedOrRefused) {
  std::vector<uint8_t> pixels(4 * 4 * 3, 0x7F);
  PdfRef<HostBitmap> good(new HostBitmap(3, 4, 16, pixels.data()));
  EngineBitmap engine = GetEngineBitmap(good.Get());
  ASSERT_TRUE(engine.bitmap);
  // The same address means the pixels are shared and not copied, so the host's buffer has to live
  // as long as the wrapper is used.
  EXPECT_EQ(engine.bitmap->GetBuffer(), pixels.data());
  // Each row breaks one thing. Three 32-bit pixels need 12 bytes, so a pitch of 4 is too short;
  // 0x80000000 does not fit a signed 32-bit pitch; and a width of 1 << 30 needs 2^32 bytes a row,
  // which wraps to 0 in 32-bit arithmetic and would then seem to fit a pitch of 16.
  struct Bad {
    int32_t width, height;
    uint32_t pitch;
    bool buffer;
  } const bad[] = {{3, 4, 16, false}, {3, 4, 4, true}, {0, 4, 16, true}, {-3, 4, 16, true}, {3, 4, 0x80000000u, true},
                   {1 << 30, 1 << 30, 16, true}};
  for (const Bad& b : bad) {
    PdfRef<HostBitmap> host(new HostBitmap(b.width, b.height, b.pitch, b.buffer ? pixels.data() : nullptr));
    EXPECT_FALSE(GetEngineBitmap(host.Get()).bitmap) << b.width << "x" << b.height << " pitch " << b.pitch;
  }
  PdfRef<IPdfBitmapObject> own(NewPdfBitmapObject(CPdfiumBitmap::Create(2, 2, kPdfBitmapRgb).release(), true));
  EngineBitmap library = GetEngineBitmap(own.Get());
  // With `owned` empty the bitmap still belongs to `own`, which must stay alive while the bitmap
  // is in use.
  EXPECT_TRUE(library.bitmap && !library.owned);
}

// qpdf: rl-graphics draws an axial (2) and a radial (3) shading in
// DeviceRGB, without Background, BBox or AntiAlias.
TEST(PdfShading, ShadingsOfRlGraphicsMatchQpdf) {
  Loaded doc = LoadCorpus("rl-graphics.pdf");
  std::vector<int32_t> types;
  std::vector<PdfRef<IPdfPageObjectMain>> shadings;
  // The list reference ends once the vector is built, while the vector lives through the loop; the
  // objects stay valid by their own references.
  for (const auto& object : Objects(ListOf(doc.pages.Get(), 0).Get())) {
    if (object->GetType() != kPdfPageObjectShading) continue;
    // The cast relies on the type check just above it.
    PdfRef<IPdfShading> shading(static_cast<IPdfShadingObject*>(object.Get())->GetShading());
    ASSERT_TRUE(shading);
    // qpdf is asked for the object by the number the shading reports, so a wrong number shows up
    // as a dictionary without the expected type.
    const std::string dict = vantrel::testing::RunTool(
        {"qpdf", "--show-object=" + std::to_string(shading->GetObjectNumber()),
         vantrel::testing::CorpusPath("rl-graphics.pdf")}).output;
    EXPECT_NE(dict.find("/ShadingType " + std::to_string(shading->GetShadingType())), std::string::npos) << dict;
    types.push_back(shading->GetShadingType());
    EXPECT_EQ(PdfRef<IPdfColorSpace>(shading->GetColorSpace())->GetFamily(), 2u);
    // 7 is a marker: when there is no background, the call has to answer false and leave the
    // variable alone.
    uint32_t argb = 7;
    EXPECT_FALSE(shading->GetBackground(&argb));
    EXPECT_EQ(argb, 7u);
    EXPECT_FALSE(shading->IsAntiAlias());
    EXPECT_EQ(shading->GetBBox().right, 0);
    PdfRef<IPdfBuffer> saved(shading->SaveToBuffer());
    EXPECT_TRUE(saved && saved->GetSize() > 0);
    shadings.push_back(object);
  }
  // This also guards the indexing below, as it stops the test unless exactly two shadings were
  // collected.
  ASSERT_EQ(types, (std::vector<int32_t>{2, 3}));
  // The first object takes the second's shading.
  auto* first = static_cast<IPdfShadingObject*>(shadings[0].Get());
  PdfRef<IPdfShading> radial(static_cast<IPdfShadingObject*>(shadings[1].Get())->GetShading());
  ASSERT_TRUE(first->SetShading(radial.Get()));
  EXPECT_EQ(PdfRef<IPdfShading>(first->GetShading())->GetShadingType(), 3);
  EXPECT_FALSE(first->SetShading(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
}

TEST(PdfShading, BackgroundBoxAndAntiAlias) {
  // DeviceRGB needs three components. [1 0 0.5] gives opaque 0xFFFF007F, where 0.5 * 255 = 127.5
  // is cut to 0x7F. With one component the call still answers true but the marker 7 stays, so true
  // means that a Background entry exists, not that a colour was written.
  const struct {
    const char* background;
    bool answers;
    uint32_t argb;
  } cases[] = {{"/Background [1 0 0.5]", true, 0xFFFF007Fu}, {"/Background [1]", true, 7u}, {"", false, 7u}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.background);
    const std::string shading = std::string("<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] ") +
                                "/Function << /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 1 1] /N 1 >> " +
                                c.background + " /BBox [0 0 50 20] /AntiAlias true >>";
    // The content scales by 2 and moves by 10, so that a box reported in page space differs from
    // the one in the dictionary.
    Loaded doc = LoadBytes(pageobj_test::OnePageWithShading("q 2 0 0 2 10 10 cm /Sh1 sh Q", shading));
    std::vector<PdfRef<IPdfPageObjectMain>> objects = Objects(ListOf(doc.pages.Get(), 0).Get());
    ASSERT_EQ(objects.size(), 1u);
    PdfRef<IPdfShading> object(static_cast<IPdfShadingObject*>(objects[0].Get())->GetShading());
    uint32_t argb = 7;
    EXPECT_EQ(object->GetBackground(&argb), c.answers);
    EXPECT_EQ(argb, c.argb);
    EXPECT_TRUE(object->IsAntiAlias());
    const PdfRect box = object->GetBBox();
    // The box [0 0 50 20] goes through the matrix: left 0 * 2 + 10 = 10, right 50 * 2 + 10 = 110,
    // top 20 * 2 + 10 = 50.
    EXPECT_FLOAT_EQ(box.left, 10);
    EXPECT_FLOAT_EQ(box.right, 110);
    EXPECT_FLOAT_EQ(box.top, 50);
  }
}

// A shading saved from one document replaces another's shading object in
// place; bytes that hold no shading leave it as it was.
TEST(PdfShading, LoadFromBufferReplacesTheShadingInPlace) {
  // Gives an empty reference unless the page holds exactly one object, which the caller's
  // assertion then catches. The returned shading outlives the list and the objects it was reached
  // through.
  auto shadingOf = [](const Loaded& doc) {
    std::vector<PdfRef<IPdfPageObjectMain>> objects = Objects(ListOf(doc.pages.Get(), 0).Get());
    return objects.size() == 1 ? PdfRef<IPdfShading>(static_cast<IPdfShadingObject*>(objects[0].Get())->GetShading())
                               : PdfRef<IPdfShading>();
  };
  const std::string axial = "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] "
                            "/Function << /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 1 1] /N 1 >> >>";
  // Differs from the axial one in type, colour space and anti-alias flag, so each of the later
  // checks can tell the two apart.
  const std::string radial = "<< /ShadingType 3 /ColorSpace /DeviceGray /Coords [0 0 0 0 0 50] /AntiAlias true "
                             "/Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >>";
  Loaded target = LoadBytes(pageobj_test::OnePageWithShading("/Sh1 sh", axial));
  Loaded source = LoadBytes(pageobj_test::OnePageWithShading("/Sh1 sh", radial));
  PdfRef<IPdfShading> into = shadingOf(target);
  PdfRef<IPdfShading> from = shadingOf(source);
  ASSERT_TRUE(into && from);
  // Taken before any load, to compare with the number after the replacement.
  const uint32_t number = into->GetObjectNumber();
  PdfRef<IPdfBuffer> saved(from->SaveToBuffer());
  ASSERT_TRUE(saved);
  PdfRef<IPdfBuffer> garbage(NewBuffer(new std::vector<uint8_t>{'x', 'y'}, true));
  // The refused loads come first, while the axial shading is still there to be damaged; the type
  // read after them must still be 2.
  EXPECT_FALSE(into->LoadFromBuffer(garbage.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  EXPECT_FALSE(into->LoadFromBuffer(nullptr));
  EXPECT_EQ(into->GetShadingType(), 2);
  ASSERT_TRUE(into->LoadFromBuffer(saved.Get()));
  EXPECT_EQ(into->GetShadingType(), 3);
  EXPECT_TRUE(into->IsAntiAlias());
  // The page refers to the shading by object number, so keeping the number lets that reference
  // reach the new content.
  EXPECT_EQ(into->GetObjectNumber(), number);
  EXPECT_EQ(PdfRef<IPdfColorSpace>(into->GetColorSpace())->GetFamily(), kPdfColorSpaceDeviceGray);
}

}  // namespace
