// The backend's request handling, transport aside: an input is a method name,
// a line break and a body, sent with a live session ticket. Every answer must
// be an envelope whose code is the HTTP status, and no call may fail other than
// through the protocol's own errors (an unexpected fault is logged, and aborts).
#include <cstdlib>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzInput.h"
#include "server/BackendService.h"
#include "server/SqliteStorage.h"

namespace {

backend::BackendConfig Config() {
    backend::BackendConfig config;
    config.titleId = "5A1F";
    config.clock = [] { return std::int64_t(1'767'225'600'000); };
    config.log = [](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::abort();
    };
    return config;
}

void RemoveDatabase(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

// SQLite's WAL mode needs a file: one for this process, removed at its end.
std::string DatabaseFile() {
    auto path = std::filesystem::temp_directory_path() / ("wordgame-fuzz-" + std::to_string(::getpid()) + "-backend.db");
    RemoveDatabase(path.string());
    return path.string();
}

struct Backend {
    std::string file = DatabaseFile();
    backend::SqliteStorage storage{file};
    backend::BackendService service{Config(), storage};
    std::string ticket;

    Backend() {
        auto login = service.Handle(
            {"LoginWithCustomID", "application/json", {}, R"({"TitleId":"5A1F","CustomId":"fuzz","CreateAccount":true})",
             "127.0.0.1"});
        ticket = nlohmann::json::parse(login.body)["data"]["SessionTicket"];
    }
    ~Backend() { RemoveDatabase(file); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Backend backend;
    std::string_view input = fuzz::Text(data, size);
    auto split = input.find('\n');
    if (split == std::string_view::npos) return 0;
    backend::ServiceRequest request{std::string(input.substr(0, split)), "application/json", backend.ticket,
                                    std::string(input.substr(split + 1)), "127.0.0.1"};
    backend::ServiceReply reply = backend.service.Handle(request);
    auto envelope = nlohmann::json::parse(reply.body, nullptr, false);
    if (!envelope.is_object() || envelope.value("code", 0) != reply.status ||
        (reply.status == 200) != envelope.contains("data"))
        std::abort();
    return 0;
}
