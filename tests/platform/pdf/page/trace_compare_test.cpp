// Paths, colours, line states, clips, images, shadings and glyph
// positions of corpus pages agree with what `mutool trace` prints for the
// same pages, within 0.01 pt (colours within 0.002).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_shading_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/platform/pdf/page/mutool_trace.h"
#include "tests/platform/pdf/page/page_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

constexpr float kTolerance = 0.01f;
constexpr float kColorTolerance = 0.002f;

using pagetest::TraceCall;

std::string FamilyName(const CPdfiumColorSpace* space) {
  switch (space ? space->GetFamily() : PdfiumColorSpaceFamily::kUnknown) {
    case PdfiumColorSpaceFamily::kDeviceGray:
      return "DeviceGray";
    case PdfiumColorSpaceFamily::kDeviceRGB:
      return "DeviceRGB";
    case PdfiumColorSpaceFamily::kDeviceCMYK:
      return "DeviceCMYK";
    default:
      return "other";
  }
}

void ExpectMatrixNear(const CPdfiumMatrix& ours, const CPdfiumMatrix& theirs, const std::string& where) {
  const float a[6] = {ours.a, ours.b, ours.c, ours.d, ours.e, ours.f};
  const float b[6] = {theirs.a, theirs.b, theirs.c, theirs.d, theirs.e, theirs.f};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(a[i], b[i], kTolerance) << where << " matrix element " << i;
}

void ExpectRectNear(const CPdfiumRect& ours, const CPdfiumRect& theirs, const std::string& where) {
  EXPECT_NEAR(ours.left, theirs.left, kTolerance) << where;
  EXPECT_NEAR(ours.right, theirs.right, kTolerance) << where;
  EXPECT_NEAR(ours.bottom, theirs.bottom, kTolerance) << where;
  EXPECT_NEAR(ours.top, theirs.top, kTolerance) << where;
}

void ExpectColor(const CPdfiumColor* color, float alpha, const TraceCall& call, const std::string& where) {
  ASSERT_NE(color, nullptr) << where;
  EXPECT_EQ(FamilyName(color->GetColorSpace()), call.Get("colorspace")) << where;
  std::vector<float> theirs = call.Numbers("color");
  ASSERT_EQ(color->GetBuffer().size(), theirs.size()) << where;
  for (size_t i = 0; i < theirs.size(); ++i) EXPECT_NEAR(color->GetBuffer()[i], theirs[i], kColorTolerance) << where;
  const std::vector<float> theirAlpha = call.Numbers("alpha");
  EXPECT_NEAR(alpha, theirAlpha.empty() ? 1.0f : theirAlpha[0], kColorTolerance) << where;
}

// The path's commands as mutool prints them: a closing point ends with
// closepath, and a line to the current point (not right after a move) is
// left out, as mutool drops it.
void ExpectPathNear(const CPdfiumPathData& path, const TraceCall& call, const std::string& where) {
  std::vector<TraceCall::Command> ours;
  const auto& points = path.GetPoints();
  for (size_t i = 0; i < points.size();) {
    const CPdfiumPathPoint& p = points[i];
    if (p.IsType(PdfiumPathPointType::kBezierTo) && i + 2 < points.size()) {
      ours.push_back({"curveto", {points[i].GetPoint(), points[i + 1].GetPoint(), points[i + 2].GetPoint()}});
      i += 3;
    } else if (p.IsType(PdfiumPathPointType::kLineTo) && !ours.empty() && ours.back().name != "moveto" &&
               ours.back().name != "closepath" && ours.back().points.back() == p.GetPoint()) {
      ++i;
    } else {
      ours.push_back({p.IsType(PdfiumPathPointType::kMoveTo) ? "moveto" : "lineto", {p.GetPoint()}});
      ++i;
    }
    if (points[i - 1].IsClosing()) ours.push_back({"closepath", {}});
  }
  ASSERT_EQ(ours.size(), call.commands.size()) << where;
  for (size_t i = 0; i < ours.size(); ++i) {
    EXPECT_EQ(ours[i].name, call.commands[i].name) << where << " command " << i;
    ASSERT_EQ(ours[i].points.size(), call.commands[i].points.size()) << where;
    for (size_t k = 0; k < ours[i].points.size(); ++k) {
      EXPECT_NEAR(ours[i].points[k].x, call.commands[i].points[k].x, kTolerance) << where << " command " << i;
      EXPECT_NEAR(ours[i].points[k].y, call.commands[i].points[k].y, kTolerance) << where << " command " << i;
    }
  }
}

// The clip boxes of mutool's clip stack intersected, in device space;
// false when no path clip is active.
bool ClipBox(const std::vector<const TraceCall*>& stack, CPdfiumRect* box) {
  bool any = false;
  for (const TraceCall* clip : stack) {
    if (!clip || clip->name != "clip_path") continue;
    if (!any) {
      *box = clip->DeviceBox();
      any = true;
    } else {
      box->Intersect(clip->DeviceBox());
    }
  }
  return any;
}

