#pragma once

// CPdfAEmbeddedFilesPass: fits the document's embedded files to the PDF/A
// part. PDF/A-3 keeps them and gives each file specification an
// AFRelationship; parts 1 and 2 empty every file specification and the
// EmbeddedFiles name tree.

class CPdfAConverter;
class CPdfiumDictionary;

class CPdfAEmbeddedFilesPass {
 public:
  explicit CPdfAEmbeddedFilesPass(CPdfAConverter* converter) : converter_(converter) {}

  // False without a document or catalog, or when a file specification of
  // the tree cannot be had.
  bool Run();
  // Runs FixFileSpec on every value of the name tree `tree`; for parts 1
  // and 2 then empties the tree's root dictionary.
  bool FixEmbeddedFileTree(CPdfiumDictionary* tree);
  // Part 3: adds AFRelationship /Unspecified where missing. Other parts:
  // removes every entry. False for a null dictionary.
  bool FixFileSpec(CPdfiumDictionary* fileSpec);

 private:
  CPdfAConverter* converter_;
};
