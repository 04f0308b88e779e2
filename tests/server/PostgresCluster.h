#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace server_tests {

// A throwaway PostgreSQL cluster for this test process: made in a temporary
// folder on first use, reachable on a Unix socket only, stopped and removed
// when the process ends. Run as root, it runs as the `postgres` user (initdb
// refuses root).
class PostgresCluster {
public:
    static constexpr const char* notInstalled =
        "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb): its cases are skipped; "
        "scripts/install-deps installs it";
    static bool Installed();
    // The cluster, or nullptr with the reason in `whyNot`.
    static PostgresCluster* Get(std::string& whyNot);

    // A fresh, empty database on the cluster, as a postgresql:// URL.
    std::string NewDatabase();

    ~PostgresCluster();

private:
    PostgresCluster(std::filesystem::path bin, std::filesystem::path folder);
    bool Start(std::string& whyNot);
    int Run(const std::string& command) const;

    std::filesystem::path bin_;
    std::filesystem::path folder_;
    bool started_ = false;
    int databases_ = 0;
};

}  // namespace server_tests
