// Every conversion error code with its exact text, and the codes outside the
// table.

#include <gtest/gtest.h>

#include <string>

#include "convert/convert_error_code.h"

namespace {

TEST(ConvertErrorCode, EveryCodeHasItsText) {
  struct Case {
    uint32_t code;
    const char* text;
  };
  const Case cases[] = {
      {0, "没有错误"},
      {1, "参数错误"},
      {2, "打开 PDF 文件失败"},
      {3, "PDF 文档的加密类型不支持"},
      {4, "读取 PDF 文档失败"},
      {5, "PDF 文档没有页面"},
      {6, "调用了取消程序（cancel）"},
      {7, "初始化 OCR 引擎失败"},
      {8, "设置 OCR 语言失败"},
      {9, "设置 OCR 类型失败"},
      {10, "参数超出有效范围"},
      {11, "不合理的操作"},
      {12, "接口未实现"},
      {13, "不支持"},
      {14, "对象初始化错误"},
      {15, "PDF 文档已加密"},
      {16, "转换失败"},
      {10000, "默认引擎未处理异常"},
      {10001, "读取 PDF 文档所需的临时目录创建失败"},
      {10002, "PDF 文档提取对象创建失败"},
      {10003, "输出文档写入对象创建失败"},
      {10004, "输出文档所需的临时目录创建失败"},
      {10005, "创建输出文件失败"},
      {10006, "读取 PDF 页面失败"},
      {10007, "写入页面失败"},
      {20000, "Abbyy引擎未处理异常"},
      {30000, "Solid引擎未处理异常"},
  };
  for (const Case& c : cases) EXPECT_STREQ(GetConvertErrorText(c.code), c.text) << c.code;
}

TEST(ConvertErrorCode, CodesOutsideTheTableAreUnknown) {
  for (uint32_t code : {17u, 9999u, 10008u, 19999u, 20001u, 29999u, 30001u, 0xFFFFFFFFu}) {
    EXPECT_STREQ(GetConvertErrorText(code), "Unknown Error") << code;
  }
}

}  // namespace
