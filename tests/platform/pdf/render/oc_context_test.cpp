// The optional-content context on hand-made documents: the configuration,
// overrides, radio-button groups, membership dictionaries, usage
// application, the Order index and its edits, and hidden content left
// out of renders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/render/pdfium_oc_context.h"
#include "platform/pdf/render/pdfium_render_options.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/platform/pdf/render/render_fixture.h"

namespace {

class OcContextTest : public ::testing::Test {
 protected:
  // A document whose catalog has `properties` as OCProperties; objects 3
  // to 6 are the groups G1..G4 (after `extra` objects from 7 on).
  void Open(const std::string& properties, const std::vector<std::string>& extra = {},
            const std::string& content = "") {
    std::vector<std::string> bodies = {
        "<< /Type /Catalog /Pages 2 0 R /OCProperties " + properties + " >>",
        "<< /Type /Pages /Kids [11 0 R] /Count 1 >>",
        "<< /Type /OCG /Name (G1) >>",
        "<< /Type /OCG /Name (G2) >>",
        "<< /Type /OCG /Name (G3) /Usage << /Print << /PrintState /OFF >> >> >>",
        "<< /Type /OCG /Name (G4) >>",
    };
    for (const std::string& e : extra) bodies.push_back(e);
    while (bodies.size() < 10) bodies.push_back("null");
    bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 40 20] /Resources << /Properties << /P1 3 0 R "
                     "/P2 4 0 R >> >> /Contents 12 0 R >>");
    bodies.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
    opened_ = rendertest::OpenBytes(parser_test::BuildPdf(bodies).bytes);
    ASSERT_NE(opened_->document, nullptr);
    context_ = std::make_unique<CPdfiumOcContext>(opened_->document);
  }

  CPdfiumDictionary* Dict(uint32_t number) {
    CPdfiumObject* object = opened_->document->GetOrParseIndirectObject(number);
    return object ? object->AsDictionary() : nullptr;
  }
  bool Visible(uint32_t number) { return context_->CheckOCGVisible(Dict(number)); }

  std::unique_ptr<rendertest::OpenedDocument> opened_;
  std::unique_ptr<CPdfiumOcContext> context_;
};


const char kAllGroups[] = "/OCGs [3 0 R 4 0 R 5 0 R 6 0 R]";

TEST_F(OcContextTest, ConfigurationDecidesAndOverridesWin) {
  Open(std::string("<< ") + kAllGroups + " /D << /BaseState /OFF /ON [3 0 R] >> >>");
  EXPECT_TRUE(Visible(3));
  EXPECT_FALSE(Visible(4));
  EXPECT_TRUE(context_->CheckOCGVisible(nullptr));
  context_->SetOCGState(Dict(4), true);
  EXPECT_TRUE(Visible(4));
  context_->ResetOCGStates();
  EXPECT_FALSE(Visible(4));
  // Design usage shows every group.
  context_->SetUsage(PdfiumOcUsage::kDesign, 0);
  EXPECT_TRUE(Visible(4));

  Open(std::string("<< ") + kAllGroups + " /D << /OFF [4 0 R] >> >>");
  EXPECT_TRUE(Visible(3));
  EXPECT_FALSE(Visible(4));
  EXPECT_TRUE(context_->IsOnInConfig(Dict(3)));
}

TEST_F(OcContextTest, GroupsOutsideTheListAreVisible) {
  Open("<< /OCGs [3 0 R] /D << /BaseState /OFF >> >>");
  EXPECT_FALSE(Visible(3));
  EXPECT_TRUE(Visible(4));
  EXPECT_TRUE(context_->IsListed(Dict(3)));
  EXPECT_FALSE(context_->IsListed(Dict(4)));
}

TEST_F(OcContextTest, RadioButtonGroupsTurnEachOtherOff) {
  Open(std::string("<< ") + kAllGroups + " /D << /ON [3 0 R 4 0 R] /RBGroups [[3 0 R 4 0 R]] /Locked [5 0 R] >> >>");
  context_->SetOCGState(Dict(3), true);
  EXPECT_TRUE(Visible(3));
  EXPECT_FALSE(Visible(4));
  context_->SetOCGState(Dict(4), true);
  EXPECT_FALSE(Visible(3));
  EXPECT_TRUE(Visible(4));
  EXPECT_TRUE(context_->IsLocked(Dict(5)));
  EXPECT_FALSE(context_->IsLocked(Dict(3)));
}

