// A folder of its own for one test, made in the system's temporary folder and removed with everything in it.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace pelkin::test {

class TempFolder {
public:
    TempFolder()
    {
        const auto base = std::filesystem::temp_directory_path();
        for (unsigned n = 0;; ++n) {
            Path = base / ("pelkin-test-" + std::to_string(std::random_device {}()) + "-" + std::to_string(n));
            if (std::filesystem::create_directory(Path))
                break;
        }
    }
    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(Path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return Path / name; }
    std::filesystem::path Path;
};

} // namespace pelkin::test
