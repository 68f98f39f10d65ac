// Appearance dictionaries through the cache: AP made on demand (indirect
// or direct), entries handed out and replaced, state dictionaries and
// their on-state, and the rejected modes.

#include <gtest/gtest.h>

#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/appearance_cache.h"
#include "pdf/annot/engine/appearance_state_dict.h"
#include "pdf/annot/engine/appearance_stream.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "tests/pdf/annot/engine/annot_fixture.h"

namespace {

// An indirect object's body with an empty content stream: enough to be referred to as an
// appearance, with nothing to draw.
const char* kForm = "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Length 0 >>\nstream\n\nendstream";

// The third constructor argument decides the form of an AP dictionary that has to be made: true
// gives an indirect object, false a direct one. Neither annotation here has an AP, so both caches
// must make one.
TEST(AppearanceCache, MissingAPIsMadeIndirectOrDirect) {
  auto document = annot_test::AnnotPage("4 0 R 5 0 R", {"<< /Type /Annot /Subtype /Square >>",
                                                         "<< /Type /Annot /Subtype /Redact >>"});
  CPageAnnotList* list = document->List(0);
  {
    CAppearanceCache cache(list->GetAnnotAt(0), document->pdf(), true);
    ASSERT_NE(cache.GetAPDict(), nullptr);
    EXPECT_FALSE(cache.GetAPDict()->IsDirect());
    // The annotation's own dictionary resolves AP to the very dictionary the cache returns, so
    // what was made is linked into the annotation and not held by the cache alone.
    EXPECT_EQ(list->GetAnnotAt(0)->GetDict()->GetDictFor("AP"), cache.GetAPDict());
  }
  CAppearanceCache redact(list->GetAnnotAt(1), document->pdf(), false);
  ASSERT_NE(redact.GetAPDict(), nullptr);
  EXPECT_TRUE(redact.GetAPDict()->IsDirect());
}

TEST(AppearanceCache, EntriesAreHandedOutAndReplaced) {
  auto document = annot_test::AnnotPage("4 0 R", {"<< /Type /Annot /Subtype /Square /AP << /N 5 0 R >> >>", kForm,
                                                  kForm});
  CAnnotHandle* square = document->List(0)->GetAnnotAt(0);
  CAppearanceCache cache(square, document->pdf(), true);
  // Mode 0 is the N entry: the lookup by key below gives the same pointer, so both ways in share
  // one kept entry. Kind 1 is an entry made from a stream, kind 0 one made from a state
  // dictionary.
  IAppearanceEntry* normal = cache.GetAppearanceEntryForMode(0, document->engine.get());
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(normal->GetKind(), 1);
  EXPECT_EQ(cache.GetAppearanceEntryByKey("N", document->engine.get()), normal);
  // Mode 1 gives null because the AP has no D entry, while mode 3 is outside the modes 0 to 2.
  EXPECT_EQ(cache.GetAppearanceEntryForMode(1, document->engine.get()), nullptr);
  EXPECT_EQ(cache.GetAppearanceEntryForMode(3, document->engine.get()), nullptr);

  // The same stream again: the kept entry stays.
  auto* stream5 = document->pdf()->GetOrParseIndirectObject(5)->AsStream();
  // The wrapper is new but its stream is object 5, which N already refers to. The call still
  // reports success, and the pointer handed out earlier stays the current entry.
  auto* same = new CAppearanceStream(new CPdfiumForm(document->pdf(), nullptr, stream5), true);
  EXPECT_TRUE(cache.SetAppearanceStream(0, same, document->pdf()));
  EXPECT_EQ(cache.GetAppearanceEntryByKey("N", document->engine.get()), normal);
  // Another stream replaces it, as a reference.
  auto* stream6 = document->pdf()->GetOrParseIndirectObject(6)->AsStream();
  auto* other = new CAppearanceStream(new CPdfiumForm(document->pdf(), nullptr, stream6), true);
  // Mode 2 writes the R key. The AP must hold a reference to object 6, which GetStreamFor resolves
  // to the same stream pointer.
  EXPECT_TRUE(cache.SetAppearanceStream(2, other, document->pdf()));
  EXPECT_EQ(cache.GetAPDict()->GetStreamFor("R"), stream6);
  EXPECT_TRUE(cache.GetAPDict()->GetObjectFor("R")->IsReference());
  EXPECT_FALSE(cache.SetAppearanceStream(3, nullptr, document->pdf()));
  // Removal has to clear both sides: the kept entry, or N would still be found, and the dictionary
  // key, or R would still exist.
  cache.RemoveAppearanceStreams();
  EXPECT_EQ(cache.GetAppearanceEntryByKey("N", document->engine.get()), nullptr);
  EXPECT_FALSE(cache.GetAPDict()->KeyExist("R"));
}

TEST(AppearanceCache, StateDictionariesAndOnStates) {
  // N has an on-state (Yes) besides Off, while D has nothing but Off; the two on-state checks
  // below rest on this difference.
  auto document = annot_test::AnnotPage(
      "4 0 R", {"<< /Type /Annot /Subtype /Widget /AP << /N << /Off 5 0 R /Yes 5 0 R >> /D << /Off 5 0 R >> >> >>",
                kForm});
  CAnnotHandle* widget = document->List(0)->GetAnnotAt(0);
  CAppearanceCache cache(widget, document->pdf(), true);
  // The cast holds because this N is a dictionary of states and not a stream; the kind of 0
  // checked below confirms it.
  auto* normal = static_cast<CAppearanceStateDict*>(cache.GetAppearanceEntryForMode(0, document->engine.get()));
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(normal->GetKind(), 0);
  // The on-state is the key that is not Off, here Yes.
  EXPECT_EQ(normal->GetOnStateName(), "Yes");
  ASSERT_NE(normal->FindAppearanceEntry("Off"), nullptr);
  auto* down = static_cast<CAppearanceStateDict*>(cache.GetAppearanceEntryForMode(1, document->engine.get()));
  // With no key besides Off in D, the name falls back to On.
  EXPECT_EQ(down->GetOnStateName(), "On");
  EXPECT_EQ(GetOffStateName(), "Off");
  // A new state dictionary comes with an owner that is already an indirect object, so an AP can
  // refer to it.
  CAppearanceStateDict* fresh = NewAppearanceDict(document->engine.get());
  ASSERT_NE(fresh->GetAppearanceOwner(), nullptr);
  EXPECT_FALSE(fresh->GetAppearanceOwner()->IsDirect());
  auto* stream5 = document->pdf()->GetOrParseIndirectObject(5)->AsStream();
  // Setting a state also writes the stream into the owner dictionary under the state's name.
  fresh->SetAppearanceEntry("Yes", new CAppearanceStream(new CPdfiumForm(document->pdf(), nullptr, stream5), true),
                            document->pdf());
  EXPECT_EQ(fresh->GetAppearanceOwner()->GetStreamFor("Yes"), stream5);
  // A state dictionary is accepted where a single stream would be, and R then resolves to the
  // owner itself rather than a copy.
  EXPECT_TRUE(cache.SetAppearanceStream(2, fresh, document->pdf()));
  EXPECT_EQ(cache.GetAPDict()->GetDictFor("R"), fresh->GetAppearanceOwner());
  EXPECT_EQ(WrapAppearanceDict(nullptr, document->engine.get()), nullptr);
}

}  // namespace
