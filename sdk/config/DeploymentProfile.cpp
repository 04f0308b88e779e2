/*
 * Loads a deployment profile from a JSON file and checks it strictly, so that a profile that loads
 * has its required fields present and of the expected form. Load reads the text, parses it,
 * refuses unknown names and then passes one field after another to a reader function for its kind.
 * The first problem throws std::runtime_error with the file and, where one is to blame, the field,
 * and no partial profile is returned. Addresses may start with a placeholder for an embedded
 * backend; UseBackend swaps in the real base address later, and has to run before those addresses
 * are used.
 */
#include "sdk/config/DeploymentProfile.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "sdk/config/JsonText.h"
#include "sdk/remote/RemoteSettingsDocument.h"

namespace sdk {
namespace {

using nlohmann::json;

// Load refuses names that are not listed here, so a new field needs an entry as well as a Read
// call. The array's size is written out and must grow with it.
constexpr std::array<std::string_view, 14> fieldNames = {
    "titleId",           "backendUrl",   "adAppKey",          "multiplayerAppId", "probeSites",
    "pingAddress",       "rateTestSite", "packageIdentifier", "storePageUrl",     "remoteSettings",
    "remoteSettingsUrl", "frontEnd",     "simulatedAds",      "embeddedBackend",
};

constexpr size_t appKeyLength = 48;
constexpr size_t titleIdLength = 4;

// True for an empty text as well, so callers check the length themselves.
bool IsHex(std::string_view text) { return text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos; }
constexpr size_t maxProfileBytes = 1 << 20;
constexpr int maxDepth = 8;

// Being noreturn, it can end a branch of a reader that returns a value without a dummy return
// after it.
[[noreturn]] void Fail(const std::filesystem::path& file, std::string_view field, std::string_view problem) {
    throw std::runtime_error(fmt::format("{}: field \"{}\": {}", file.string(), field, problem));
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("{}: cannot open: {}", file.string(), std::strerror(errno)));
    std::string text;
    char buffer[64 * 1024];
    // The last, short block makes read fail but leaves gcount above 0, so the second test keeps
    // it. A file of 100000 bytes comes as 65536 and then 34464; the next read gets 0 and ends the
    // loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        // Checked while reading, so an oversized file is given up at most one buffer past the
        // limit of 1048576 bytes.
        if (text.size() > maxProfileBytes)
            throw std::runtime_error(fmt::format("{}: larger than {} bytes", file.string(), maxProfileBytes));
    }
    // Reaching the end also sets the stream's fail state; bad() picks out a real read error.
    if (in.bad()) throw std::runtime_error(fmt::format("{}: cannot read: {}", file.string(), std::strerror(errno)));
    return text;
}

// Puts the file's name in front of the parser's message. Exceptions not derived from
// std::runtime_error pass through unchanged.
json Parse(const std::filesystem::path& file, const std::string& text) {
    try {
        return JsonText::Parse(text, maxDepth);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
    }
}

// Runs before the fields are read, so a misspelt "titleID" is reported as unknown rather than
// titleId as missing.
template <size_t N>
void RefuseUnknownFields(const std::filesystem::path& file, const json& object,
                         const std::array<std::string_view, N>& names, std::string_view prefix = "") {
    for (const auto& [name, value] : object.items())
        if (std::find(names.begin(), names.end(), name) == names.end())
            Fail(file, fmt::format("{}{}", prefix, name), "unknown field");
}

// `prefix` names the object a nested field sits in ("simulatedAds.").
const json& Field(const std::filesystem::path& file, const json& object, std::string_view name,
                  std::string_view prefix) {
    // A field that is present but null counts as found and is left to its reader to refuse. The
    // result refers into object, which must outlive it.
    auto found = object.find(name);
    if (found == object.end()) Fail(file, fmt::format("{}{}", prefix, name), "missing");
    return *found;
}

// Finds a required field and reads it with one of the readers below.
template <class Reader>
auto Read(const std::filesystem::path& file, const json& object, std::string_view name, Reader read,
          std::string_view prefix = "") {
    // The reader gets the full name for its messages, such as "simulatedAds.fill".
    return read(file, Field(file, object, name, prefix), fmt::format("{}{}", prefix, name));
}

