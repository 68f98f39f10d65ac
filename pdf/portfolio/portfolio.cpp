/*
 * Builds or loads a PDF portfolio: the catalog's Collection dictionary with its column schema, its
 * folder tree and the embedded files. Create writes a new collection and Load takes the existing
 * one, adding a root folder or schema whose key is absent, so loading can change the document.
 * Both end in MakeParts, which makes the objects that wrap these dictionaries; Load then hangs the
 * embedded files into the folder tree. IsLoaded stays false until that has happened.
 */
#include "pdf/portfolio/portfolio.h"

#include "pdf/model/engine_document.h"
#include "pdf/model/pdf_name_tree.h"
#include "pdf/portfolio/portfolio_folder.h"
#include "pdf/portfolio/portfolio_schema.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

// The portfolio's own order column, named first in Sort and in Reorder.
constexpr const char* kOrderField = "zentraVolix:Order";

// One column of the schema: `key` names its field dictionary, and the other members become that
// dictionary's Subtype, N and O entries.
struct SchemaRow {
  const char* key;
  const char* subtype;
  const char* name;
  int32_t order;
};

constexpr SchemaRow kSchemaRows[] = {
    {"FileName", "F", "Name", 0},
    {"Description", "Desc", "Description", 1},
    {"Size", "Size", "Size", 2},
    {"CompressedSize", "CompressedSize", "Compressed Size", 3},
    {"ModDate", "ModDate", "Modified", 4},
    {"CreationDate", "CreationDate", "Created", 5},
    {kOrderField, "N", "Order", 6},
};

}  // namespace

CPortfolio::CPortfolio(CEngineDocument* document) : document_(document) {}

// The folder tree, which was built with a pointer to this portfolio, goes first; the explicit
// resets fix this order whatever the order of the members.
CPortfolio::~CPortfolio() {
  rootFolder_.reset();
  schema_.reset();
  embeddedFiles_.reset();
}

CPdfiumDocument* CPortfolio::GetPdfDocument() const { return document_ ? document_->GetPdfDocument() : nullptr; }

bool CPortfolio::IsLoaded() const { return document_ && rootFolder_ && schema_; }

CPdfiumDictionary* CPortfolio::CreateSchema(CPdfiumDictionary* collection) {
  CPdfiumDocument* pdf = GetPdfDocument();
  if (!collection || !pdf) return nullptr;
  // The schema and its fields are indirect objects of the document, created there before they are
  // entered in their parent dictionary.
  auto* schema = pdf->NewIndirect<CPdfiumDictionary>();
  if (!schema) return nullptr;
  collection->SetFor("Schema", schema, pdf);
  for (const SchemaRow& row : kSchemaRows) {
    auto* field = pdf->NewIndirect<CPdfiumDictionary>();
    if (!field) return nullptr;
    schema->SetFor(row.key, field, pdf);
    field->SetNewFor<CPdfiumName>("Subtype", row.subtype);
    field->SetNewFor<CPdfiumString>("N", row.name);
    field->SetNewFor<CPdfiumNumber>("O", row.order);
  }
  return schema;
}

CPdfiumDictionary* CPortfolio::CreateRootFolder(CPdfiumDictionary* collection) {
  CPdfiumDocument* pdf = GetPdfDocument();
  if (!collection || !pdf) return nullptr;
  auto* root = pdf->NewIndirect<CPdfiumDictionary>();
  if (!root) return nullptr;
  collection->SetFor("Folders", root, pdf);
  // Taken once, so that both dates of the new folder are equal.
  const CPdfiumByteString now = FormatCurrentPdfDate();
  root->SetNewFor<CPdfiumNumber>("ID", 0);
  root->SetNewFor<CPdfiumString>("Name", "");
  root->SetNewFor<CPdfiumName>("Type", "Folder");
  root->SetNewFor<CPdfiumString>("ModDate", now);
  root->SetNewFor<CPdfiumString>("CreationDate", now);
  // Free holds ranges of unused folder IDs. The root takes ID 0, which leaves the single range
  // from 1 to 2147483647.
  auto* free = root->SetNewFor<CPdfiumArray>("Free");
  free->AppendNew<CPdfiumNumber>(1);
  free->AppendNew<CPdfiumNumber>(INT32_MAX);
  return root;
}

