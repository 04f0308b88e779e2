/*
 * Makes a uniquely named folder for a test's files and deletes it with the object. Reads and
 * writes are binary, so the bytes come back as written.
 */
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wordgame-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so the string holds the real name only after this
    // call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The overload taking an error code reports failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Read(std::string_view name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void TempFolder::Write(std::string_view name, std::string_view contents) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

std::vector<std::string> TempFolder::NamesContaining(std::string_view fragment) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        std::string name = entry.path().filename().string();
        if (name.find(fragment) != std::string::npos) names.push_back(name);
    }
    // The directory iterator gives no fixed order, so tests can compare the result only once it is
    // sorted.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testing_support
