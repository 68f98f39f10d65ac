#pragma once

// CPdfiumFunction: a PDF function (types 0 sampled, 2 exponential, 3
// stitching, 4 PostScript calculator). Inputs are clipped to the Domain
// and outputs to the Range. Loading checks sizes and counts against the
// limits of page_limits.h; stitching nests at most
// pdfium_limits::kMaxFunctionDepth levels and never loops.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

class CPdfiumObject;

class CPdfiumFunction {
 public:
  enum class Type : int { kSampled = 0, kExponential = 2, kStitching = 3, kPostScript = 4 };

  // Loads the function of a dictionary or stream (references followed);
  // null for another object, an unknown type or damaged entries.
  static std::unique_ptr<CPdfiumFunction> Load(const CPdfiumObject* object);

  virtual ~CPdfiumFunction();
  CPdfiumFunction(const CPdfiumFunction&) = delete;
  CPdfiumFunction& operator=(const CPdfiumFunction&) = delete;

  Type GetType() const { return type_; }
  int CountInputs() const { return inputs_; }
  int CountOutputs() const { return outputs_; }
  // Domain and Range as [min0 max0 min1 max1 ...]; the range is empty
  // when the function has none.
  const std::vector<float>& GetDomain() const { return domain_; }
  const std::vector<float>& GetRange() const { return range_; }

  // Evaluates the function on CountInputs() values, writing
  // CountOutputs() values. False (outputs unspecified) when there are too
  // few inputs or room for too few outputs, or the calculator fails.
  bool Call(std::span<const float> inputs, std::span<float> outputs) const;

 protected:
  // What one top-level Load tracks while loading nested functions.
  struct LoadContext {
    int depth = 0;
    int nodes = 0;
    std::vector<const CPdfiumObject*> chain;
  };

  explicit CPdfiumFunction(Type type) : type_(type) {}

  // Loads a nested function within `context`'s depth, node and cycle
  // bounds.
  static std::unique_ptr<CPdfiumFunction> LoadNested(const CPdfiumObject* object, LoadContext* context);

  // Reads the kind's own entries; the common Domain and Range are read
  // already (inputs_ from Domain, outputs_ from Range when present). False
  // when the function cannot be used.
  virtual bool Init(const CPdfiumObject* object, LoadContext* context) = 0;
  // Computes outputs_ values from inputs_ clipped values.
  virtual bool Evaluate(const float* inputs, float* outputs) const = 0;

  Type type_;
  int inputs_ = 0;
  int outputs_ = 0;
  std::vector<float> domain_;
  std::vector<float> range_;
};

// Linear interpolation of x from [xmin, xmax] to [ymin, ymax] (ymin when
// the source interval is empty).
float PdfiumInterpolate(float x, float xmin, float xmax, float ymin, float ymax);
