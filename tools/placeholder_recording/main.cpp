// placeholder_recording <EditionName> <output-folder>
// Puts the edition's placeholder recording into the folder under the edition's recording file name, unless a
// real recording is there already.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "editions/records.h"
#include "tools/placeholder_recording/placeholder_recording.h"

namespace {

constexpr std::string_view kTool = "placeholder_recording";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: " << kTool << " <EditionName> <output-folder>\n";
    return 2;
  }
  const std::string_view name = argv[1];
  const auto all = editions::all_editions();
  const auto found = std::find_if(all.begin(), all.end(),
                                  [name](const editions::Edition* edition) { return edition->name == name; });
  if (found == all.end()) {
    std::cerr << kTool << ": unknown edition \"" << name << "\"; the editions are";
    for (const editions::Edition* edition : all) std::cerr << ' ' << edition->name;
    std::cerr << '\n';
    return 2;
  }

  const editions::Edition& edition = **found;
  const std::filesystem::path folder = argv[2];
  const std::string file = (folder / std::string(edition.recording)).string();
  try {
    switch (placeholder::ensure_placeholder(edition, folder)) {
      case placeholder::Outcome::Written:
        std::cout << kTool << ": wrote placeholder \"" << file << "\"\n";
        break;
      case placeholder::Outcome::UpToDate:
        break;
      case placeholder::Outcome::RealRecordingKept:
        std::cout << kTool << ": \"" << file << "\" is a real recording; kept it untouched\n";
        break;
    }
  } catch (const std::exception& error) {
    std::cerr << kTool << ": " << error.what() << '\n';
    return 1;
  }
  return 0;
}
