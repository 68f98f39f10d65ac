#pragma once

// The form model tests' fixture: the document model's wiring makes the
// real form model while a test runs; documents are loaded from corpus files
// or from small PDFs built in memory whose AcroForm and field objects the
// test gives.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/annot/engine/form_model.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_model_wiring.h"

class CPdfiumDictionary;

namespace form_test {

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads a one-page document whose catalog (object 1) has `catalogExtra`
  // inside its dictionary and whose objects 4, 5, ... are `objects`; the
  // page (3) lists `annots` as its Annots. The load result.
  int LoadForm(const std::string& catalogExtra, const std::vector<std::string>& objects,
               const std::string& annots = "");
  int LoadCorpusFile(const std::string& name);
  int LoadFromBytes(const std::vector<uint8_t>& bytes);

  CFormModel* Model() { return document_->GetFormModel(); }
  CEngineDocument& Document() { return *document_; }
  CPdfiumDictionary* Object(uint32_t number);
  CPdfiumDictionary* AcroForm();

  std::unique_ptr<CEngineDocument> document_;

 private:
  EngineModelWiring saved_;
};

}  // namespace form_test
