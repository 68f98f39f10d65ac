#pragma once

// CPdfiumContentInterpreter: runs the operators of one content stream and
// appends the page objects they paint to a holder (a page or form). It
// keeps the graphics state with its q/Q stack, the path under
// construction, the text state and matrices, and the marked-content
// sequences, and resolves resources through the holder (its own, then the
// drawing content's, then the page's).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/page/pdfium_content_lexer.h"
#include "platform/pdf/page/pdfium_content_marks.h"
#include "platform/pdf/page/pdfium_content_parser.h"
#include "platform/pdf/page/pdfium_graphic_states.h"
#include "platform/pdf/page/pdfium_path_data.h"

class CPdfiumColorSpace;
class CPdfiumDictionary;
class CPdfiumObject;
class CPdfiumPageDataCache;
class CPdfiumPageObject;
class CPdfiumPageObjects;
class CPdfiumStream;
class CPdfiumTextObject;

class CPdfiumContentInterpreter {
 public:
  // Interprets `data` (kept by the caller while parsing) into `holder`,
  // starting from `states` (null: defaults; the clip is never taken
  // over), within `context`.
  CPdfiumContentInterpreter(CPdfiumPageObjects* holder, std::span<const uint8_t> data,
                            const CPdfiumGraphicStates* states, CPdfiumContentParser::Context* context);
  ~CPdfiumContentInterpreter();
  CPdfiumContentInterpreter(const CPdfiumContentInterpreter&) = delete;
  CPdfiumContentInterpreter& operator=(const CPdfiumContentInterpreter&) = delete;

  // Runs at most `maxOperators` operators. True when the content is done
  // (its end, a fatal syntax error or the exhausted budget).
  bool Step(int maxOperators);
  // True when a fatal error or the budget stopped the content early.
  bool StoppedEarly() const { return stoppedEarly_; }

 private:
  // The graphics state with the matrices and text parameters q saves.
  struct AllStates : CPdfiumGraphicStates {
    CPdfiumMatrix ctm;
    CPdfiumMatrix textMatrix;
    CPdfiumMatrix textLineMatrix;
    float textLeading = 0.0f;
    float textRise = 0.0f;
    float textHorzScale = 1.0f;
  };
  // One operand: a number, a name, a string or another object.
  struct Operand {
    enum class Kind : uint8_t { kNumber, kName, kString, kObject };
    Kind kind = Kind::kNumber;
    bool isInteger = false;
    bool hex = false;
    float number = 0.0f;
    int32_t integer = 0;
    std::string text;
    std::unique_ptr<CPdfiumObject> object;
  };

  // Operands, counted from the end of those given to the operator: 0 is
  // the last.
  size_t CountOperands() const { return operandCount_; }
  const Operand* GetOperand(size_t fromEnd) const;
  float GetNumber(size_t fromEnd) const;
  int32_t GetInteger(size_t fromEnd) const;
  std::string_view GetName(size_t fromEnd) const;
  const CPdfiumObject* GetObject(size_t fromEnd) const;
  // The last six operands as a matrix.
  CPdfiumMatrix GetMatrix() const;
  Operand* PushOperand();
  // Normal blend mode, no soft mask and alpha 1 in the general state.
  void ResetGroupEntries();
  void ClearOperands();

  bool RunOperator(std::string_view op);
  void Stop();

  // Resources.
  CPdfiumObject* FindResource(std::string_view category, std::string_view name) const;
  std::shared_ptr<CPdfiumColorSpace> FindColorSpace(std::string_view name);
  std::shared_ptr<CPdfiumColorSpace> LoadColorSpace(const CPdfiumObject* object);

  // Objects.
  bool ReserveObject();
  void AddObject(std::unique_ptr<CPdfiumPageObject> object);
  void SetObjectStates(CPdfiumPageObject* object) const;

  // Graphics state.
  void HandleSave();
  void HandleRestore();
  void HandleConcat();
  void HandleSetDash();
  void HandleExtGState();
  void ApplyExtGState(const CPdfiumDictionary& dict);
  void HandleSetFont(std::string_view name, float size, bool fromExtGState = false,
                     CPdfiumDictionary* fontDict = nullptr);

  // Colour.
  void HandleSetColorSpace(bool fill);
  void HandleSetColor(bool fill, bool named);
  void SetDeviceColor(bool fill, int family, size_t components);

  // Paths and clipping.
  void MoveTo(float x, float y);
  void LineTo(float x, float y);
  void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3);
  void ClosePath();
  void AppendRect(float x, float y, float w, float h);
  void PaintPath(PdfiumFillMode fill, bool stroke);
  void AddClipPath(const CPdfiumPathData& path, PdfiumFillMode rule);

  // Text.
  void HandleBeginText();
  void HandleEndText();
  void MoveTextPoint(float tx, float ty);
  void MoveToNextLine();
  void ShowText(std::span<const CPdfiumByteString> strings, std::span<const float> kernings,
                float leadingKerning);
  void HandleShowText();
  void HandleShowTextArray();
  void TranslateTextMatrix(float advance, bool vertical);

  // XObjects, shadings, inline images.
  void HandleDo();
  void AddImage(std::shared_ptr<class CPdfiumImage> image);
  void AddForm(CPdfiumStream* stream);
  void HandleShading();
  void HandleInlineImage();
  void FinishInlineImage(std::unique_ptr<CPdfiumDictionary> dict);

  // Marked content.
  void HandleBeginMarked(bool withProperties);
  void HandleEndMarked();

  // Type 3 glyph metrics.
  void HandleType3Metrics(bool colored);

  CPdfiumPageObjects* holder_;
  CPdfiumPageDataCache* cache_;
  CPdfiumContentParser::Context* context_;
  CPdfiumContentLexer lexer_;
  std::vector<Operand> operands_;
  size_t operandStart_ = 0;
  size_t operandCount_ = 0;
  // The strings and kernings of the TJ being shown, kept between operators
  // so that their room is made once.
  std::vector<CPdfiumByteString> shownStrings_;
  std::vector<float> shownKernings_;

  AllStates states_;
  std::vector<AllStates> stack_;
  int ignoredSaves_ = 0;

  CPdfiumPathData path_;
  CPdfiumPoint pathStart_;
  CPdfiumPoint currentPoint_;
  PdfiumFillMode pendingClip_ = PdfiumFillMode::kNone;

  std::vector<std::unique_ptr<CPdfiumTextObject>> clipTexts_;
  CPdfiumContentMarks marks_;
  size_t ignoredMarks_ = 0;
  bool type3Uncolored_ = false;
  bool stoppedEarly_ = false;
  bool done_ = false;
  std::vector<uint8_t> imageData_;
};
