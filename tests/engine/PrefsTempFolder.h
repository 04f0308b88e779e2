/*
 * Gives a test its own scratch folder and helpers to read, write and list the files directly
 * inside it. The object owns the folder: construction creates it on disk, and destruction deletes
 * it with everything in it.
 */
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace prefs_test {

// A fresh folder under the system temp folder, removed with its contents.
class PrefsTempFolder {
public:
    PrefsTempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer, and
        // afterwards the same string holds the path it created.
        if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
        path_ = pattern;
    }
    ~PrefsTempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still used it.
    PrefsTempFolder(const PrefsTempFolder&) = delete;
    PrefsTempFolder& operator=(const PrefsTempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    std::string Read(std::string_view name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        // A file that cannot be opened reads as an empty string, the same as an empty file.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void Write(std::string_view name, std::string_view contents) const {
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    }

    // Sorted names of the entries whose name contains `fragment`.
    std::vector<std::string> NamesContaining(std::string_view fragment) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            std::string name = entry.path().filename().string();
            if (name.find(fragment) != std::string::npos) names.push_back(name);
        }
        // Directory iteration has no specified order, so sorting makes results comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

}  // namespace prefs_test
