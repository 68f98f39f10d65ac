// A new portfolio with folders and files from host streams, saved by the
// writing library: qpdf checks it and shows its collection, pdfdetach
// lists and extracts the files byte for byte, and a reload gives the same
// tree; removing a folder removes its files' keys from the saved file.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pdf/model/stream_file_reader.h"
#include "pdf/portfolio/portfolio.h"
#include "pdf/portfolio/portfolio_file.h"
#include "pdf/portfolio/portfolio_folder.h"
#include "pdf/writer/buffer_sink.h"
#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/object_serializer.h"
#include "pdf/writer/save/pdf_saver.h"
#include "platform/pdf/codec/decode_stream.h"
#include "tests/platform/pdf/object/json_value.h"
#include "tests/pdf/portfolio/portfolio_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/writers/ooxml/test_memory_stream.h"

namespace {

using pdfium_test::JsonValue;
using vantrel::testing::RunToolUncached;

std::string SaveToFile(CEngineDocument& engine, const std::string& name) {
  CPdfSaveOptions options;
  ByteBufferHandle buffer = CByteBuffer::Create(4096);
  EXPECT_EQ(SaveDocument(engine.GetPdfDocument(), MakeBufferSink(buffer), MakeObjectSerializer(),
                         DocumentEncryptorHandle(), &options),
            0);
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  EXPECT_TRUE(vantrel::testing::WriteFileBytes(path, CByteBuffer::GetData(buffer), CByteBuffer::GetSize(buffer)));
  return path;
}

void CollectPaths(const CPortfolioFolder* folder, std::vector<std::string>* out) {
  for (int32_t i = 0; i < folder->GetChildCount(); ++i) {
    const CPortfolioNode* child = folder->GetChild(i);
    out->push_back(child->GetPath().ToUTF8().ToStdString());
    if (child->GetKind() == kPortfolioNodeFolder) CollectPaths(static_cast<const CPortfolioFolder*>(child), out);
  }
}

// The EmbeddedFiles keys qpdf shows, from the catalog down (one leaf).
std::vector<std::string> QpdfKeys(const JsonValue& objects, const JsonValue& catalog) {
  auto resolve = [&](const JsonValue* value) -> const JsonValue* {
    if (!value) return nullptr;
    if (value->kind == JsonValue::Kind::kString && value->text.size() > 2 &&
        value->text.compare(value->text.size() - 2, 2, " R") == 0) {
      const JsonValue* object = objects.Find("obj:" + value->text);
      return object ? object->Find("value") : nullptr;
    }
    return value;
  };
  std::vector<std::string> keys;
  const JsonValue* names = resolve(catalog.Find("/Names"));
  const JsonValue* tree = names ? resolve(names->Find("/EmbeddedFiles")) : nullptr;
  const JsonValue* leaf = tree ? resolve(tree->Find("/Names")) : nullptr;
  for (size_t i = 0; leaf && i < leaf->items.size(); i += 2) keys.push_back(leaf->items[i].text);
  return keys;
}

struct QpdfView {
  JsonValue root;
  const JsonValue* objects = nullptr;
  const JsonValue* catalog = nullptr;
  const JsonValue* Resolve(const JsonValue* value) const {
    if (!value || value->kind != JsonValue::Kind::kString) return value;
    const JsonValue* object = objects->Find("obj:" + value->text);
    return object ? object->Find("value") : value;
  }
};

QpdfView ReadWithQpdf(const std::string& path) {
  QpdfView view;
  EXPECT_TRUE(pdfium_test::ParseJson(RunToolUncached({"qpdf", "--json=2", "--json-key=qpdf", path}).output, &view.root));
  const JsonValue* qpdf = view.root.Find("qpdf");
  view.objects = qpdf && qpdf->items.size() > 1 ? &qpdf->items[1] : nullptr;
  if (!view.objects) return view;
  const JsonValue* trailer = view.objects->Find("trailer");
  view.catalog = trailer ? view.Resolve(trailer->Find("value")->Find("/Root")) : nullptr;
  return view;
}

TEST(SavedPortfolio, QpdfAndPdfdetachReadWhatWasBuilt) {
  PdfiumInstallStreamDecoder();
  const std::vector<std::pair<std::string, std::string>> contents = {
      {"notes.txt", "plain notes\n"},
      {"data.bin", std::string("\x00\x01\x02\xff binary \r\n\x7f", 16)},
      {"deep.txt", std::string(100000, 'z') + "end"},
  };
  std::vector<std::unique_ptr<vantrel::testing::TestMemoryStream>> hosts;
  for (const auto& [name, bytes] : contents) {
    hosts.push_back(std::make_unique<vantrel::testing::TestMemoryStream>(std::vector<uint8_t>(bytes.begin(), bytes.end())));
  }
  auto reader = [&](size_t i) { return PdfiumFileReadPtr(NewStreamFileReader(hosts[i].get())); };

  portfolio_test::WirePortfolio();
  CEngineDocument engine;
  CPortfolio* portfolio = engine.CreatePortfolio();
  ASSERT_TRUE(portfolio && portfolio->IsLoaded());
  // The cover page viewers show; the engine loads no document without
  // pages.
  ASSERT_TRUE(engine.InsertPage(0));
  CPortfolioFolder* root = portfolio->GetRootFolder();
  CPortfolioFolder* a = root->AddFolder(L"A", L"folder A");
  ASSERT_TRUE(a);
  CPortfolioFolder* b = a->AddFolder(L"B", L"folder B");
  ASSERT_TRUE(b);
  ASSERT_TRUE(root->AddFile(reader(0), L"notes.txt", L"root file", "text/plain", "", 1700000000));
  ASSERT_TRUE(a->AddFile(reader(1), L"data.bin", L"in A", "application/octet-stream", "", 1700000000));
  ASSERT_TRUE(b->AddFile(reader(2), L"deep.txt", L"in B", "text/plain", "", 1700000000));
  std::vector<std::string> built;
  CollectPaths(root, &built);

  const std::string path = SaveToFile(engine, "portfolio.pdf");
  const auto check = RunToolUncached({"qpdf", "--check", path});
  EXPECT_EQ(check.exitCode, 0) << check.output;

  QpdfView view = ReadWithQpdf(path);
  ASSERT_TRUE(view.catalog);
  const JsonValue* collection = view.Resolve(view.catalog->Find("/Collection"));
  ASSERT_TRUE(collection);
  const JsonValue* schema = view.Resolve(collection->Find("/Schema"));
  ASSERT_TRUE(schema);
  EXPECT_EQ(schema->members.size(), 7u);
  const JsonValue* folders = view.Resolve(collection->Find("/Folders"));
  ASSERT_TRUE(folders && folders->Find("/Free"));
  EXPECT_EQ(folders->Find("/Free")->items.size(), 2u);
  EXPECT_EQ(folders->Find("/Free")->items[0].text, "3");
  EXPECT_TRUE(folders->Find("/Child"));
  EXPECT_EQ(QpdfKeys(*view.objects, *view.catalog),
            (std::vector<std::string>{"u:<0>notes.txt", "u:<1>data.bin", "u:<2>deep.txt"}));

  const std::string list = RunToolUncached({"pdfdetach", "-list", path}).output;
  for (const auto& [name, bytes] : contents) EXPECT_NE(list.find(name), std::string::npos) << list;
  const std::string outDir = vantrel::testing::ScratchDir();
  ASSERT_EQ(RunToolUncached({"pdfdetach", "-saveall", "-o", outDir, path}).exitCode, 0);
  for (const auto& [name, bytes] : contents) {
    const std::vector<uint8_t> extracted = vantrel::testing::ReadFileBytes(outDir + "/" + name);
    EXPECT_EQ(std::string(extracted.begin(), extracted.end()), bytes) << name;
  }

  // Reloaded, the tree is the same; removing A takes its files' keys out.
  CEngineDocument reloaded;
  ASSERT_EQ(reloaded.LoadFromPath(path.c_str(), nullptr, 0), 0);
  CPortfolio* again = reloaded.GetPortfolio();
  ASSERT_TRUE(again && again->IsLoaded());
  std::vector<std::string> paths;
  CollectPaths(again->GetRootFolder(), &paths);
  EXPECT_EQ(paths, built);
  CPortfolioNode* folderA = again->GetRootFolder()->FindNodeByPath(L"/A/");
  ASSERT_TRUE(folderA);
  EXPECT_EQ(again->GetRootFolder()->RemoveChildAt(folderA->GetIndexInParent()), 4);
  const std::string removedPath = SaveToFile(reloaded, "portfolio-removed.pdf");
  EXPECT_EQ(RunToolUncached({"qpdf", "--check", removedPath}).exitCode, 0);
  QpdfView removed = ReadWithQpdf(removedPath);
  ASSERT_TRUE(removed.catalog);
  EXPECT_EQ(QpdfKeys(*removed.objects, *removed.catalog), (std::vector<std::string>{"u:<0>notes.txt"}));
  const std::string removedList = RunToolUncached({"pdfdetach", "-list", removedPath}).output;
  EXPECT_NE(removedList.find("notes.txt"), std::string::npos);
  EXPECT_EQ(removedList.find("data.bin"), std::string::npos);
}

}  // namespace
