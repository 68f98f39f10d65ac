// PDF functions of types 0, 2, 3 and 4: evaluation, clipping to Domain
// and Range, and the bounds on hostile functions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_function.h"
#include "platform/pdf/page/pdfium_postscript_function.h"
#include "tests/platform/pdf/page/page_test_support.h"

namespace {

class Functions : public ::testing::Test {
 protected:
  // A function of a dictionary written in PDF syntax, kept in the document.
  std::unique_ptr<CPdfiumFunction> FromText(std::string_view text) {
    std::unique_ptr<CPdfiumObject> object = pagetest::ParseObject(text, &document_);
    return CPdfiumFunction::Load(object.get());
  }
  // A stream function: `dict` (PDF syntax) over `data`.
  std::unique_ptr<CPdfiumFunction> FromStream(std::string_view dict, const std::string& data) {
    std::unique_ptr<CPdfiumObject> parsed = pagetest::ParseObject(dict, &document_);
    auto stream = std::make_unique<CPdfiumStream>(
        std::unique_ptr<CPdfiumDictionary>(static_cast<CPdfiumDictionary*>(parsed.release())));
    stream->SetData(reinterpret_cast<const uint8_t*>(data.data()), data.size(), false);
    return CPdfiumFunction::Load(stream.get());
  }
  std::vector<float> Call(const CPdfiumFunction& f, std::vector<float> in) {
    std::vector<float> out(static_cast<size_t>(f.CountOutputs()));
    EXPECT_TRUE(f.Call(in, out));
    return out;
  }

  CPdfiumDocument document_{nullptr};
};

TEST_F(Functions, Exponential) {
  auto f = FromText("<< /FunctionType 2 /Domain [0 1] /C0 [0 1] /C1 [1 3] /N 2 >>");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->CountInputs(), 1);
  EXPECT_EQ(f->CountOutputs(), 2);
  std::vector<float> out = Call(*f, {0.5f});
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[1], 1.5f);
  // Inputs are clipped to the domain.
  EXPECT_FLOAT_EQ(Call(*f, {4.0f})[0], 1.0f);
  // C0 and C1 default to [0] and [1].
  auto identity = FromText("<< /FunctionType 2 /Domain [0 1] /N 1 >>");
  ASSERT_NE(identity, nullptr);
  EXPECT_FLOAT_EQ(Call(*identity, {0.3f})[0], 0.3f);
  EXPECT_EQ(FromText("<< /FunctionType 2 /Domain [0 1] /C0 [0 0] /C1 [1] /N 1 >>"), nullptr);
}

TEST_F(Functions, StitchingPicksTheIntervalAndEncodes) {
  auto f = FromText(
      "<< /FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1 1 0] /Functions ["
      "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [10] /N 1 >> "
      "<< /FunctionType 2 /Domain [0 1] /C0 [20] /C1 [30] /N 1 >>] >>");
  ASSERT_NE(f, nullptr);
  EXPECT_FLOAT_EQ(Call(*f, {0.25f})[0], 5.0f);
  EXPECT_FLOAT_EQ(Call(*f, {0.75f})[0], 25.0f);  // encoded 1 .. 0: halfway
  EXPECT_FLOAT_EQ(Call(*f, {1.0f})[0], 20.0f);
  // Bounds must grow and match the sub-functions.
  EXPECT_EQ(FromText("<< /FunctionType 3 /Domain [0 1] /Bounds [] /Encode [0 1 0 1] /Functions ["
                     "<< /FunctionType 2 /Domain [0 1] /N 1 >> << /FunctionType 2 /Domain [0 1] /N 1 >>] >>"),
            nullptr);
}

