#include "fault/report.h"

#include "common/maker.h"
#include "runtime/replace_text.h"

const char PositionCaption[] =
    "运行时错误相关信息值(在IDE中打开对应源程序后执行\"运行->到运行时错误相关位置\"菜单功能查看):";
const char ShortPositionCaption[] = "ErrorPos :  ";
const char SupportLine[] = "技术支持:   " KS_MAKER_ADDRESS;
const char ReportTitle[] = "程序出现了故障，请联系技术支持";

Text BuildReport(int32_t code, const Text& note, const ReportSources& from) {
  Text shortNote = ReplaceText(note.c_str(), PositionCaption, ShortPositionCaption, {.caseSensitive = true});

  // Each block is one step: its facts are gone before the next step asks for
  // its own, and each append releases the report it replaces.
  Text report;
  {
    Text number = ToText(code);
    report = ConcatTexts({"ErrorCode:  ", number.get(), "\r\nErrorNote:  ", shortNote.get(), "\r\n"});
  }
  {
    Text directory = from.programDirectory();
    Text fileName = from.programFileName();
    report = ConcatTexts({report.get(), "Path:  ", directory.get(), "\\", fileName.get(), "\r\n"});
  }
  const char* bits = from.detectOsBitness() ? "X64" : "X86";
  {
    Text name = from.osName();
    Text index = ToText(from.osIndex());
    report = ConcatTexts({report.get(), "OS: ", name.get(), " , ", index.get(), " , ", bits, "\r\n\r\n"});
  }
  report = ConcatTexts({report.get(), SupportLine});
  return report;
}