// The object's clip and those of the form objects it lies in, against
// mutool's clip stack: both present or both absent, the same box.
void ExpectClip(const CPdfiumPageObject& object, const CPdfiumMatrix& toDevice,
                const std::vector<pagetest::EnclosingForm>& forms, const CPdfiumMatrix& flip,
                const std::vector<const TraceCall*>& stack, const std::string& where) {
  CPdfiumRect theirs;
  const bool clipped = ClipBox(stack, &theirs);
  bool ours = false;
  CPdfiumRect box;
  auto meetBox = [&](const CPdfiumRect& clip) {
    if (!ours) {
      box = clip;
    } else {
      box.Intersect(clip);
    }
    ours = true;
  };
  auto meet = [&](const CPdfiumPageObject& holder, const CPdfiumMatrix& m) {
    if (holder.clipPath.GetPathCount() > 0) meetBox(m.TransformRect(holder.clipPath.GetClipBox(CPdfiumRect())));
  };
  // A form clips to its BBox as well.
  for (const pagetest::EnclosingForm& form : forms) {
    meet(*form.object, form.toPage * flip);
    const CPdfiumFormObject* formObject = form.object->AsForm();
    meetBox((formObject->formMatrix * form.toPage * flip).TransformRect(formObject->form->GetBBox()));
  }
  meet(object, toDevice);
  ASSERT_EQ(ours, clipped) << where << " clip";
  if (ours) ExpectRectNear(box, theirs, where + " clip box");
}

class TraceCompare : public ::testing::TestWithParam<const char*> {};