TEST_F(Functions, SampledInterpolatesInEveryInput) {
  // Two inputs on a 2 x 2 grid of 8-bit samples 0, 255 / 255, 0 (a ramp
  // and its mirror).
  const std::string samples = std::string("\x00\xFF\xFF\x00", 4);
  auto f = FromStream("<< /FunctionType 0 /Domain [0 1 0 1] /Range [0 1] /Size [2 2] /BitsPerSample 8 >>", samples);
  ASSERT_NE(f, nullptr);
  EXPECT_FLOAT_EQ(Call(*f, {0, 0})[0], 0.0f);
  EXPECT_FLOAT_EQ(Call(*f, {1, 0})[0], 1.0f);
  EXPECT_FLOAT_EQ(Call(*f, {0, 1})[0], 1.0f);
  EXPECT_FLOAT_EQ(Call(*f, {0.5f, 0.5f})[0], 0.5f);
  EXPECT_NEAR(Call(*f, {0.25f, 0.0f})[0], 0.25f, 1e-6);
  // 12-bit samples and Decode.
  auto twelve = FromStream(
      "<< /FunctionType 0 /Domain [0 1] /Range [0 10] /Decode [0 10] /Size [2] /BitsPerSample 12 >>",
      std::string("\x00\x0F\xFF", 3));
  ASSERT_NE(twelve, nullptr);
  EXPECT_FLOAT_EQ(Call(*twelve, {1})[0], 10.0f);
  EXPECT_FLOAT_EQ(Call(*twelve, {0})[0], 0.0f);
  // Too little data, a missing Range or a bad sample size refuse to load.
  EXPECT_EQ(FromStream("<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [3] /BitsPerSample 8 >>", "ab"),
            nullptr);
  EXPECT_EQ(FromStream("<< /FunctionType 0 /Domain [0 1] /Size [2] /BitsPerSample 8 >>", "ab"), nullptr);
  EXPECT_EQ(FromStream("<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 7 >>", "ab"),
            nullptr);
  // A table whose size overflows is refused before anything is allocated.
  EXPECT_EQ(FromStream("<< /FunctionType 0 /Domain [0 1 0 1 0 1] /Range [0 1] /Size [2147483647 2147483647 "
                       "2147483647] /BitsPerSample 32 >>",
                       "ab"),
            nullptr);
}

TEST_F(Functions, PostScriptCalculator) {
  struct Case {
    const char* program;
    std::vector<float> in;
    std::vector<float> out;
  };
  const Case cases[] = {
      {"{ 2 mul 1 add }", {3}, {7}},
      {"{ dup 0.5 gt { pop 1 } { pop 0 } ifelse }", {0.7f}, {1}},
      {"{ dup 0.5 gt { pop 1 } { pop 0 } ifelse }", {0.2f}, {0}},
      {"{ dup 0 eq { pop 5 } if }", {0}, {5}},
      {"{ 10 3 idiv 10 3 mod add }", {0}, {0, 4}},
      {"{ 90 sin 0 cos add }", {0}, {0, 2}},
      {"{ 1 0 atan }", {0}, {0, 90}},
      {"{ 2 3 exp }", {0}, {0, 8}},
      {"{ 1 2 3 3 1 roll }", {0}, {0, 3, 1, 2}},
      {"{ 5 6 1 index }", {0}, {0, 5, 6, 5}},
      {"{ 1 2 2 copy }", {0}, {0, 1, 2, 1, 2}},
      {"{ 1 3 bitshift 7 and }", {0}, {0, 0}},
      {"{ true not { 1 } { 2 } ifelse }", {0}, {0, 2}},
      {"{ 2.6 cvi -2.5 round 3.7 truncate }", {0}, {0, 2, -2, 3}},
  };
  for (const Case& row : cases) {
    CPdfiumPostScriptFunction f;
    ASSERT_TRUE(f.Compile({reinterpret_cast<const uint8_t*>(row.program), std::strlen(row.program)})) << row.program;
    std::vector<double> stack(row.in.begin(), row.in.end());
    std::vector<uint8_t> booleans;
    ASSERT_TRUE(f.Run(&stack, &booleans)) << row.program;
    ASSERT_EQ(stack.size(), row.out.size()) << row.program;
    for (size_t i = 0; i < stack.size(); ++i) EXPECT_NEAR(stack[i], row.out[i], 1e-9) << row.program;
  }
}

