#pragma once

// CPdfiumPostScriptFunction: a type 4 function, a PostScript calculator
// program compiled once into a flat list of instructions (if and ifelse
// become jumps). A run uses a stack of at most
// pdfium_limits::kMaxPostScriptStack values and executes at most
// pdfium_limits::kMaxPostScriptOperations instructions; breaking either
// bound, a stack underflow, a type error or a division by zero fails the
// call.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/pdf/page/pdfium_function.h"

class CPdfiumPostScriptFunction final : public CPdfiumFunction {
 public:
  // Calculator operators (and the three instruction kinds of the compiled
  // form: push a number, jump, jump when false).
  enum class Op : uint8_t {
    kPush, kJump, kJumpIfFalse,
    kAbs, kAdd, kAtan, kCeiling, kCos, kCvi, kCvr, kDiv, kExp, kFloor, kIdiv, kLn, kLog, kMod, kMul,
    kNeg, kRound, kSin, kSqrt, kSub, kTruncate,
    kAnd, kBitshift, kEq, kFalse, kGe, kGt, kLe, kLt, kNe, kNot, kOr, kTrue, kXor,
    kCopy, kDup, kExch, kIndex, kPop, kRoll,
  };
  struct Instruction {
    Op op;
    double value;     // kPush
    uint32_t target;  // kJump, kJumpIfFalse: instructions to skip
  };

  CPdfiumPostScriptFunction() : CPdfiumFunction(Type::kPostScript) {}
  ~CPdfiumPostScriptFunction() override;

  // Compiles program text ("{ ... }"); false for malformed programs.
  bool Compile(std::span<const uint8_t> text);
  const std::vector<Instruction>& GetProgram() const { return program_; }

  // Runs the compiled program on `stack` (the inputs on entry, the
  // results on success); false when the run fails.
  bool Run(std::vector<double>* stack, std::vector<uint8_t>* booleans) const;

 private:
  bool Init(const CPdfiumObject* object, LoadContext* context) override;
  bool Evaluate(const float* inputs, float* outputs) const override;

  std::vector<Instruction> program_;
};
