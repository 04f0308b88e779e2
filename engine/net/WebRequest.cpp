/*
 * Gathers a request's settings, hands it to the worker with the current world's queue handle, and
 * stores the outcome that comes back. Send uses shared_from_this, so a request must be owned by a
 * shared_ptr, as Get and Post make it.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>

#include "engine/core/World.h"
#include "engine/net/WebRequestWorker.h"

namespace engine {
namespace {

// Texts of different lengths compare unequal. The casts are needed because tolower is undefined
// for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower((unsigned char)x) == std::tolower((unsigned char)y); });
}

}  // namespace

WebRequest::WebRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>("GET", std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto request = std::make_shared<WebRequest>("POST", std::move(url));
    request->body_ = std::move(body);
    request->SetRequestHeader("Content-Type", std::move(contentType));
    return request;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    // Appends without replacing: setting the same name twice keeps both entries.
    requestHeaders_.emplace_back(std::move(name), std::move(value));
}

void WebRequest::Send(Completion onDone) {
    // A repeated call's onDone is dropped too.
    if (sent_) return;
    sent_ = true;
    onDone_ = std::move(onDone);
    // The worker keeps the request alive until its reply, so an abandoned request runs to its end.
    WebRequestWorker::Instance().Start(std::shared_ptr<WebRequest>(shared_from_this()),
                                       World::current().mainThread().handle());
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
    // When a header occurs more than once, the first stored one is returned.
    for (const auto& [header, value] : outcome_.headers)
        if (SameLetters(header, name)) return value;
    return {};
}

void WebRequest::Complete(Outcome outcome) {
    outcome_ = std::move(outcome);
    // The outcome is stored first, so the callback finds the request done.
    if (auto onDone = std::move(onDone_)) onDone(*this);
}

}  // namespace engine