TEST_F(Functions, PostScriptRefusesMalformedProgramsAndFailingRuns) {
  for (const char* program : {"2 mul", "{ 1 add", "{ 1 frobnicate }", "{ { 1 } }", "{ 1 { 2 } 3 if }"}) {
    CPdfiumPostScriptFunction f;
    EXPECT_FALSE(f.Compile({reinterpret_cast<const uint8_t*>(program), std::strlen(program)})) << program;
  }
  for (const char* program : {"{ pop pop }", "{ 1 0 div }", "{ 1 0 idiv }", "{ -1 sqrt }", "{ true 1 add }"}) {
    CPdfiumPostScriptFunction f;
    ASSERT_TRUE(f.Compile({reinterpret_cast<const uint8_t*>(program), std::strlen(program)})) << program;
    std::vector<double> stack{1};
    std::vector<uint8_t> booleans;
    EXPECT_FALSE(f.Run(&stack, &booleans)) << program;
  }
}

TEST_F(Functions, PostScriptStackAndOperationLimits) {
  // Pushing past the stack limit fails the run.
  std::string deep = "{";
  for (int i = 0; i <= pdfium_limits::kMaxPostScriptStack; ++i) deep += " 1";
  deep += " }";
  auto f = FromStream("<< /FunctionType 4 /Domain [0 1] /Range [0 1] >>", deep);
  ASSERT_NE(f, nullptr);
  float out[1];
  const float in[1] = {0};
  EXPECT_FALSE(f->Call(in, out));
  // A program has no loops, so it runs at most as many operations as it
  // has; one longer than the operation limit is refused when it loads.
  std::string longer = "{";
  for (int i = 0; i < pdfium_limits::kMaxPostScriptOperations / 2 + 1; ++i) longer += " dup pop";
  longer += " }";
  EXPECT_EQ(FromStream("<< /FunctionType 4 /Domain [0 1] /Range [0 1] >>", longer), nullptr);
  // Results are clipped to the range.
  auto big = FromStream("<< /FunctionType 4 /Domain [0 1] /Range [0 1] >>", "{ 5 add }");
  ASSERT_NE(big, nullptr);
  ASSERT_TRUE(big->Call(in, out));
  EXPECT_EQ(out[0], 1.0f);
}

TEST_F(Functions, NestingIsBoundedAndCyclesFail) {
  // A stitching function that holds itself.
  auto dict = std::make_unique<CPdfiumDictionary>();
  CPdfiumDictionary* raw = dict.get();
  document_.AddIndirectObject(std::move(dict));
  raw->SetNewFor<CPdfiumNumber>("FunctionType", 3);
  raw->SetFor("Domain", pagetest::ParseObject("[0 1]"));
  raw->SetFor("Bounds", pagetest::ParseObject("[]"));
  raw->SetFor("Encode", pagetest::ParseObject("[0 1]"));
  auto functions = std::make_unique<CPdfiumArray>();
  functions->Append(raw, &document_);
  raw->SetFor("Functions", std::move(functions));
  EXPECT_EQ(CPdfiumFunction::Load(raw), nullptr);

  // Deeper than the function depth limit.
  std::string nested = "<< /FunctionType 2 /Domain [0 1] /N 1 >>";
  for (int i = 0; i < pdfium_limits::kMaxFunctionDepth; ++i) {
    nested = "<< /FunctionType 3 /Domain [0 1] /Bounds [] /Encode [0 1] /Functions [" + nested + "] >>";
  }
  EXPECT_EQ(FromText(nested), nullptr);
}

TEST_F(Functions, UnknownTypesAndMissingDomainsFail) {
  EXPECT_EQ(FromText("<< /FunctionType 1 /Domain [0 1] >>"), nullptr);
  EXPECT_EQ(FromText("<< /FunctionType 2 /N 1 >>"), nullptr);
  EXPECT_EQ(FromText("<< /FunctionType 2 /Domain [0 1 2] /N 1 >>"), nullptr);
  EXPECT_EQ(CPdfiumFunction::Load(nullptr), nullptr);
}

}  // namespace
