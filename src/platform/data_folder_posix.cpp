#include "platform/data_folder.h"

namespace lwk {

// The native build is a test harness and keeps no data.
std::optional<std::filesystem::path> data_folder() { return std::nullopt; }

}  // namespace lwk
