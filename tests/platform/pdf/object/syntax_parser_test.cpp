#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/io/pdfium_buffer_file_read.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_serializer.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_syntax_chars.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"

namespace {

// Parses `text` as one object and gives its serialised form, or "FAIL".
std::string Reparse(const std::string& text, CPdfiumObjectList* list = nullptr) {
  CPdfiumBufferFileRead reader(text.data(), text.size());
  CPdfiumSyntaxParser parser(&reader);
  std::unique_ptr<CPdfiumObject> object = parser.GetObject(list);
  if (!object) return "FAIL";
  std::string out;
  PdfiumSerializeObject(object.get(), &out);
  return out;
}

std::string Data(const CPdfiumObject* object) {
  std::vector<uint8_t> data;
  if (!object || !object->IsStream() || !object->AsStream()->GetRawData(&data)) return "<none>";
  return std::string(data.begin(), data.end());
}

struct Row {
  std::string in;
  std::string out;
};

void CheckRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) EXPECT_EQ(Reparse(row.in), row.out) << "input: " << row.in;
}

}  // namespace

// Every byte falls in exactly one class: the six white-space bytes, the
// ten delimiters, and regular bytes (the bytes above 127 among them).
TEST(SyntaxParserTest, CharacterClassesOfEveryByte) {
  const std::string whiteSpace("\0\t\n\f\r ", 6);
  const std::string delimiters = "()<>[]{}/%";
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<uint8_t>(b);
    const bool space = whiteSpace.find(static_cast<char>(c)) != std::string::npos;
    const bool delimiter = delimiters.find(static_cast<char>(c)) != std::string::npos;
    EXPECT_EQ(PdfiumIsWhiteSpace(c), space) << b;
    EXPECT_EQ(PdfiumIsDelimiter(c), delimiter) << b;
    EXPECT_EQ(PdfiumIsRegular(c), !space && !delimiter) << b;
  }
  static_assert(PdfiumIsWhiteSpace(' ') && PdfiumIsDelimiter('%') && PdfiumIsRegular(0xFF));
}

TEST(SyntaxParserTest, Scalars) {
  CheckRows({
      {"true", "true"},
      {"false", "false"},
      {"null", "null"},
      {"  % a comment\n 17", "17"},
      {"-17", "-17"},
      {"+5", "5"},
      {"2147483647", "2147483647"},
      {"-2147483648", "-2147483648"},
      {"2147483648", "2147483648"},     // beyond int32: a real, with the file's digits
      {"-99999999999", "-99999999999"},
      {"4.5", "4.5"},
      {"595.27559", "595.27559"},       // more digits than a float holds come back as read
      {"0.1", "0.1"},
      {"-1.000000001", "-1.000000001"},
      {"0.00000000000012345", "0.00000000000012345"},
      {"-.002", "-0.002"},
      {"5.", "5"},
      {"1.2.3", "1.2"},
      {"-", "FAIL"},                    // no digit: not a number
      {"1e5", "FAIL"},                  // exponents are not PDF syntax
      {std::string(400, '9'), "340282350000000000000000000000000000000"},  // clamped to the float range
  });
}

// A real keeps the digits it was read with through a copy, and loses them
// once it is given a new value.
TEST(SyntaxParserTest, RealsKeepTheirDigitsUntilChanged) {
  CPdfiumBufferFileRead reader("595.27559", 9);
  CPdfiumSyntaxParser parser(&reader);
  std::unique_ptr<CPdfiumObject> object = parser.GetObject(nullptr);
  ASSERT_TRUE(object && object->IsNumber());
  std::string out;
  PdfiumSerializeObject(object->Clone().get(), &out);
  EXPECT_EQ(out, "595.27559");
  object->AsNumber()->SetNumber(object->GetNumber());
  out.clear();
  PdfiumSerializeObject(object.get(), &out);
  EXPECT_EQ(out, "595.27559");  // the same value: nothing changed
  object->AsNumber()->SetNumber(12.25f);
  out.clear();
  PdfiumSerializeObject(object.get(), &out);
  EXPECT_EQ(out, "12.25");
  object->AsNumber()->SetNumber(595.27559f);
  out.clear();
  PdfiumSerializeObject(object.get(), &out);
  EXPECT_EQ(out, "595.2756");  // a value set in single precision
}

