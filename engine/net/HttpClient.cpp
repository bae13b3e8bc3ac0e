#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <new>
#include <string_view>
#include <unordered_map>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/net/CurlLibrary.h"

namespace engine {

namespace {

constexpr const char* kLogContext = "HttpClient";
constexpr const char* kProtocols = "http,https";
// The longest the worker sleeps when no transfer needs it; Send, Cancel and stopping wake it at once.
constexpr int kIdleWaitMs = 1000;

void CheckOwner([[maybe_unused]] std::thread::id owner) {
    assert(std::this_thread::get_id() == owner && "HttpClient is used only from the thread that made it");
}

std::string Describe(const HttpRequest& request) { return std::string(ToString(request.method)) + " " + request.url; }

// One request on the worker. Held on the heap: libcurl keeps pointers to it and into it.
struct Transfer {
    const CurlLibrary& curl;
    HttpRequestId id;
    HttpRequest request;
    CURL* easy;
    curl_slist* headerList = nullptr;
    HttpResponse response;
    bool overLimit = false;  // the body outgrew request.maxResponseBytes
    char errorText[CURL_ERROR_SIZE] = {};

    Transfer(const CurlLibrary& curl, HttpRequestId id, HttpRequest request)
        : curl(curl), id(id), request(std::move(request)), easy(curl.easy_init()) {}
    ~Transfer() {
        curl.easy_cleanup(easy);
        curl.slist_free_all(headerList);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    size_t bytes = size * count;
    const auto& limit = transfer.request.maxResponseBytes;
    if (limit && transfer.response.body.size() + bytes > *limit) {
        transfer.overLimit = true;
        return 0;  // taking less than given makes libcurl abort the transfer
    }
    transfer.response.body.append(data, bytes);
    return bytes;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlank = " \t\r\n";
    size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto& headers = static_cast<Transfer*>(user)->response.headers;
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        headers.clear();  // a new reply begins (after a "100 Continue"): keep the last one's
        // "HTTP/1.1 404 Not Found": the reason phrase follows the second blank; HTTP/2 has none.
        std::string_view rest = Trim(line);
        size_t first = rest.find(' ');
        size_t second = first == std::string_view::npos ? first : rest.find(' ', first + 1);
        static_cast<Transfer*>(user)->response.statusText =
            second == std::string_view::npos ? std::string() : std::string(Trim(rest.substr(second + 1)));
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
        headers.push_back({std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    }
    return size * count;
}

// Applies the request to its easy handle; returns the first failure.
CURLcode Configure(Transfer& transfer) {
    const HttpRequest& request = transfer.request;
    CURLcode code = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) code = transfer.curl.easy_setopt(transfer.easy, option, value);
    };
    auto addHeader = [&](const std::string& line) {
        curl_slist* grown = transfer.curl.slist_append(transfer.headerList, line.c_str());
        if (!grown) return false;
        transfer.headerList = grown;
        return true;
    };

    set(CURLOPT_PRIVATE, &transfer);
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_NOSIGNAL, 1L);  // signals are process-wide; a worker thread must not raise them
    set(CURLOPT_PROTOCOLS_STR, kProtocols);
    // TLS peers are verified, certificate and host name, whatever libcurl's build defaults are.
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    // A redirect is a reply like any other: following one could carry the request's headers
    // to another host or over plain http.
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(request.timeoutSeconds * 1000)));
    set(CURLOPT_ERRORBUFFER, transfer.errorText);
    set(CURLOPT_WRITEFUNCTION, WriteBody);
    set(CURLOPT_WRITEDATA, &transfer);
    set(CURLOPT_HEADERFUNCTION, ReadHeader);
    set(CURLOPT_HEADERDATA, &transfer);
    // Refuses a declared Content-Length before any byte of the body; WriteBody catches the rest.
    if (request.maxResponseBytes)
        set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t(std::min<uint64_t>(*request.maxResponseBytes, std::numeric_limits<curl_off_t>::max())));

    if (request.method == HttpMethod::Get)
        set(CURLOPT_HTTPGET, 1L);
    else if (request.method == HttpMethod::Post)
        set(CURLOPT_POST, 1L);
    else
        set(CURLOPT_CUSTOMREQUEST, ToString(request.method));
    bool hasBody = request.method == HttpMethod::Post || request.method == HttpMethod::Put ||
                   (request.method == HttpMethod::Delete && !request.body.empty());
    if (hasBody) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        set(CURLOPT_POSTFIELDS, request.body.data());
    }

    for (const auto& header : request.headers) {
        // "Name;" is libcurl's way to send an empty value; "Name:" would drop the header.
        if (!addHeader(header.value.empty() ? header.name + ";" : header.name + ": " + header.value))
            return CURLE_OUT_OF_MEMORY;
    }
    // Otherwise libcurl holds a large body back waiting for a "100 Continue" some servers never send.
    if (!FindHeader(request.headers, "Expect") && !addHeader("Expect:")) return CURLE_OUT_OF_MEMORY;
    set(CURLOPT_HTTPHEADER, transfer.headerList);
    return code;
}