struct MembershipCase {
  const char* ocmd;
  bool visible;
};

TEST_F(OcContextTest, MembershipPoliciesAndExpressions) {
  // G1 on, G2 off.
  const MembershipCase cases[] = {
      {"<< /Type /OCMD /OCGs [3 0 R 4 0 R] >>", true},
      {"<< /Type /OCMD /OCGs [3 0 R 4 0 R] /P /AllOn >>", false},
      {"<< /Type /OCMD /OCGs [3 0 R 4 0 R] /P /AnyOff >>", true},
      {"<< /Type /OCMD /OCGs [3 0 R 4 0 R] /P /AllOff >>", false},
      {"<< /Type /OCMD /OCGs 4 0 R >>", false},
      {"<< /Type /OCMD /OCGs [] >>", true},
      {"<< /Type /OCMD /OCGs [4 0 R] /VE [/Or 3 0 R 4 0 R] >>", true},
      {"<< /Type /OCMD /VE [/And 3 0 R [/Not 4 0 R]] >>", true},
      {"<< /Type /OCMD /VE [/And 3 0 R 4 0 R] >>", false},
      {"<< /Type /OCMD /VE [/Not [/Not [/Not [/Not 4 0 R]]]] >>", false},
  };
  std::vector<std::string> extra;
  for (const auto& c : cases) extra.push_back(c.ocmd);
  Open(std::string("<< ") + kAllGroups + " /D << /OFF [4 0 R] >> >>", extra);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Visible(static_cast<uint32_t>(7 + i)), cases[i].visible) << cases[i].ocmd;
  }
}

TEST_F(OcContextTest, DeepOrCyclicExpressionsStop) {
  // VE nested far past the cap, and an OCMD naming itself.
  std::string deep = "4 0 R";
  for (int i = 0; i < 200; ++i) deep = "[/Not " + deep + "]";
  Open(std::string("<< ") + kAllGroups + " /D << /OFF [4 0 R] >> >>",
       {"<< /Type /OCMD /VE " + deep + " >>", "<< /Type /OCMD /OCGs [8 0 R] >>"});
  Visible(7);  // answers without running away
  Visible(8);
  SUCCEED();
}

TEST_F(OcContextTest, UsageApplicationOnceSwitchedOn) {
  Open(std::string("<< ") + kAllGroups +
       " /D << /AS [<< /Event /Print /Category [/Print] /OCGs [5 0 R] >>] >> >>");
  // The switch starts on: AS entries are not consulted.
  EXPECT_TRUE(context_->IsUsageApplicationSwitchOn());
  context_->SetUsage(PdfiumOcUsage::kPrint, 0);
  EXPECT_TRUE(Visible(5));
  EXPECT_EQ(context_->GetUsageApplicationState(Dict(5), PdfiumOcUsage::kPrint), 2);
  EXPECT_EQ(context_->GetUsageApplicationState(Dict(5), PdfiumOcUsage::kView), 0);
  // Flipping it lets the AS entry turn G3 off for printing.
  context_->SetUsage(PdfiumOcUsage::kPrint, 1);
  EXPECT_FALSE(context_->IsUsageApplicationSwitchOn());
  EXPECT_FALSE(Visible(5));
  EXPECT_TRUE(Visible(3));
  // Without the switch, a new usage drops the overrides AS decides.
  context_->SetUsage(PdfiumOcUsage::kPrint, 1);
  context_->SetOCGState(Dict(5), true);
  context_->SetUsage(PdfiumOcUsage::kPrint, 0);
  bool visible = false;
  EXPECT_FALSE(context_->GetOCGOverride(Dict(5), &visible));
}

