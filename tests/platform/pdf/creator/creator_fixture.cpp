#include "tests/platform/pdf/creator/creator_fixture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "tests/platform/pdf/object/json_value.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace creator_test {

namespace {

using pdfium_test::JsonValue;

LoadedPdf Load(IPdfiumFileRead* reader, std::string_view password) {
  LoadedPdf loaded;
  loaded.parser = std::make_unique<CPdfiumParser>();
  if (!password.empty()) loaded.parser->SetPassword(password);
  loaded.status = reader ? loaded.parser->StartParse(reader, false, true) : kPdfiumParseFileError;
  return loaded;
}

std::vector<std::string> WithPassword(const std::vector<std::string>& args, const std::string& path,
                                      std::string_view password) {
  std::vector<std::string> argv = {"qpdf"};
  if (!password.empty()) argv.push_back("--password=" + std::string(password));
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back(path);
  return argv;
}

// The objects of a `qpdf --json=2` document by reference text, and its
// trailer.
struct JsonGraph {
  JsonValue document;
  std::map<std::string, const JsonValue*> objects;
  const JsonValue* trailer = nullptr;
};

bool LoadGraph(const std::string& path, std::string_view password, JsonGraph* graph, std::string* error) {
  const std::string text = QpdfOutput({"--json=2", "--json-key=qpdf"}, path, password);
  if (!pdfium_test::ParseJson(text, &graph->document)) {
    *error = "qpdf --json=2 gave no JSON for " + path;
    return false;
  }
  const JsonValue* qpdf = graph->document.Find("qpdf");
  if (!qpdf || qpdf->items.size() < 2) {
    *error = "no objects in qpdf's JSON of " + path;
    return false;
  }
  for (const pdfium_test::JsonMember& member : qpdf->items[1].members) {
    if (member.name == "trailer") {
      graph->trailer = member.value.Find("value");
    } else if (member.name.rfind("obj:", 0) == 0) {
      graph->objects[member.name.substr(4)] = &member.value;
    }
  }
  if (!graph->trailer) *error = "no trailer in qpdf's JSON of " + path;
  return graph->trailer != nullptr;
}

bool IsReference(const JsonValue& value) {
  const std::string& t = value.text;
  return value.kind == JsonValue::Kind::kString && t.size() > 4 && t.compare(t.size() - 2, 2, " R") == 0 &&
         std::isdigit(static_cast<unsigned char>(t[0]));
}

const JsonValue& NullValue() {
  static const JsonValue null;
  return null;
}

// Walks both graphs in step; references are matched pairwise, so a
// renumbered object must stand for the same object everywhere.
class GraphComparer {
 public:
  GraphComparer(const JsonGraph& a, const JsonGraph& b) : a_(a), b_(b) {}

  // Compares from a pair of values, then every pair of objects reached.
  std::string Run(const JsonValue& x, const JsonValue& y, const std::string& where) {
    std::string d = Compare(x, y, where, 0);
    while (d.empty() && !queue_.empty()) {
      const Pending next = queue_.back();
      queue_.pop_back();
      d = CompareObjects(Resolve(a_, next.x), Resolve(b_, next.y), next.where + " (" + next.x + ")", 0);
    }
    return d;
  }

 private:
  struct Pending {
    std::string x, y, where;
  };

  std::string Compare(const JsonValue& x, const JsonValue& y, const std::string& where, int depth) {
    if (depth > 600) return where + ": nested too deeply";
    const bool refX = IsReference(x);
    const bool refY = IsReference(y);
    if (refX || refY) {
      if (!refX || !refY) return where + ": reference against a direct value";
      auto [it, fresh] = pairs_.emplace(x.text, y.text);
      if (!fresh) return it->second == y.text ? std::string() : where + ": " + x.text + " maps to two objects";
      queue_.push_back({x.text, y.text, where});
      return {};
    }
    if (x.kind != y.kind) return where + ": different kinds";
    switch (x.kind) {
      case JsonValue::Kind::kNumber: {
        const double u = std::atof(x.text.c_str());
        const double v = std::atof(y.text.c_str());
        // Reals are written with six significant digits.
        if (std::fabs(u - v) > 1e-5 * std::max(1.0, std::fabs(u))) return where + ": " + x.text + " against " + y.text;
        return {};
      }
      case JsonValue::Kind::kArray:
        if (x.items.size() != y.items.size()) return where + ": array lengths differ";
        for (size_t i = 0; i < x.items.size(); ++i) {
          std::string d = Compare(x.items[i], y.items[i], where + "[" + std::to_string(i) + "]", depth + 1);
          if (!d.empty()) return d;
        }
        return {};
      case JsonValue::Kind::kObject:
        return CompareDicts(x, y, where, depth, false);
      default:
        return x.text == y.text && x.boolean == y.boolean ? std::string() : where + ": " + x.text + " against " + y.text;
    }
  }

  static const JsonValue& Resolve(const JsonGraph& graph, const std::string& ref) {
    auto it = graph.objects.find(ref);
    return it == graph.objects.end() ? NullValue() : *it->second;
  }

