// wordgame-backend: the game's backend server, alone. Stops cleanly on SIGTERM or SIGINT.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "server/BackendConfig.h"
#include "server/BackendServer.h"
#include "server/Storage.h"

namespace {

// Reads the command line into Settings, checks it, and runs the server until a stop signal. main
// parses; Serve turns the settings into a listen address and a BackendConfig, opens the storage,
// starts the server and waits. The initial values here are the defaults for options that are left
// out. The process exits with 0 after a normal stop or --help, 2 for a bad option or an input file
// that fails to load, and 1 for other exceptions.
struct Settings {
    std::string db;
    std::string listen = "127.0.0.1:8787";
    std::string title;
    std::string catalog, news, remoteSettings;
    long long ticketLifetime = 24 * 60 * 60;
    double rateLimit = 0;
    bool allowClientCurrency = false;
    int threads = 64;
};

// A mistake in the options, kept apart from other errors so that main can answer it with exit code
// 2.
struct Usage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::pair<std::string, int> HostAndPort(const std::string& listen) {
    // The last colon splits, so IPv6 works in brackets: "[::1]:8787" gives host ::1 and port 8787.
    // A missing host, as in ":8787", is refused.
    auto colon = listen.rfind(':');
    if (colon == std::string::npos || colon == 0) throw Usage("--listen: expected HOST:PORT, found \"" + listen + "\"");
    std::string host = listen.substr(0, colon);
    if (host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    std::string port = listen.substr(colon + 1);
    // At most five digits reach std::stoi, so it can neither overflow nor throw; 70000 passes the
    // digit tests and fails the range.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(port) > 65535)
        throw Usage("--listen: the port must be a number from 0 to 65535, found \"" + port + "\"");
    return {host, std::stoi(port)};
}

backend::BackendConfig ConfigFrom(const Settings& settings) {
    if (!backend::BackendConfig::IsTitleId(settings.title))
        throw Usage("--title: expected 4 hexadecimal characters, found \"" + settings.title + "\"");
    if (settings.ticketLifetime < 1) throw Usage("--ticket-lifetime: expected at least 1 second");
    if (settings.rateLimit < 0) throw Usage("--rate-limit: expected 0 (no limit) or more calls per second");
    backend::BackendConfig config;
    config.titleId = settings.title;
    config.ticketLifetimeSeconds = settings.ticketLifetime;
    config.rateLimit = settings.rateLimit;
    config.allowClientCurrency = settings.allowClientCurrency;
    // A file that cannot be loaded counts as a wrong option; an option left empty keeps the
    // BackendConfig default.
    try {
        if (!settings.catalog.empty()) config.catalog = backend::Catalog::Load(settings.catalog);
        if (!settings.news.empty()) config.news = backend::BackendConfig::LoadNews(settings.news);
        if (!settings.remoteSettings.empty())
            config.remoteSettings = backend::BackendConfig::LoadRemoteSettings(settings.remoteSettings);
    } catch (const std::runtime_error& error) {
        throw Usage(error.what());
    }
    config.log = [](const std::string& line) { std::cerr << "wordgame-backend: " << line << std::endl; };
    return config;
}

int Serve(const Settings& settings) {
    // Both checks come before Storage::Open, so a bad option does not leave a new database file
    // behind.
    auto [host, port] = HostAndPort(settings.listen);
    backend::BackendConfig config = ConfigFrom(settings);

    // Only this thread takes the stop signals; the server's threads, started after, inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // sigwait needs the signals blocked; otherwise the default action of SIGTERM would end the
    // process before Stop runs.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // The option check keeps threads between 1 and 1024, so the cast cannot wrap.
    backend::BackendServer server(std::move(config), backend::Storage::Open(settings.db), size_t(settings.threads));
    server.Start(host, port);
    // std::endl flushes, so a process reading through a pipe sees the line at once.
    std::cout << "wordgame-backend: listening on " << server.baseUrl() << std::endl;
    int signal = 0;
    sigwait(&stopSignals, &signal);
    std::cout << "wordgame-backend: stopping (" << (signal == SIGTERM ? "SIGTERM" : "SIGINT") << ")" << std::endl;
    server.Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    CLI::App app("wordgame-backend: the word game's backend server (the Client REST protocol over HTTP)");
    app.add_option("--db", settings.db, "SQLite file, or a postgresql:// URL")->required();
    app.add_option("--listen", settings.listen, "HOST:PORT to listen on; port 0 takes a free one")
        ->capture_default_str();
    app.add_option("--title", settings.title, "the title id: 4 hexadecimal characters")->required();
    app.add_option("--catalog", settings.catalog, "catalog file (JSON); default: version \"1\" with \"review\"");
    app.add_option("--news", settings.news, "title news file (JSON list)");
    app.add_option("--remote-settings", settings.remoteSettings,
                   "JSON object served at /remote-settings.json and as the title data");
    app.add_option("--ticket-lifetime", settings.ticketLifetime, "seconds a session ticket lasts")
        ->capture_default_str();
    app.add_option("--rate-limit", settings.rateLimit, "calls per second per account; 0 for no limit")
        ->capture_default_str();
    app.add_flag("--allow-client-currency", settings.allowClientCurrency,
                 "let clients call Add/SubtractUserVirtualCurrency");
    app.add_option("--threads", settings.threads, "request threads")->check(CLI::Range(1, 1024))->capture_default_str();
    // CallForHelp is itself a ParseError, so it must be caught first, or --help would exit with 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "wordgame-backend: " << error.what() << "\nRun with --help for the options.\n";
        return 2;
    }
    // Usage derives from std::exception through runtime_error, so its handler has to stand first.
    try {
        return Serve(settings);
    } catch (const Usage& error) {
        std::cerr << "wordgame-backend: " << error.what() << "\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "wordgame-backend: " << error.what() << "\n";
        return 1;
    }
}
