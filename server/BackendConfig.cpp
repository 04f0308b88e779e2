/*
 * Loads a title's news and remote settings from JSON files and checks their shape before they are
 * used. Both loaders read through ReadJsonFile, and each failure throws a std::runtime_error that
 * starts with the path.
 */
#include "server/BackendConfig.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace backend {
using nlohmann::json;

json BackendConfig::ReadJsonFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot open");
    std::stringstream text;
    text << in.rdbuf();
    // The false turns off the parser's own exceptions, which would not name the file; bad or empty
    // text comes back as a discarded value instead.
    json document = json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) throw std::runtime_error(path.string() + ": malformed JSON");
    return document;
}

bool BackendConfig::IsTitleId(const std::string& text) {
    // "1a2B" passes, "1a2" and "1a2g" do not.
    return text.size() == 4 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

json BackendConfig::LoadNews(const std::filesystem::path& path) {
    json news = ReadJsonFile(path);
    if (!news.is_array()) throw std::runtime_error(path.string() + ": expected a list of news items");
    for (size_t i = 0; i < news.size(); ++i) {
        const json& item = news[i];
        // Items count from 0, so the second one is reported as "item 1".
        std::string where = path.string() + ": item " + std::to_string(i);
        if (!item.is_object()) throw std::runtime_error(where + ": expected an object");
        for (const char* field : {"NewsId", "Title", "Body", "Timestamp"})
            if (!item.contains(field) || !item[field].is_string())
                throw std::runtime_error(where + ": \"" + field + "\" must be a text");
    }
    return news;
}

json BackendConfig::LoadRemoteSettings(const std::filesystem::path& path) {
    json settings = ReadJsonFile(path);
    if (!settings.is_object()) throw std::runtime_error(path.string() + ": expected a JSON object");
    return settings;
}

}  // namespace backend
