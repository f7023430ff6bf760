/*
 * Runs HTTP requests on one background thread that drives a libcurl multi handle. Send checks a
 * request, queues it as a Transfer and wakes the thread, which starts it, collects the reply and
 * publishes it through the shared HttpCall. Refused, failed and cancelled requests end the same
 * way, with an error text in the reply. Destroying the client stops the thread and completes
 * whatever is unfinished as cancelled.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"

namespace engine {
namespace {

// libcurl's global start-up is once per process, so all clients share its result; call_once also
// makes `curlReady` visible to every thread that passes through it.
std::once_flag curlStarted;
bool curlReady = false;

// One request with everything libcurl points into while it runs: the body, the header list, the
// error buffer and the Transfer itself as write target. It therefore lives on the heap and must
// not change address until its easy handle is finished.
struct Transfer {
    std::shared_ptr<HttpCall> call;
    HttpRequest request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string received;
    std::size_t limit = 0;
    bool tooLarge = false;
    long status = 0;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first because it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // With a limit of 10 and 8 bytes held, a chunk of 2 is accepted and a chunk of 3 aborts. The
    // flag lets Completed tell this abort from other write errors.
    if (transfer.received.size() + bytes > transfer.limit) {
        transfer.tooLarge = true;
        return 0;  // aborts the transfer
    }
    transfer.received.append(data, bytes);
    return bytes;
}

// A line break would end the header line and begin another; a null would cut the text short once
// it is passed as a C string.
bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos || text.find('\0') != std::string::npos;
}

// Why the request cannot be sent as it stands, or empty.
std::string Refusal(const HttpRequest& request) {
    const std::string& url = request.url;
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web) return "not an http or https address";
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; }))
        return "the address holds spaces or control characters";
    if (request.method.empty() || HasLineBreak(request.method)) return "a bad method";
    for (const auto& [name, value] : request.headers)
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos)
            return "a bad header";
    return {};
}

}  // namespace

// `mutex` guards `queued` and `stopping`, which callers and the thread share. `running` belongs to
// the thread alone and needs no lock. `limits` and `multi` are set before the thread starts.
struct HttpClient::Worker {
    CURLM* multi = nullptr;
    HttpLimits limits;
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> queued;
    bool stopping = false;
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    std::thread thread;

    ~Worker() {
        if (multi) curl_multi_cleanup(multi);
    }

    // Moves the received bytes out, so it is called once per transfer. The status stays 0 when no
    // response was recorded.
    static void Finish(Transfer& transfer, std::string error) {
        HttpReply reply;
        reply.status = transfer.status;
        reply.error = std::move(error);
        reply.body = std::move(transfer.received);
        Complete(*transfer.call, std::move(reply));
    }

    // Takes ownership: on an early return the Transfer is freed here, after Finish has published
    // the error; otherwise it passes to `running`.
    void Start(std::unique_ptr<Transfer> transfer) {
        Transfer& t = *transfer;
        t.limit = limits.maxReplyBytes;
        t.easy = curl_easy_init();
        if (!t.easy) return Finish(t, "the request cannot be made");
        const HttpRequest& r = t.request;
        curl_easy_setopt(t.easy, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect is not followed: its 3xx status reaches the caller as the reply.
        curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps libcurl from using signals for timeouts, which is unsuitable in a threaded
        // program.
        curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
        curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
        // Refuses early when the server announces too large a size; Receive enforces the limit
        // when none is announced.
        curl_easy_setopt(t.easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxReplyBytes));
        curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, Receive);
        curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.error);
        if (r.method == "GET") {
            curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
        } else {
            // Replaces only the method word, so a PUT or DELETE is still sent the way a POST is,
            // body included.
            if (r.method != "POST") curl_easy_setopt(t.easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
            curl_easy_setopt(t.easy, CURLOPT_POST, 1L);
            // The explicit size lets the body hold null bytes. libcurl does not copy the data, so
            // `request` must outlive the transfer.
            curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body.size()));
            curl_easy_setopt(t.easy, CURLOPT_POSTFIELDS, r.body.data());
        }
        for (const auto& [name, value] : r.headers) t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
        // The body goes at once: no 100-continue round trip.
        t.headers = curl_slist_append(t.headers, "Expect:");
        curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
        if (curl_multi_add_handle(multi, t.easy) != CURLM_OK) return Finish(t, "the request cannot be started");
        // Moving the pointer leaves the Transfer where it is, so `t` and the addresses given to
        // libcurl stay valid.
        running.emplace(t.easy, std::move(transfer));
    }

    void Completed(CURL* easy, CURLcode code) {
        auto found = running.find(easy);
        if (found == running.end()) return;
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        running.erase(found);
        // The handle must leave the multi handle before the Transfer's destructor cleans it up at
        // the end of this method.
        curl_multi_remove_handle(multi, easy);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        transfer->status = status;
        std::string error;
        if (transfer->tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            error = "the reply is larger than " + std::to_string(limits.maxReplyBytes) + " bytes";
        else if (code != CURLE_OK)
            error = transfer->error[0] ? transfer->error : curl_easy_strerror(code);
        // A failed transfer gives no partial body. An HTTP error such as 404 is not a failure
        // here: it keeps its body and has an empty error.
        if (!error.empty()) transfer->received.clear();
        Finish(*transfer, std::move(error));
    }

    void Run() {
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                // Takes the whole queue in one swap, so callers in Send are not held up while
                // transfers start.
                fresh.swap(queued);
            }
            for (auto& transfer : fresh) Start(std::move(transfer));
            int active = 0;
            curl_multi_perform(multi, &active);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE) Completed(message->easy_handle, message->data.result);
            // Sleeps until there is socket activity, a wakeup or one second has passed. A wakeup
            // sent before the poll begins still ends it, so a request queued since the swap is not
            // left waiting.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& [easy, transfer] : running) {
            curl_multi_remove_handle(multi, easy);
            Finish(*transfer, "cancelled");
        }
        running.clear();
        // These never reached Start, so they have no easy handle to detach.
        std::lock_guard lock(mutex);
        for (auto& transfer : queued) Finish(*transfer, "cancelled");
        queued.clear();
    }
};

void HttpClient::Complete(HttpCall& call, HttpReply reply) {
    // The reply is written before the release store, so a thread that sees `done_` through an
    // acquire load also sees the complete reply.
    call.reply_ = std::move(reply);
    call.done_.store(true, std::memory_order_release);
}

HttpClient::HttpClient(HttpLimits limits, std::unique_ptr<Worker> worker)
    : limits_(limits), worker_(std::move(worker)) {
    // Started last, once the worker is fully set up. The thread holds a plain pointer, valid
    // because the destructor joins before the worker is freed.
    worker_->thread = std::thread([w = worker_.get()] { w->Run(); });
}

// Returns null, after logging, when libcurl cannot be initialised.
std::unique_ptr<HttpClient> HttpClient::Create(HttpLimits limits) {
    std::call_once(curlStarted, [] { curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    if (!curlReady) {
        Log::Error("HTTP: libcurl cannot start");
        return nullptr;
    }
    auto worker = std::make_unique<Worker>();
    worker->multi = curl_multi_init();
    if (!worker->multi) {
        Log::Error("HTTP: libcurl cannot start");
        return nullptr;
    }
    worker->limits = limits;
    return std::unique_ptr<HttpClient>(new HttpClient(limits, std::move(worker)));
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stopping = true;
    }
    // Ends the poll at once instead of after up to a second. When join returns, every accepted
    // call has its reply.
    curl_multi_wakeup(worker_->multi);
    worker_->thread.join();
}

// Never returns null. A refused request comes back already completed, on the caller's thread,
// without touching the queue.
std::shared_ptr<const HttpCall> HttpClient::Send(HttpRequest request) {
    auto call = std::make_shared<HttpCall>();
    auto transfer = std::make_unique<Transfer>();
    transfer->call = call;
    if (std::string refused = Refusal(request); !refused.empty()) {
        Log::Warning("HTTP: request refused: " + refused);
        Worker::Finish(*transfer, "refused: " + refused);
        return call;
    }
    transfer->request = std::move(request);
    {
        std::lock_guard lock(worker_->mutex);
        worker_->queued.push_back(std::move(transfer));
    }
    curl_multi_wakeup(worker_->multi);
    return call;
}

}  // namespace engine
