#pragma once

// CPortfolio: a document's portfolio: the catalog's Collection with its
// schema, the folder tree and the EmbeddedFiles name tree whose keys carry
// the id of each file's folder. The engine document owns it.

#include <memory>

class CEngineDocument;
class CPdfNameTree;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPortfolioFolder;
class CPortfolioSchema;

class CPortfolio {
 public:
  // Stores the document; root folder, schema and name tree stay empty.
  explicit CPortfolio(CEngineDocument* document);
  // Destroys the root folder with its tree, then the schema and the name
  // tree.
  ~CPortfolio();
  CPortfolio(const CPortfolio&) = delete;
  CPortfolio& operator=(const CPortfolio&) = delete;

  // Writes a new Collection into the catalog (View T, the seven-field
  // schema, the root folder, Sort and Reorder) and builds the empty tree.
  // False without a catalog.
  bool Create();
  // Builds the tree from the catalog's Collection (a missing Folders or
  // Schema is created) and places each EmbeddedFiles entry in the folder
  // its key names; files of unknown folders stay out. False without a
  // catalog or Collection.
  bool Load();
  // True when document, root folder and schema are present.
  bool IsLoaded() const;

  CEngineDocument* GetDocument() const { return document_; }
  CPdfiumDocument* GetPdfDocument() const;
  CPortfolioFolder* GetRootFolder() const { return rootFolder_.get(); }
  CPortfolioSchema* GetSchema() const { return schema_.get(); }
  CPdfNameTree* GetEmbeddedFiles() const { return embeddedFiles_.get(); }

  // Writes the collection's Schema (seven indirect field dictionaries) and
  // returns it; null for a null collection.
  CPdfiumDictionary* CreateSchema(CPdfiumDictionary* collection);
  // Writes the collection's root folder (ID 0, empty Name, Type Folder,
  // dates, Free [1 2147483647]) and returns it; null for a null collection.
  CPdfiumDictionary* CreateRootFolder(CPdfiumDictionary* collection);

 private:
  void MakeParts(CPdfiumDictionary* collection, CPdfiumDictionary* rootFolder);

  CEngineDocument* document_;
  std::unique_ptr<CPortfolioFolder> rootFolder_;
  std::unique_ptr<CPortfolioSchema> schema_;
  std::unique_ptr<CPdfNameTree> embeddedFiles_;
};

// The engine document's wiring entries: a new portfolio of `document`,
// created (`create`) or loaded, kept whatever the result; and its
// destruction.
CPortfolio* NewEnginePortfolio(CEngineDocument* document, bool create);
void DeleteEnginePortfolio(CPortfolio* portfolio);
