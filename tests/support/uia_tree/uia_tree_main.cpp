// A UI Automation client for the black-box tests: finds a top-level window by its title
// and prints its tree, one element a line: depth, control type, name (UTF-8, tab
// separated). Waits up to 20 s for the window and its first control; exit code 1 when
// neither comes.
//
//   lwk_uia_tree "Lullwick v2.0.2"

#include <windows.h>

#include <cstdio>
#include <string>

#include "accessibility/uia_client_win32.h"
#include "platform/text_win32.h"

namespace {

using namespace lwk::accessibility;

std::string type_name(int type) {
  switch (type) {
    case 50000: return "button";
    case 50002: return "check box";
    case 50005: return "hyperlink";
    case 50012: return "progress bar";
    case 50013: return "radio button";
    case 50020: return "text";
    case 50026: return "group";
    default: return std::to_string(type);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: lwk_uia_tree <window title>\n", stderr);
    return 2;
  }
  for (int attempt = 0; attempt < 200; ++attempt, Sleep(100)) {
    HWND window = FindWindowW(nullptr, argv[1]);
    if (!window) continue;
    const uia_client::Node root = uia_client::node_of_window(window);
    if (!root || !root.navigate(NavigateDirection_FirstChild)) continue;
    std::vector<test::SeenControl> seen;
    uia_client::walk(root, 0, seen);
    for (const auto& s : seen)
      std::printf("%d\t%s\t%s\n", s.depth, type_name(s.control_type).c_str(), lwk::to_utf8(s.name).c_str());
    return 0;
  }
  std::fputs("no such window, or it shows no controls\n", stderr);
  return 1;
}
