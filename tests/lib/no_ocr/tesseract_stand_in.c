/* Loads like Tesseract's library and has none of its functions. */
__attribute__((visibility("default"))) int vantrel_tesseract_stand_in(void) { return 0; }
