#include <windows.h>
#include <shlobj.h>

#include "platform/data_folder.h"

namespace lwk {

std::optional<std::filesystem::path> data_folder() {
  wchar_t* text = nullptr;
  std::optional<std::filesystem::path> out;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &text)) && text != nullptr) {
    out = std::filesystem::path(text) / L"Lullwick";
  }
  // Released whether or not the call succeeded.
  CoTaskMemFree(text);
  return out;
}

}  // namespace lwk