std::string Text(const std::filesystem::path& file, const json& value, std::string_view field) {
    if (!value.is_string()) Fail(file, field, fmt::format("expected a text, found {}", value.type_name()));
    auto text = value.get<std::string>();
    if (text.empty()) Fail(file, field, "expected a non-empty text");
    return text;
}

// Checks only how the text starts; BaseUrl adds stricter rules on top. The doubled braces in the
// message are fmt's escape and print as {backend}.
std::string Url(const std::filesystem::path& file, const json& value, std::string_view field) {
    std::string url = Text(file, value, field);
    if (!url.starts_with("http://") && !url.starts_with("https://") &&
        !url.starts_with(DeploymentProfile::backendPlaceholder))
        Fail(file, field, fmt::format("expected an http://, https:// or {{backend}} address, found \"{}\"", url));
    return url;
}

constexpr size_t probeSiteCount = 4;  // the connectivity probe rotates through exactly four

std::vector<std::string> ProbeSites(const std::filesystem::path& file, const json& value, std::string_view field) {
    if (!value.is_array()) Fail(file, field, fmt::format("expected a list of addresses, found {}", value.type_name()));
    if (value.size() != probeSiteCount)
        Fail(file, field, fmt::format("expected {} addresses, found {}", probeSiteCount, value.size()));
    std::vector<std::string> urls;
    // An error names the entry by its index from 0, as in "probeSites[2]".
    for (size_t i = 0; i < value.size(); ++i) urls.push_back(Url(file, value[i], fmt::format("{}[{}]", field, i)));
    return urls;
}

std::string Ipv4Address(const std::filesystem::path& file, const json& value, std::string_view field) {
    std::string address = Text(file, value, field);
    in_addr parsed{};
    // inet_pton takes dotted numbers only, so host names are refused. The parsed form is dropped
    // and the text kept.
    if (inet_pton(AF_INET, address.c_str(), &parsed) != 1)
        Fail(file, field, fmt::format("expected an IPv4 address, found \"{}\"", address));
    return address;
}

std::string AppKey(const std::filesystem::path& file, const json& value, std::string_view field) {
    std::string key = Text(file, value, field);
    // The message leaves out the text found, unlike the one in TitleId, so the key does not end up
    // in an error report.
    if (key.size() != appKeyLength || !IsHex(key))
        Fail(file, field, fmt::format("expected {} hexadecimal characters", appKeyLength));
    return key;
}

std::string TitleId(const std::filesystem::path& file, const json& value, std::string_view field) {
    std::string id = Text(file, value, field);
    if (id.size() != titleIdLength || !IsHex(id))
        Fail(file, field, fmt::format("expected {} hexadecimal characters, found \"{}\"", titleIdLength, id));
    return id;
}

// 8-4-4-4-12 hexadecimal digits.
std::string Guid(const std::filesystem::path& file, const json& value, std::string_view field) {
    std::string id = Text(file, value, field);
    // 36 is 32 digits plus 4 hyphens. The length is settled first, and the loop stops at the first
    // character out of place; capital and small letters both pass.
    bool shaped = id.size() == 36;
    for (size_t i = 0; shaped && i < id.size(); ++i)
        shaped = (i == 8 || i == 13 || i == 18 || i == 23) ? id[i] == '-' : IsHex(std::string_view(&id[i], 1));
    if (!shaped)
        Fail(file, field, fmt::format("expected a GUID like 01234567-89ab-cdef-0123-456789abcdef, found \"{}\"", id));
    return id;
}

