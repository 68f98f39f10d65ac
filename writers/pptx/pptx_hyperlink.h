#pragma once

// CPptxHyperlink: the link of one run of slide text. SetTarget turns the
// page's link into a relationship of the slide: a web or mail address
// becomes an external hyperlink, a page index a jump to that page's slide.
// Only http and https addresses (with "http://" put in front of an
// address without scheme), mail addresses and page indices become links;
// every other target (files, other schemes, empty texts, indices that are
// no decimal number) leaves the run plain text.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/text_targets.h"

class CDmlTextRun;
class CPptxSlidePart;

// The action of a click hyperlink that jumps to another slide.
inline constexpr char kSlideJumpAction[] = "ppaction://hlinksldjump";

// Link kinds of the page export.
enum PptxLinkKind : int32_t {
  kPptxLinkNone = 0,
  kPptxLinkWeb = 1,
  kPptxLinkFile = 2,
  kPptxLinkMail = 3,
  kPptxLinkPage = 4,
};

class CPptxHyperlink : public IWriterHyperlink {
 public:
  CPptxHyperlink(std::shared_ptr<CPptxSlidePart> slide, std::shared_ptr<CDmlTextRun> run);

  void SetBounds(const LayoutRect&) override {}
  LayoutRect GetBounds() override { return {}; }
  int32_t GetZOrder() override { return 0; }
  void SetZOrder(int32_t) override {}
  // The run that carries the link (the same one on every call).
  std::shared_ptr<IWriterRun> NewRun(int32_t enclosure) override;
  // The last target given.
  std::wstring GetTarget() override { return target_; }
  // Gives the run the relationship (and, for a page, the jump action) of
  // `target` of `kind`; see the class comment.
  void SetTarget(const std::wstring& target, int32_t kind) override;
  // The presentation's hyperlink colour in its theme.
  void SetColor(uint8_t red, uint8_t green, uint8_t blue) override;

 private:
  std::shared_ptr<CPptxSlidePart> slide_;
  std::shared_ptr<CDmlTextRun> run_;
  std::wstring target_;
};

// The address a web link of text `target` leads to: the text with "&#",
// quotation marks and square brackets escaped, and "http://" in front when
// it names no scheme; empty when it is empty or names a scheme other than
// http and https (compared without case).
std::wstring WebLinkAddress(const std::wstring& target);
// "mailto:" + the address unless it begins with "mailto:"; empty for an
// empty address.
std::wstring MailLinkAddress(const std::wstring& target);
