#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with its content.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // The whole file, or empty when it cannot be read.
    std::string Read(std::string_view name) const;
    void Write(std::string_view name, std::string_view contents) const;
    // Sorted names of the entries whose name contains `fragment`.
    std::vector<std::string> NamesContaining(std::string_view fragment) const;

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
