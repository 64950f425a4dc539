#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/process.h"
#include "platform/utf8.h"

namespace lwk {

uint32_t current_process_id() { return static_cast<uint32_t>(::getpid()); }

std::vector<std::string> process_arguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> args;
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    args.push_back(replace_invalid_utf8(std::string_view(all).substr(start, end - start)));
    start = end + 1;
  }
  if (!args.empty()) args.erase(args.begin());
  return args;
}

}  // namespace lwk