TEST_P(TraceCompare, PageObjectsAgreeWithMutoolTrace) {
  const std::string path = vantrel::testing::CorpusPath(GetParam());
  vantrel::testing::ToolResult trace = vantrel::testing::RunTool({"mutool", "trace", path});
  ASSERT_EQ(trace.exitCode, 0);
  std::vector<pagetest::TracePage> pages = pagetest::ParseMutoolTrace(trace.output);
  pagetest::OpenedDocument opened = pagetest::OpenFile(path);
  ASSERT_NE(opened.document, nullptr);
  ASSERT_EQ(static_cast<size_t>(opened.document->GetPageCount()), pages.size());

  for (size_t pageIndex = 0; pageIndex < pages.size(); ++pageIndex) {
    std::unique_ptr<CPdfiumPage> page = pagetest::ParsePage(opened.document, static_cast<int>(pageIndex));
    // mutool's device space: the displayed page at 72 dpi, y down.
    const CPdfiumMatrix flip = page->GetPageMatrix() * CPdfiumMatrix(1, 0, 0, -1, 0, page->GetPageHeight());
    const std::vector<TraceCall>& calls = pages[pageIndex].calls;
    size_t next = 0;
    std::vector<const TraceCall*> clips;
    // Glyphs of the trace's text calls, in order; a stroke or clip call
    // repeating the text just filled adds nothing.
    std::vector<CPdfiumPoint> ourGlyphs, theirGlyphs;
    const TraceCall* lastText = nullptr;
    auto addText = [&](const TraceCall& call) {
      const bool repeat = lastText && call.name != "fill_text" && call.name != "ignore_text" &&
                          lastText->glyphs.size() == call.glyphs.size() &&
                          lastText->Get("transform") == call.Get("transform");
      lastText = &call;
      if (repeat) return;
      const CPdfiumMatrix m = call.Transform();
      for (const pagetest::TraceGlyph& g : call.glyphs) theirGlyphs.push_back(m.Transform({g.x, g.y}));
    };
    // The next drawing call of the trace (not text), keeping the clip
    // stack.
    auto take = [&]() -> const TraceCall* {
      while (next < calls.size()) {
        const TraceCall& call = calls[next++];
        if (call.name.find("text") != std::string::npos) {
          addText(call);
          if (call.name.rfind("clip_", 0) == 0) clips.push_back(&call);
        } else if (call.name.rfind("clip_", 0) == 0) {
          clips.push_back(&call);
        } else if (call.name == "pop_clip") {
          if (!clips.empty()) clips.pop_back();
        } else if (call.name.find("fill_") == 0 || call.name.find("stroke_") == 0) {
          return &call;
        }
      }
      return nullptr;
    };
    int index = 0;
    pagetest::ForEachObject(*page, CPdfiumMatrix(), [&](const CPdfiumPageObject& object, const CPdfiumMatrix& toPage,
                                                        const std::vector<pagetest::EnclosingForm>& forms) {
      const std::string where = std::string(GetParam()) + " page " + std::to_string(pageIndex) + " object " +
                                std::to_string(index++);
      const CPdfiumMatrix toDevice = toPage * flip;
      if (const CPdfiumPathObject* pathObject = object.AsPath()) {
        for (int pass = 0; pass < 2; ++pass) {
          const bool strokePass = pass == 1;
          if (strokePass ? !pathObject->stroke : pathObject->fillMode == PdfiumFillMode::kNone) continue;
          const TraceCall* call = take();
          ASSERT_NE(call, nullptr) << where;
          ASSERT_EQ(call->name, strokePass ? "stroke_path" : "fill_path") << where;
          ExpectMatrixNear(pathObject->matrix * toDevice, call->Transform(), where);
          ExpectPathNear(*pathObject->path.GetObject(), *call, where);
          ExpectClip(object, toDevice, forms, flip, clips, where);
          if (strokePass) {
            ExpectColor(object.colorState.GetStrokeColor(), object.generalState.GetStrokeAlpha(), *call, where);
            EXPECT_NEAR(object.graphState.GetLineWidth(), call->Numbers("linewidth")[0], kTolerance) << where;
            EXPECT_NEAR(object.graphState.GetMiterLimit(), call->Numbers("miterlimit")[0], kTolerance) << where;
            EXPECT_EQ(static_cast<int>(object.graphState.GetLineCap()),
                      static_cast<int>(call->Numbers("linecap")[0])) << where;
            EXPECT_EQ(static_cast<int>(object.graphState.GetLineJoin()),
                      static_cast<int>(call->Numbers("linejoin")[0])) << where;
            const std::vector<float> dash = call->Numbers("dash");
            ASSERT_EQ(object.graphState.GetDashArray().size(), dash.size()) << where;
            for (size_t i = 0; i < dash.size(); ++i) {
              EXPECT_NEAR(object.graphState.GetDashArray()[i], dash[i], kTolerance) << where;
            }
            if (!dash.empty()) {
              EXPECT_NEAR(object.graphState.GetDashPhase(), call->Numbers("dash_phase")[0], kTolerance) << where;
            }
          } else {
            ExpectColor(object.colorState.GetFillColor(), object.generalState.GetFillAlpha(), *call, where);
            EXPECT_EQ(call->Get("winding"), pathObject->fillMode == PdfiumFillMode::kEvenOdd ? "eofill" : "nonzero")
                << where;
          }
        }
      } else if (const CPdfiumImageObject* image = object.AsImage()) {
        const TraceCall* call = take();
        ASSERT_NE(call, nullptr) << where;
        EXPECT_EQ(call->name.rfind("fill_image", 0), 0u) << where << " " << call->name;
        const CPdfiumMatrix imageFlip(1, 0, 0, -1, 0, 1);
        ExpectMatrixNear(imageFlip * image->matrix * toDevice, call->Transform(), where);
        EXPECT_EQ(image->GetImage()->GetPixelWidth(), static_cast<uint32_t>(call->Numbers("width")[0])) << where;
        EXPECT_EQ(image->GetImage()->GetPixelHeight(), static_cast<uint32_t>(call->Numbers("height")[0])) << where;
      } else if (const CPdfiumShadingObject* shading = object.AsShading()) {
        const TraceCall* call = take();
        ASSERT_NE(call, nullptr) << where;
        EXPECT_EQ(call->name, "fill_shade") << where;
        ExpectMatrixNear(shading->matrix * toDevice, call->Transform(), where);
        ExpectClip(object, toDevice, forms, flip, clips, where);
      } else if (const CPdfiumTextObject* text = object.AsText()) {
        const CPdfiumMatrix textToDevice = text->GetTextMatrix() * toDevice;
        for (size_t i = 0; i < text->CountChars(); ++i) {
          const CPdfiumTextObject::ItemInfo info = text->GetCharInfo(i);
          ourGlyphs.push_back(textToDevice.Transform({info.x, info.y}));
        }
      }
    });
    EXPECT_EQ(take(), nullptr) << GetParam() << " page " << pageIndex << ": mutool draws more";
    while (next < calls.size()) take();
    ASSERT_EQ(ourGlyphs.size(), theirGlyphs.size()) << GetParam() << " page " << pageIndex;
    for (size_t i = 0; i < ourGlyphs.size(); ++i) {
      EXPECT_NEAR(ourGlyphs[i].x, theirGlyphs[i].x, kTolerance) << GetParam() << " glyph " << i;
      EXPECT_NEAR(ourGlyphs[i].y, theirGlyphs[i].y, kTolerance) << GetParam() << " glyph " << i;
    }
  }
}

// ReportLab's graphics, tables and images first, then the rest of the
// corpus whose pages have no annotations (mutool draws those too) and no
// Type 3 text (whose widths the fonts give in whole thousandths).
INSTANTIATE_TEST_SUITE_P(Corpus, TraceCompare,
                         ::testing::Values("rl-graphics.pdf", "rl-tables.pdf", "rl-images.pdf", "tex-article.pdf",
                                           "lo-report.pdf", "gs-manpage.pdf", "rl-cjk.pdf", "lo-cjk.pdf",
                                           "rl-text-lists.pdf", "rl-truetype.pdf", "lo-sheet.pdf", "lo-slides.pdf",
                                           "rl-rotation.pdf", "gs-pdfa2.pdf", "rl-two-columns.pdf",
                                           "rl-links-outline.pdf", "real/tug2003-slides.pdf",
                                           "real/test-word-latinmodern_math.pdf", "real/luatex.pdf"),
                         [](const auto& info) { return pagetest::FileParamName(info.param); });

}  // namespace
