#pragma once

// CAnnotBorderEffect: a view of a BE dictionary (style S "C" cloudy or "S"
// none, intensity I).

#include <cstdint>

class CAnnotHandle;
class CPdfiumDictionary;
class CPdfiumObjectList;

class CAnnotBorderEffect {
 public:
  explicit CAnnotBorderEffect(CPdfiumDictionary* dict = nullptr) : dict_(dict) {}
  CPdfiumDictionary* GetDict() const { return dict_; }

  // 0 when S is "C"; 1 otherwise, also when absent.
  int32_t GetBorderEffectStyle() const;
  // 0 writes "C", 1 "S".
  void SetBorderEffectStyle(int32_t code);
  // I; 1 when absent.
  int32_t GetBorderEffectIntensity() const;
  void SetBorderEffectIntensity(int32_t intensity);

 private:
  CPdfiumDictionary* dict_;
};

// As OpenBorderStyle and CopyBorderStyle.
CAnnotBorderEffect OpenBorderEffect(CPdfiumDictionary* dict, CPdfiumObjectList* objects);
CAnnotBorderEffect CopyBorderEffect(const CAnnotBorderEffect& effect, CPdfiumObjectList* objects);
void SetAnnotBorderEffect(CAnnotHandle* handle, const CAnnotBorderEffect& effect, CPdfiumObjectList* objects);
// The annotation's BE; when absent and `objects` given, a new empty
// indirect dictionary not yet attached.
CAnnotBorderEffect GetAnnotBorderEffect(const CAnnotHandle* handle, CPdfiumObjectList* objects);
