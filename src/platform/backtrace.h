#pragma once
// A backtrace of the calling thread for crash reports: one frame a line, as the
// module and the offset into it where symbols are not at hand.

#include <string>

namespace lwk {

// Every line ends in a line break; frames of the capture itself are left out.
std::string capture_backtrace();

// A code address as the module's file name and the offset into it ("app.exe+0x1a2b"),
// or the bare address when no module holds it.
std::string code_address_text(const void* address);

}  // namespace lwk