HttpError Classify(CURLcode code, bool overLimit) {
    switch (code) {
        case CURLE_OK: return HttpError::None;
        case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::ConnectionFailed;
        case CURLE_FILESIZE_EXCEEDED: return HttpError::TooLarge;
        case CURLE_WRITE_ERROR: return overLimit ? HttpError::TooLarge : HttpError::Other;
        default: return HttpError::Other;
    }
}

// Completes the reply of a transfer that ended with `code`: its status, or what failed and where.
void Finish(Transfer& transfer, CURLcode code) {
    HttpResponse& response = transfer.response;
    response.error = Classify(code, transfer.overLimit);
    if (response.error == HttpError::None) {
        long status = 0;
        transfer.curl.easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = int(status);
        return;
    }
    response.headers.clear();
    response.body.clear();
    response.statusText.clear();
    std::string detail = response.error == HttpError::TooLarge
                             ? "reply body over " + std::to_string(*transfer.request.maxResponseBytes) + " bytes"
                         : transfer.errorText[0] != '\0' ? std::string(transfer.errorText)
                                                         : std::string(transfer.curl.easy_strerror(code));
    response.message = Describe(transfer.request) + " failed: " + detail;
}

}  // namespace

// The worker thread and the queues it shares with the main thread.
struct HttpClient::Worker {
    struct Job {
        HttpRequestId id;
        HttpRequest request;
    };
    struct Reply {
        HttpRequestId id;
        HttpResponse response;
    };
    using Active = std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>>;

    // libcurl is loaded with the first worker, at a client's first request; without it
    // `curl` is null and every request fails at once with `unavailable` (no thread runs).
    std::string unavailable;
    const CurlLibrary* curl;
    CURLM* multi = nullptr;
    std::thread thread;

    std::mutex mutex;  // guards the four below
    std::vector<Job> jobs;
    std::vector<HttpRequestId> aborts;
    std::vector<Reply> replies;
    bool stopping = false;

    Worker() : curl(CurlLibrary::Get(&unavailable)) {
        if (!curl) return;
        multi = curl->multi_init();
        if (!multi) throw std::bad_alloc();  // the only way curl_multi_init fails
        thread = std::thread([this] { Run(); });
    }
    ~Worker() {
        if (!curl) return;
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl->multi_wakeup(multi);
        thread.join();
        curl->multi_cleanup(multi);
    }

    void Enqueue(Job job) {
        if (!curl) {
            HttpResponse response;
            response.error = HttpError::Other;
            response.message = Describe(job.request) + " failed: " + unavailable;
            Post(job.id, std::move(response));
            return;
        }
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        curl->multi_wakeup(multi);  // safe from any thread, and remembered if the worker is not waiting
    }
    void Abort(const std::vector<HttpRequestId>& ids) {
        if (!curl) return;
        {
            std::lock_guard lock(mutex);
            aborts.insert(aborts.end(), ids.begin(), ids.end());
        }
        curl->multi_wakeup(multi);
    }
    std::vector<Reply> TakeReplies() {
        std::lock_guard lock(mutex);
        return std::exchange(replies, {});
    }
    void Post(HttpRequestId id, HttpResponse response) {
        std::lock_guard lock(mutex);
        replies.push_back({id, std::move(response)});
    }

    void Start(Job job, Active& active) {
        auto transfer = std::make_unique<Transfer>(*curl, job.id, std::move(job.request));
        CURLcode code = transfer->easy ? Configure(*transfer) : CURLE_FAILED_INIT;
        if (code == CURLE_OK) {
            if (curl->multi_add_handle(multi, transfer->easy) == CURLM_OK) {
                active.emplace(job.id, std::move(transfer));
                return;
            }
            code = CURLE_FAILED_INIT;
        }
        Finish(*transfer, code);
        Post(job.id, std::move(transfer->response));
    }

