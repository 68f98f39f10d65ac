// The dictionary and array objects over a loaded file's objects: value
// types read and written, references followed or reported, the
// enumerator's states and positions, host objects copied in, and hostile
// host objects that never end or nest without end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/pdf_ref_counted.h"
#include "api/public/pdf_ref.h"
#include "hostapi/base/pdf_array.h"
#include "hostapi/base/pdf_dictionary.h"
#include "hostapi/base/pdf_value_conversion.h"
#include "hostapi/document/pdf_document.h"
#include "api/std_wide_string.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/public_strings.h"

namespace {

using vantrel::testing::TakeBytes;

using model_test::MemoryHostStream;

// A loaded document whose catalog holds an "Extra" dictionary.
struct Fixture {
  // The fixture keeps the document's reference for its whole life, since the raw pointer below
  // points into the document's own object tree.
  PdfRef<IPdfDocument> document{NewPdfDocument()};
  // Borrowed, not counted: it is valid only while the document above is alive, and a test must not
  // release it.
  CPdfiumDictionary* extra = nullptr;

  explicit Fixture(const std::string& extra_text = "<< /A 1 /B 2.5 /C /Name /D (text) /E true /F null /G 4 0 R "
                                                   "/H [1 (two) /three [4]] /I << /J 7 >> /K 5 0 R >>") {
    // The order of these bodies gives the object numbers that the references use: the catalog is
    // 1, the number 42 is 4 and the empty stream is 5. A body inserted earlier would make /G and
    // /K point elsewhere.
    std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R /Extra " + extra_text + " >>",
                                       "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>", "42",
                                       "<< /Length 0 >>\nstream\n\nendstream"};
    PdfRef<MemoryHostStream> stream(new MemoryHostStream(model_test::BuildPdf(bodies).bytes));
    EXPECT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
    // This goes beneath the host interface to the engine's own dictionary, so that tests can check
    // what was really stored without relying on the wrapper they are testing.
    CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
    extra = engine->GetPdfDocument()->GetRoot()->GetDictFor("Extra");
  }
};

// The payload does not say which member is in use; the type passed next to it in each call does.
PdfValuePayload Integer(int32_t value) {
  PdfValuePayload payload{};
  payload.integer = value;
  return payload;
}

TEST(PdfDictionaryObject, LookupGivesEachTypeAndFollowsReferences) {
  Fixture fixture;
  ASSERT_TRUE(fixture.extra);
  PdfRef<IPdfDictionary> dictionary(NewDictionaryObject(fixture.extra, false));
  // G and K are references in the file but are expected as the integer and the stream they lead
  // to. Z is not in the dictionary, so it gives the type for nothing.
  const struct {
    const char* name;
    uint32_t type;
  } cases[] = {{"A", kPdfValueInteger}, {"B", kPdfValueReal},       {"C", kPdfValueName},
               {"D", kPdfValueString},  {"E", kPdfValueBoolean},    {"G", kPdfValueInteger},
               {"H", kPdfValueArray},   {"I", kPdfValueDictionary}, {"K", kPdfValueStream},
               {"Z", kPdfValueNothing}};
  for (const auto& c : cases) {
    // A nonzero error is planted before each lookup, so the check for 0 below proves that Lookup
    // clears it, even for the absent Z.
    SetPdfLastError(0x1234);
    PdfValue value{};
    EXPECT_EQ(dictionary->Lookup(c.name, kPdfLengthToNul, &value), c.type) << c.name;
    EXPECT_EQ(value.type, c.type) << c.name;
    EXPECT_EQ(GetPdfLastError(), 0u) << c.name;
    // Strings, arrays and dictionaries come back with a reference that the caller owns, so each
    // round gives its value back according to its type.
    ReleasePdfValue(value.type, value.payload);
  }
  PdfValue value{};
  ASSERT_EQ(dictionary->Lookup("G", 1, &value), kPdfValueInteger);
  EXPECT_EQ(value.payload.integer, 42);
  ASSERT_EQ(dictionary->Lookup("Cx", 1, &value), kPdfValueName);  // the length counts
  EXPECT_EQ(TakeBytes(value.payload.string), "Name");
  ASSERT_EQ(dictionary->Lookup("D", 1, &value), kPdfValueString);
  EXPECT_EQ(TakeBytes(value.payload.string), "text");
  ASSERT_EQ(dictionary->Lookup("I", 1, &value), kPdfValueDictionary);
  // The smart pointer takes over the reference Lookup handed out, which leaves the value struct
  // free for the next call.
  PdfRef<IPdfDictionary> inner(value.payload.dictionary);
  EXPECT_EQ(inner->Lookup("J", 1, &value), kPdfValueInteger);
  EXPECT_EQ(value.payload.integer, 7);
}

