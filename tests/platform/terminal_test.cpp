/*
 * Checks recognition of the pipe names MSYS and Cygwin use for a pseudo-terminal: a pty name
 * ending in to-master or from-master counts, but a plain pipe, a full device path or another
 * program's pty name does not.
 */
#include <gtest/gtest.h>

#include "platform/terminal.h"

namespace lwk {
namespace {

TEST(Terminal, CountsOnlyThePseudoTerminalPipesOfMsysAndCygwin) {
  struct Case {
    const char* name;
    bool terminal;
  };
  const Case cases[] = {
      {"\\msys-1888ae32e00d56aa-pty0-to-master", true},
      {"cygwin-e022582115c10879-pty4-from-master", true},
      {"\\msys-1888ae32e00d56aa-pipe-0x1", false},
      {"\\Device\\NamedPipe\\msys-1888ae32e00d56aa-pty0-to-master", false},
      {"\\mintty-pty0", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_msys_or_cygwin_terminal_pipe(c.name), c.terminal) << c.name;
}

}  // namespace
}  // namespace lwk
