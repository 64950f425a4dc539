#include <windows.h>
#include <shellapi.h>

#include "platform/process.h"
#include "platform/text_win32.h"

namespace lwk {

uint32_t current_process_id() { return GetCurrentProcessId(); }

std::vector<std::string> process_arguments() {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (argv == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(to_utf8(argv[i]));
  LocalFree(argv);
  return args;
}

}  // namespace lwk