    void Run() {
        Active active;
        auto drop = [&](Active::iterator it) {
            curl->multi_remove_handle(multi, it->second->easy);
            active.erase(it);
        };
        for (;;) {
            std::vector<Job> newJobs;
            std::vector<HttpRequestId> newAborts;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                newJobs.swap(jobs);
                newAborts.swap(aborts);
            }
            // Jobs first: an abort may name a job of this same batch.
            for (auto& job : newJobs) Start(std::move(job), active);
            for (HttpRequestId id : newAborts)
                if (auto it = active.find(id); it != active.end()) drop(it);

            int running = 0;
            curl->multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl->multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                char* owner = nullptr;
                curl->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
                auto& transfer = *reinterpret_cast<Transfer*>(owner);
                Finish(transfer, message->data.result);
                Post(transfer.id, std::move(transfer.response));
                drop(active.find(transfer.id));  // `message` dies here; it is not read again
            }
            curl->multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
        }
        while (!active.empty()) drop(active.begin());
    }
};

// The worker, its thread and libcurl wait for the first Send: most runs send nothing.
HttpClient::HttpClient() : owner_(std::this_thread::get_id()) {}

// worker_ goes last: it aborts what is in flight and joins; the pending callbacks go uncalled.
HttpClient::~HttpClient() { CheckOwner(owner_); }

HttpRequestId HttpClient::Send(HttpRequest request, Callback callback) {
    CheckOwner(owner_);
    assert(callback && "HttpClient::Send needs a callback");
    assert(request.timeoutSeconds > 0 && "HttpRequest::timeoutSeconds must be positive");
    HttpRequestId id = nextId_++;
    pending_.emplace(id, Pending{std::move(callback), Describe(request), request.deadline});
    if (!worker_) worker_ = std::make_unique<Worker>();  // the first request starts libcurl
    worker_->Enqueue({id, std::move(request)});
    return id;
}

bool HttpClient::Cancel(HttpRequestId id) {
    CheckOwner(owner_);
    auto it = pending_.find(id);
    if (it == pending_.end()) return false;
    cancelled_.emplace_back(id, std::move(it->second));
    pending_.erase(it);
    if (worker_) worker_->Abort({id});
    return true;
}

void HttpClient::CancelAll() {
    CheckOwner(owner_);
    if (pending_.empty()) return;
    std::vector<HttpRequestId> ids;
    for (auto& [id, pending] : pending_) {
        ids.push_back(id);
        cancelled_.emplace_back(id, std::move(pending));
    }
    pending_.clear();
    if (worker_) worker_->Abort(ids);
}

void HttpClient::Pump() {
    CheckOwner(owner_);
    // Overdue requests are taken out first: a reply that arrived meanwhile is dropped with them.
    std::vector<std::pair<HttpRequestId, Pending>> timedOut;
    std::vector<HttpRequestId> overdue;
    const auto now = clock_ ? clock_() : std::chrono::system_clock::now();
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (!it->second.deadline || now < *it->second.deadline) {
            ++it;
            continue;
        }
        overdue.push_back(it->first);
        timedOut.emplace_back(it->first, std::move(it->second));
        it = pending_.erase(it);
    }
    if (!overdue.empty() && worker_) worker_->Abort(overdue);
    // Callbacks may Send, Cancel or Pump again: walk only what was due on entry, held apart.
    // A callback that throws is logged, and the rest still run: none of them is lost.
    auto answer = [](const Pending& pending, const HttpResponse& response) {
        Guarded([&] { return "reply to " + pending.what; }, [&] { pending.callback(response); });
    };
    auto cancelled = std::exchange(cancelled_, {});
    std::vector<Worker::Reply> replies = worker_ ? worker_->TakeReplies() : std::vector<Worker::Reply>();
    for (auto& [id, pending] : timedOut) {
        HttpResponse response;
        response.error = HttpError::Timeout;
        response.message = pending.what + " failed: past its deadline";
        Log::Warning(response.message, kLogContext);
        answer(pending, response);
    }
    for (auto& [id, pending] : cancelled) {
        HttpResponse response;
        response.error = HttpError::Cancelled;
        response.message = pending.what + " cancelled";
        answer(pending, response);
    }
    for (auto& reply : replies) {
        auto it = pending_.find(reply.id);
        if (it == pending_.end()) continue;  // cancelled or overdue: its callback has its own call
        Pending pending = std::move(it->second);
        pending_.erase(it);
        if (reply.response.error != HttpError::None) Log::Warning(reply.response.message, kLogContext);
        answer(pending, reply.response);
    }
}

}  // namespace engine
