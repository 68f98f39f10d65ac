#pragma once

// CPagesBuilderBase: what every Pages builder holds: the layout target
// (weakly), the drawables and text-storage parts and the document model,
// looked up once through the target's package. A builder whose target or
// package is gone holds none of them and writes nothing.

#include <memory>

namespace pages {

class CPagesDocumentModel;
class CPagesDrawablesPart;
class CPagesLayoutTarget;
class CPagesPackage;
class CPagesTextStoragePart;

class CPagesBuilderBase {
 public:
  explicit CPagesBuilderBase(const std::shared_ptr<CPagesLayoutTarget>& target);
  virtual ~CPagesBuilderBase() = default;

  std::shared_ptr<CPagesPackage> GetPackage() const;
  std::shared_ptr<CPagesLayoutTarget> GetTarget() const { return target_.lock(); }

 protected:
  std::weak_ptr<CPagesLayoutTarget> target_;
  CPagesDrawablesPart* drawables_ = nullptr;
  CPagesTextStoragePart* textStorage_ = nullptr;
  CPagesDocumentModel* model_ = nullptr;
};

}  // namespace pages