// The backend's base address: the calls go to it + "/Client/Method".
std::string BaseUrl(const std::filesystem::path& file, const json& value, std::string_view field) {
    std::string url = Url(file, value, field);
    // An address that starts with {backend} has no "://": find gives npos, npos + 3 wraps round to
    // 2, and rest begins inside the placeholder, which then counts as the host.
    std::string_view rest = std::string_view(url).substr(url.find("://") + 3);
    // Refuses addresses with nothing between "://" and the path or port.
    bool hasHost = !rest.empty() && rest.front() != '/' && rest.front() != ':';
    // A trailing slash would double the one that begins "/Client/Method".
    if (!hasHost || url.find_first_of(" \t?#") != std::string::npos || url.ends_with("/"))
        Fail(file, field,
             fmt::format("expected a base address like https://host[:port][/path], without a query or a "
                         "trailing slash, found \"{}\"",
                         url));
    return url;
}

std::string FrontEnd(const std::filesystem::path& file, const json& value, std::string_view field) {
    std::string name = Text(file, value, field);
    if (name != DeploymentProfile::kMainFrontEnd && name != DeploymentProfile::kClassicFrontEnd)
        Fail(file, field, fmt::format("expected \"main\" or \"classic\", found \"{}\"", name));
    return name;
}

// Translates the document's Fault into the file's own error form: a fault with a key is reported
// as "remoteSettings.key", one without a key against the whole field.
RemoteSettings::Values RemoteValues(const std::filesystem::path& file, const json& value, std::string_view field) {
    try {
        return RemoteSettingsDocument::Read(value);
    } catch (const RemoteSettingsDocument::Fault& fault) {
        Fail(file, fault.key.empty() ? std::string(field) : fmt::format("{}.{}", field, fault.key), fault.problem);
    }
}

// Takes only true and false; 0, 1 and "true" are refused.
bool Boolean(const std::filesystem::path& file, const json& value, std::string_view field) {
    if (!value.is_boolean()) Fail(file, field, fmt::format("expected a boolean, found {}", value.type_name()));
    return value.get<bool>();
}

int Count(const std::filesystem::path& file, const json& value, std::string_view field) {
    // The kind is tested first, so 5.0 is refused although it is whole. A number above the int64
    // range turns negative when converted and fails the same range test: 18446744073709551615
    // becomes -1.
    if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 1'000'000)
        Fail(file, field, fmt::format("expected a whole number from 0 to 1000000, found {}", value.dump()));
    return value.get<int>();
}

double Seconds(const std::filesystem::path& file, const json& value, std::string_view field) {
    // Whole numbers and fractions both pass, 2 as well as 2.5.
    if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 3600)
        Fail(file, field, fmt::format("expected seconds from 0 to 3600, found {}", value.dump()));
    return value.get<double>();
}

// The names allowed inside simulatedAds; AdSettings requires each of them.
constexpr std::array<std::string_view, 5> adFieldNames = {
    "fill", "failedLoads", "loadSeconds", "videoSeconds", "skippableAfterSeconds",
};

SimulatedAdSettings AdSettings(const std::filesystem::path& file, const json& value, std::string_view field) {
    // Tested first because find on another kind would report the fields as missing instead of the
    // wrong kind.
    if (!value.is_object()) Fail(file, field, fmt::format("expected an object, found {}", value.type_name()));
    std::string prefix = fmt::format("{}.", field);
    RefuseUnknownFields(file, value, adFieldNames, prefix);
    SimulatedAdSettings ads;
    ads.fill = Read(file, value, "fill", Boolean, prefix);
    ads.failedLoads = Read(file, value, "failedLoads", Count, prefix);
    ads.loadSeconds = Read(file, value, "loadSeconds", Seconds, prefix);
    ads.videoSeconds = Read(file, value, "videoSeconds", Seconds, prefix);
    ads.skippableAfterSeconds = Read(file, value, "skippableAfterSeconds", Seconds, prefix);
    return ads;
}

// The names allowed inside embeddedBackend, both required once the object is there.
constexpr std::array<std::string_view, 2> embeddedFieldNames = {"database", "port"};