TEST(SyntaxParserTest, NamesAndStrings) {
  CheckRows({
      {"/Name", "/Name"},
      {"/A#20B", "/A#20B"},
      {"/#41#42", "/AB"},
      {"/", "/"},
      {"/a#2", "/a#232"},       // an incomplete escape stays a '#'
      {"/a#zz", "/a#23zz"},
      {"/K\xE9", "/K#E9"},
      {"(abc)", "(abc)"},
      {"(a(b)c)", "(a\\(b\\)c)"},
      {"(a\\nb\\t\\(\\\\)", "(a\\nb\\t\\(\\\\)"},
      {"(\\101\\1010)", "(AA0)"},
      {"(\\0053)", "(\\0053)"},
      {"(\\q)", "(q)"},
      {"(line\\\ncont)", "(linecont)"},
      {"(line\\\r\ncont)", "(linecont)"},
      {"(a\r\nb\rc)", "(a\\nb\\nc)"},
      {"()", "()"},
      {"<414>", "<4140>"},
      {"< 41 42\n>", "<4142>"},
      {"<>", "<>"},
  });
}

TEST(SyntaxParserTest, ContainersAndReferences) {
  CheckRows({
      {"[1 2 0 R /N (s) [true]]", "[1 2 0 R /N (s) [true]]"},
      {"[]", "[]"},
      {"[1 % comment\n2]", "[1 2]"},
      {"[1 R]", "[1]"},                 // "R" alone is no object: left out
      {"[1 -2 R]", "[1 -2]"},
      {"[5 0 obj]", "FAIL"},
      {"<</A 1/B[2]/C<</D null>>>>", "<</A 1 /B [2] /C <</D null>>>>"},
      {"<<>>", "<<>>"},
      {"<</A 1 /A 2>>", "<</A 2>>"},    // a repeated key keeps the last value
      {"<</A>>", "<<>>"},               // a key without a value is dropped
      {"<</A#20B 1>>", "<</A#20B 1>>"},
      {"12 0 R", "12 0 R"},
      {"12 3 R", "12 3 R"},
      {"12 0", "12"},
  });
}

TEST(SyntaxParserTest, MalformedInputFails) {
  for (const char* bad : {"", "(unterminated", "(a\\", "<</A 1", "[1 2", "<41", "<4G>", "]", ">>", "endobj",
                          "R", "{", "<</A 1>", "<</A [1 2>>", "<</A [1 2 obj", "<</A 1 stream",
                          "[1 2 trailer"}) {
    EXPECT_EQ(Reparse(bad), "FAIL") << "input: " << bad;
  }
}

TEST(SyntaxParserTest, DamageInsideContainersIsSteppedOver) {
  // One bad byte in a page dictionary must not lose the page: the entries
  // that parse stay, and a damaged one drops its key.
  CheckRows({
      {"<</Type /Page /Contents 8\xec" "0 R /Rotate 90>>", "<</Type /Page /Rotate 90>>"},
      {"<</Type /Page }ediaBox [0 0 612 792] /Rotate 90>>", "<</Type /Page /Rotate 90>>"},
      {"<</A 1 2>>", "<</A 1>>"},
      {"<</A <4G> /B 1>>", "<</B 1>>"},
      {"<</A (x)) /B [1 } 2]>>", "<</A (x) /B [1 2]>>"},
      {"<</A << /B (a /C 1) >> /D 2>>", "<</A <</B (a /C 1)>> /D 2>>"},
      {"[3 0 R 1\xec 0 R 5 0 R]", "[3 0 R 0 5 0 R]"},
      {"[1 2 >3]", "[1 2 3]"},
      // Closers lost before "endobj": what is open ends there.
      {"<</A 1 /B [2 endobj", "<</A 1 /B [2]>>"},
      {"<</Trans <<\n<>> /Type /Page\n>>\nendobj", "<</Trans <</Type /Page>>>>"},
  });
}

