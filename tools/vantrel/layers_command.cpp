/*
 * Lists a document's layers and, when asked, switches some off and saves the result. ListLayers
 * parses its own arguments, opens the input for reading or for rewriting depending on whether an
 * output is given, and walks the layer tree once. That walk both changes and prints the groups,
 * and records in LayerWalk which names it found. The save comes last, after each requested name is
 * known to have matched.
 */
#include "tools/vantrel/layers_command.h"

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "api/public/pdf_list.h"
#include "api/public/pdf_optional_content.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_string.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/edit_permission.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/host_text.h"

namespace {

// The Order tree is walked at most this deep and this long.
constexpr int kMaxLayerDepth = 32;
constexpr int kMaxLayerNodes = 100000;

// An empty output means the layers are listed and nothing is saved; ParseLayersLine refuses hide
// entries without an output.
struct LayersLine {
  std::string input;
  std::string output;
  std::string password;
  std::vector<std::string> hide;
};

bool ParseLayersLine(int argc, char** argv, LayersLine* line, std::string* error) {
  std::vector<std::string> positional;
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--hide" || argument == "-o" || argument == "--password") {
      // The next argument is taken as the value whatever it looks like, so "--hide -o" names a
      // layer "-o". A repeated --hide adds a name, while a repeated -o or --password replaces the
      // earlier value.
      if (i + 1 >= argc) {
        *error = argument + " needs a value";
        return false;
      }
      const std::string value = argv[++i];
      if (argument == "--hide") {
        line->hide.push_back(value);
      } else if (argument == "-o") {
        line->output = value;
      } else {
        line->password = value;
      }
    } else if (!HostTakeArgument("layers", argument, &positional, error)) {
      return false;
    }
  }
  if (positional.size() != 1) {
    *error = "layers needs one INPUT";
    return false;
  }
  line->input = positional[0];
  if (!line->hide.empty() && line->output.empty()) {
    *error = "--hide needs -o OUTPUT to save the document with the layers hidden";
    return false;
  }
  return true;
}

std::string NameOf(IPdfOptionalContentGroup* node) {
  PdfRef<IPdfWideString> name(node->GetName());
  return name ? HostUtf8FromWide(name->GetString(), name->GetLength()) : std::string();
}

// "3 5-7": the 1-based pages of a list of 0-based indices.
std::string PageRanges(IPdfList* pages) {
  // The set sorts the page numbers and drops duplicates, which the search for runs below relies
  // on: indices 6, 2, 4, 5, 4 become 3, 5, 6, 7 and then "3 5-7".
  std::set<uint64_t> numbers;
  IPdfListIterator* items = pages ? pages->GetEnumerator() : nullptr;
  while (items && items->MoveNext()) numbers.insert(items->GetCurrent() + 1);
  if (items) items->Release();
  std::string text;
  for (auto at = numbers.begin(); at != numbers.end();) {
    const uint64_t first = *at;
    uint64_t last = first;
    // Leaves the iterator on the first page of the next run, which is why the outer loop has no
    // step of its own.
    for (++at; at != numbers.end() && *at == last + 1; ++at) last = *at;
    if (!text.empty()) text += ' ';
    text += std::to_string(first);
    if (last != first) text += "-" + std::to_string(last);
  }
  return text.empty() ? "none" : text;
}

// The state one walk shares across its recursive calls. content and hide are borrowed and must
// outlive it; nodes counts over all levels together, and hidden holds the names that matched a
// group.
struct LayerWalk {
  IPdfOptionalContent* content;
  const std::vector<std::string>* hide;
  std::set<std::string> hidden;
  int nodes = 0;
  bool print = true;
};

// Prints (and switches off when named) the nodes under `parent` (null:
// the top level) and below them.
void WalkLayers(LayerWalk* walk, IPdfOptionalContentGroup* parent, int depth) {
  // The top level is depth 0, so depths 0 to 32 are walked.
  if (depth > kMaxLayerDepth) return;
  PdfRef<IPdfOptionalContentGroup> node(walk->content->GetFirstNode(parent));
  if (parent && !node) return;
  while (node && walk->nodes < kMaxLayerNodes) {
    ++walk->nodes;
    const std::string name = NameOf(node.Get());
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    if (node->GetKind() == kPdfOcNodeLabel) {
      if (walk->print) std::printf("%slabel \"%s\"\n", indent.c_str(), name.c_str());
      WalkLayers(walk, node.Get(), depth + 1);
    } else if (node->GetKind() == kPdfOcNodeGroup) {
      // Names need not be unique: each group with a wanted name is switched off, while a label of
      // that name does not count as a match. This comes before the printing, so that the state is
      // read after the change.
      for (const std::string& wanted : *walk->hide) {
        if (wanted == name) {
          node->SetOn(false);
          walk->hidden.insert(name);
        }
      }
      if (walk->print) {
        PdfRef<IPdfList> pages(walk->content->GetGroupPages(node.Get()));
        std::printf("%sgroup \"%s\" %s%s, pages %s\n", indent.c_str(), name.c_str(), node->IsOn() ? "on" : "off",
                    node->IsLocked() ? ", locked" : "", PageRanges(pages.Get()).c_str());
      }
    }
    node = PdfRef<IPdfOptionalContentGroup>(walk->content->GetNextNode(node.Get()));
  }
}

}  // namespace

int ListLayers(const HostLibrary& library, int argc, char** argv) {
  LayersLine line;
  std::string error;
  if (!ParseLayersLine(argc, argv, &line, &error)) return Usage(error);
  CommandLine open;
  open.command = "layers";
  open.input = line.input;
  open.output = line.output;
  open.password = line.password;
  OpenedInput opened;
  // Permission to modify is asked for below in the rewriting case alone; a plain listing does
  // without it.
  if (int status = line.output.empty() ? OpenInput(library, open, &opened) : OpenInputToRewrite(library, open, &opened)) {
    return status;
  }
  if (!line.output.empty()) {
    if (int status = RequireEditPermission(opened.document.Get(), EditPermission::kModify, "changing its layers")) return status;
  }
  PdfRef<IPdfOptionalContent> content(opened.document->GetOptionalContent());
  if (!content) return Fail(WithPdfError("the document's layers cannot be read", library.getLastError()));
  // The pages are scanned once for all the groups listed.
  content->SetPageScanMode(2);
  LayerWalk walk{content.Get(), &line.hide, {}, 0, true};
  WalkLayers(&walk, nullptr, 0);
  if (walk.nodes == 0) std::printf("no layers\n");
  // A name that matched nothing ends the run before the save. With --hide A --hide B and no group
  // B, A is already off in memory and the listing is printed, but no output is written.
  for (const std::string& name : line.hide) {
    if (!walk.hidden.count(name)) return Fail("no layer named \"" + name + "\" in " + line.input);
  }
  if (line.output.empty()) return 0;
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  for (const std::string& name : line.hide) std::printf("hid \"%s\"\n", name.c_str());
  std::printf("wrote %s\n", line.output.c_str());
  return 0;
}
