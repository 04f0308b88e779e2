/*
 * Runs HTTP transfers on one background thread and hands each result back through a queue. Start
 * copies what a transfer needs on the caller's thread and queues it under mutex_; Run then adopts
 * it, lets curl drive it through the Transfer callbacks, and has Finish classify the result before
 * Reply posts it. The start times in unanswered_, also under mutex_, tell WaitForAnswers what is
 * still out. After adoption a Transfer belongs to the worker thread alone, so its fields need no
 * lock.
 */
#include "engine/net/WebRequestWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "engine/net/WebRequest.h"

namespace engine {
namespace {

// curl's own timers shorten the wait while transfers run; with none running
// only a new request or the stop wakes the worker, so an idle game's thread sleeps.
constexpr int kPollMilliseconds = 1000;
// About 24.8 days, the longest wait an int of milliseconds can hold; curl_multi_wakeup ends it
// early.
constexpr int kIdleMilliseconds = std::numeric_limits<int>::max();

CURLM* AsMulti(void* multi) { return static_cast<CURLM*>(multi); }

std::string Trim(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    // Empty or all-blank text stops here, so the search from the end below finds a character.
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

// Whether `url` lies at `origin` ("http://host:port"): not merely at a port that starts alike.
bool IsOf(std::string_view url, std::string_view origin) {
    if (!url.starts_with(origin)) return false;
    return url.size() == origin.size() || std::string_view("/?#").find(url[origin.size()]) != std::string_view::npos;
}

}  // namespace

// Everything the worker needs of one request, owned by the worker thread once adopted.
struct WebRequestWorker::Transfer {
    std::shared_ptr<WebRequest> request;  // held for the reply only; never read here
    MainThreadQueue::Handle replyTo;
    std::chrono::steady_clock::time_point started;
    // curl reads the body from this string during the transfer instead of copying it, so it must
    // stay unchanged until the handle is gone.
    std::string method, url, body;
    std::string socketPath;  // empty: the URL's host and port
    std::vector<std::pair<std::string, std::string>> headers;
    double timeout = 0;
    size_t maxResponseBytes = 0;
    long maxRedirects = 0;

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    // curl writes here while the handle lives, so the buffer has to share the handle's lifetime.
    char errorText[CURL_ERROR_SIZE] = {};
    WebRequest::Outcome outcome;

    // The handle refers to the header list and goes first. It must already be out of the multi
    // handle, which both FinishDoneTransfers and the worker's destructor see to.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }

    // Returning fewer bytes than were offered makes curl end the transfer with CURLE_WRITE_ERROR.
    // With a limit of 10, 8 bytes held and 5 arriving, room is 2: two are kept, truncated is set
    // and 0 is returned. A body of exactly 10 bytes is not marked truncated.
    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        size_t bytes = size * count;
        std::string& text = transfer.outcome.text;
        // The min keeps this unsigned subtraction from wrapping below zero.
        size_t room = transfer.maxResponseBytes - std::min(text.size(), transfer.maxResponseBytes);
        if (bytes > room) {
            text.append(data, room);
            transfer.outcome.truncated = true;
            return 0;  // stops the transfer; the cut body counts as the answer
        }
        text.append(data, bytes);
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto& headers = static_cast<Transfer*>(self)->outcome.headers;
        std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) headers.clear();  // a new response: a redirect hop or an interim answer
        if (size_t colon = line.find(':'); colon != std::string_view::npos)
            headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        return size * count;
    }

    // Hands curl raw pointers to this object and its strings, so the Transfer must stay at one
    // address until its handle is cleaned up.
    void Configure() {
        easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        // Keeps curl from using signals, which act on the whole process and do not suit a
        // multi-threaded program.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, maxRedirects);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        // Covers the whole transfer, connecting included: 2.5 seconds becomes 2500. curl takes 0
        // as no limit.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(timeout * 1000));
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        if (!socketPath.empty()) {
            curl_easy_setopt(easy, CURLOPT_UNIX_SOCKET_PATH, socketPath.c_str());
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);  // the socket would carry any other host's too
        }
        if (method == "POST") {
            // The explicit size lets the body contain zero bytes; without it curl would measure
            // the text with strlen.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
            headerList = curl_slist_append(headerList, "Expect:");  // no 100-continue round trip
        }
        // curl_slist_append copies the text, so the temporary string may end here, but the list
        // itself must outlive the transfer.
        for (const auto& [name, value] : headers)
            headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
    }

    void Finish(CURLcode code) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &outcome.responseCode);
        // A write error that OnBody caused at the size limit counts as an answer, so a truncated
        // 404 is still reported as a ProtocolError.
        bool answered = code == CURLE_OK || (code == CURLE_WRITE_ERROR && outcome.truncated);
        if (!answered) {
            outcome.result = WebRequest::Result::ConnectionError;
            outcome.error = *errorText ? errorText : curl_easy_strerror(code);
            // A connection may break after its status line arrived; clearing the code keeps a
            // failed transfer from showing, for instance, 200.
            outcome.responseCode = 0;
        } else if (outcome.responseCode >= 400) {
            outcome.result = WebRequest::Result::ProtocolError;
            outcome.error = "HTTP status " + std::to_string(outcome.responseCode);
        } else {
            outcome.result = WebRequest::Result::Success;
        }
    }

    // Moves the request and outcome away, so it may run once per transfer, and only after Finish
    // has filled the outcome.
    void Reply() {
        replyTo.Post([request = std::move(request), outcome = std::move(outcome)]() mutable {
            request->Complete(std::move(outcome));
        });
    }
};