TEST_F(OcContextTest, OrderIndexFollowsPrecedingGroupsAndLabels) {
  Open(std::string("<< ") + kAllGroups + " /D << /Order [3 0 R [4 0 R] (Label) 5 0 R 6 0 R] >> >>");
  CPdfiumOcNode* g1 = context_->FindNode(Dict(3));
  CPdfiumOcNode* g2 = context_->FindNode(Dict(4));
  ASSERT_NE(g1, nullptr);
  ASSERT_NE(g2, nullptr);
  EXPECT_EQ(context_->GetFirstNode(), g1);
  EXPECT_EQ(g1->next, g2);
  EXPECT_EQ(g2->parent, nullptr);
  CPdfiumOcNode* label = g2->next;
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->IsLabel());
  // Groups after a label are its children, in order.
  EXPECT_EQ(context_->GetFirstNode(label), context_->FindNode(Dict(5)));
  EXPECT_EQ(context_->FindNode(Dict(5))->next, context_->FindNode(Dict(6)));
  EXPECT_EQ(context_->FindNode(Dict(6))->parent, label);
}

TEST_F(OcContextTest, RemoveGroupAndAddToOrderEditTheProperties) {
  Open(std::string("<< ") + kAllGroups + " /D << /ON [4 0 R] /OFF [3 0 R 4 0 R] /Order [3 0 R [4 0 R 5 0 R]] >> >>");
  ASSERT_TRUE(context_->RemoveGroup(Dict(4)));
  CPdfiumDictionary* config = context_->GetConfig();
  EXPECT_EQ(config->GetArrayFor("ON"), nullptr);  // became empty
  EXPECT_EQ(config->GetArrayFor("OFF")->GetCount(), 1u);
  EXPECT_EQ(context_->GetOCProperties()->GetArrayFor("OCGs")->GetCount(), 3u);
  EXPECT_EQ(config->GetArrayFor("Order")->GetArrayAt(1)->GetCount(), 1u);
  EXPECT_EQ(context_->FindNode(Dict(4)), nullptr);
  EXPECT_FALSE(context_->RemoveGroup(nullptr));

  // Placing a group in a document without OCProperties makes them.
  Open("null");
  ASSERT_EQ(context_->GetOCProperties(), nullptr);
  EXPECT_TRUE(context_->AddToOrder(Dict(3), nullptr, nullptr));
  ASSERT_NE(context_->GetConfig(), nullptr);
  EXPECT_EQ(context_->GetConfig()->GetArrayFor("Order")->GetDictAt(0), Dict(3));
  EXPECT_TRUE(context_->IsListed(Dict(3)));
  EXPECT_EQ(context_->GetFirstNode(), context_->FindNode(Dict(3)));
  // After the sibling G1 at the top level.
  EXPECT_TRUE(context_->AddToOrder(Dict(4), nullptr, context_->FindNode(Dict(3))));
  EXPECT_EQ(context_->GetConfig()->GetArrayFor("Order")->GetDictAt(1), Dict(4));
  EXPECT_EQ(context_->FindNode(Dict(3))->next, context_->FindNode(Dict(4)));
}

TEST_F(OcContextTest, HiddenMarkedContentIsNotRendered) {
  // Two black squares: the left one in P1 (G1, on), the right one in P2
  // (G2, off).
  Open(std::string("<< ") + kAllGroups + " /D << /OFF [4 0 R] >> >>", {},
       "/OC /P1 BDC 0 0 20 20 re f EMC /OC /P2 BDC 20 0 20 20 re f EMC");
  rendertest::ParsedPage page(opened_->document, 0);
  CPdfiumRenderOptions options;
  options.ocContext = std::make_shared<CPdfiumOcContext>(opened_->document);
  auto bitmap = rendertest::RenderPage(&page, 40, 20, 0x020, &options);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->GetPixelARGB(10, 10) & 0xFFFFFF, 0u);
  EXPECT_EQ(bitmap->GetPixelARGB(30, 10) & 0xFFFFFF, 0xFFFFFFu);
  // Without a context both show.
  auto all = rendertest::RenderPage(&page, 40, 20);
  EXPECT_EQ(all->GetPixelARGB(30, 10) & 0xFFFFFF, 0u);
}

}  // namespace