TEST(PdfDictionaryObject, EnumerationReportsReferencesAndEnds) {
  Fixture fixture("<< /A 1 /G 4 0 R >>");
  PdfRef<IPdfDictionary> dictionary(NewDictionaryObject(fixture.extra, false));
  PdfRef<IPdfDictionaryEnumerator> entries(dictionary->GetEnumerator());
  std::vector<std::string> names;
  std::vector<uint32_t> types;
  // The enumerator starts before the first entry, so MoveNext has to succeed once before
  // GetCurrent has anything to read.
  while (entries->MoveNext()) {
    IPdfByteString* name = nullptr;
    PdfValue value{};
    types.push_back(entries->GetCurrent(&name, &value));
    names.push_back(TakeBytes(name));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A", "G"}));
  // G shows up as a reference here, whereas Lookup on the same kind of entry gives the integer
  // behind it. Enumeration reports what is stored.
  EXPECT_EQ(types, (std::vector<uint32_t>{kPdfValueInteger, kPdfValueReference}));
  // The last entry stays readable; one more step is an error.
  EXPECT_EQ(entries->GetCurrent(nullptr, nullptr), kPdfValueReference);
  EXPECT_FALSE(entries->MoveNext());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
}

TEST(PdfDictionaryObject, EmptyDictionaryNeverStartsAndClonesMoveApart) {
  Fixture fixture("<< >>");
  PdfRef<IPdfDictionary> empty(NewDictionaryObject(fixture.extra, false));
  PdfRef<IPdfDictionaryEnumerator> none(empty->GetEnumerator());
  EXPECT_FALSE(none->MoveNext());
  // Repeating the step is no error here, because this enumerator never reached an entry. After a
  // walk over real entries, the extra step sets an invalid operation error.
  EXPECT_FALSE(none->MoveNext());
  EXPECT_EQ(GetPdfLastError(), 0u);

  Fixture full("<< /A 1 /B 2 /C 3 >>");
  PdfRef<IPdfDictionary> dictionary(NewDictionaryObject(full.extra, false));
  PdfRef<IPdfDictionaryEnumerator> first(dictionary->GetEnumerator());
  ASSERT_TRUE(first->MoveNext());
  // The clone begins at the original's position, on A. Moving it on to B must leave the original
  // on A, which the values 1 and 2 confirm.
  PdfRef<IPdfDictionaryEnumerator> second(first->Clone());
  EXPECT_TRUE(first->IsSamePosition(second.Get()));
  ASSERT_TRUE(second->MoveNext());
  EXPECT_FALSE(first->IsSamePosition(second.Get()));
  PdfValue value{};
  first->GetCurrent(nullptr, &value);
  EXPECT_EQ(value.payload.integer, 1);
  second->GetCurrent(nullptr, &value);
  EXPECT_EQ(value.payload.integer, 2);
  // SetPosition brings the first enumerator from A to B, where the clone already stands.
  EXPECT_TRUE(first->SetPosition(second.Get()));
  EXPECT_TRUE(first->IsSamePosition(second.Get()));
  EXPECT_FALSE(first->IsSamePosition(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

TEST(PdfDictionaryObject, SetWritesValuesAndRefusesUnwritableTypes) {
  Fixture fixture;
  PdfRef<IPdfDictionary> dictionary(NewDictionaryObject(fixture.extra, false));
  PdfValue before{};
  dictionary->Lookup("A", 1, &before);
  // Nothing, stream and reference are types a lookup or a walk can report but Set does not accept.
  // The number 77 must be refused in the same way.
  for (uint32_t refused : {uint32_t{kPdfValueNothing}, uint32_t{kPdfValueStream}, uint32_t{kPdfValueReference}, 77u}) {
    EXPECT_FALSE(dictionary->Set("A", 1, refused, Integer(9))) << refused;
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument) << refused;
  }
  EXPECT_FALSE(dictionary->Set(nullptr, 0, kPdfValueInteger, Integer(9)));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  PdfValue value{};
  // The refused calls all carried 9, so reading 1 shows that none of them changed the entry before
  // failing.
  EXPECT_EQ(dictionary->Lookup("A", 1, &value), kPdfValueInteger);
  EXPECT_EQ(value.payload.integer, 1);

  PdfValuePayload real{};
  real.real = 0.5f;
  EXPECT_TRUE(dictionary->Set("New", kPdfLengthToNul, kPdfValueReal, real));
  EXPECT_EQ(dictionary->Lookup("New", 3, &value), kPdfValueReal);
  EXPECT_FLOAT_EQ(value.payload.real, 0.5f);
  PdfRef<IPdfByteString> bytes(NewByteStringFromCString("Bold"));
  PdfValuePayload name{};
  // The payload only borrows the string. The smart pointer still releases its own reference at the
  // end of the test, so Set must not take that one over.
  name.string = bytes.Get();
  EXPECT_TRUE(dictionary->Set("N", 1, kPdfValueName, name));
  EXPECT_EQ(dictionary->Lookup("N", 1, &value), kPdfValueName);
  EXPECT_EQ(TakeBytes(value.payload.string), "Bold");

  // A dictionary of the document stored inside itself is stored as a copy:
  // no object ends up under two parents.
  PdfValuePayload self{};
  self.dictionary = dictionary.Get();
  EXPECT_TRUE(dictionary->Set("Self", 4, kPdfValueDictionary, self));
  EXPECT_NE(fixture.extra->GetDictFor("Self"), fixture.extra);
  // The copy must have its own A. This check comes before A is removed from the original further
  // down.
  EXPECT_EQ(fixture.extra->GetDictFor("Self")->GetIntegerFor("A"), 1);

  // Removing a name that is not there counts as success.
  EXPECT_TRUE(dictionary->Remove("Absent", 6));
  EXPECT_TRUE(dictionary->Remove("A", 1));
  // The value pointer may be null when only the type is wanted.
  EXPECT_EQ(dictionary->Lookup("A", 1, nullptr), kPdfValueNothing);
}

TEST(PdfArrayObject, IndexesOutsideTheArrayAreRefused) {
  Fixture fixture("<< /H [1 (two) 4 0 R] /E [] >>");
  PdfRef<IPdfArray> empty(NewArrayObject(fixture.extra->GetArrayFor("E"), false));
  EXPECT_EQ(empty->GetAt(0, nullptr), kPdfValueNothing);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kIndexOutOfRange);

  PdfRef<IPdfArray> array(NewArrayObject(fixture.extra->GetArrayFor("H"), false));
  ASSERT_EQ(array->GetCount(), 3u);
  PdfValuePayload payload{};
  EXPECT_EQ(array->GetAt(2, &payload), kPdfValueInteger);  // the reference followed
  EXPECT_EQ(payload.integer, 42);
  // With three elements, SetAt accepts 0 to 2, so -1 and 3 are the nearest indexes on either side
  // that must fail.
  for (int32_t index : {-1, 3}) {
    EXPECT_FALSE(array->SetAt(index, kPdfValueInteger, Integer(5))) << index;
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kIndexOutOfRange) << index;
  }
  EXPECT_FALSE(array->InsertAt(9, kPdfValueInteger, Integer(5)));
  EXPECT_EQ(array->GetCount(), 3u);
  // An index equal to the count is valid for InsertAt and appends, so the array grows from 3 to 4
  // elements. SetAt refused the same index above.
  EXPECT_TRUE(array->InsertAt(3, kPdfValueInteger, Integer(5)));
  // The payload still holds 42 from the earlier read, but the null type decides what is stored.
  EXPECT_TRUE(array->SetAt(0, kPdfValueNull, payload));
  EXPECT_EQ(array->GetAt(0, nullptr), kPdfValueNull);
  EXPECT_TRUE(array->RemoveAt(1));
  EXPECT_FALSE(array->RemoveAt(7));
  // Four elements less the one removed at index 1 makes 3; the refused removal at 7 changes
  // nothing.
  EXPECT_EQ(array->GetCount(), 3u);
}

// A host's own array: a stream element is skipped, the rest copied.
class HostArray final : public CPdfRefCounted<IPdfArray> {
 public:
  explicit HostArray(uint32_t count, bool nest = false) : count_(count), nest_(nest) {}
  bool IsEmpty() override { return count_ == 0; }
  uint32_t GetCount() override { return count_; }
  uint32_t GetAt(int32_t index, PdfValuePayload* payload) override {
    ++reads;
    if (nest_) {
      // The caller receives a reference it will release, so one is added for each read. Without
      // it, those releases would destroy the array while the test still holds it.
      AddRef();
      payload->array = this;
      return kPdfValueArray;
    }
    if (index == 1) return kPdfValueStream;
    payload->integer = index * 10;
    return kPdfValueInteger;
  }
  // The three writing methods just refuse, since copying a host array only needs its count and its
  // elements.
  bool SetAt(int32_t, uint32_t, PdfValuePayload) override { return false; }
  bool InsertAt(int32_t, uint32_t, PdfValuePayload) override { return false; }
  bool RemoveAt(int32_t) override { return false; }
  // Counts every GetAt call, including those whose element is skipped, so a test can limit the
  // work done and not just the size of the result.
  uint64_t reads = 0;

 private:
  uint32_t count_;
  bool nest_;
};

TEST(PdfArrayObject, HostArrayIsCopiedWithoutItsUnwritableElements) {
  Fixture fixture;
  PdfRef<IPdfDictionary> dictionary(NewDictionaryObject(fixture.extra, false));
  PdfRef<HostArray> host(new HostArray(3));
  PdfValuePayload payload{};
  payload.array = host.Get();
  ASSERT_TRUE(dictionary->Set("Host", 4, kPdfValueArray, payload));
  const CPdfiumArray* stored = fixture.extra->GetArrayFor("Host");
  ASSERT_TRUE(stored);
  // The host offers 0, a stream and 20. The skipped stream leaves no gap, so 20 moves from index 2
  // to index 1.
  ASSERT_EQ(stored->GetCount(), 2u);
  EXPECT_EQ(stored->GetIntegerAt(0), 0);
  EXPECT_EQ(stored->GetIntegerAt(1), 20);
}

TEST(PdfValuesHostile, EndlessAndSelfNestingHostObjectsAreBounded) {
  Fixture fixture;
  PdfRef<IPdfDictionary> dictionary(NewDictionaryObject(fixture.extra, false));
  // A host array that claims every index there is.
  PdfRef<HostArray> huge(new HostArray(0xFFFFFFFF));
  PdfValuePayload payload{};
  payload.array = huge.Get();
  // Reaching the limit is not a failure: Set still returns true, and the copy simply ends early.
  ASSERT_TRUE(dictionary->Set("Huge", 4, kPdfValueArray, payload));
  EXPECT_LE(huge->reads, uint64_t{kMaxHostValueEntries});
  // A host array that holds itself.
  PdfRef<HostArray> nested(new HostArray(1, true));
  payload.array = nested.Get();
  ASSERT_TRUE(dictionary->Set("Nested", 6, kPdfValueArray, payload));
  // Each level claims one element, so one read means one level deeper. The extra one allows for a
  // read made at the limit itself.
  EXPECT_LE(nested->reads, uint64_t{kMaxHostValueDepth} + 1);
  int depth = 0;
  // Follows element 0 inwards through the stored copy, counting the outermost array as 1, until a
  // level holds no array there.
  for (const CPdfiumArray* level = fixture.extra->GetArrayFor("Nested"); level; level = level->GetArrayAt(0)) ++depth;
  EXPECT_LE(depth, kMaxHostValueDepth + 1);
}

}  // namespace