TEST(SyntaxParserTest, NestingBeyondTheLimitFails) {
  const int limit = pdfium_limits::kMaxNestingDepth;
  auto nested = [](int depth, const std::string& open, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
  };
  EXPECT_NE(Reparse(nested(limit, "[", "]")), "FAIL");
  EXPECT_EQ(Reparse(nested(limit + 1, "[", "]")), "FAIL");
  EXPECT_EQ(Reparse(nested(limit + 1, "<</A ", ">>")), "FAIL");
  // Huge unterminated inputs fail without recursing or looping.
  EXPECT_EQ(Reparse(std::string(1 << 20, '[')), "FAIL");
  EXPECT_EQ(Reparse(std::string(1 << 20, '(')), "FAIL");
  EXPECT_EQ(Reparse("<" + std::string(1 << 20, 'A')), "FAIL");
}

TEST(SyntaxParserTest, StreamsWithExplicitAndBrokenLengths) {
  struct StreamRow {
    std::string in;
    std::string data;
    int length;  // Length in the dictionary afterwards
  };
  const StreamRow rows[] = {
      {"<</Length 5>>stream\r\nhello\r\nendstream", "hello", 5},
      {"<</Length 5>>\nstream\nhello\nendstream", "hello", 5},
      {"<</Length 3>>stream\nhello\nendstream", "hello", 5},          // too short: runs to endstream
      {"<</Length 99999999>>stream\nhello\r\nendstream", "hello", 5},  // beyond the end
      {"<</Length -4>>stream\nhello endstream", "hello ", 6},
      {"<<>>stream\nab\nendstream", "ab", 2},                         // no Length at all
      {"<</Length 2>>stream\nab", "ab", 2},                            // truncated after the data
      {"<</Length 0>>stream\n\nendstream", "", 0},
      {"<</Length 4>>stream\nabcd\nendobj", "abcd", 4},
  };
  for (const StreamRow& row : rows) {
    CPdfiumBufferFileRead reader(row.in.data(), row.in.size());
    CPdfiumSyntaxParser parser(&reader);
    std::unique_ptr<CPdfiumObject> object = parser.GetObject(nullptr);
    ASSERT_TRUE(object && object->IsStream()) << row.in;
    EXPECT_EQ(Data(object.get()), row.data) << row.in;
    EXPECT_EQ(object->AsStream()->GetDict()->GetIntegerFor("Length"), row.length) << row.in;
    EXPECT_EQ(object->GetModified(), 0u);
  }
  EXPECT_EQ(Reparse("<</Length 50>>stream\nshort"), "FAIL");  // no end and a Length past the end
}

TEST(SyntaxParserTest, LengthByReferenceAndSelfReference) {
  const std::string file = "1 0 obj 5 endobj\n2 0 obj <</Length 1 0 R>>stream\nhello\nendstream endobj\n"
                           "3 0 obj <</Length 3 0 R>>stream\nabc\nendstream endobj";
  CPdfiumBufferFileRead reader(file.data(), file.size());
  CPdfiumSyntaxParser parser(&reader);
  CPdfiumObjectList list;
  // A loader that parses object 1 with a second parser over the same file.
  struct Loader : IPdfiumObjectLoader {
    IPdfiumFileRead* file;
    std::unique_ptr<CPdfiumObject> LoadIndirectObject(uint32_t objNum) override {
      if (objNum != 1) return nullptr;
      CPdfiumSyntaxParser other(file);
      return other.ParseIndirectObjectAt(0, nullptr).object;
    }
    uint32_t GetIndirectObjectKind(uint32_t) override { return 0; }
  } loader;
  loader.file = &reader;
  list.SetLoader(&loader);

  int64_t second = static_cast<int64_t>(file.find("2 0 obj"));
  PdfiumIndirectObject parsed = parser.ParseIndirectObjectAt(second, &list);
  ASSERT_TRUE(parsed.object);
  EXPECT_EQ(Data(parsed.object.get()), "hello");
  EXPECT_TRUE(parsed.object->AsStream()->GetDict()->GetObjectFor("Length")->IsReference());

  int64_t third = static_cast<int64_t>(file.find("3 0 obj"));
  parsed = parser.ParseIndirectObjectAt(third, &list);
  ASSERT_TRUE(parsed.object);
  EXPECT_EQ(Data(parsed.object.get()), "abc");
  EXPECT_EQ(parsed.end, static_cast<int64_t>(file.size()));
}

