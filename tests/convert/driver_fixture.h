#pragma once

// What the conversion-driver tests run on: the library factory wired with
// real documents and a document-object factory whose makers the test
// chooses, a recording layout core behind the real page source, a recording
// writer, and a progress sink that can cancel.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "api/public/converter.h"
#include "api/public/document_writer.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_ref.h"
#include "convert/document_object_factory.h"
#include "convert/page_layout_engine.h"

namespace driver_test {

// Every call the recording layout core and writer see, in order.
std::vector<std::string>& Journal();
// The journal entries that start with `prefix`.
std::vector<std::string> JournalOf(const std::string& prefix);

// The recording layout core: contexts journal every setting as
// "context#N.Setting(value)", pages "load(index, context#N)".
struct LayoutScript {
  uint32_t imagesPerPage = 1;
  // Page indices whose layout fails (no page) or throws.
  std::set<int> failingPages;
  std::set<int> throwingPages;
};
LayoutScript& Layout();
IPageLayoutEngine& RecordingLayoutEngine();

// What the next recording writer does.
struct WriterScript {
  bool openFails = false;
  bool outputFails = false;
  bool saveFails = false;
  // WritePage calls (counted from 1) that answer false or throw.
  int failWriteAt = 0;
  int throwWriteAt = 0;
  uint32_t imageType = 2;  // PNG
};
WriterScript& Writer();

// The makers of the tests: the real page source over the recording layout
// core (code 0), the recording writer for codes 1 to 13 (a page-image writer
// for 7), and the real converter factories, engine mode 0's with its tasks
// over the recording layout core.
DocumentObjectMakers RecordingMakers();
// Wires the library factory (once per process: platform modules, real
// documents) with a document-object factory over `makers`, and resets the
// journal and the scripts.
void UseMakers(const DocumentObjectMakers& makers);

// One reference on the library factory for the test.
PdfRef<IPdfFactory> LibraryFactory();

// A progress sink that records positions and answers IsCancelled true at
// the `cancelAt`-th query (0: never).
class RecordingProgress final : public IConvertProgress {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return ++refs; }
  int64_t Release() override { return --refs; }
  void Reserved5() override {}
  void SetRange(float minimum, float maximum) override { ranges.push_back({minimum, maximum}); }
  void SetPosition(float position) override { positions.push_back(position); }
  void Reserved8() override {}
  bool IsCancelled() override { return ++queries == cancelAt; }

  int64_t refs = 1;
  int cancelAt = 0;
  int queries = 0;
  std::vector<std::pair<float, float>> ranges;
  std::vector<float> positions;
};

// A PDF of `pages` empty Letter pages written into a scratch folder; its
// path.
std::string PagesPdf(int pages);

// The files directly in `folder`, sorted; empty when it is missing.
std::vector<std::string> ListFolder(const std::string& folder);

// `text` (a journal line, a path) with each staging folder an engine wrote
// through ("dir/.name.XXXXXX", "dir/.name.XXXXXX/name") put back as the
// output it stands for ("dir/name").
std::string Unstaged(const std::string& text);

}  // namespace driver_test
