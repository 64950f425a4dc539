#pragma once
// A backtrace of the calling thread for crash reports: one frame a line, as the
// module and the offset into it where symbols are not at hand.

#include <string>

namespace lwk {

// Every line ends in a line break; frames of the capture itself are left out.
std::string capture_backtrace();

}  // namespace lwk
