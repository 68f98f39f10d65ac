#pragma once

// Running the text exporters on recording targets and reading back what
// the writer was told: each run's text with its property calls, in order.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "layout/export/page_exporter.h"
#include "tests/layout/export/export_fixture.h"
#include "tests/support/recording_layout_target.h"

namespace export_test {

// One writer run as the log shows it.
struct LoggedRun {
  std::string text;
  // Property calls by name, with their arguments as Text() shows them.
  std::map<std::string, std::string> properties;
  // The hyperlink the run sits in: its SetTarget call, or empty.
  std::string link;
  bool Has(const std::string& call) const { return properties.count(call) != 0; }
};

// Every run with a text, in the order the texts were set.
std::vector<LoggedRun> RunsOf(const CallLog& log);
// The texts of RunsOf, in order.
std::vector<std::string> RunTexts(const CallLog& log);

// A page exporter over a recording target of `kind`, with the page.
struct ExportSetup {
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  std::shared_ptr<ILayoutTarget> target;
  std::shared_ptr<CPageExporter> exporter;
  ExportSetup(uint32_t kind, CLayoutPage& page);
};

// Exports `block` as a paragraph of a line box of a frame box layout (the
// paragraph exporter's owner), with frame rectangle and cursor box
// `area` and the owner box's `boxAllowance`; the result of
// ExportParagraph.
bool ExportBlock(ExportSetup& setup, const CTextParagraph& block, int32_t rotation = 0,
                 const LayoutRect& area = {}, float boxAllowance = 0.0f);

// A JSON string argument as the log writes it.
std::string Quoted(const std::string& text);

}  // namespace export_test
