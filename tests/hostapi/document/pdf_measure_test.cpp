// The public measure, number-format list and number format: the point
// conversion with and without Y and CYX, the origin, the keys' defaults and
// codes, lists moved or copied into a measure, objects that outlive their
// measure, and the factory's number formats and measures.

#include "hostapi/base/pdf_measure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_object_factory.h"
#include "api/public/pdf_ref.h"
#include "pdf/annot/engine/number_format.h"
#include "pdf/annot/engine/typed_dict_handle.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/base/pdf_number_formats.h"
#include "api/std_wide_string.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "hostapi/base/private_ids.h"

namespace {

// The returned reference is often a temporary, used as Wide(L"x").Get(). The string then lives
// until the end of that statement, so the pointer must not be kept longer.
PdfRef<IPdfWideString> Wide(const wchar_t* text) { return PdfRef<IPdfWideString>(NewWideStringFromCString(text)); }

// Takes over the reference it is given, so it must be called with a fresh result of a getter and
// not with a pointer someone else still owns. A null result becomes "<null>", which keeps it apart
// from an empty string.
std::wstring Text(IPdfWideString* text) {
  PdfRef<IPdfWideString> owned(text);
  return owned ? std::wstring(owned->GetString(), owned->GetLength()) : L"<null>";
}

// A number format {C c}.
std::unique_ptr<CPdfiumDictionary> Format(float c) {
  auto dict = std::make_unique<CPdfiumDictionary>();
  dict->SetNewFor<CPdfiumName>("Type", CPdfiumByteString(std::string("NumberFormat")));
  dict->SetNewFor<CPdfiumNumber>("C", c);
  return dict;
}

// An owned measure dictionary with X = [{C x}] and, when y > 0, Y = [{C y}].
CTypedDictHandle Measure(float x, float y, const char* subtype = "RL") {
  auto* dict = new CPdfiumDictionary;
  // A null subtype leaves the key out altogether, which lets a test see how a measure without one
  // is treated.
  if (subtype) dict->SetNewFor<CPdfiumName>("Subtype", CPdfiumByteString(std::string(subtype)));
  dict->SetNewFor<CPdfiumArray>("X")->Append(Format(x));
  // A y of 0 writes no Y at all, so the conversion has to fall back to X instead of multiplying by
  // zero.
  if (y > 0) dict->SetNewFor<CPdfiumArray>("Y")->Append(Format(y));
  // The true flag makes the handle the owner of the dictionary, so nothing here deletes it.
  return CTypedDictHandle(dict, true);
}

TEST(Measure, PointsConvertThroughXAndY) {
  struct Case {
    // A factor of 0 in yFactor or cyx means that the key is absent. In the second row x is 1 * 2 =
    // 2 and y is 1 * 3 * 0.5 = 1.5.
    float xFactor, yFactor, cyx;
    PdfPoint in, out;
  } cases[] = {
      {0.5f, 0, 0, {10, 20}, {5, 10}},    // no Y: both through X
      {2, 3, 0.5f, {1, 1}, {2, 1.5f}},    // Y times CYX
      {2, 3, 0, {1, 1}, {2, 3}},          // Y without CYX
      {0.5f, 0, 4, {10, 20}, {5, 10}},    // CYX unused without Y
  };
  for (const Case& c : cases) {
    PdfRef<IPdfMeasure> measure(NewMeasure(Measure(c.xFactor, c.yFactor)));
    ASSERT_TRUE(measure);
    // The key is written only when the row asks for it, so the other rows run without CYX in the
    // dictionary.
    if (c.cyx != 0) measure->SetYToXFactor(c.cyx);
    const PdfPoint out = measure->ToMeasuredPoint(&c.in);
    EXPECT_FLOAT_EQ(out.x, c.out.x);
    EXPECT_FLOAT_EQ(out.y, c.out.y);
    // The calls for a single axis must agree with the point conversion, including the fallback of
    // Y to X.
    EXPECT_FLOAT_EQ(measure->ToMeasuredX(c.in.x), c.out.x);
    EXPECT_FLOAT_EQ(measure->ToMeasuredY(c.in.y), c.out.y);
  }
  // Without X the point is unchanged; a null point is (0, 0).
  auto* bare = new CPdfiumDictionary;
  PdfRef<IPdfMeasure> none(NewMeasure(CTypedDictHandle(bare, true)));
  const PdfPoint in{3, 4};
  EXPECT_FLOAT_EQ(none->ToMeasuredPoint(&in).y, 4.0f);
  EXPECT_FLOAT_EQ(none->ToMeasuredPoint(nullptr).x, 0.0f);
  // The measure type is 1 even though this dictionary has no Subtype.
  EXPECT_EQ(none->GetMeasureType(), 1u);
  // A missing X gives null without counting as a failure, so the last error still reads success
  // below.
  EXPECT_EQ(none->GetX(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
}

TEST(Measure, SubtypesOriginRatioAndFactor) {
  EXPECT_EQ(NewMeasure(CTypedDictHandle()), nullptr);
  SetPdfLastError(PdfErrorCode::kSuccess);
  // A subtype other than RL is refused, while the next measure shows that a missing one is
  // accepted.
  EXPECT_EQ(NewMeasure(Measure(1, 0, "GEO")), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
  PdfRef<IPdfMeasure> measure(NewMeasure(Measure(1, 0, nullptr)));
  ASSERT_TRUE(measure);
  EXPECT_FLOAT_EQ(measure->GetOrigin().x, 0.0f);
  const PdfPoint origin{3, 4};
  EXPECT_TRUE(measure->SetOrigin(&origin));
  EXPECT_FLOAT_EQ(measure->GetOrigin().x, 3.0f);
  EXPECT_FLOAT_EQ(measure->GetOrigin().y, 4.0f);
  CTypedDictHandle* handle = GetMeasureImpl(measure.Get());
  ASSERT_TRUE(handle);
  // GetMeasureImpl reaches the dictionary behind the interface, so the test can store an O array
  // that SetOrigin would not write: one number instead of two. The missing y then reads as 0.
  auto* one = handle->GetDict()->SetNewFor<CPdfiumArray>("O");
  one->AppendNew<CPdfiumNumber>(7);
  EXPECT_FLOAT_EQ(measure->GetOrigin().x, 7.0f);
  EXPECT_FLOAT_EQ(measure->GetOrigin().y, 0.0f);
  EXPECT_EQ(Text(measure->GetScaleRatio()), L"");
  // The text is read back after the temporary string of this statement has gone out of scope.
  EXPECT_TRUE(measure->SetScaleRatio(Wide(L"1 in = 1 ft").Get()));
  EXPECT_EQ(Text(measure->GetScaleRatio()), L"1 in = 1 ft");
  // A null ratio is accepted and reads back as empty text. The setters for number formats treat
  // null differently and refuse it.
  EXPECT_TRUE(measure->SetScaleRatio(nullptr));
  EXPECT_EQ(Text(measure->GetScaleRatio()), L"");
  EXPECT_FLOAT_EQ(measure->GetYToXFactor(), 0.0f);
  // A string object is not a measure, and the lookup answers null instead of treating it as one.
  EXPECT_EQ(GetMeasureImpl(Wide(L"x").Get()), nullptr);
}

TEST(NumberFormat, KeysReadTheirDefaultsAndWriteTheirCodes) {
  PdfRef<IPdfMeasure> measure(NewMeasure(Measure(1, 0)));
  PdfRef<IPdfNumberFormats> x(measure->GetX());
  ASSERT_TRUE(x);
  EXPECT_EQ(x->GetCount(), 1u);
  PdfRef<IPdfNumberFormat> format(x->GetAt(0));
  ASSERT_TRUE(format);
  // None of the keys read here was written by Format, which sets only Type and C, so these are the
  // defaults.
  EXPECT_EQ(format->GetPrecision(), 100u);
  EXPECT_EQ(format->GetDenominator(), 16u);
  EXPECT_EQ(format->GetFractionFormat(), 0u);
  EXPECT_EQ(Text(format->GetThousandsSeparator()), L",");
  EXPECT_EQ(Text(format->GetDecimalSeparator()), L".");
  EXPECT_EQ(Text(format->GetPrefixSpacing()), L" ");
  EXPECT_EQ(Text(format->GetSuffixSpacing()), L" ");
  EXPECT_TRUE(format->GetLabelIsSuffix());
  EXPECT_FALSE(format->GetNoReduce());
  CPdfiumDictionary* dict = nullptr;
  // The private interface id yields the dictionary itself. The pointer is borrowed and is not
  // released here, so it is good only while the format lives.
  ASSERT_TRUE(format->QueryInterface(kPdfNumberFormatId, reinterpret_cast<void**>(&dict)));
  struct Case {
    uint32_t value;
    const char* name;
  } styles[] = {{0, "D"}, {1, "F"}, {2, "R"}, {3, "T"}, {7, "D"}};
  // The letters are the PDF codes for decimal, fraction, round and truncate. The last row shows
  // that an unknown value such as 7 is accepted and stored as D.
  for (const Case& c : styles) {
    EXPECT_TRUE(format->SetFractionFormat(c.value));
    EXPECT_EQ(dict->GetNameFor("F").AsView(), c.name);
  }
  EXPECT_TRUE(format->SetLabelIsSuffix(false));
  // P puts the label before the number. Without the key the label is a suffix, as checked above.
  EXPECT_EQ(dict->GetNameFor("O").AsView(), "P");
  EXPECT_FALSE(format->GetLabelIsSuffix());
  EXPECT_TRUE(format->SetNoReduceFraction(true));
  EXPECT_TRUE(format->GetNoReduce());
  EXPECT_TRUE(format->SetDenominator(8));
  // Precision and denominator share one entry, so setting the denominator to 8 also changes the
  // precision.
  EXPECT_EQ(format->GetPrecision(), 8u);
  EXPECT_TRUE(format->SetPrecision(0xFFFFFFFFu));
  // The entry is a signed 32-bit number, so a larger value is held at its maximum, 0x7FFFFFFF, and
  // does not come back negative.
  EXPECT_EQ(format->GetPrecision(), 0x7FFFFFFFu);
  EXPECT_TRUE(format->SetUnit(nullptr));
  EXPECT_EQ(Text(format->GetUnit()), L"");
  EXPECT_EQ(x->GetAt(1), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kIndexOutOfRange);
  // Append insists on a unit, although SetUnit just above accepts null and reads it back as empty.
  EXPECT_EQ(x->Append(nullptr, 1), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

TEST(NumberFormats, AppendFormatAndOutliveTheMeasure) {
  PdfRef<IPdfMeasure> measure(NewMeasure(Measure(1, 0)));
  PdfRef<IPdfNumberFormats> x(measure->GetX());
  PdfRef<IPdfNumberFormat> first(x->GetAt(0));
  first->SetUnit(Wide(L"ft").Get());
  PdfRef<IPdfNumberFormat> inches(x->Append(Wide(L"in").Get(), 12));
  ASSERT_TRUE(inches);
  EXPECT_EQ(x->GetCount(), 2u);
  EXPECT_FLOAT_EQ(inches->GetConversionFactor(), 12.0f);
  inches->SetFractionFormat(kNumberRound);
  // 1.5 times the factor 1 gives 1 whole foot. The remaining 0.5 times 12 gives 6 inches, and the
  // last format, set to round, shows it as a whole number.
  EXPECT_EQ(Text(x->Format(1.5f)), L"1 ft 6 in");
  // The list and format keep the measure alive.
  measure = PdfRef<IPdfMeasure>();
  EXPECT_EQ(Text(first->GetUnit()), L"ft");
  EXPECT_EQ(x->GetCount(), 2u);
}

TEST(NumberFormats, SettersMoveNewListsAndCopyBorrowedOnes) {
  PdfRef<IPdfMeasure> a(NewMeasure(Measure(2, 0)));
  PdfRef<IPdfMeasure> b(NewMeasure(Measure(5, 0)));
  // A borrowed list is copied: editing b's X afterwards leaves a's Y alone.
  PdfRef<IPdfNumberFormats> bx(b->GetX());
  // The setter copies here because the array belongs to b. That is why a still reads 5 after b's
  // format is changed to 9.
  EXPECT_TRUE(a->SetY(bx.Get()));
  PdfRef<IPdfNumberFormat> bFirst(bx->GetAt(0));
  bFirst->SetConversionFactor(9);
  PdfRef<IPdfNumberFormats> ay(a->GetY());
  PdfRef<IPdfNumberFormat> ayFirst(ay->GetAt(0));
  EXPECT_FLOAT_EQ(ayFirst->GetConversionFactor(), 5.0f);
  // A new list (owned) moves in and reads the measure's array afterwards.
  PdfRef<CPdfNumberFormats> owned(new CPdfNumberFormats(NewArrayHandle()));
  // This format is taken while the list still stands alone. The change made through it after
  // SetDistance must reach the measure's array, which the read of 4 proves.
  PdfRef<IPdfNumberFormat> unit(owned->Append(Wide(L"m").Get(), 3));
  EXPECT_TRUE(a->SetDistance(owned.Get()));
  unit->SetConversionFactor(4);
  PdfRef<IPdfNumberFormats> ad(a->GetDistance());
  PdfRef<IPdfNumberFormat> adFirst(ad->GetAt(0));
  EXPECT_FLOAT_EQ(adFirst->GetConversionFactor(), 4.0f);
  // Replacing the array leaves the older objects reading the new one, not
  // freed memory.
  EXPECT_TRUE(a->SetDistance(bx.Get()));
  // The 9 is the factor that b's first format was given earlier. The old object now reads the
  // first entry of the array that replaced its own.
  EXPECT_FLOAT_EQ(unit->GetConversionFactor(), 9.0f);
  // Setting a list onto its own key changes nothing.
  EXPECT_TRUE(a->SetDistance(ad.Get()));
  EXPECT_EQ(ad->GetCount(), 1u);
  // Null is not a way to remove a list: it is refused, and an error is recorded.
  EXPECT_FALSE(a->SetAngle(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

TEST(ObjectFactory, NumberFormatsAndMeasures) {
  PdfRef<IPdfDocument> document(NewPdfDocument());
  ASSERT_TRUE(document->CreateNew());
  PdfRef<IPdfObjectFactory> factory(document->GetObjectFactory());
  ASSERT_TRUE(factory);
  PdfRef<IPdfNumberFormat> feet(factory->CreateNumberFormat(Wide(L"ft").Get(), 0.5f));
  PdfRef<IPdfNumberFormat> square(factory->CreateNumberFormat(Wide(L"sq ft").Get(), 0.25f));
  PdfRef<IPdfNumberFormat> blank(factory->CreateNumberFormat(nullptr, 1));
  ASSERT_TRUE(feet && square && blank);
  EXPECT_EQ(Text(blank->GetUnit()), L"");
  // The first format becomes X, so 10 * 0.5 = 5, and the last becomes the area list. The same feet
  // object is passed twice, which works because the measure takes copies.
  PdfRef<IPdfMeasure> measure(factory->CreateMeasure(Wide(L"1 in = 2 ft").Get(), feet.Get(), feet.Get(), square.Get()));
  ASSERT_TRUE(measure);
  EXPECT_EQ(Text(measure->GetScaleRatio()), L"1 in = 2 ft");
  const PdfPoint in{10, 20};
  EXPECT_FLOAT_EQ(measure->ToMeasuredPoint(&in).x, 5.0f);
  PdfRef<IPdfNumberFormats> area(measure->GetArea());
  PdfRef<IPdfNumberFormat> areaUnit(area->GetAt(0));
  EXPECT_EQ(Text(areaUnit->GetUnit()), L"sq ft");
  CTypedDictHandle* handle = GetMeasureImpl(measure.Get());
  EXPECT_EQ(handle->GetDict()->GetNameFor("Type").AsView(), "Measure");
  EXPECT_EQ(handle->GetDict()->GetNameFor("Subtype").AsView(), "RL");
  // The measure holds copies: the factory's format is not shared.
  feet->SetConversionFactor(7);
  // Had the format been shared, its new factor 7 would give 70 here.
  EXPECT_FLOAT_EQ(measure->ToMeasuredX(10), 5.0f);
  // A string compiles in the place of a number format, so the factory has to tell the kinds apart
  // at run time. A wrong kind and a null are refused with the same code.
  EXPECT_EQ(factory->CreateMeasure(nullptr, feet.Get(), Wide(L"ft").Get(), square.Get()), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(factory->CreateMeasure(nullptr, feet.Get(), nullptr, square.Get()), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

}  // namespace