DeploymentProfile::EmbeddedBackend Embedded(const std::filesystem::path& file, const json& value,
                                            std::string_view field) {
    if (!value.is_object()) Fail(file, field, fmt::format("expected an object, found {}", value.type_name()));
    std::string prefix = fmt::format("{}.", field);
    RefuseUnknownFields(file, value, embeddedFieldNames, prefix);
    DeploymentProfile::EmbeddedBackend embedded;
    embedded.database = Read(file, value, "database", Text, prefix);
    // filename() drops any folders, so "data/x.db" yields "x.db", differs from the original and is
    // refused.
    if (std::filesystem::path(embedded.database).filename() != embedded.database)
        Fail(file, fmt::format("{}.database", field), "expected a file name, without folders");
    const json& port = Field(file, value, "port", prefix);
    // nlohmann::json stores a parsed non-negative whole number as unsigned, so -1 and 80.0 both
    // fail the first test. The range is checked at full width before the value is narrowed to int.
    if (!port.is_number_unsigned() || port.get<std::uint64_t>() > 65535)
        Fail(file, fmt::format("{}.port", field), "expected a port from 0 (any free port) to 65535");
    embedded.port = port.get<int>();
    return embedded;
}

// The addresses UseBackend fills in; one that may hold the placeholder has to be listed here. The
// pointers lead into profile and hold only while it lives and probeSites is not resized.
std::vector<std::string*> Addresses(DeploymentProfile& profile) {
    std::vector<std::string*> addresses = {&profile.backendUrl, &profile.rateTestSite, &profile.remoteSettingsUrl};
    for (auto& site : profile.probeSites) addresses.push_back(&site);
    return addresses;
}

}  // namespace

// Replaces the placeholder only at the start of an address: "{backend}/x" becomes baseUrl followed
// by "/x", and full addresses stay as they are. Once replaced, the placeholder is gone, so a later
// call with another base does not move them.
void DeploymentProfile::UseBackend(const std::string& baseUrl) {
    std::string_view placeholder = backendPlaceholder;
    for (std::string* address : Addresses(*this))
        if (address->starts_with(placeholder)) address->replace(0, placeholder.size(), baseUrl);
}

// Fields are read in a fixed order, so with several mistakes in a file the first in this order is
// the one reported.
DeploymentProfile DeploymentProfile::Load(const std::filesystem::path& path) {
    json root = Parse(path, ReadFile(path));
    if (!root.is_object())
        throw std::runtime_error(fmt::format("{}: expected a JSON object, found {}", path.string(), root.type_name()));
    RefuseUnknownFields(path, root, fieldNames);

    DeploymentProfile profile;
    profile.titleId = Read(path, root, "titleId", TitleId);
    profile.backendUrl = Read(path, root, "backendUrl", BaseUrl);
    profile.adAppKey = Read(path, root, "adAppKey", AppKey);
    profile.multiplayerAppId = Read(path, root, "multiplayerAppId", Guid);
    profile.probeSites = Read(path, root, "probeSites", ProbeSites);
    profile.pingAddress = Read(path, root, "pingAddress", Ipv4Address);
    profile.rateTestSite = Read(path, root, "rateTestSite", Url);
    profile.packageIdentifier = Read(path, root, "packageIdentifier", Text);
    profile.storePageUrl = Read(path, root, "storePageUrl", Url);
    profile.remoteSettings = Read(path, root, "remoteSettings", RemoteValues);
    profile.remoteSettingsUrl = Read(path, root, "remoteSettingsUrl", Url);
    // Optional: without it the profile keeps its default. A field set to null is present, though,
    // and is refused.
    if (root.contains("frontEnd")) profile.frontEnd = Read(path, root, "frontEnd", FrontEnd);
    profile.simulatedAds = Read(path, root, "simulatedAds", AdSettings);
    if (root.contains("embeddedBackend")) profile.embeddedBackend = Read(path, root, "embeddedBackend", Embedded);
    // Searches the serialised text of each top-level field, so a placeholder deep inside a list or
    // object is found too, at any position in a text. The error names the top-level field.
    if (!profile.embeddedBackend)
        for (const auto& [name, value] : root.items())
            if (value.dump().find(backendPlaceholder) != std::string::npos)
                Fail(path, name, "uses {backend}, but the profile has no embeddedBackend to stand for it");
    return profile;
}

}  // namespace sdk
