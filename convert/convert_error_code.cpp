#include "convert/convert_error_code.h"

#include <iterator>

namespace {

// Codes 0 to 16.
constexpr const char* kGeneralTexts[] = {
    "没有错误",
    "参数错误",
    "打开 PDF 文件失败",
    "PDF 文档的加密类型不支持",
    "读取 PDF 文档失败",
    "PDF 文档没有页面",
    "调用了取消程序（cancel）",
    "初始化 OCR 引擎失败",
    "设置 OCR 语言失败",
    "设置 OCR 类型失败",
    "参数超出有效范围",
    "不合理的操作",
    "接口未实现",
    "不支持",
    "对象初始化错误",
    "PDF 文档已加密",
    "转换失败",
};

// Codes 10000 to 10007.
constexpr const char* kDefaultEngineTexts[] = {
    "默认引擎未处理异常",
    "读取 PDF 文档所需的临时目录创建失败",
    "PDF 文档提取对象创建失败",
    "输出文档写入对象创建失败",
    "输出文档所需的临时目录创建失败",
    "创建输出文件失败",
    "读取 PDF 页面失败",
    "写入页面失败",
};

}  // namespace

const char* GetConvertErrorText(uint32_t code) {
  if (code < std::size(kGeneralTexts)) return kGeneralTexts[code];
  if (code >= ConvertErrorCode::kDefaultEngineException &&
      code - ConvertErrorCode::kDefaultEngineException < std::size(kDefaultEngineTexts)) {
    return kDefaultEngineTexts[code - ConvertErrorCode::kDefaultEngineException];
  }
  if (code == ConvertErrorCode::kOcrEngineException) return "Abbyy引擎未处理异常";
  if (code == ConvertErrorCode::kSdkException) return "Solid引擎未处理异常";
  return "Unknown Error";
}
