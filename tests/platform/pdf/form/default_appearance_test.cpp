// Default appearance strings: what each query finds in a DA, with the
// operand counts and "last one wins", and the strings the setters rebuild.

#include <gtest/gtest.h>

#include "platform/pdf/form/pdfium_default_appearance.h"

namespace {

struct ReadRow {
  const char* da;
  bool hasFont;
  const char* font;
  float size;
  bool hasStroke;
  uint32_t stroke;
  bool hasFill;
  uint32_t fill;
};

TEST(DefaultAppearance, QueriesReadTheLastOperatorOfEachKind) {
  const ReadRow rows[] = {
      {"/Helv 12 Tf 0 g", true, "Helv", 12, false, 0, true, 0xFF000000},
      {"/F1 9.5 Tf 1 0 0 rg 0 0 1 RG", true, "F1", 9.5f, true, 0xFF0000FF, true, 0xFFFF0000},
      {"0 g /Helv 0 Tf 1 g", true, "Helv", 0, false, 0, true, 0xFFFFFFFF},
      {"/Helv 12 Tf /Cour 8 Tf", true, "Cour", 8, false, 0, false, 0},
      {"/Helv Tf", false, "", 0, false, 0, false, 0},
      {"12 Tf 1 1 rg", false, "", 0, false, 0, false, 0},
      {"(a string) Tj /Helv 10 Tf", true, "Helv", 10, false, 0, false, 0},
      {"/A#20B 10 Tf", true, "A B", 10, false, 0, false, 0},
      {"0 0 0 1 k 0.5 G", false, "", 0, true, 0xFF808080, true, 0xFF000000},
      {"1 0 0 0 K", false, "", 0, true, 0xFF00FFFF, false, 0},
      {"", false, "", 0, false, 0, false, 0},
  };
  for (const ReadRow& row : rows) {
    SCOPED_TRACE(row.da);
    CPdfiumDefaultAppearance da{CPdfiumByteString(row.da)};
    EXPECT_EQ(da.HasFont(), row.hasFont);
    EXPECT_EQ(da.GetFontName(), row.font);
    EXPECT_FLOAT_EQ(da.GetFontSize(), row.size);
    EXPECT_EQ(da.HasStrokeColor(), row.hasStroke);
    EXPECT_EQ(da.GetStrokeColor(), row.stroke);
    EXPECT_EQ(da.HasFillColor(), row.hasFill);
    EXPECT_EQ(da.GetFillColor(), row.fill);
  }
}

TEST(DefaultAppearance, GrayOutsideTheRangeIsClampedAndTheTextIsKept) {
  CPdfiumDefaultAppearance da{CPdfiumByteString("/Helv 12 Tf 0.1 0.1 0.1 rg 2 g")};
  EXPECT_EQ(da.GetFillColor(), 0xFFFFFFFFu);
  EXPECT_EQ(da.GetFillColorText(), "2 g");
  float components[4];
  EXPECT_EQ(da.GetFillColorComponents(components), PdfiumMKColorType::kGray);
  EXPECT_FLOAT_EQ(components[0], 2.0f);
}

TEST(DefaultAppearance, TextMatrixNeedsSixOperands) {
  CPdfiumDefaultAppearance none{CPdfiumByteString("/Helv 12 Tf")};
  EXPECT_FALSE(none.HasTextMatrix());
  EXPECT_EQ(none.GetTextMatrix(), CPdfiumMatrix());
  CPdfiumDefaultAppearance short_{CPdfiumByteString("1 0 0 1 5 Tm")};
  EXPECT_FALSE(short_.HasTextMatrix());
  CPdfiumDefaultAppearance full{CPdfiumByteString("1 0 0 1 5 6 Tm 2 0 0 2 7 8 Tm")};
  ASSERT_TRUE(full.HasTextMatrix());
  EXPECT_EQ(full.GetTextMatrix(), CPdfiumMatrix(2, 0, 0, 2, 7, 8));
}

struct WriteRow {
  const char* before;
  void (*edit)(CPdfiumDefaultAppearance*);
  const char* after;
};

TEST(DefaultAppearance, SettersRebuildFontStrokeFillMatrixInOrder) {
  const WriteRow rows[] = {
      {"/Helv 12 Tf 0 g", [](CPdfiumDefaultAppearance* da) { da->SetFont("Cour", 9); }, "/Cour 9 Tf 0 g"},
      {"0 g 1 0 0 RG /Helv 12 Tf BT", [](CPdfiumDefaultAppearance* da) { da->SetFillColor(0xFF00FF00); },
       "/Helv 12 Tf 1 0 0 RG 0 1 0 rg"},
      {"/Helv 12 Tf", [](CPdfiumDefaultAppearance* da) { da->SetTextMatrix(CPdfiumMatrix(1, 0, 0, 1, 10, 20)); },
       "/Helv 12 Tf 1 0 0 1 10 20 Tm"},
      {"0 g", [](CPdfiumDefaultAppearance* da) { da->SetFont("A B", 10.5f); }, "/A#20B 10.5 Tf 0 g"},
      {"", [](CPdfiumDefaultAppearance* da) { da->SetStrokeColor(0x80336699); }, "0.2 0.4 0.6 RG"},
      {"/Helv 0 Tf   0.5   g  q Q", [](CPdfiumDefaultAppearance* da) { da->SetFont(da->GetFontName(), 14); },
       "/Helv 14 Tf 0.5 g"},
  };
  for (const WriteRow& row : rows) {
    SCOPED_TRACE(row.before);
    CPdfiumDefaultAppearance da{CPdfiumByteString(row.before)};
    row.edit(&da);
    EXPECT_EQ(da.GetString(), row.after);
  }
}

TEST(DefaultAppearance, ParsesAgainAfterEverySet) {
  CPdfiumDefaultAppearance da;
  EXPECT_FALSE(da.HasFont());
  da.SetFont("Helv", 0);
  da.SetFillColor(0xFFFF0000);
  da.SetFont("ZaDb", 8);
  EXPECT_EQ(da.GetString(), "/ZaDb 8 Tf 1 0 0 rg");
  EXPECT_EQ(da.GetFillColor(), 0xFFFF0000u);
  da.SetString("/X 3 Tf");
  EXPECT_EQ(da.GetFontName(), "X");
  EXPECT_FALSE(da.HasFillColor());
}

}  // namespace