TEST(SyntaxParserTest, IndirectObjectsAndHeaderOffset) {
  const std::string file = "JUNK%PDF-1.4\n7 0 obj\n<</A 1>>\nendobj\n8 2 obj (no end)\n0 0 obj 1 endobj"
                           "\n10485760 0 obj 1 endobj\n1 70000 obj 1 endobj";
  CPdfiumBufferFileRead reader(file.data(), file.size());
  CPdfiumSyntaxParser parser(&reader, 4);
  EXPECT_EQ(parser.GetSize(), static_cast<int64_t>(file.size()) - 4);
  int64_t seven = static_cast<int64_t>(file.find("7 0 obj")) - 4;
  PdfiumIndirectObject parsed = parser.ParseIndirectObjectAt(seven, nullptr);
  ASSERT_TRUE(parsed.object);
  EXPECT_EQ(parsed.objNum, 7u);
  EXPECT_EQ(parsed.object->GetObjNum(), 7u);
  EXPECT_EQ(parsed.end, static_cast<int64_t>(file.find("endobj")) - 4 + 6);

  int64_t eight = static_cast<int64_t>(file.find("8 2 obj")) - 4;
  parsed = parser.ParseIndirectObjectAt(eight, nullptr);
  ASSERT_TRUE(parsed.object);
  EXPECT_EQ(parsed.genNum, 2u);
  EXPECT_EQ(parsed.object->GetString(), "no end");

  for (const char* bad : {"0 0 obj", "10485760 0 obj", "1 70000 obj"}) {
    int64_t at = static_cast<int64_t>(file.find(bad)) - 4;
    EXPECT_FALSE(parser.ParseIndirectObjectAt(at, nullptr).object) << bad;
  }
  EXPECT_FALSE(parser.ParseIndirectObjectAt(seven + 2, nullptr).object);
}

