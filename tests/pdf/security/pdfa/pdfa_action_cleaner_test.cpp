// The action filter on outline actions and annotation entries, the
// JavaScript pass and the form pass, on small fixtures.

#include "pdf/security/pdfa/pdfa_action_cleaner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "pdf/security/pdfa/pdfa_form_cleaner.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/security/pdfa/pdfa_fixture.h"

namespace {

// A chain as text: the S names, "(x)" for a Next dictionary and "[a,b]" for
// a Next array, Named actions as Named:N.
std::string Describe(const CPdfiumDictionary* action, int depth = 0) {
  // A missing action reads as "-", so a table row can expect complete removal with the same string
  // comparison as any other result.
  if (!action) return "-";
  // The depth limit makes a Next loop that survived the filter end in "..." and fail the
  // comparison, where unlimited recursion would never return.
  if (depth > 8) return "...";
  std::string out = action->GetNameFor("S").ToStdString();
  if (out == "Named") out += ":" + action->GetNameFor("N").ToStdString();
  if (const CPdfiumDictionary* next = action->GetDictFor("Next")) {
    out += "(" + Describe(next, depth + 1) + ")";
  } else if (const CPdfiumArray* list = action->GetArrayFor("Next")) {
    out += "[";
    // List members go through the same function, so their own Next chains show too: a URI whose
    // Next is an array of GoTo and Named LastPage gives "URI[GoTo,Named:LastPage]".
    for (size_t i = 0; i < list->GetCount(); ++i) out += (i ? "," : "") + Describe(list->GetDictAt(i), depth + 1);
    out += "]";
  }
  return out;
}

// One page with an outline of one item (object 5) whose A is `action`;
// `more` are objects 6 and on.
struct OutlineFixture {
  CEngineDocument document;
  // Points into an object of `document`, so it is valid only while the fixture lives. It stays
  // null when the load fails, which is why the tests assert it before use.
  CPdfiumDictionary* item = nullptr;
  OutlineFixture(const std::string& action, const std::vector<std::string>& more = {},
                 const std::string& catalogExtra = "") {
    // One page takes up objects 1 to 3, so the outline root pushed next is object 4 and the item
    // after it object 5. The references written in the bodies rely on this push order.
    std::vector<std::string> bodies = pdfa_test::PageBodies(1, "/Outlines 4 0 R " + catalogExtra);
    bodies.push_back("<< /Type /Outlines /First 5 0 R /Last 5 0 R /Count 1 >>");
    // The action text is pasted in as it is, so a caller can pass an inline dictionary or a
    // reference such as "6 0 R" to the first body of `more`.
    bodies.push_back("<< /Title (item) /Parent 4 0 R /A " + action + " >>");
    bodies.insert(bodies.end(), more.begin(), more.end());
    const std::string path = pdfa_test::WriteScratch("outline.pdf", pdfa_test::BuildPdf(bodies));
    if (document.LoadFromPath(path.c_str(), nullptr, 0) == 0) {
      item = document.GetPdfDocument()->GetOrParseIndirectObject(5)->GetDict();
    }
  }
};

const std::string kGoTo = "<< /S /GoTo /D [3 0 R /Fit] >>";
const std::string kUri = "<< /S /URI /URI (https://example.org/) >>";
const std::string kJs = "<< /S /JavaScript /JS (app.alert(1)) >>";

TEST(PdfAActionFilter, CasesOfChains) {
  // A dropped action is replaced by what followed it. For Launch with Next [JavaScript, URI,
  // GoTo], Launch and JavaScript go, URI becomes the head and the remaining GoTo hangs from it as
  // an array: "URI[GoTo]". If the new head has a Next of its own, that comes before its former
  // siblings. In the loops of objects 6 and 7, the link back to an action already visited is cut,
  // which gives "GoTo(URI)" when both are allowed.
  const struct {
    const char* what;
    std::string action;
    std::vector<std::string> more;
    std::string expected;
  } cases[] = {
      {"JavaScript alone", kJs, {}, "-"},
      {"JavaScript then GoTo", "<< /S /JavaScript /JS (x) /Next " + kGoTo + " >>", {}, "GoTo"},
      {"GoTo then Launch", "<< /S /GoTo /D [3 0 R /Fit] /Next << /S /Launch /F (x.exe) >> >>", {}, "GoTo"},
      {"Launch then [JavaScript, URI, GoTo]", "<< /S /Launch /F (x) /Next [" + kJs + " " + kUri + " " + kGoTo + "] >>",
       {}, "URI[GoTo]"},
      {"Launch then indirect [JavaScript, URI, GoTo]", "<< /S /Launch /F (x) /Next [6 0 R 7 0 R 8 0 R] >>",
       {kJs, kUri, kGoTo}, "URI[GoTo]"},
      {"Named Print", "<< /S /Named /N /Print >>", {}, "-"},
      {"Named NextPage", "<< /S /Named /N /NextPage >>", {}, "Named:NextPage"},
      {"SubmitForm", "<< /S /SubmitForm /F (https://example.org/) >>", {}, "SubmitForm"},
      {"URI then Sound then GoTo", "<< /S /URI /URI (u) /Next << /S /Sound /Next " + kGoTo + " >> >>", {}, "URI(GoTo)"},
      {"Launch then [URI with Next GoTo, Named LastPage]",
       "<< /S /Launch /Next [<< /S /URI /URI (u) /Next " + kGoTo + " >> << /S /Named /N /LastPage >>] >>", {},
       "URI[GoTo,Named:LastPage]"},
      {"Next loop of allowed actions", "6 0 R", {"<< /S /GoTo /D [3 0 R /Fit] /Next 7 0 R >>",
                                                 "<< /S /URI /URI (u) /Next 6 0 R >>"}, "GoTo(URI)"},
      {"Next loop through JavaScript", "6 0 R", {"<< /S /JavaScript /JS (x) /Next 7 0 R >>",
                                                 "<< /S /GoTo /D [3 0 R /Fit] /Next 6 0 R >>"}, "GoTo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The filter edits the loaded document in place, so each row needs a fixture of its own.
    OutlineFixture fixture(c.action, c.more);
    ASSERT_TRUE(fixture.item);
    CPdfAConverter converter(&fixture.document);
    // True is expected for rows where nothing has to go as well, such as Named NextPage; the
    // result reports success, not whether something was removed.
    ASSERT_TRUE(CPdfAActionCleaner(&converter).RemoveJavaScript());
    EXPECT_EQ(Describe(fixture.item->GetDictFor("A")), c.expected);
    // Describe also gives "-" for an A that is present but not a dictionary, so the key itself is
    // checked to be gone.
    EXPECT_EQ(fixture.item->KeyExist("A"), c.expected != "-");
  }
}

TEST(PdfAActionFilter, JavaScriptTreeIsRemoved) {
  // The item's GoTo is an allowed action; the script is reachable here through the name tree
  // alone, as object 6.
  OutlineFixture fixture(kGoTo, {kJs}, "/Names << /JavaScript << /Names [(init) 6 0 R] >> /Dests << >> >>");
  ASSERT_TRUE(fixture.item);
  CPdfAConverter converter(&fixture.document);
  ASSERT_TRUE(CPdfAActionCleaner(&converter).RemoveJavaScript());
  const CPdfiumDictionary* names = fixture.document.GetPdfDocument()->GetRoot()->GetDictFor("Names");
  ASSERT_TRUE(names);
  EXPECT_FALSE(names->KeyExist("JavaScript"));
  // The other name trees stay.
  EXPECT_TRUE(names->KeyExist("Dests"));
}

TEST(PdfAActionFilter, OutlineLoopsEndAndEveryItemIsFiltered) {
  // Item 5 -> sibling 6 -> sibling 5; item 6's child is item 5 again.
  OutlineFixture fixture(kJs, {"<< /Title (b) /Parent 4 0 R /Next 5 0 R /First 5 0 R /A " + kJs + " >>"});
  ASSERT_TRUE(fixture.item);
  // The fixture's body for item 5 has no Next, so the loop is closed on the loaded object before
  // the pass runs.
  fixture.item->SetFor("Next", fixture.document.GetPdfDocument()->GetOrParseIndirectObject(6),
                       fixture.document.GetPdfDocument());
  CPdfAConverter converter(&fixture.document);
  // That this call returns at all is half the test: a walk that did not remember visited items
  // would go 5, 6, 5, 6 without end.
  ASSERT_TRUE(CPdfAActionCleaner(&converter).RemoveJavaScript());
  EXPECT_FALSE(fixture.item->KeyExist("A"));
  // The outline root names item 5 as both First and Last, so item 6 is reached only through the
  // Next link set above.
  EXPECT_FALSE(fixture.document.GetPdfDocument()->GetOrParseIndirectObject(6)->GetDict()->KeyExist("A"));
}

TEST(PdfAActionFilter, EntryWithoutDocumentFails) {
  CPdfAConverter converter(nullptr);
  CPdfiumDictionary dict;
  // The dictionary holds no action, so the refusal is tied to the null document and not to
  // forbidden content.
  EXPECT_FALSE(CPdfAActionCleaner(&converter).FilterActionEntry(&dict));
  EXPECT_FALSE(CPdfAActionCleaner(&converter).RemoveJavaScript());
}

TEST(PdfAFormCleaner, SignatureLosesValueAndLockAndTextKeepsItsValue) {
  // The fields become objects 4, 5 and 6 and the signature dictionary object 7, in the order of
  // the pushes below. Both signature fields refer to object 7.
  std::vector<std::string> bodies = pdfa_test::PageBodies(
      1, "/NeedsRendering true /AcroForm << /Fields [4 0 R 5 0 R 6 0 R] /NeedAppearances true /XFA [] >>");
  bodies.push_back("<< /FT /Sig /T (sig) /V 7 0 R /Lock << /Action /All >> >>");
  bodies.push_back("<< /FT /Tx /T (name) /V (Ann) >>");
  // Two fields of one name are passed over.
  bodies.push_back("<< /FT /Sig /T (name) /V 7 0 R >>");
  bodies.push_back("<< /Type /Sig /Filter /Adobe.PPKLite >>");
  CEngineDocument document;
  const std::string path = pdfa_test::WriteScratch("form.pdf", pdfa_test::BuildPdf(bodies));
  ASSERT_EQ(document.LoadFromPath(path.c_str(), nullptr, 0), 0);
  CPdfAConverter converter(&document);
  ASSERT_TRUE(CPdfAFormCleaner(&converter).Run());
  CPdfiumDocument* pdf = document.GetPdfDocument();
  const CPdfiumDictionary* catalog = pdf->GetRoot();
  EXPECT_FALSE(catalog->KeyExist("NeedsRendering"));
  const CPdfiumDictionary* form = catalog->GetDictFor("AcroForm");
  EXPECT_FALSE(form->KeyExist("XFA"));
  EXPECT_TRUE(form->GetObjectFor("NeedAppearances")->IsBoolean());
  // The default passed is true, so a missing entry could not pass as false. Together with the type
  // check before it, this shows that the flag is set to false rather than deleted.
  EXPECT_FALSE(form->GetBooleanFor("NeedAppearances", true));
  const CPdfiumDictionary* sig = pdf->GetOrParseIndirectObject(4)->GetDict();
  EXPECT_FALSE(sig->KeyExist("V"));
  EXPECT_FALSE(sig->KeyExist("Lock"));
  EXPECT_TRUE(pdf->GetOrParseIndirectObject(5)->GetDict()->KeyExist("V"));
  // Object 6 is a signature field like object 4, yet it keeps V because it shares the name "name"
  // with object 5.
  EXPECT_TRUE(pdf->GetOrParseIndirectObject(6)->GetDict()->KeyExist("V"));
}

TEST(PdfAFormCleaner, WithoutFormOnlyNeedsRenderingGoes) {
  std::vector<std::string> bodies = pdfa_test::PageBodies(1, "/NeedsRendering true");
  CEngineDocument document;
  const std::string path = pdfa_test::WriteScratch("noform.pdf", pdfa_test::BuildPdf(bodies));
  ASSERT_EQ(document.LoadFromPath(path.c_str(), nullptr, 0), 0);
  CPdfAConverter converter(&document);
  // A document without a form counts as success, and the catalog flag is still removed.
  ASSERT_TRUE(CPdfAFormCleaner(&converter).Run());
  EXPECT_FALSE(document.GetPdfDocument()->GetRoot()->KeyExist("NeedsRendering"));
  // The pass must not add an empty form while looking for one.
  EXPECT_FALSE(document.GetPdfDocument()->GetRoot()->KeyExist("AcroForm"));
}

}  // namespace
