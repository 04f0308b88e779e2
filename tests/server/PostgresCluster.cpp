/*
 * Runs a private PostgreSQL server for the tests by calling its command line tools. The first Get
 * finds the binaries, makes a temporary folder, and has Start create and launch the cluster in it;
 * NewDatabase then hands out one database per call, and the destructor stops the server and
 * deletes the folder. Every tool goes through Run, which logs its output and switches user when
 * the process is root.
 */
#include "tests/server/PostgresCluster.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace server_tests {
namespace {

// With the error code passed in, a missing folder gives an empty loop instead of an exception, and
// so nullopt.
std::optional<std::filesystem::path> FindBinaries() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error))
        if (std::filesystem::exists(entry.path() / "bin" / "initdb")) return entry.path() / "bin";
    return std::nullopt;
}

// The commands run inside `su -c '...'`, so inner quoting uses double quotes.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

bool PostgresCluster::Installed() { return FindBinaries().has_value(); }

PostgresCluster* PostgresCluster::Get(std::string& whyNot) {
    // Both statics are set up once, so a failed start is not tried again: later calls return
    // nullptr with the same stored reason. After a success the reason is empty.
    static std::string failure;
    static std::unique_ptr<PostgresCluster> cluster = [&]() -> std::unique_ptr<PostgresCluster> {
        auto bin = FindBinaries();
        if (!bin) {
            failure = notInstalled;
            return nullptr;
        }
        // mkdtemp replaces the X's in place, so afterwards this string holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "wordgame-pg-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            failure = "cannot make a temporary folder for PostgreSQL";
            return nullptr;
        }
        std::unique_ptr<PostgresCluster> made(new PostgresCluster(*bin, pattern));
        if (!made->Start(failure)) return nullptr;
        return made;
    }();
    whyNot = failure;
    return cluster.get();
}

PostgresCluster::PostgresCluster(std::filesystem::path bin, std::filesystem::path folder)
    : bin_(std::move(bin)), folder_(std::move(folder)) {}

int PostgresCluster::Run(const std::string& command) const {
    // The redirection is part of the line given to su, so the log is opened by the user who runs
    // the tool. The result is 0 only if the command succeeded.
    std::string line = command + " >>" + Quoted((folder_ / "setup.log").string()) + " 2>&1";
    if (geteuid() == 0) line = "su postgres -s /bin/sh -c '" + line + "'";
    return std::system(line.c_str());
}

bool PostgresCluster::Start(std::string& whyNot) {
    if (geteuid() == 0) {
        passwd* user = getpwnam("postgres");
        // mkdtemp gives the folder to root alone, so the postgres user must own it before initdb
        // can write there.
        if (!user || chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0) {
            whyNot = "running as root, but there is no postgres user to run PostgreSQL as";
            return false;
        }
    }
    std::string data = (folder_ / "data").string();
    if (Run((bin_ / "initdb").string() + " -D " + data + " -A trust -U wg --no-sync") != 0) {
        whyNot = "initdb failed; see " + (folder_ / "setup.log").string();
        return false;
    }
    // The socket lies in the folder and the empty listen_addresses turns TCP off. Without fsync a
    // crash could damage the data, which does not matter for a cluster that is thrown away.
    std::string options = "-k " + folder_.string() + " -c listen_addresses= -c fsync=off -c max_connections=200";
    if (Run((bin_ / "pg_ctl").string() + " -D " + data + " -o " + Quoted(options) + " -l " + (folder_ / "log").string() +
            " -w start") != 0) {
        whyNot = "pg_ctl start failed; see " + (folder_ / "log").string();
        return false;
    }
    // Set only once pg_ctl has waited for the server to be ready, so the destructor stops nothing
    // that never ran.
    started_ = true;
    return true;
}

std::string PostgresCluster::NewDatabase() {
    std::string name = "case" + std::to_string(++databases_);
    // CREATE DATABASE needs a connection to an existing database, here "postgres". A folder as
    // host means the Unix socket in it.
    std::string admin = "postgresql:///postgres?host=" + folder_.string() + "&user=wg";
    Run((bin_ / "psql").string() + " -q -d " + Quoted(admin) + " -c " + Quoted("CREATE DATABASE " + name));
    return "postgresql:///" + name + "?host=" + folder_.string() + "&user=wg";
}

PostgresCluster::~PostgresCluster() {
    // The stop waits for the server to end, so the folder is not removed under a running one.
    if (started_) Run((bin_ / "pg_ctl").string() + " -D " + (folder_ / "data").string() + " -m fast -w stop");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace server_tests