WebRequestWorker& WebRequestWorker::Instance() {
    static WebRequestWorker worker;
    return worker;
}

// The thread starts after multi_ is set because Run uses it at once. started_ comes last, so
// WaitForAnswers finds only a worker that is ready.
WebRequestWorker::WebRequestWorker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
    started_ = this;
}

WebRequestWorker::~WebRequestWorker() {
    started_ = nullptr;
    // Set before the wakeup; otherwise the thread could wake, find no stop and go back to sleep.
    stopping_ = true;
    curl_multi_wakeup(AsMulti(multi_));
    thread_.join();
    // The join has ended the worker's use of running_, so this thread may touch it. Handles leave
    // the multi handle before they are destroyed, and the multi handle goes after them.
    for (auto& transfer : running_) curl_multi_remove_handle(AsMulti(multi_), transfer->easy);
    running_.clear();
    incoming_.clear();
    curl_multi_cleanup(AsMulti(multi_));
    curl_global_cleanup();
}

void WebRequestWorker::Start(std::shared_ptr<WebRequest> request, MainThreadQueue::Handle replyTo) {
    auto transfer = std::make_unique<Transfer>();
    transfer->method = request->method_;
    transfer->url = request->url_;
    transfer->socketPath = SocketFor(transfer->url);
    transfer->body = request->body_;
    transfer->headers = request->requestHeaders_;
    transfer->timeout = request->timeout;
    transfer->maxResponseBytes = request->maxResponseBytes;
    transfer->maxRedirects = request->maxRedirects;
    // Moved only after the last field has been read through it.
    transfer->request = std::move(request);
    transfer->replyTo = std::move(replyTo);
    transfer->started = std::chrono::steady_clock::now();
    {
        // The start time and the transfer go in under one lock, so the worker cannot finish a
        // transfer whose time is not yet listed.
        std::lock_guard lock(mutex_);
        unanswered_.push_back(transfer->started);
        incoming_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(AsMulti(multi_));
}

void WebRequestWorker::Run() {
    while (!stopping_) {
        AdoptNewTransfers();
        int stillRunning = 0;
        curl_multi_perform(AsMulti(multi_), &stillRunning);
        FinishDoneTransfers();
        // A wakeup sent before this call makes it return at once, so a request queued after
        // AdoptNewTransfers ran is not left waiting.
        curl_multi_poll(AsMulti(multi_), nullptr, 0, running_.empty() ? kIdleMilliseconds : kPollMilliseconds, nullptr);
    }
}

void WebRequestWorker::AdoptNewTransfers() {
    std::vector<std::unique_ptr<Transfer>> adopted;
    {
        std::lock_guard lock(mutex_);
        // Swapping empties the queue in one step, so Start is not held up while handles are
        // configured.
        adopted.swap(incoming_);
    }
    for (auto& transfer : adopted) {
        transfer->Configure();
        curl_multi_add_handle(AsMulti(multi_), transfer->easy);
        // Moves the pointer, not the Transfer, so the addresses given to curl stay valid.
        running_.push_back(std::move(transfer));
    }
}

void WebRequestWorker::FinishDoneTransfers() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(AsMulti(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* done = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
        CURLcode code = message->data.result;  // read before the handle leaves the multi
        curl_multi_remove_handle(AsMulti(multi_), done->easy);
        done->Finish(code);
        // Posted before the start time is erased, so when WaitForAnswers sees the list empty, the
        // outcomes are already in their queues.
        done->Reply();
        {
            std::lock_guard lock(mutex_);
            // Two requests may share a start time; removing either entry leaves the same list.
            unanswered_.erase(std::find(unanswered_.begin(), unanswered_.end(), done->started));
        }
        answered_.notify_all();
        // Destroys the Transfer, so `done` must not be used after this.
        std::erase_if(running_, [done](const auto& transfer) { return transfer.get() == done; });
    }
}

// Replaces an earlier path for the same origin. Start looks the path up, so requests already
// started keep their route.
void WebRequestWorker::ReachThroughSocket(const std::string& origin, const std::string& path) {
    std::lock_guard lock(socketsMutex_);
    sockets_[origin] = path;
}

void WebRequestWorker::ForgetSocket(const std::string& origin) {
    std::lock_guard lock(socketsMutex_);
    sockets_.erase(origin);
}

std::string WebRequestWorker::SocketFor(const std::string& url) {
    std::lock_guard lock(socketsMutex_);
    for (const auto& [origin, path] : sockets_)
        if (IsOf(url, origin)) return path;
    return {};
}

bool WebRequestWorker::WaitForAnswers(double longest) {
    WebRequestWorker* worker = started_;
    if (!worker) return true;
    auto held = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(longest));
    std::unique_lock lock(worker->mutex_);
    while (!worker->unanswered_.empty()) {
        // The newest start sets the deadline, recomputed after each wake. With `longest` 5 and
        // starts at 0 and 3 seconds, it is 8; if the second is answered at 4, it drops to 5.
        auto until = *std::max_element(worker->unanswered_.begin(), worker->unanswered_.end()) + held;
        if (std::chrono::steady_clock::now() >= until) return false;
        // Releases mutex_ while waiting, which lets the worker erase entries.
        worker->answered_.wait_until(lock, until);
    }
    return true;
}

}  // namespace engine