TEST(SyntaxParserTest, WordsTypesAndStates) {
  const std::string text = "<</A[1 2]>>(x)%c\n/B#20 -3.5 obj";
  CPdfiumSyntaxParser parser(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  std::vector<std::string> words;
  std::vector<bool> numbers;
  for (;;) {
    bool isNumber = false;
    CPdfiumByteString word = parser.GetNextWord(&isNumber);
    if (word.IsEmpty()) break;
    words.push_back(word.ToStdString());
    numbers.push_back(isNumber);
  }
  EXPECT_EQ(words, (std::vector<std::string>{"<<", "/A", "[", "1", "2", "]", ">>", "(", "x", ")", "/B#20", "-3.5",
                                             "obj"}));
  EXPECT_TRUE(numbers[3] && numbers[11] && !numbers[12]);

  struct TypeRow {
    std::string in;
    uint32_t kind;
  };
  const TypeRow types[] = {{"true", 1},  {"1.5", 2}, {"(s)", 3}, {"<41>", 3}, {"/N", 4},
                           {"[1]", 5},   {"<<>>", 6}, {"<</Length 1 0 R>>stream\nxx\nendstream", 7},
                           {"null", 8},  {"1 0 R", 9}, {"endobj", 0}, {"<</A", 0}};
  for (const TypeRow& row : types) {
    CPdfiumSyntaxParser p(reinterpret_cast<const uint8_t*>(row.in.data()), row.in.size());
    EXPECT_EQ(p.GetObjectTypeOnly(), row.kind) << row.in;
  }

  // Retargeting to a buffer and restoring comes back to the same place.
  const std::string file = "10 20 30";
  CPdfiumBufferFileRead reader(file.data(), file.size());
  CPdfiumSyntaxParser outer(&reader);
  int64_t value = 0;
  ASSERT_TRUE(outer.ReadNumber(&value));
  CPdfiumSyntaxParser::State saved = outer.SaveState();
  const std::string inner = "99 obj";
  outer.RetargetToBuffer(reinterpret_cast<const uint8_t*>(inner.data()), inner.size());
  ASSERT_TRUE(outer.ReadNumber(&value));
  EXPECT_EQ(value, 99);
  EXPECT_FALSE(outer.ReadNumber(&value));
  EXPECT_TRUE(outer.ReadKeyword("obj"));
  outer.RestoreState(saved);
  ASSERT_TRUE(outer.ReadNumber(&value));
  EXPECT_EQ(value, 20);
  EXPECT_EQ(outer.FindKeyword("30", 0, 100), 6);
  EXPECT_EQ(outer.FindKeyword("3", 0, 100), -1);  // only as a token of its own
}

// An integer is one word of an optional sign and digits within the int64
// range; anything else leaves the position where it was, before any white
// space or comment.
TEST(SyntaxParserTest, IntegersAreWholeWordsInRange) {
  struct NumberRow {
    std::string in;
    bool read;
    int64_t value;
    int64_t posAfter;
  };
  const NumberRow rows[] = {{"12 0 obj", true, 12, 2},
                            {"  +5", true, 5, 4},
                            {"-7]", true, -7, 2},
                            {"%c\n 42/N", true, 42, 6},
                            {"0042", true, 42, 4},
                            {"9223372036854775807", true, INT64_MAX, 19},
                            {"-9223372036854775808", true, INT64_MIN, 20},
                            {"9223372036854775808", false, 0, 0},
                            {"-9223372036854775809", false, 0, 0},
                            {"99999999999999999999999", false, 0, 0},
                            {" 1.5", false, 0, 0},
                            {"12abc", false, 0, 0},
                            {"3+", false, 0, 0},
                            {"+", false, 0, 0},
                            {"- 1", false, 0, 0},
                            {"/12", false, 0, 0},
                            {"(1)", false, 0, 0},
                            {"", false, 0, 0},
                            {"   ", false, 0, 0}};
  for (const NumberRow& row : rows) {
    SCOPED_TRACE(row.in);
    for (bool inMemory : {true, false}) {
      CPdfiumBufferFileRead reader(row.in.data(), row.in.size());
      CPdfiumSyntaxParser buffered(reinterpret_cast<const uint8_t*>(row.in.data()), row.in.size());
      CPdfiumSyntaxParser streamed(&reader);
      CPdfiumSyntaxParser& parser = inMemory ? buffered : streamed;
      int64_t value = 77;
      EXPECT_EQ(parser.ReadNumber(&value), row.read);
      EXPECT_EQ(value, row.read ? row.value : 77);
      EXPECT_EQ(parser.GetPos(), row.posAfter);
    }
  }
}

TEST(SyntaxParserTest, MemoryBlockStreamsCopyTheirBytes) {
  std::string text = "<</Length 3>>stream\nabc\nendstream";
  std::unique_ptr<CPdfiumObject> object;
  {
    CPdfiumSyntaxParser parser(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    object = parser.GetObject(nullptr, 4, 0);
  }
  text.assign(text.size(), 'x');
  ASSERT_TRUE(object);
  EXPECT_EQ(object->AsStream()->GetDataKind(), PdfiumStreamDataKind::kMemory);
  EXPECT_EQ(Data(object.get()), "abc");
}