  std::string CompareObjects(const JsonValue& x, const JsonValue& y, const std::string& where, int depth) {
    const JsonValue* streamX = x.Find("stream");
    const JsonValue* streamY = y.Find("stream");
    if (streamX || streamY) {
      if (!streamX || !streamY) return where + ": stream against non-stream";
      const JsonValue* dx = streamX->Find("dict");
      const JsonValue* dy = streamY->Find("dict");
      if (!dx || !dy) return where + ": stream without dictionary";
      return CompareDicts(*dx, *dy, where, depth, true);
    }
    const JsonValue* vx = x.Find("value");
    const JsonValue* vy = y.Find("value");
    return Compare(vx ? *vx : NullValue(), vy ? *vy : NullValue(), where, depth);
  }

  std::string CompareDicts(const JsonValue& x, const JsonValue& y, const std::string& where, int depth,
                           bool stream) {
    std::map<std::string, const JsonValue*> mx;
    std::map<std::string, const JsonValue*> my;
    // The catalog's Extensions announce the security a save chose; the
    // save tests check them on their own.
    auto ignored = [&](const std::string& key) {
      return (stream && key == "/Length") ||
             (where.rfind("Root", 0) == 0 && where.find('/') == std::string::npos && key == "/Extensions");
    };
    for (const auto& m : x.members) {
      if (!ignored(m.name)) mx[m.name] = &m.value;
    }
    for (const auto& m : y.members) {
      if (!ignored(m.name)) my[m.name] = &m.value;
    }
    for (const auto& [key, value] : mx) {
      auto it = my.find(key);
      if (it == my.end()) return where + ": key " + key + " lost";
      std::string d = Compare(*value, *it->second, where + key, depth + 1);
      if (!d.empty()) return d;
    }
    for (const auto& [key, value] : my) {
      if (!mx.count(key)) return where + ": key " + key + " added";
    }
    return {};
  }

  const JsonGraph& a_;
  const JsonGraph& b_;
  std::map<std::string, std::string> pairs_;
  std::vector<Pending> queue_;
};

}  // namespace

LoadedPdf LoadFile(const std::string& path, std::string_view password) {
  return Load(CPdfiumPathFileRead::Open(path).release(), password);
}

LoadedPdf LoadBytes(const std::vector<uint8_t>& bytes, std::string_view password) {
  return Load(new CPdfiumMemoryFileRead(bytes), password);
}

int RunSave(CPdfiumCreator* creator, uint32_t flags, std::vector<uint8_t>* out, const std::vector<uint8_t>& initial) {
  CPdfiumMemoryFileWrite writer;
  if (!initial.empty() && !writer.WriteBlock(initial.data(), initial.size())) return -2;
  if (!creator->Start(&writer, flags)) return -2;
  int result = 1;
  for (int guard = 0; result == 1 && guard < 1000000; ++guard) result = creator->Continue(nullptr);
  *out = writer.TakeBytes();
  return result;
}

std::vector<uint8_t> Save(CPdfiumDocument* document, uint32_t flags) {
  CPdfiumCreator creator(document);
  std::vector<uint8_t> bytes;
  return RunSave(&creator, flags, &bytes) == 0 ? bytes : std::vector<uint8_t>();
}

std::string WriteScratch(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  return vantrel::testing::WriteFileBytes(path, bytes.data(), bytes.size()) ? path : std::string();
}

std::string SaveToScratch(CPdfiumDocument* document, uint32_t flags, const std::string& name,
                          const std::function<void(CPdfiumCreator*)>& setUp) {
  CPdfiumCreator creator(document);
  if (setUp) setUp(&creator);
  std::vector<uint8_t> bytes;
  if (RunSave(&creator, flags, &bytes) != 0) return {};
  return WriteScratch(name, bytes);
}

std::string TestName(std::string_view text) {
  std::string name;
  for (char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

std::string FieldOf(const std::string& output, const std::string& prefix) {
  const size_t at = output.find(prefix);
  if (at == std::string::npos) return {};
  return output.substr(at + prefix.size(), output.find('\n', at) - at - prefix.size());
}

std::string QpdfOutput(const std::vector<std::string>& args, const std::string& path, std::string_view password,
                       int* exitCode) {
  vantrel::testing::ToolResult result = vantrel::testing::RunToolUncached(WithPassword(args, path, password));
  if (exitCode) *exitCode = result.exitCode;
  return result.output;
}

bool QpdfCheckClean(const std::string& path, std::string_view password, std::string* report) {
  int code = -1;
  std::string output = QpdfOutput({"--check"}, path, password, &code);
  if (report) *report = output;
  return code == 0;
}

int QpdfPageCount(const std::string& path, std::string_view password) {
  int code = -1;
  std::string output = QpdfOutput({"--show-npages"}, path, password, &code);
  return code == 0 && !output.empty() ? std::atoi(output.c_str()) : -1;
}

std::string GraphDifference(const std::string& a, std::string_view passwordA, const std::string& b,
                            std::string_view passwordB) {
  JsonGraph ga;
  JsonGraph gb;
  std::string error;
  if (!LoadGraph(a, passwordA, &ga, &error) || !LoadGraph(b, passwordB, &gb, &error)) return error;
  const JsonValue* rootA = ga.trailer->Find("/Root");
  const JsonValue* rootB = gb.trailer->Find("/Root");
  if (!rootA || !rootB) return "a trailer without Root";
  GraphComparer comparer(ga, gb);
  return comparer.Run(*rootA, *rootB, "Root");
}

}  // namespace creator_test