// The folder tree is loaded last: LoadTree receives this portfolio, whose schema and name tree are
// already in place by then.
void CPortfolio::MakeParts(CPdfiumDictionary* collection, CPdfiumDictionary* rootFolder) {
  schema_ = std::make_unique<CPortfolioSchema>(collection);
  embeddedFiles_ = std::make_unique<CPdfNameTree>("EmbeddedFiles", GetPdfDocument());
  rootFolder_ = CPortfolioFolder::LoadTree(this, rootFolder);
}

// Fails before anything is written when there is no document or catalog. Otherwise the new
// collection takes the catalog's Collection entry, replacing one that was there.
bool CPortfolio::Create() {
  CPdfiumDocument* pdf = GetPdfDocument();
  CPdfiumDictionary* catalog = pdf ? pdf->GetRoot() : nullptr;
  if (!catalog) return false;
  auto* collection = pdf->NewIndirect<CPdfiumDictionary>();
  if (!collection) return false;
  catalog->SetFor("Collection", collection, pdf);
  // "T" is the PDF name for the tile view.
  collection->SetNewFor<CPdfiumName>("View", "T");
  CreateSchema(collection);
  CPdfiumDictionary* rootFolder = CreateRootFolder(collection);
  auto* sort = collection->SetNewFor<CPdfiumDictionary>("Sort");
  auto* keys = sort->SetNewFor<CPdfiumArray>("S");
  // Sort keys in order of rank: the order column decides first, and the file name separates files
  // with equal order.
  keys->AppendNew<CPdfiumName>(kOrderField);
  keys->AppendNew<CPdfiumName>("FileName");
  if (auto* reorder = pdf->NewIndirect<CPdfiumName>(kOrderField)) collection->SetFor("Reorder", reorder, pdf);
  MakeParts(collection, rootFolder);
  return true;
}

bool CPortfolio::Load() {
  CPdfiumDocument* pdf = GetPdfDocument();
  CPdfiumDictionary* catalog = pdf ? pdf->GetRoot() : nullptr;
  CPdfiumDictionary* collection = catalog ? catalog->GetDictFor("Collection") : nullptr;
  // A document without a collection is not a portfolio, and is left unchanged.
  if (!collection) return false;
  CPdfiumDictionary* rootFolder =
      collection->KeyExist("Folders") ? collection->GetDictFor("Folders") : CreateRootFolder(collection);
  if (!collection->KeyExist("Schema")) CreateSchema(collection);
  MakeParts(collection, rootFolder);
  CPortfolioFolder* root = rootFolder_.get();
  // Files are listed in the name tree and not in the folders, so each is placed by the folder ID
  // in the prefix of its name. An entry without a dictionary is skipped and the rest still load.
  embeddedFiles_->ForEach([root](const CPdfiumWideString& name, CPdfiumObject* value) {
    CPdfiumDictionary* fileSpec = value ? value->GetDict() : nullptr;
    if (!fileSpec) return;
    root->AddFileNode(fileSpec, name, ParseFolderIdPrefix(name));
  });
  return true;
}

// Returns an object even when Create or Load fails, so callers ask IsLoaded. Ownership passes to
// the caller, who gives it back through DeleteEnginePortfolio.
CPortfolio* NewEnginePortfolio(CEngineDocument* document, bool create) {
  auto portfolio = std::make_unique<CPortfolio>(document);
  if (create) {
    portfolio->Create();
  } else {
    portfolio->Load();
  }
  return portfolio.release();
}

void DeleteEnginePortfolio(CPortfolio* portfolio) { delete portfolio; }
