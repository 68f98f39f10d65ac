/*
 * Drives the text exporters on recording targets and turns the logged calls back into runs.
 * ExportSetup binds an exporter to a page, ExportBlock sends one paragraph through that setup, and
 * RunsOf and RunTexts read the result. They share the setup's CallLog, which is cleared after the
 * preparations so that it shows the calls under test.
 */
#include "tests/layout/export/text_export_support.h"

#include "layout/export/container_boxes.h"
#include "layout/export/frame_box_layout.h"
#include "layout/export/paragraph_exporter.h"
#include "layout/export/text_targets.h"
#include "layout/model/text_paragraph.h"

namespace export_test {

// Works in two passes: the first gathers links and properties by object id, so a property set
// after the run's text is still found. If a property is set twice, the last call counts.
std::vector<LoggedRun> RunsOf(const CallLog& log) {
  std::map<uint64_t, uint64_t> propertiesOfRun;
  std::map<uint64_t, std::string> linkOfRun;
  std::map<uint64_t, std::string> linkTargets;
  std::map<uint64_t, std::map<std::string, std::string>> properties;
  for (const RecordedCall& call : log.Calls()) {
    if (call.interface == "IWriterRun" && call.call == "NewProperties") propertiesOfRun[call.id] = call.result;
    if (call.interface == "IWriterHyperlink" && call.call == "SetTarget") linkTargets[call.id] = call.Text();
    // The link is looked up at this moment, so a target set after NewRun leaves the run's link
    // empty.
    if (call.interface == "IWriterHyperlink" && call.call == "NewRun") linkOfRun[call.result] = linkTargets[call.id];
    if (call.interface == "IRunProperties") properties[call.id][call.call] = call.Text();
  }
  std::vector<LoggedRun> runs;
  for (const RecordedCall& call : log.Calls()) {
    if (call.interface != "IWriterRun" || call.call != "SetText") continue;
    LoggedRun run;
    std::string text = call.args[0];
    // Strips the quotes around the logged string; escapes inside it stay.
    run.text = text.substr(1, text.size() - 2);
    if (auto it = propertiesOfRun.find(call.id); it != propertiesOfRun.end()) run.properties = properties[it->second];
    if (auto it = linkOfRun.find(call.id); it != linkOfRun.end()) run.link = it->second;
    runs.push_back(run);
  }
  return runs;
}

std::vector<std::string> RunTexts(const CallLog& log) {
  std::vector<std::string> texts;
  for (const LoggedRun& run : RunsOf(log)) texts.push_back(run.text);
  return texts;
}

ExportSetup::ExportSetup(uint32_t kind, CLayoutPage& page) {
  target = MakeRecordingLayoutTarget(kind, log);
  exporter = std::make_shared<CPageExporter>(target, L"");
  // Binds the page and starts the writer's page; the page has no items.
  exporter->ExportPage(&page);
  log->Clear();
}

bool ExportBlock(ExportSetup& setup, const CTextParagraph& block, int32_t rotation, const LayoutRect& area,
                 float boxAllowance) {
  std::shared_ptr<ILayoutPage> page = setup.target->StartPage();
  std::shared_ptr<ITextFrameTarget> frame = page->AddTextFrame();
  std::shared_ptr<IBoxTarget> box = frame->NewParagraph()->NewLineBox();
  CFrameBoxLayout owner(setup.exporter->GetContext(), box, nullptr, area, true, true);
  CTextFrame textFrame;
  CLineBox line(&textFrame, 0, setup.exporter->GetPage());
  line.rotation = rotation;
  owner.LayoutChildren(line);
  // Drops the calls that built the frame and box; the NewParagraph below is logged again.
  setup.log->Clear();
  CParagraphExporter exporter(setup.exporter->GetContext(), owner, box->NewParagraph());
  exporter.frameRect = area;
  exporter.cursorBox = area;
  exporter.boxAllowance = boxAllowance;
  return exporter.ExportParagraph(&block);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace export_test
